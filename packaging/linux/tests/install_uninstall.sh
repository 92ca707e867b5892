#!/usr/bin/env bash
# `cmake --install` into a throwaway root puts exactly the listed files there,
# wired to each other, and the `uninstall` target takes every one away again.
#   install_uninstall.sh CMAKE BUILD_DIR APP_ID INSTALLED_FILES_LIST
set -euo pipefail
cmake=$1 build=$2 app_id=$3 expected=$4
. "$(dirname "$0")/common.sh"

work=$(mktemp -d)
manifest=$build/install_manifest.txt
# This install rewrites the build tree's manifest, which `uninstall` reads to
# undo a real install: keep the one there and put it back afterwards.
if [ -e "$manifest" ]; then
  cp -p "$manifest" "$work/manifest.saved"
fi
restore() {
  if [ -e "$work/manifest.saved" ]; then
    cp -p "$work/manifest.saved" "$manifest"
  else
    rm -f "$manifest"
  fi
  rm -rf "$work"
}
trap restore EXIT

root=$work/root
export DESTDIR=$root
"$cmake" --install "$build" --prefix /usr >"$work/install.log" ||
  { cat "$work/install.log"; fail "cmake --install failed"; }

check_file_list "$root" "$expected"
diff -u <(LC_ALL=C sort "$expected") <(LC_ALL=C sort "$manifest") ||
  fail "install_manifest.txt differs from the installed files"
check_desktop_integration "$root" "$app_id"

"$cmake" --build "$build" --target uninstall >"$work/uninstall.log" ||
  { cat "$work/uninstall.log"; fail "the uninstall target failed"; }
left=$(cd "$root" && find . \( -type f -o -type l \))
[ -z "$left" ] || fail "uninstall left files behind: $left"

# Undoing an install that is already gone is not an error.
"$cmake" --build "$build" --target uninstall >"$work/uninstall.log" ||
  { cat "$work/uninstall.log"; fail "a second uninstall failed"; }
echo "install and uninstall: $(wc -l <"$expected") files"
