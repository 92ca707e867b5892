#!/usr/bin/env bash
# The portable folder, unzipped into a read-only folder of a fresh prefix
# set to Windows 10 (as a USB stick or a share would be): its page "Aula de
# Tiranel.html" sends the browser on to web/index.html#aula; the program starts,
# computes the worked example and closes, and it changed nothing: the
# prefix's files and registry are as they were, outside what Wine itself
# keeps (the folder's own files included). Nothing went into the home
# folder either.
#   portable.sh ZIP EXPECTED_FILES
set -euo pipefail
zip=$(realpath "$1")
expected=$2

test_name=portable
. "$(dirname "$0")/wine_scratch.sh"

prepare_windows
folder=$WINEPREFIX/drive_c/USB
mkdir "$folder"
(cd "$folder" && python3 -m zipfile -e "$zip" .) || fail "cannot unzip $zip"
top=$(basename "$zip" .zip)
[ -d "$folder/$top" ] || fail "the zip holds no folder $top"
# The installer's files, without its uninstaller, with the folder's note.
{ grep -vx 'Desinstalar.exe' "$expected"; echo LEEME.txt; } >"$scratch/expected"
check_files "$folder/$top" "$scratch/expected"
# The Aula opens from its page, which the folder's note names.
check_aula "$folder/$top"
grep -q 'Aula de Tiranel\.html' "$folder/$top/LEEME.txt" || fail "LEEME.txt does not say how to open the Aula"

spanish_prefix
prefix_snapshot >"$scratch/before"
worked_example "$folder/$top" "$folder"
prefix_snapshot >"$scratch/after"
# The folder was read-only for the program: a write there fails, where it
# works otherwise.
probe() { "$scratch/wine-es" cmd /c 'echo x > C:\USB\probe.txt' </dev/null >/dev/null 2>&1 || true; }
READ_ONLY=$folder probe
[ ! -e "$folder/probe.txt" ] || fail "the folder was not read-only for the program"
probe
[ -e "$folder/probe.txt" ] || fail "the check of a read-only folder writes nowhere"
diff "$scratch/before" "$scratch/after" >"$scratch/changes.diff" ||
  { cat "$scratch/changes.diff" >&2; fail "running the portable program changed the prefix (< before, > after)"; }
check_home_untouched
echo "portable: ran from a read-only folder, worked example, nothing written"
