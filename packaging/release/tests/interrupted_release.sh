#!/usr/bin/env bash
# A release killed at any point reruns cleanly: the next ./dev release
# neither refuses (an unfinished dist.partial is no uncommitted change) nor
# keeps a half-written file, and leaves dist/ whole with SHA256SUMS right.
#
# release.sh runs in a clone of this commit whose build.sh is a stand-in
# that writes each part's file in two halves in a moment, so the test
# needs no real build. Every step release.sh takes (each part, and each
# external command: rm, sha256sum, mv) is interrupted once, by SIGKILL of
# release.sh as a power cut would; within a part, halfway through its
# file. Then the release is run again to the end, and dist/ checked.
#   interrupted_release.sh
set -euo pipefail
source=$(cd "$(dirname "$0")/../../.." && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/tiranel-interrupted-XXXXXX")
trap 'rm -rf "$work"' EXIT

fail() { echo "interrupted_release: FAILED: $*" >&2; exit 1; }

git clone -q --no-hardlinks "$source" "$work/tree"
cd "$work/tree"
git -c advice.detachedHead=false checkout -q "$(git -C "$source" rev-parse HEAD)"

# The stand-in: one file per part, its first half, a chance to be killed,
# then the rest. Killed, it takes release.sh with it.
cat >packaging/release/build.sh <<'EOF'
#!/usr/bin/env bash
set -euo pipefail
part=$1 out=$3
mkdir -p "$out"
printf 'first half of %s\n' "$part" >"$out/$part.bin"
if [ "${TIRANEL_INTERRUPT:-}" = "part:$part" ]; then
  kill -KILL "$PPID"
  exit 1
fi
printf 'second half of %s\n' "$part" >>"$out/$part.bin"
EOF
git -c user.name=t -c user.email=t@invalid commit -qam "stand-in build.sh"

# Commands on PATH ahead of the real ones: the Nth call of the named one
# (TIRANEL_INTERRUPT=rm:2, say) kills release.sh instead of running.
mkdir "$work/bin"
for command in rm sha256sum mv; do
  cat >"$work/bin/$command" <<EOF
#!/usr/bin/env bash
count_file=$work/calls-$command
calls=\$((\$(cat "\$count_file" 2>/dev/null || echo 0) + 1))
echo "\$calls" >"\$count_file"
if [ "\${TIRANEL_INTERRUPT:-}" = "$command:\$calls" ]; then
  kill -KILL "\$PPID"
  exit 1
fi
exec /usr/bin/env -u TIRANEL_INTERRUPT PATH=/usr/bin:/bin $command "\$@"
EOF
  chmod +x "$work/bin/$command"
done

release() { # INTERRUPT
  /usr/bin/rm -f "$work"/calls-*
  # In a subshell, whose stderr takes the shell's "Killed" notice.
  (TIRANEL_INTERRUPT=$1 PATH="$work/bin:$PATH" \
    bash packaging/release/release.sh >"$work/log" 2>&1) 2>/dev/null
}

expected_files='SHA256SUMS deb.bin source.bin web.bin windows.bin'
check_dist() { # WHAT
  [ "$(ls dist | LC_ALL=C sort | tr '\n' ' ')" = "$expected_files " ] ||
    fail "$1: dist/ holds $(ls dist | tr '\n' ' ')"
  for part in deb windows web source; do
    [ "$(cat "dist/$part.bin")" = "$(printf 'first half of %s\nsecond half of %s' "$part" "$part")" ] ||
      fail "$1: dist/$part.bin is not whole"
  done
  (cd dist && sha256sum --check --quiet SHA256SUMS) || fail "$1: SHA256SUMS does not match"
  [ ! -e dist.partial ] || fail "$1: dist.partial is left behind"
  [ -z "$(git status --porcelain)" ] || fail "$1: the tree is not clean: $(git status --porcelain)"
}

# The points: inside each part, and before each external command of
# release.sh in order (rm -rf dist.partial, sha256sum, rm -rf dist, mv).
points='part:deb part:windows part:web part:source rm:1 sha256sum:1 rm:2 mv:1'
for earlier in none whole; do
  for point in $points; do
    /usr/bin/rm -rf dist dist.partial
    # With no earlier release, and with a whole one in dist/ already.
    if [ "$earlier" = whole ]; then release none || fail "a release with no interruption: $(cat "$work/log")"; fi
    if release "$point"; then fail "$point: release.sh was not interrupted"; fi
    release none || fail "the release after one interrupted at $point ($earlier dist/ before): $(cat "$work/log")"
    check_dist "after an interruption at $point ($earlier dist/ before)"
  done
done
echo "interrupted_release: reran cleanly after each of: $points"
