#!/usr/bin/env bash
# A release of the commit checked out: every file a person downloads, in
# dist/, the same bytes whoever builds it, wherever and whenever
# (./dev release installs what it needs and runs this).
#   release.sh [--dirty]
# Refuses a work tree with uncommitted changes, as a release is of a commit;
# --dirty builds one anyway, for trying things out. Needs TIRANEL_QT_WINDOWS
# (Qt for Windows, as ./dev windows-qt prints it). Builds in build/dist.
set -euo pipefail
cd "$(dirname "$0")/../.."

dirty=false
case ${1:-} in
  "") ;;
  --dirty) dirty=true ;;
  *) echo "usage: ./dev release [--dirty]" >&2; exit 2 ;;
esac
changes=$(git status --porcelain)
if [ -n "$changes" ]; then
  if ! $dirty; then
    echo "release: the work tree has uncommitted changes; a release is of a" \
      "commit (commit them, or ./dev release --dirty to try anyway):" >&2
    echo "$changes" >&2
    exit 1
  fi
  echo "release: with the uncommitted changes of the work tree (--dirty)"
fi

# Every time stamp in every file: the commit's.
SOURCE_DATE_EPOCH=$(git log -1 --format=%ct)
export SOURCE_DATE_EPOCH
started=$(date +%s)
rm -rf dist.partial
for part in deb windows web source; do
  echo "release: building the $part part"
  packaging/release/build.sh "$part" build/dist dist.partial
done
(cd dist.partial && sha256sum -- $(ls | LC_ALL=C sort) >SHA256SUMS)
rm -rf dist
mv dist.partial dist

echo
echo "Tiranel $(git describe --always --dirty) of $(date -u -d "@$SOURCE_DATE_EPOCH" '+%F %T') UTC," \
  "built in $(($(date +%s) - started)) s, in dist/:"
(cd dist && for file in $(ls | LC_ALL=C sort); do
  printf '  %12s  %s\n' "$(stat -c %s "$file" | sed ':a;s/\B[0-9]\{3\}\>/ &/;ta')" "$file"
done)
