#!/usr/bin/env bash
# The installer on Windows older than 10 version 1809, which Qt 6.4 does not
# run on (Wine told to play Windows 7, in a prefix of its own): a silent
# install refuses with exit code 2 and installs nothing. And its pages are
# marked DPI-aware, so Windows draws them at the display's scale.
#   installer_old_windows.sh INSTALLER
set -euo pipefail
installer=$1

fail() { echo "installer_old_windows: FAILED: $*" >&2; exit 1; }

grep -aq '<dpiAware[^>]*>true</dpiAware>' "$installer" ||
  fail "the installer's manifest does not mark it DPI-aware"

scratch=$(mktemp -d)
cleanup() {
  WINEPREFIX=$scratch/wine wineserver -k 2>/dev/null || true
  [ -n "${xvfb_pid:-}" ] && kill "$xvfb_pid" 2>/dev/null
  rm -rf "$scratch"
}
trap cleanup EXIT

Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$scratch/display" &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$scratch/display" ] && break; sleep 0.2; done
export DISPLAY=:$(cat "$scratch/display")
export WINEPREFIX=$scratch/wine WINEDEBUG=-all WINEDLLOVERRIDES=mscoree,mshtml=
unset WINEPATH

# No Wine process gets this script's output (they outlive their programs).
wine reg add 'HKCU\Software\Wine' /v Version /d win7 /f \
  </dev/null >>"$scratch/wine.log" 2>&1 || fail "cannot set Wine's version"
status=0
wine "$installer" /S </dev/null >>"$scratch/wine.log" 2>&1 || status=$?
[ "$status" -eq 2 ] || fail "the installer exited with $status on Windows 7, expected 2"
user=$(wine cmd /c 'echo %USERNAME%' </dev/null 2>/dev/null >"$scratch/out"; tr -d '\r' <"$scratch/out")
folder=$WINEPREFIX/drive_c/users/$user/AppData/Local/Programs/Tiranel
[ ! -e "$folder" ] || fail "something was installed in $folder"
echo "Windows 7: refused with exit code 2, nothing installed; pages DPI-aware"
