#!/usr/bin/env bash
# Builds the release packages from one command: a .deb that installs to /usr with its desktop entry, icons and
# AppStream metadata, and the self-update archive with its signed entry for the release server's info.json.
#
#   scripts/package.sh --release-keys FILE [--signing-key PEM] [--out DIR]
#       a clean build in build-package/ that trusts only the keys in FILE (never the development key)
#   scripts/package.sh --test-package [--build-dir DIR] [--signing-key PEM] [--out DIR]
#       a package that may trust the development key and says so in its name and version; with --build-dir it
#       packs that folder's existing build instead of building again
#   scripts/package.sh --user-install [--release-keys FILE | --test-package] [--build-dir DIR]
#       installs for the current user into ~/.local (executable, desktop entry, icons), which updates itself
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
desktop="$root/host/desktop"
development_keys="$root/host/keys/release_keys.pub"
app_id=com.Tessary-App.dev
# AppStream asks for a lower-case domain in its ids; the entry it launches keeps the application's id.
metainfo_id=app.tessary.TessaryApp

fail() { echo "package.sh: $*" >&2; exit 2; }

release_keys="" signing_key="" build_dir="" out="$root/packages" test_package=false user_install=false
while (($#)); do
  case $1 in
    --release-keys) release_keys=${2:?}; shift 2 ;;
    --signing-key) signing_key=${2:?}; shift 2 ;;
    --build-dir) build_dir=${2:?}; shift 2 ;;
    --out) out=${2:?}; shift 2 ;;
    --test-package) test_package=true; shift ;;
    --user-install) user_install=true; shift ;;
    *) fail "unknown argument: $1" ;;
  esac
done

# Trust is decided here, before anything is built: the development key's private half is in the repository, so
# a package that trusts it would install any update anyone signs.
keys_of() { { grep -E '^[[:space:]]*ed25519 ' "$1" || true; } | awk '{print $2}' | sort -u; }
if [[ -n $release_keys ]]; then
  [[ -r $release_keys ]] || fail "the release key file $release_keys cannot be read"
  release_keys=$(cd "$(dirname "$release_keys")" && pwd)/$(basename "$release_keys")
  [[ -n $(keys_of "$release_keys") ]] || fail "$release_keys lists no key: one line \"ed25519 <base64 public key>\" each"
  if ! $test_package && [[ -n $(comm -12 <(keys_of "$release_keys") <(keys_of "$development_keys")) ]]; then
    fail "$release_keys lists the development key (host/keys/release_keys.pub), whose private half is in the \
repository: a package must trust the release key only. Name the release key's public file, or build a test \
package with --test-package."
  fi
elif ! $test_package; then
  fail "name the public key file of the release key with --release-keys FILE (the keys updates must be signed \
with). Without one, only a test package (--test-package) can be built, which trusts the development key."
fi
[[ -z $build_dir ]] || $test_package || fail "--build-dir packs a build made for the tests: add --test-package"
[[ -z $signing_key || -r $signing_key ]] || fail "the signing key $signing_key cannot be read"

version=$(sed -n 's/.*kVersion = "\(.*\)";/\1/p' "$root/host/core/app/app_config.hpp")
architecture=$(uname -m)
package=tessary-app package_version=$version
if $test_package; then package=tessary-app-test package_version="$version~test"; fi

# A clean build with release flags, unless a test package packs an existing one.
if [[ -z $build_dir ]]; then
  build_dir="$root/build-package"
  rm -rf "$build_dir"
  "$root/scripts/install-deps.sh"
  npm --prefix "$root/ui" run build
  cmake -S "$root/host" -B "$build_dir" -DCMAKE_BUILD_TYPE=MinSizeRel -DBUILD_TESTING=OFF \
    ${release_keys:+"-DTESSARY_RELEASE_KEYS=$release_keys"}
  cmake --build "$build_dir" -j "$(nproc)" --target tessary-app tessary-sign-release
fi
[[ -x $build_dir/tessary-app ]] || fail "$build_dir holds no built tessary-app"

desktop-file-validate "$desktop/$app_id.desktop"
appstreamcli validate --no-net "$desktop/$metainfo_id.metainfo.xml" >/dev/null

