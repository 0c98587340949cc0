#pragma once
// A bound on how long the host waits for a service that may never answer (a keyring that stays locked behind a
// prompt nobody sees, a bus that hangs).
#include <chrono>
#include <functional>
#include <stop_token>
#include <string>

namespace tessary::secrets {

// Runs `call` on this thread with a stop token that is requested once `limit` has passed, or as soon as `outer`
// is. `call` must end soon after its token is requested. Returns whether the limit was reached.
bool run_within(std::chrono::milliseconds limit, const std::stop_token& outer,
                const std::function<void(std::stop_token)>& call);

// "5 seconds", or "250 ms" for a limit that is not whole seconds.
std::string describe_limit(std::chrono::milliseconds limit);

}  // namespace tessary::secrets
