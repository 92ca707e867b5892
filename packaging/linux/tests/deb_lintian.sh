#!/usr/bin/env bash
# Debian's own checks on the package cpack built: lintian reports no error and
# no warning (its notes of the info and pedantic levels are shown but do not
# fail), and the changelog's latest entry is this package's version, released
# on the day the AppStream data gives.
#   deb_lintian.sh LINTIAN DEB_DIR RELEASE_DATE
set -euo pipefail
lintian=$1 deb_dir=$2 release_date=$3
. "$(dirname "$0")/common.sh"

deb=$(the_deb "$deb_dir")

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$lintian" --fail-on error,warning --display-level '>=pedantic' "$deb" ||
  fail "lintian reports errors or warnings on $(basename "$deb")"

dpkg-deb --fsys-tarfile "$deb" |
  tar -xO ./usr/share/doc/tiranel/changelog.gz | gzip -d >"$work/changelog"
version=$(dpkg-parsechangelog -l "$work/changelog" -S Version)
[ "$version" = "$(dpkg-deb -f "$deb" Version)" ] ||
  fail "the changelog's latest entry is $version, the package $(dpkg-deb -f "$deb" Version)"
released=$(date -u -d "$(dpkg-parsechangelog -l "$work/changelog" -S Date)" +%F)
[ "$released" = "$release_date" ] ||
  fail "the changelog's latest entry is dated $released, the release $release_date"
echo "lintian: no errors or warnings; changelog: $version of $released"
