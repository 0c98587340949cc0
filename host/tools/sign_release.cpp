// tessary-sign-release <private-key.pem> <version> <architecture> <archive>: prints the version file's entry
// linux.<architecture> for a release archive, signed with the given key. The key never leaves this process.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>

#include "release_signing.hpp"

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: %s <private-key.pem> <version> <architecture> <archive>\n", argv[0]);
    return EXIT_FAILURE;
  }
  std::ifstream key_file(argv[1], std::ios::binary);
  std::ostringstream pem;
  pem << key_file.rdbuf();
  if (!key_file) {
    std::fprintf(stderr, "%s: cannot be read\n", argv[1]);
    return EXIT_FAILURE;
  }
  const auto entry = tessary::release::signed_entry(pem.str(), argv[2], argv[3], argv[4]);
  if (!entry.ok()) {
    std::fprintf(stderr, "%s\n", entry.error().c_str());
    return EXIT_FAILURE;
  }
  std::cout << entry.value().dump(2) << "\n";
  return EXIT_SUCCESS;
}
