#!/usr/bin/env bash
# The installer on Windows older than 10 version 1809, which Qt 6.4 does not
# run on (Wine told to play Windows 7, in a prefix of its own): a silent
# install refuses with exit code 2 and installs nothing. And its pages are
# marked DPI-aware, so Windows draws them at the display's scale. The MSI
# refuses too, at its launch condition, and installs nothing.
#   installer_old_windows.sh INSTALLER MSI
set -euo pipefail
installer=$1
msi=$2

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
status=0
win msiexec /i "$(winepath -w "$msi")" /qn /l*v "$(winepath -w "$scratch/msi.log")" || status=$?
[ "$status" -ne 0 ] || fail "the MSI installed on Windows 7"
# Refused by its launch condition, on the build number it read, before
# anything was installed.
grep -aq 'WINBUILD = 7601' "$scratch/msi.log" || fail "the MSI did not read Windows' build"
grep -aq 'Action start .*LaunchConditions' "$scratch/msi.log" ||
  fail "the MSI did not check its launch conditions"
if grep -aq 'Action start .*InstallFiles' "$scratch/msi.log"; then
  fail "the MSI went on to install files"
fi
for folder in "$user_folder" "$machine_folder"; do
  [ ! -e "$folder" ] || fail "something was installed in $folder"
done
echo "Windows 7: the installer refused with exit code 2, the MSI with $status;" \
  "nothing installed; pages DPI-aware"
