#!/usr/bin/env bash
# The installer on Windows older than 10 version 1809, which Qt 6.4 does not
# run on (Wine told to play Windows 7, in a prefix of its own): a silent
# install refuses with exit code 2 and installs nothing. And its pages are
# marked DPI-aware, so Windows draws them at the display's scale.
#   installer_old_windows.sh INSTALLER
set -euo pipefail
installer=$1

test_name=installer_old_windows
. "$(dirname "$0")/wine_scratch.sh"

grep -aq '<dpiAware[^>]*>true</dpiAware>' "$installer" ||
  fail "the installer's manifest does not mark it DPI-aware"

prepare_windows win7
for mode in "" /ALLUSERS; do
  status=0
  win "$installer" /S $mode || status=$?
  [ "$status" -eq 2 ] ||
    fail "the installer /S $mode exited with $status on Windows 7, expected 2"
done
for folder in "$user_folder" "$machine_folder"; do
  [ ! -e "$folder" ] || fail "something was installed in $folder"
done
echo "Windows 7: refused with exit code 2, nothing installed; pages DPI-aware"
