#!/usr/bin/env bash
# Builds the Debian package of Tallyvane (build/tallyvane_VERSION_ARCH.deb) and validates what
# it installs: the desktop file, the AppStream metainfo, the MIME types and the man page; then
# lintian checks the package itself and fails on any error or warning.
#   scripts/package.sh [--fresh-install]
# --fresh-install also creates a minimal Debian 12 system with debootstrap (as root, in
# TALLYVANE_FRESH_ROOT or build/fresh-debian), installs the package there with apt-get, which
# fetches its dependencies, runs the installed program's --version and an offscreen start, and
# asks xdg-mime which types the sample files have and which program opens them.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build_dir="${TALLYVANE_BUILD_DIR:-$here/build}"
fresh=0
[ "${1:-}" = "--fresh-install" ] && fresh=1

sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
# The validators and dpkg-shlibdeps, which computes the package's dependencies.
tools=(desktop-file-utils appstream dpkg-dev man-db shared-mime-info lintian)
((fresh)) && tools+=(debootstrap)
"$here/scripts/install-packages.sh" "${tools[@]}"

"$here/scripts/setup.sh"

echo "== validating"
desktop-file-validate "$here"/data/*.desktop
appstreamcli validate --no-net "$here"/data/*.metainfo.xml
warnings="$(LC_ALL=C.UTF-8 MANROFFSEQ='' man --warnings -E UTF-8 -l "$here/docs/tallyvane.1" 2>&1 >/dev/null)"
if [ -n "$warnings" ]; then echo "$warnings"; exit 1; fi
echo "man page: no warnings"
mime_check="$(mktemp -d)"
mkdir -p "$mime_check/mime/packages"
cp "$here"/data/io.github.tallyvane.Tallyvane.xml "$mime_check/mime/packages/"
# Any complaint of update-mime-database about the file is a failure.
mime_errors="$(XDG_DATA_DIRS="$mime_check" update-mime-database "$mime_check/mime" 2>&1)" || true
rm -rf "$mime_check"
if [ -n "$mime_errors" ]; then echo "$mime_errors"; exit 1; fi
echo "MIME types: valid"

echo "== packaging"
(cd "$build_dir" && cpack -G DEB >/dev/null)
deb="$(ls -t "$build_dir"/tallyvane_*.deb | head -n 1)"
dpkg-deb -I "$deb"
dpkg-deb -c "$deb"
echo "== lintian"
lintian --fail-on error,warning "$deb"
echo "lintian: no errors or warnings"

if ((fresh)); then
  root="${TALLYVANE_FRESH_ROOT:-$build_dir/fresh-debian}"
  if [ ! -x "$root/usr/bin/apt-get" ]; then
    "${sudo_cmd[@]}" debootstrap --variant=minbase bookworm "$root" http://deb.debian.org/debian
  fi
  "${sudo_cmd[@]}" cp "$deb" "$root/tmp/"
  "${sudo_cmd[@]}" chroot "$root" apt-get update -qq
  "${sudo_cmd[@]}" chroot "$root" env DEBIAN_FRONTEND=noninteractive \
    apt-get install -y -qq "/tmp/$(basename "$deb")"
  echo "== the installed program"
  "${sudo_cmd[@]}" chroot "$root" /usr/bin/tallyvane --version
  # Starts on its main menu and is ended after five seconds: status 124 means it was still
  # running, as it should be.
  set +e
  "${sudo_cmd[@]}" chroot "$root" env QT_QPA_PLATFORM=offscreen HOME=/tmp \
    timeout 5 /usr/bin/tallyvane --home /tmp/tallyvane-home
  status=$?
  set -e
  "${sudo_cmd[@]}" chroot "$root" ls /tmp/tallyvane-home
  if [ "$status" -ne 124 ]; then echo "the installed program ended with status $status"; exit 1; fi
  echo "the installed program started and ran until it was stopped"

  echo "== the desktop's view of the files"
  # What a desktop brings along: xdg-utils (with the MIME reader it uses outside a desktop
  # session), the shared MIME database and the desktop file cache.
  "${sudo_cmd[@]}" chroot "$root" env DEBIAN_FRONTEND=noninteractive \
    apt-get install -y -qq xdg-utils libfile-mimeinfo-perl shared-mime-info desktop-file-utils
  for pair in DtaSampl.KXS:application/x-tallyvane-portfolio \
              NetSampl.KXW:application/x-tallyvane-net-worth; do
    sample="/usr/share/tallyvane/samples/${pair%%:*}"
    type="$("${sudo_cmd[@]}" chroot "$root" env HOME=/tmp xdg-mime query filetype "$sample")"
    opener="$("${sudo_cmd[@]}" chroot "$root" env HOME=/tmp xdg-mime query default "$type")"
    echo "$sample: $type, opened by $opener"
    if [ "$type" != "${pair#*:}" ] || [ "$opener" != io.github.tallyvane.Tallyvane.desktop ]; then
      echo "expected ${pair#*:}, opened by io.github.tallyvane.Tallyvane.desktop"; exit 1
    fi
  done
fi
