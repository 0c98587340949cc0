#!/usr/bin/env bash
# The key table a build compiles in, from the key file it is given: a release key file yields that key alone and
# a build that does not call itself a development build; the development key file yields one that does; a
# malformed file stops the build. Runs the build's own step (cmake/ReleaseKeys.cmake) as a script.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
step="$here/../cmake/ReleaseKeys.cmake"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

table() { # key file; prints the generated table or fails
  rm -rf generated
  cmake -DTESSARY_RELEASE_KEYS="$1" -P "$step" >/dev/null 2>"$work/errors" || return 1
  cat generated/update/built_in_release_keys.hpp
}
expect() { # description, text, pattern
  grep -qF -- "$3" <<<"$2" || { echo "FAIL: $1: no \"$3\" in:"; echo "$2"; exit 1; }
}

other_key="ed25519 cBii5rSvSs5zbq5b5P/3BNcgAv8leQEPI+fH3v4fRi0="
printf '# the release key\n%s\n' "$other_key" >release.pub
release=$(table release.pub)
expect "release key file" "$release" '"cBii5rSvSs5zbq5b5P/3BNcgAv8leQEPI+fH3v4fRi0=",'
expect "release key file" "$release" "kTrustsDevelopmentKey = false;"
expect "release key file" "$release" "std::array<std::string_view, 1>"

development=$(table "$here/../keys/release_keys.pub")
expect "development key file" "$development" "kTrustsDevelopmentKey = true;"

# Rotating to the release key while still trusting the development one is still a development build.
{ grep '^ed25519' "$here/../keys/release_keys.pub"; echo "$other_key"; } >both.pub
expect "both keys" "$(table both.pub)" "kTrustsDevelopmentKey = true;"

echo "ed25519 not-a-key" >bad.pub
if table bad.pub >/dev/null; then echo "FAIL: a malformed key file was taken"; exit 1; fi
expect "malformed key file" "$(cat "$work/errors")" 'not a line "ed25519 <base64 of 32 bytes>": ed25519 not-a-key'
echo "release key tables as expected"
