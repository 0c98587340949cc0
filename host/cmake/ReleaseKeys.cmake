# Turns the file of trusted release keys into a table compiled into the executable. Nothing at run time can
# add a key: the keys are fixed when the application is built, and a malformed file stops the build here.
set(TESSARY_RELEASE_KEYS "${CMAKE_CURRENT_SOURCE_DIR}/keys/release_keys.pub" CACHE FILEPATH
    "File of the Ed25519 public keys that release signatures are checked against")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${TESSARY_RELEASE_KEYS}")

file(STRINGS "${TESSARY_RELEASE_KEYS}" key_lines)
set(release_keys "")
foreach(line IN LISTS key_lines)
  string(STRIP "${line}" line)
  if(line STREQUAL "" OR line MATCHES "^#")
    continue()
  endif()
  # 32 bytes in canonical base64: 43 characters, the last with its two low bits zero, and one "=".
  string(LENGTH "${line}" line_length)
  if(NOT line MATCHES "^ed25519 ([A-Za-z0-9+/]+[AEIMQUYcgkosw048]=)$" OR NOT line_length EQUAL 52)
    message(FATAL_ERROR "${TESSARY_RELEASE_KEYS}: not a line \"ed25519 <base64 of 32 bytes>\": ${line}")
  endif()
  list(APPEND release_keys "${CMAKE_MATCH_1}")
endforeach()
list(LENGTH release_keys key_count)
if(key_count LESS 1 OR key_count GREATER 2)
  message(FATAL_ERROR "${TESSARY_RELEASE_KEYS}: one or two keys are trusted at a time, found ${key_count}")
endif()

set(key_entries "")
foreach(key IN LISTS release_keys)
  string(APPEND key_entries "    \"${key}\",\n")
endforeach()
file(CONFIGURE OUTPUT "${CMAKE_BINARY_DIR}/generated/update/built_in_release_keys.hpp" CONTENT
"#pragma once
// Written by the build from ${TESSARY_RELEASE_KEYS}; edit that file instead.
#include <array>
#include <string_view>

namespace tessary::update {

inline constexpr std::array<std::string_view, ${key_count}> kBuiltInReleaseKeys{
${key_entries}};

}  // namespace tessary::update
")
