#!/usr/bin/env bash
# A release part is reproducible: built twice from two copies of the source
# in two folders (of different names and depths), one after the other, it
# comes out byte for byte the same. The first build's files stay in KEEP.
#   build_twice.sh PART KEEP   (PART as for build.sh: deb, web, ...)
# The time stamp is the commit's, as ./dev release takes it. On a
# difference diffoscope (when installed) says where and what.
set -euo pipefail
part=$1
keep=$(realpath -m "$2")
source=$(cd "$(dirname "$0")/../.." && pwd)

fail() { echo "build_twice: FAILED: $*" >&2; exit 1; }

work=$(mktemp -d "${TMPDIR:-/tmp}/tiranel-twice-XXXXXX")
trap 'rm -rf "$work"' EXIT
export SOURCE_DATE_EPOCH
SOURCE_DATE_EPOCH=$(git -C "$source" log -1 --format=%ct)

# The source as it is in the work tree (tracked files, with their changes).
copy() { # FOLDER
  mkdir -p "$1"
  git -C "$source" ls-files -z --cached | (cd "$source" && xargs -0 cp --parents -t "$1" 2>/dev/null || true)
}

first=$work/a
second=$work/copy-of-the-source/b
for dir in "$first" "$second"; do
  copy "$dir"
  started=$(date +%s)
  "$dir/packaging/release/build.sh" "$part" "$dir/build/release" "$dir/out" \
    >"$dir.log" 2>&1 || { tail -n 40 "$dir.log" >&2; fail "building $part in $dir"; }
  echo "built $part in $dir in $(($(date +%s) - started)) s"
done

mkdir -p "$keep"
status=0
for file in "$first/out"/*; do
  name=$(basename "$file")
  if cmp -s "$file" "$second/out/$name"; then
    echo "identical: $name ($(stat -c %s "$file") bytes, sha256 $(sha256sum <"$file" | cut -c1-16))"
  else
    status=1
    echo "DIFFERENT: $name" >&2
    if command -v diffoscope >/dev/null; then
      diffoscope --text - "$file" "$second/out/$name" | head -n 80 >&2 || true
    else
      cmp -l "$file" "$second/out/$name" | head -n 20 >&2 || true
    fi
  fi
  cp "$file" "$keep/"
done
[ "$status" -eq 0 ] || fail "the two builds of $part differ"
