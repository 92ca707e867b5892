#!/usr/bin/env bash
# The Windows installer round trip under Wine, in a Wine prefix of its own and
# with nothing of the build on Wine's search path, as on a user's machine:
# a silent per-user install puts exactly the expected files in place, with the
# Start-menu entry and the installed-programs entry; the installed program
# starts and shows its window; a silent uninstall leaves nothing behind.
#   installer_round_trip.sh INSTALLER EXPECTED_FILES
set -euo pipefail
installer=$1
expected=$2

test_name=installer_round_trip
. "$(dirname "$0")/wine_scratch.sh"

# Wine plays Windows 7 unless told otherwise; the installer needs 10 (1809).
win reg add 'HKCU\Software\Wine' /v Version /d win10 /f >/dev/null ||
  fail "cannot set Wine's version"
win "$installer" /S || fail "the installer exited with $?"
user=$(win cmd /c 'echo %USERNAME%')
home=$WINEPREFIX/drive_c/users/$user
folder=$home/AppData/Local/Programs/Tiranel
shortcut="$home/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Tiranel.lnk"
key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Tiranel'

[ -d "$folder" ] || fail "nothing installed in $folder"
diff <(cd "$folder" && find . -type f | sed 's|^\./||' | sort) \
  <(sort "$expected") >"$scratch/files.diff" ||
  { cat "$scratch/files.diff" >&2; fail "installed files differ (< installed, > expected)"; }
[ -f "$shortcut" ] || fail "no Start-menu entry"
entry=$(win reg query "$key") || fail "no installed-programs entry"
for value in 'DisplayName.*Tiranel' 'UninstallString.*Desinstalar.exe' \
  'DisplayVersion' 'Publisher.*Cadmora'; do
  grep -q "$value" <<<"$entry" || fail "installed-programs entry lacks $value"
done
echo "installed: $(wc -l <"$expected") files, Start-menu entry, installed-programs entry"

LANG=es_ES.UTF-8 wine "$folder/ProyectoTiranel.exe" </dev/null \
  >>"$scratch/wine.log" 2>&1 &
program_pid=$!
wait_for 120 'the installed program'"'"'s window' \
  sh -c 'xdotool search --onlyvisible --name "^Tiranel$" >/dev/null'
echo "the installed program shows its window"
kill "$program_pid"
wait "$program_pid" 2>/dev/null || true
program_pid=
wineserver -w

# The uninstaller copies itself elsewhere and returns at once; the copy
# removes the files.
win "$folder/Desinstalar.exe" /S || fail "the uninstaller exited with $?"
wait_for 60 "the program's folder to go" test ! -e "$folder"
wineserver -w
[ ! -e "$shortcut" ] || fail "the Start-menu entry is still there"
if win reg query "$key" >/dev/null; then
  fail "the installed-programs entry is still there"
fi
echo "uninstalled: nothing left"
