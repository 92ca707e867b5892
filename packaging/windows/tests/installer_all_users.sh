#!/usr/bin/env bash
# The installer's all-users mode under Wine (whose user has administrator
# rights): a silent install with /ALLUSERS puts exactly the expected files in
# Program Files, the Start-menu entry in everyone's Start menu and the
# machine-wide installed-programs entry, and nothing in the user's own
# places; the installed program starts; its uninstaller, started as a user
# would start it, removes all of it.
#   installer_all_users.sh INSTALLER EXPECTED_FILES
set -euo pipefail
installer=$1
expected=$2

test_name=installer_all_users
. "$(dirname "$0")/wine_scratch.sh"

prepare_windows
win "$installer" /S /ALLUSERS || fail "the installer exited with $?"
check_files "$machine_folder" "$expected"
[ -f "$machine_shortcut" ] || fail "no Start-menu entry for all users"
[ -f "$machine_guide_shortcut" ] || fail "no Start-menu entry of the guide for all users"
entry=$(win reg query "$machine_key") || fail "no machine-wide installed-programs entry"
grep -q 'InstallLocation.*C:\\Program Files\\Tiranel' <<<"$entry" ||
  fail "the machine-wide entry does not name Program Files: $entry"
[ ! -e "$user_folder" ] || fail "the all-users install put files in $user_folder"
[ ! -e "$user_shortcut" ] || fail "the all-users install made a per-user Start-menu entry"
if win reg query "$user_key" >/dev/null; then
  fail "the all-users install made a per-user installed-programs entry"
fi
echo "installed for all users: files in Program Files, everyone's Start menu, machine-wide entry"

start_program "$machine_folder"
echo "the installed program shows its window"
stop_program

uninstall "$machine_folder"
[ ! -e "$machine_shortcut" ] || fail "the all-users Start-menu entry is still there"
[ ! -e "$machine_guide_shortcut" ] || fail "the guide's all-users Start-menu entry is still there"
if win reg query "$machine_key" >/dev/null; then
  fail "the machine-wide installed-programs entry is still there"
fi
echo "uninstalled: nothing left"
check_home_untouched
echo "nothing of Wine in the home folder: no menu entries, no icons"
