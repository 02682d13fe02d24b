#!/usr/bin/env bash
# Unpacks the Debian source package of the installed libcpp-httplib-dev into DIR (default
# build/deps/cpp-httplib) and prints the folder that holds its header-only httplib.h.
#
# Debian ships cpp-httplib as a library compiled against libstdc++ plus a declarations-only
# header, which a libc++ build cannot link with. The source package of the very same version
# has the full header; the build compiles it in-tree (ZOL_HTTPLIB_SOURCE_DIR).
#
# The machine's apt configuration is left as it is: the source index is read through a private
# copy of its sources with deb-src entries, kept under DIR. Nothing is fetched again while DIR
# holds the installed version.
#   scripts/fetch-httplib-source.sh [DIR]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
dir="${1:-$root/build/deps/cpp-httplib}"
mkdir -p "$dir"
dir="$(cd "$dir" && pwd)"

package="$(dpkg-query -W -f='${source:Package}' libcpp-httplib-dev)"
version="$(dpkg-query -W -f='${source:Version}' libcpp-httplib-dev)"
# dpkg-source names the folder after the upstream version: no epoch, no Debian revision.
upstream="${version#*:}"
upstream="${upstream%-*}"
work="$dir/$version"
unpacked="$work/$package-$upstream"

if ! compgen -G "$work/$package-*/httplib.h" >/dev/null; then
  echo "fetching the Debian source of $package $version" >&2
  apt_dir="$dir/apt"
  rm -rf "$apt_dir" "$work"
  mkdir -p "$work"
  mkdir -p "$apt_dir/sources.list.d" "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial"
  : >"$apt_dir/sources.list"
  # The same archives as the machine's binary packages, as source entries, in both formats.
  if [[ -f /etc/apt/sources.list ]]; then
    sed -n 's/^[[:space:]]*deb[[:space:]]/deb-src /p' /etc/apt/sources.list >>"$apt_dir/sources.list"
  fi
  for list in /etc/apt/sources.list.d/*.list; do
    [[ -e "$list" ]] || continue
    sed -n 's/^[[:space:]]*deb[[:space:]]/deb-src /p' "$list" >"$apt_dir/sources.list.d/$(basename "$list")"
  done
  for sources in /etc/apt/sources.list.d/*.sources; do
    [[ -e "$sources" ]] || continue
    sed 's/^Types:.*$/Types: deb-src/' "$sources" >"$apt_dir/sources.list.d/$(basename "$sources")"
  done
  apt_options=(
    -o "Dir::Etc::SourceList=$apt_dir/sources.list"
    -o "Dir::Etc::SourceParts=$apt_dir/sources.list.d"
    -o "Dir::State::Lists=$apt_dir/lists"
    -o "Dir::Cache=$apt_dir/cache"
    -o "APT::Sandbox::User=root"
  )
  apt-get "${apt_options[@]}" -qq update
  # Verified against the signed source index, then unpacked with Debian's patches applied. The
  # installed version where the archive still has it, else the archive's own: the build uses only
  # the source, so the two need not match.
  if ! (cd "$work" && apt-get "${apt_options[@]}" -qq source "$package=$version" >/dev/null); then
    echo "$package $version is no longer in the archive: fetching its current source" >&2
    (cd "$work" && apt-get "${apt_options[@]}" -qq source "$package" >/dev/null)
  fi
fi
for header in "$unpacked/httplib.h" "$work/$package"-*/httplib.h; do
  if [[ -f "$header" ]]; then
    dirname "$header"
    exit 0
  fi
done
echo "no httplib.h in the source of $package under $work" >&2
exit 1
