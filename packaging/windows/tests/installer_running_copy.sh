#!/usr/bin/env bash
# Installing or uninstalling while the program runs: silently, both refuse
# with exit code 3 and leave every installed file as it was; once the
# program is closed, both succeed.
#   installer_running_copy.sh INSTALLER EXPECTED_FILES
set -euo pipefail
installer=$1
expected=$2

test_name=installer_running_copy
. "$(dirname "$0")/wine_scratch.sh"

fingerprint() { (cd "$user_folder" && find . -type f -exec md5sum {} + | sort); }

prepare_windows
win "$installer" /S || fail "the first install exited with $?"
folder=$user_folder
check_files "$folder" "$expected"
fingerprint >"$scratch/before"
# A file that only an uninstall or a reinstall would change.
touch -d '2001-01-01' "$folder/Qt6Core.dll"
stamp() { stat -c %Y "$folder/Qt6Core.dll"; }
before=$(stamp)

start_program "$folder"
status=0
win "$installer" /S || status=$?
[ "$status" -eq 3 ] || fail "installing over the running program exited with $status, expected 3"
# Run in place (_?=), the uninstaller waits and gives its exit code; run
# plainly it hands over to a copy of itself and returns at once.
status=0
win "$folder/Desinstalar.exe" /S "_?=$(winepath -w "$folder")" || status=$?
[ "$status" -eq 3 ] || fail "uninstalling the running program exited with $status, expected 3"
win "$folder/Desinstalar.exe" /S || true
sleep 3 # time for the copy to do whatever it would
stop_program
fingerprint | diff - "$scratch/before" >/dev/null ||
  fail "installed files changed while the program ran"
[ "$(stamp)" = "$before" ] || fail "a file was replaced while the program ran"
win reg query "$user_key" >/dev/null || fail "the installed-programs entry went while the program ran"
echo "while the program runs: install and uninstall refuse (3), nothing changed"

win "$installer" /S || fail "the install after closing the program exited with $?"
[ "$(stamp)" != "$before" ] || fail "the install after closing the program replaced nothing"
uninstall "$folder"
echo "once it is closed: install and uninstall succeed"
