#pragma once
// The test keys of host/tests/keys: the development key every development build trusts, and one no build
// trusts.
#include <fstream>
#include <sstream>
#include <string>

#include "release_signing.hpp"

namespace tessary::testing {

inline std::string test_key_pem(const std::string& name) {
  std::ifstream file(std::string(TESSARY_TEST_KEYS_DIR) + "/" + name, std::ios::binary);
  std::ostringstream pem;
  pem << file.rdbuf();
  return pem.str();
}

inline std::string release_key_pem() { return test_key_pem("release_test_key.pem"); }
inline std::string untrusted_key_pem() { return test_key_pem("untrusted_test_key.pem"); }

}  // namespace tessary::testing
