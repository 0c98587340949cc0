# Turns the file of trusted release keys into a table compiled into the executable. Nothing at run time can
# add a key: the keys are fixed when the application is built, and a malformed file stops the build here.
# The development key is the one the default file lists: its private half is in the repository, so a build
# that trusts it says so (the log at start, the About dialog).
set(TESSARY_DEVELOPMENT_KEYS "${CMAKE_CURRENT_LIST_DIR}/../keys/release_keys.pub")
# Given on the command line it is set already, also when this file runs alone as a script (its test).
if(NOT DEFINED TESSARY_RELEASE_KEYS)
  set(TESSARY_RELEASE_KEYS "${TESSARY_DEVELOPMENT_KEYS}" CACHE FILEPATH
      "File of the Ed25519 public keys that release signatures are checked against")
endif()
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${TESSARY_RELEASE_KEYS}")

# Reads the keys of `file` into `out`; a malformed file stops the build here.
function(read_release_keys file out)
  file(STRINGS "${file}" key_lines)
  set(keys "")
  foreach(line IN LISTS key_lines)
    string(STRIP "${line}" line)
    if(line STREQUAL "" OR line MATCHES "^#")
      continue()
    endif()
    # 32 bytes in canonical base64: 43 characters, the last with its two low bits zero, and one "=".
    string(LENGTH "${line}" line_length)
    if(NOT line MATCHES "^ed25519 ([A-Za-z0-9+/]+[AEIMQUYcgkosw048]=)$" OR NOT line_length EQUAL 52)
      message(FATAL_ERROR "${file}: not a line \"ed25519 <base64 of 32 bytes>\": ${line}")
    endif()
    list(APPEND keys "${CMAKE_MATCH_1}")
  endforeach()
  set(${out} "${keys}" PARENT_SCOPE)
endfunction()

read_release_keys("${TESSARY_RELEASE_KEYS}" release_keys)
list(LENGTH release_keys key_count)
if(key_count LESS 1 OR key_count GREATER 2)
  message(FATAL_ERROR "${TESSARY_RELEASE_KEYS}: one or two keys are trusted at a time, found ${key_count}")
endif()
read_release_keys("${TESSARY_DEVELOPMENT_KEYS}" development_keys)
set(trusts_development_key false)
foreach(key IN LISTS release_keys)
  list(FIND development_keys "${key}" found)
  if(NOT found EQUAL -1)
    set(trusts_development_key true)
  endif()
endforeach()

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

// Whether one of them is the development key, whose private half anyone can read in the repository.
inline constexpr bool kTrustsDevelopmentKey = ${trusts_development_key};

}  // namespace tessary::update
")
