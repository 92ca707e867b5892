#!/usr/bin/env bash
# Builds one part of a release from the source tree this script is in, in a
# build folder of its own, and copies its files into OUT:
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
version=$(sed -n 's/^project(Tiranel VERSION \([0-9.]*\).*/\1/p' "$source/CMakeLists.txt")
mkdir -p "$out"
cd "$source"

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
    cmake --build "$build/linux" --target ProyectoTiranel tiranel_icons tiranel_docs render_art
    rm -rf "$build/linux/deb"
    cpack -G DEB --config "$build/linux/CPackConfig.cmake" -B "$build/linux/deb" >/dev/null
    cp "$build/linux/deb/tiranel_${version}_amd64.deb" "$out/"
    ;;
  windows)
    : "${TIRANEL_QT_WINDOWS:?TIRANEL_QT_WINDOWS names no Qt for Windows (./dev windows-qt)}"
    [ -x "$build/linux/art/render_art" ] && [ -f "$site/index.html" ] ||
      { echo "build.sh: build the deb part first" >&2; exit 1; }
    cmake --preset windows -B "$build/windows" -DBUILD_TESTING=OFF \
      -DTIRANEL_RENDER_ART="$build/linux/art/render_art" \
      -DTIRANEL_WEB_EDITION="$site" >/dev/null
    cmake --build "$build/windows" --target installer msi portable
    cp "$build/windows/tiranel-${version}-win64-setup.exe" \
      "$build/windows/tiranel-${version}-win64.msi" \
      "$build/windows/tiranel-${version}-win64-portable.zip" "$out/"
    ;;
  web)
    build_site
    cmake --build "$build/web" --target web_zip
    cp "$build/web/tiranel-${version}-web.zip" "$out/"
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
