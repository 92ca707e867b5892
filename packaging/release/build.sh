#!/usr/bin/env bash
# Builds one part of a release from the source tree this script is in, in a
# build folder of its own, and copies its files into OUT: the downloads
# that the part's build lists in its downloads.txt (tiranel_download in the
# CMake files), today:
#   build.sh deb     BUILD OUT   tiranel_<version>_amd64.deb (with the web
#                                site, which it assembles in BUILD/web/site)
#   build.sh windows BUILD OUT   tiranel-<version>-win64-setup.exe,
#                                tiranel-<version>-win64.msi,
#                                tiranel-<version>-win64-portable.zip
#                                (needs TIRANEL_QT_WINDOWS, as ./dev windows
#                                sets it, and the deb part's BUILD first: its
#                                render_art draws the artwork, and its web
#                                site goes in too)
#   build.sh web     BUILD OUT   tiranel-<version>-web.zip
#   build.sh source  BUILD OUT   tiranel-<version>.tar.gz (git archive of
#                                HEAD, or of the work tree with its
#                                uncommitted changes when it has some)
# Every part takes its time stamps from SOURCE_DATE_EPOCH, which must be
# set (./dev release sets it to the commit's time), so that the same commit
# gives the same bytes in any folder at any time. Builds are optimised and
# without tests; BUILD/<part> is reused when it exists.
set -euo pipefail
part=${1:?part: deb, windows, web or source}
build=$(realpath -m "${2:?build folder}")
out=$(realpath -m "${3:?output folder}")
source=$(cd "$(dirname "$0")/../.." && pwd)
: "${SOURCE_DATE_EPOCH:?SOURCE_DATE_EPOCH must be set: the time stamp of every file}"
export SOURCE_DATE_EPOCH
# The source archive's name only; every built part takes it from CMake.
version=$(sed -n 's/^project(Tiranel VERSION \([0-9.]*\).*/\1/p' "$source/CMakeLists.txt")
mkdir -p "$out"
cd "$source"

# Builds every download BUILD_DIR's CMake files list, and copies them to OUT.
copy_downloads() {
  local list=$1/downloads.txt target file targets=() files=()
  while read -r target file; do
    targets+=("$target")
    files+=("$file")
  done <"$list"
  [ ${#files[@]} -gt 0 ] || { echo "build.sh: $list names no download" >&2; exit 1; }
  cmake --build "$1" --target "${targets[@]}"
  cp "${files[@]}" "$out/"
}

# The web site, which the web zip holds and the .deb and the Windows
# downloads carry: assembled once, by the deb part, in BUILD/web/site.
site=$build/web/site
build_site() {
  # emscripten's tools run on Debian's node modules.
  export NODE_PATH=/usr/share/nodejs
  cmake --preset web -B "$build/web" -DBUILD_TESTING=OFF \
    -DTIRANEL_WEB_SITE="$site" >/dev/null
  cmake --build "$build/web" --target web_site
}

case $part in
  deb)
    build_site
    # The package installs into /usr: the Aula's menu entry names its page
    # there.
    cmake --preset run -B "$build/linux" -DCMAKE_INSTALL_PREFIX=/usr \
      -DTIRANEL_WEB_EDITION="$site" >/dev/null
    # render_art draws the Windows part's artwork.
    cmake --build "$build/linux" --target render_art
    copy_downloads "$build/linux"
    ;;
  windows)
    : "${TIRANEL_QT_WINDOWS:?TIRANEL_QT_WINDOWS names no Qt for Windows (./dev windows-qt)}"
    [ -x "$build/linux/art/render_art" ] && [ -f "$site/index.html" ] ||
      { echo "build.sh: build the deb part first" >&2; exit 1; }
    cmake --preset windows -B "$build/windows" -DBUILD_TESTING=OFF \
      -DTIRANEL_RENDER_ART="$build/linux/art/render_art" \
      -DTIRANEL_WEB_EDITION="$site" >/dev/null
    copy_downloads "$build/windows"
    ;;
  web)
    build_site
    copy_downloads "$build/web"
    ;;
  source)
    # The work tree as a commit when it has uncommitted changes (a --dirty
    # release), so that the source matches what was built.
    tree=$(git -c user.name=Tiranel -c user.email=tiranel@invalid stash create)
    git archive --format=tar --prefix="tiranel-${version}/" "${tree:-HEAD}" |
      gzip -9n >"$out/tiranel-${version}.tar.gz"
    ;;
  *) echo "build.sh: unknown part $part" >&2; exit 2 ;;
esac