# Desktop entry, icons and metadata under `share`; the entry starts `exec`.
install_shared() { # share exec
  install -Dm644 "$desktop/$app_id.desktop" "$1/applications/$app_id.desktop"
  sed -i "s|^Exec=tessary-app |Exec=$2 |; s|^TryExec=tessary-app$|TryExec=$2|" "$1/applications/$app_id.desktop"
  install -Dm644 "$desktop/icons/tessary-app.svg" "$1/icons/hicolor/scalable/apps/tessary-app.svg"
  for png in "$desktop"/icons/*/tessary-app.png; do
    size=$(basename "$(dirname "$png")")
    install -Dm644 "$png" "$1/icons/hicolor/${size}x${size}/apps/tessary-app.png"
  done
  install -Dm644 "$desktop/$metainfo_id.metainfo.xml" "$1/metainfo/$metainfo_id.metainfo.xml"
}

if $user_install; then
  bin="$HOME/.local/bin" share="${XDG_DATA_HOME:-$HOME/.local/share}"
  install -Dm755 "$build_dir/tessary-app" "$bin/tessary-app"
  install_shared "$share" "$bin/tessary-app"
  command -v update-desktop-database >/dev/null && update-desktop-database -q "$share/applications" || true
  command -v gtk-update-icon-cache >/dev/null && gtk-update-icon-cache -q -t "$share/icons/hicolor" || true
  echo "Installed $bin/tessary-app for $(id -un), with its desktop entry in $share/applications"
  exit 0
fi

mkdir -p "$out"
out=$(cd "$out" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The .deb: the tree it installs, its control file with the dependencies of the libraries actually linked.
stage="$work/stage"
install -Dm755 "$build_dir/tessary-app" "$stage/usr/bin/tessary-app"
strip --strip-unneeded --remove-section=.comment --remove-section=.note "$stage/usr/bin/tessary-app"
install_shared "$stage/usr/share" tessary-app
doc="$stage/usr/share/doc/$package"
install -d "$doc"
printf '%s\n' "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/" "Upstream-Name: Tessary App" \
  "" "Files: *" "Copyright: $(date -u +%Y) Tessary" "License: proprietary" \
  " All rights reserved. The bundled interface libraries keep their own licenses." >"$doc/copyright"
printf '%s\n' "$package ($package_version) unstable; urgency=medium" "" "  * Release $package_version." "" \
  " -- Tessary <release@tessary.app>  $(date -uR)" | gzip -9n >"$doc/changelog.gz"
mkdir -p "$work/shlibs/debian"
printf 'Source: %s\n\nPackage: %s\nArchitecture: any\n' "$package" "$package" >"$work/shlibs/debian/control"
depends=$(cd "$work/shlibs" && dpkg-shlibdeps -O "$stage/usr/bin/tessary-app" 2>/dev/null | sed -n 's/^shlibs:Depends=//p')
[[ -n $depends ]] || fail "dpkg-shlibdeps found no dependencies of the executable"
deb_architecture=$(dpkg --print-architecture)
install -d "$stage/DEBIAN"
{
  echo "Package: $package"
  echo "Version: $package_version"
  echo "Architecture: $deb_architecture"
  echo "Maintainer: Tessary <release@tessary.app>"
  echo "Installed-Size: $(du -sk --exclude=DEBIAN "$stage" | cut -f1)"
  echo "Depends: $depends"
  if $test_package; then echo "Conflicts: tessary-app"; fi
  echo "Section: utils"
  echo "Priority: optional"
  echo "Homepage: https://tessary.app/"
  if $test_package; then
    echo "Description: Tessary App (test package, trusts the development key)"
    echo " A build for tests only: it accepts updates signed with the development"
    echo " key, whose private half is public. Never install it for users."
  else
    echo "Description: spatial workspace of web apps, documents and portals"
    echo " Tessary App floats local web applications, documents of a document server and"
    echo " portals into further workspaces as windows in a 3D scene."
  fi
} >"$stage/DEBIAN/control"
deb="$out/${package}_${package_version}_${deb_architecture}.deb"
dpkg-deb --root-owner-group -Zxz --build "$stage" "$deb" >/dev/null
lintian --fail-on error --suppress-tags no-manual-page "$deb"

# The self-update archive: the executable alone at its root, as the installer expects.
archive="$out/$package-$version-$architecture.tar.gz"
tar -C "$stage/usr/bin" --owner=0 --group=0 --numeric-owner -czf "$archive" tessary-app
if [[ -n $signing_key ]]; then
  "$build_dir/tessary-sign-release" "$signing_key" "$version" "$architecture" "$archive" >"$archive.entry.json"
fi
echo "$deb"
echo "$archive${signing_key:+ (signed entry: $archive.entry.json)}"
