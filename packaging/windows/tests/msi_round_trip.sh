#!/usr/bin/env bash
# The MSI under Wine set to Windows 10, in a prefix of its own, as IT would
# deploy it: a silent per-machine install (msiexec /i /qn) puts exactly the
# expected files in Program Files, the three Start-menu entries (the
# program, the guide, the Aula, which opens web\index.html#aula) and the
# installed-programs entry with the installer's name, publisher and version;
# the installed program computes the worked example; a silent uninstall
# (msiexec /x /qn) leaves the prefix as it was: no file, no key. Wine's menu
# builder wrote nothing into the home folder meanwhile.
#   msi_round_trip.sh MSI EXPECTED_FILES
set -euo pipefail
msi=$1
expected=$2

test_name=msi_round_trip
. "$(dirname "$0")/wine_scratch.sh"

# The installer's files without its uninstaller (msiexec uninstalls).
grep -vx 'Desinstalar.exe' "$expected" >"$scratch/expected"
code=$(msiinfo export "$msi" Property | tr -d '\r' | awk -F'\t' '$1 == "ProductCode" { print $2 }')
version=$(msiinfo export "$msi" Property | tr -d '\r' | awk -F'\t' '$1 == "ProductVersion" { print $2 }')
[ -n "$code" ] && [ -n "$version" ] || fail "the MSI names no product code or version"
key="HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\$code"

prepare_windows
# Before and after in the same locale: msiexec runs in the test's, the
# program in Spanish (Wine rewrites the regional settings when the locale
# changes).
prefix_snapshot >"$scratch/before"
win msiexec /i "$(winepath -w "$msi")" /qn /l*v "$(winepath -w "$scratch/install.log")" ||
  { tr -d '\0' <"$scratch/install.log" | tail -n 30 >&2; fail "msiexec /i exited with $?"; }
check_files "$machine_folder" "$scratch/expected"

# Wine puts a per-machine package's shortcuts in the user's Start menu.
for entry in "$user_shortcut" "$user_guide_shortcut" "$user_aula_shortcut"; do
  machine_entry="$(dirname "$machine_shortcut")/$(basename "$entry")"
  [ -f "$entry" ] || [ -f "$machine_entry" ] || fail "no Start-menu entry $(basename "$entry")"
done
if [ -f "$user_aula_shortcut" ]; then
  check_aula "$machine_folder" "$user_aula_shortcut"
else
  check_aula "$machine_folder" "$machine_aula_shortcut"
fi
entry=$(win reg query "$key") || fail "no installed-programs entry $key"
for value in 'DisplayName.*Tiranel$' 'Publisher.*Cadmora$' "DisplayVersion.*$version\$" \
  'InstallLocation.*C:\\Program Files\\Tiranel'; do
  grep -q "$value" <<<"$entry" || fail "the installed-programs entry lacks $value: $entry"
done
if win reg query "$user_key" >/dev/null || win reg query "$machine_key" >/dev/null; then
  fail "the MSI made the NSIS installer's entry too"
fi
echo "installed per machine: $(wc -l <"$scratch/expected") files, three Start-menu entries, entry $code"

worked_example "$machine_folder"
echo "the installed program computes the worked example"

win msiexec /x "$(winepath -w "$msi")" /qn || fail "msiexec /x exited with $?"
[ ! -e "$machine_folder" ] || fail "the program's folder is still there: $(find "$machine_folder" | head)"
prefix_snapshot >"$scratch/after"
diff "$scratch/before" "$scratch/after" >"$scratch/left.diff" ||
  { cat "$scratch/left.diff" >&2; fail "the uninstall left the prefix changed (< before, > after)"; }
# Not even an empty key: the product's, its code, its upgrade code (also in
# the packed form Windows Installer writes it in).
upgrade=$(msiinfo export "$msi" Property | tr -d '\r' | awk -F'\t' '$1 == "UpgradeCode" { print $2 }')
check_registry_clean Tiranel Cadmora "$code" "$upgrade" "$(packed_guid "$code")" "$(packed_guid "$upgrade")"
echo "uninstalled: no file and no key left"

check_home_untouched
echo "nothing of Wine in the home folder"
