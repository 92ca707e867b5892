#!/usr/bin/env bash
# The release's .deb carries the web edition and its menu entry "Aula de
# Tiranel": the entry validates, opens through xdg-open (a dependency) a
# page the package ships, which sends the browser on to the shipped
# index.html#aula; the web folder holds the whole site. Then lintian on it,
# as on the test build's package.
#   deb_aula.sh DEB_DIR APP_ID DESKTOP_FILE_VALIDATE CHECK_AULA_ENTRY LINTIAN
set -euo pipefail
deb_dir=$1 app_id=$2 validate=$3 check_aula=$4 lintian=$5
. "$(dirname "$0")/common.sh"

deb=$(the_deb "$deb_dir")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
dpkg-deb -x "$deb" "$work/root"

entry=$work/root/usr/share/applications/$app_id.Aula.desktop
[ -f "$entry" ] || fail "$(basename "$deb") has no $app_id.Aula.desktop"
"$validate" "$entry" >"$work/validate.log" 2>&1 || true
if grep -E 'error:|warning:' "$work/validate.log"; then
  fail "desktop-file-validate finds fault with the Aula's entry"
fi
python3 "$check_aula" desktop "$entry" "$work/root" || fail "the Aula's entry"
dpkg-deb -f "$deb" Depends | grep -qw xdg-utils ||
  fail "the package does not depend on xdg-utils, whose xdg-open the entry runs"

# The site, whole: the page, its guide, its pictures, its service worker.
web=$work/root/usr/share/tiranel/web
for file in index.html guia.html sw.js manifest.webmanifest art/logo.svg; do
  [ -f "$web/$file" ] || fail "the package's web edition lacks $file"
done
grep -q 'id="EditB"' "$web/index.html" || fail "the package's index.html is not the page"
echo "web edition: $(find "$web" -type f | wc -l) files in /usr/share/tiranel/web"

"$lintian" --fail-on error,warning --display-level '>=pedantic' "$deb" ||
  fail "lintian reports errors or warnings on $(basename "$deb")"
