#!/usr/bin/env bash
# The Windows installer round trip under Wine, in a Wine prefix of its own and
# with nothing of the build on Wine's search path, as on a user's machine:
# a silent per-user install puts exactly the expected files in place, with the
# Start-menu entries (the program, the guide, the Aula: its page sends the
# browser on to the web edition's index.html#aula) and the installed-programs
# entry; the installed program starts and shows its window; a silent
# uninstall leaves nothing behind.
#   installer_round_trip.sh INSTALLER EXPECTED_FILES
set -euo pipefail
installer=$1
expected=$2

test_name=installer_round_trip
. "$(dirname "$0")/wine_scratch.sh"

prepare_windows
win "$installer" /S || fail "the installer exited with $?"
folder=$user_folder
shortcut=$user_shortcut
key=$user_key

check_files "$folder" "$expected"
[ -f "$shortcut" ] || fail "no Start-menu entry"
[ -f "$user_guide_shortcut" ] || fail "no Start-menu entry for the guide"
check_aula "$folder" "$user_aula_shortcut"
entry=$(win reg query "$key") || fail "no installed-programs entry"
for value in 'DisplayName.*Tiranel' 'UninstallString.*Desinstalar.exe' \
  'DisplayVersion' 'Publisher.*Cadmora'; do
  grep -q "$value" <<<"$entry" || fail "installed-programs entry lacks $value"
done
echo "installed: $(wc -l <"$expected") files, Start-menu entry, installed-programs entry"

start_program "$folder"
echo "the installed program shows its window"
stop_program

uninstall "$folder"
[ ! -e "$shortcut" ] || fail "the Start-menu entry is still there"
[ ! -e "$user_guide_shortcut" ] || fail "the guide's Start-menu entry is still there"
[ ! -e "$user_aula_shortcut" ] || fail "the Aula's Start-menu entry is still there"
if win reg query "$key" >/dev/null; then
  fail "the installed-programs entry is still there"
fi
echo "uninstalled: nothing left"
check_home_untouched
echo "nothing of Wine in the home folder: no menu entries, no icons"
