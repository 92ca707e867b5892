#!/usr/bin/env bash
# The Debian package built by cpack: its control fields, dependencies that
# this machine's packages satisfy, exactly the listed files wired to each
# other, and the installed program opening its window on an X server of its
# own, with the icon and window class the desktop entry expects, and closing
# with exit code 0 on Escape.
#   with-xvfb --screen 1024x768x24 -- deb_package.sh DEB_DIR APP_ID INSTALLED_FILES_LIST
set -euo pipefail
deb_dir=$1 app_id=$2 expected=$3
. "$(dirname "$0")/common.sh"

deb=$(the_deb "$deb_dir")

work=$(mktemp -d)
app_pid=""
cleanup() {
  [ -z "$app_pid" ] || kill "$app_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

[ "$(dpkg-deb -f "$deb" Package)" = tiranel ] || fail "package name is not tiranel"
[ "$(dpkg-deb -f "$deb" Architecture)" = "$(dpkg --print-architecture)" ] ||
  fail "architecture $(dpkg-deb -f "$deb" Architecture)"

# Qt loads the X11 platform plugin, the fonts and its Spanish texts at run
# time, so dpkg-shlibdeps cannot see them; the libraries it does see. The
# artwork was drawn at build time: nothing of Qt's SVG module is needed.
depends=$(dpkg-deb -f "$deb" Depends)
[[ $depends != *svg* ]] || fail "Depends names Qt's SVG module: $depends"
for needed in qt6-qpa-plugins fonts-comic-neue fonts-freefont-ttf \
  qt6-translations-l10n libqt6widgets6 libqt6gui6 libqt6core6 libstdc++6 libc6; do
  # Debian 13 renamed some libraries for its 64-bit time_t (libqt6core6t64).
  [[ ", $depends," == *", $needed"[\ ,]* || ", $depends," == *", ${needed}t64"[\ ,]* ]] ||
    fail "Depends lacks $needed: $depends"
done

# Every dependency, version included, is met by a package installed here: a
# misspelt name or an impossible version would make the package uninstallable.
satisfied() {
  local alternative name op version installed
  IFS='|' read -ra alternatives <<<"$1"
  for alternative in "${alternatives[@]}"; do
    read -r name op version <<<"${alternative//[()]/ }"
    # Configured, whether or not its triggers have run.
    installed=$(dpkg-query -W -f='${db:Status-Eflag} ${db:Status-Status} ${Version}' \
      "$name" 2>/dev/null) || continue
    [[ $installed == "ok "@(installed|triggers-pending|triggers-awaited)" "* ]] || continue
    [ -z "$op" ] && return 0
    dpkg --compare-versions "${installed##* }" "$op" "$version" && return 0
  done
  return 1
}
IFS=',' read -ra relations <<<"$depends"
for relation in "${relations[@]}"; do
  satisfied "$relation" || fail "no installed package satisfies '${relation# }'"
done

root=$work/root
dpkg -x "$deb" "$root"
check_file_list "$root" "$expected"
check_desktop_integration "$root" "$app_id"

program=$root/usr/bin/$(desktop_value "$root/usr/share/applications/$app_id.desktop" Exec)
[[ $(file -b "$program") == ELF*", stripped" ]] || fail "program not stripped: $(file -b "$program")"

# The X server of our own that the test runs in (tests/support/with-xvfb).
[ -n "${DISPLAY:-}" ] || fail "no X server: run under tests/support/with-xvfb"
unset WAYLAND_DISPLAY
# No session bus: Qt would autolaunch one through the X server, which lives
# on after this script (with-xvfb ends it), and on Debian 13 that bus's
# document portal keeps a FUSE mount in XDG_RUNTIME_DIR that the clean-up
# cannot remove.
export QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR=$work/runtime DBUS_SESSION_BUS_ADDRESS=disabled:
mkdir -m 700 "$XDG_RUNTIME_DIR"

timeout -k 5 60 "$program" >"$work/app.log" 2>&1 &
app_pid=$!
window=$(timeout 30 xdotool search --sync --onlyvisible --name '^Tiranel$' | head -n 1 || true)
[ -n "$window" ] || { cat "$work/app.log"; fail "the Tiranel window did not appear"; }

wm_class=$(xprop -id "$window" WM_CLASS)
startup_class=$(desktop_value "$root/usr/share/applications/$app_id.desktop" StartupWMClass)
[[ $wm_class == *", \"$startup_class\"" ]] ||
  fail "window class $wm_class, desktop entry says StartupWMClass=$startup_class"
# Qt sets _NET_WM_ICON only when it could draw the window icon, which needs
# the SVG plugins.
icon=$(xprop -id "$window" _NET_WM_ICON)
[[ $icon == "_NET_WM_ICON(CARDINAL) ="* ]] || fail "the window has no icon: $icon"

xdotool windowfocus --sync "$window"
xdotool key Escape
status=0
wait "$app_pid" || status=$?
app_pid=""
[ "$status" -eq 0 ] || { cat "$work/app.log"; fail "the program exited with $status after Escape (124: it did not close)"; }
echo "package $(basename "$deb"): installed, window shown and closed"
