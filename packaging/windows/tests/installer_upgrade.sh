#!/usr/bin/env bash
# Installing over an older version, in each mode: an older installer (this
# one's script with a lower version and one more file, which the new version
# no longer has) installs; the new one then installs over it silently. One
# installed-programs entry, with the new version; exactly the new files; the
# older version's extra file and folder gone.
#   installer_upgrade.sh INSTALLER EXPECTED_FILES PACKAGING_BUILD_DIR
set -euo pipefail
installer=$1
expected=$2
build=$3

test_name=installer_upgrade
. "$(dirname "$0")/wine_scratch.sh"

cp -r "$build/stage" "$scratch/old-stage"
mkdir "$scratch/old-stage/antiguo"
echo "solo en la versión antigua" >"$scratch/old-stage/antiguo/obsoleto.txt"
make_installer "$build" "$scratch/old-stage" "$scratch/old-setup.exe" \
  -DVERSION=0.9.0

prepare_windows
for mode in user machine; do
  [ $mode = machine ] && switch=/ALLUSERS || switch=
  folder_var=${mode}_folder key_var=${mode}_key
  folder=${!folder_var} key=${!key_var}
  win "$scratch/old-setup.exe" /S $switch || fail "the older installer exited with $?"
  [ -f "$folder/antiguo/obsoleto.txt" ] || fail "the older version is not installed in $folder"
  win reg query "$key" /v DisplayVersion | grep -q '0\.9\.0' ||
    fail "the older version's entry is not there"

  win "$installer" /S $switch || fail "the installer over the older version exited with $?"
  check_files "$folder" "$expected"
  [ ! -e "$folder/antiguo" ] || fail "the older version's folder is still there"
  win reg query "$key" /v DisplayVersion >"$scratch/version" ||
    fail "no installed-programs entry after the upgrade"
  grep -q '0\.9\.0' "$scratch/version" && fail "the entry still names the older version"
  # The entry's name is fixed, so one per hive; and none in the other hive.
  [ $mode = machine ] && other=$user_key || other=$machine_key
  if win reg query "$other" >/dev/null; then
    fail "an installed-programs entry in the other mode's hive"
  fi
  uninstall "$folder"
  echo "$mode: upgraded in place, one entry, the new files, nothing stale"
done
