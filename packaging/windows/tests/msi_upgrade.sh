#!/usr/bin/env bash
# A newer MSI replaces an older one: an MSI built from the same staged
# install with a lower version and one more file installs; the build's MSI
# installed over it silently leaves one installed-programs entry, with its
# version, exactly its files and nothing of the older one. The older MSI
# does not install over the newer one.
#   msi_upgrade.sh MSI EXPECTED_FILES PACKAGING_BUILD_DIR MSI_SETTINGS
# (the older MSI is built by the build's own recipe, MSI_SETTINGS)
set -euo pipefail
msi=$1
expected=$2
build=$3
settings=$4

test_name=msi_upgrade
. "$(dirname "$0")/wine_scratch.sh"

grep -vx 'Desinstalar.exe' "$expected" >"$scratch/expected"
cp -r "$build/stage" "$scratch/old-stage"
mkdir "$scratch/old-stage/antiguo"
echo "solo en la versión antigua" >"$scratch/old-stage/antiguo/obsoleto.txt"
python3 "$(dirname "$0")/../msi/make_msi.py" --settings "$settings" \
  --stage "$scratch/old-stage" --out "$scratch/old.msi" --version 0.9.0 \
  >"$scratch/make_msi.log" 2>&1 ||
  { cat "$scratch/make_msi.log" >&2; fail "cannot build the older MSI"; }

uninstall_entries() { # -> the installed-programs entries named Tiranel
  local root='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall'
  win reg query "$root" | tr -d '\r' | grep -i '^HKEY.*\\{' | while read -r sub; do
    win reg query "$sub" /v DisplayName 2>/dev/null | grep -q 'Tiranel$' && echo "$sub"
  done || true
}

prepare_windows
win msiexec /i "$(winepath -w "$scratch/old.msi")" /qn || fail "the older MSI exited with $?"
[ -f "$machine_folder/antiguo/obsoleto.txt" ] || fail "the older version is not installed"

win msiexec /i "$(winepath -w "$msi")" /qn || fail "the MSI over the older one exited with $?"
check_files "$machine_folder" "$scratch/expected"
[ ! -e "$machine_folder/antiguo" ] || fail "the older version's folder is still there"
mapfile -t entries < <(uninstall_entries)
[ ${#entries[@]} -eq 1 ] || fail "${#entries[@]} installed-programs entries: ${entries[*]}"
new_version=$(msiinfo export "$msi" Property | tr -d '\r' | awk -F'\t' '$1 == "ProductVersion" { print $2 }')
win reg query "${entries[0]}" /v DisplayVersion | grep -q "$new_version" ||
  fail "the entry does not name version $new_version"
echo "upgraded: one entry ($new_version), the new files, nothing of 0.9.0"

status=0
win msiexec /i "$(winepath -w "$scratch/old.msi")" /qn || status=$?
[ "$status" -ne 0 ] || fail "the older MSI installed over the newer one"
[ ! -e "$machine_folder/antiguo" ] || fail "the older MSI changed the installed files"
echo "the older MSI refuses to replace the newer one (exit code $status)"

win msiexec /x "$(winepath -w "$msi")" /qn || fail "msiexec /x exited with $?"
[ ! -e "$machine_folder" ] || fail "the program's folder is still there"
