#pragma once
// Whether the document server really answers: a container that is up may still sit on an engine that refuses
// its socket, or on a server that is still starting its services.
#include <chrono>
#include <optional>
#include <string>

#include "provisioning/progress.hpp"
#include "result.hpp"

namespace tessary::provisioning {

struct ReadinessLimits {
  // From the container's start until the server must have answered.
  std::chrono::milliseconds total = std::chrono::minutes(2);
  // One engine ping or one health request.
  std::chrono::milliseconds attempt = std::chrono::seconds(5);
  // The pause after the first failed attempt; it doubles after each failure up to `longest_pause`.
  std::chrono::milliseconds first_pause = std::chrono::milliseconds(500);
  std::chrono::milliseconds longest_pause = std::chrono::seconds(8);
};

// The pause after `previous`: twice as long, but never longer than the limits' longest.
std::chrono::milliseconds next_pause(std::chrono::milliseconds previous, const ReadinessLimits& limits);

// "5 seconds", "2 minutes", "1 second"; "250 ms" for what is no whole second.
std::string duration_words(std::chrono::milliseconds duration);

// One engine ping and one health request, shown as no step: why the server is not healthy now, or nothing
// when it is. For a server found ready earlier, checked again when it is about to be used.
std::optional<std::string> health_problem(const Progress& progress, const std::string& health_url,
                                          const ReadinessLimits& limits = {});

// Waits, polling with back-off, until the container engine answers its ping (`docker version`) and then
// `health_url` answers with success and the body "true", each a step of `progress`. Fails with the reason once limits.total has
// passed, or when the application closes. Polling ends with the outcome.
Status wait_until_ready(const Progress& progress, const std::string& health_url, const ReadinessLimits& limits = {});

}  // namespace tessary::provisioning
