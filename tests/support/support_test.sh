#!/usr/bin/env bash
# The X server starter and the locale compiler the tests share:
#   support_test.sh
# with-xvfb: the command runs with DISPLAY on a server of the size asked
# for, gets this script's standard input, and its exit status comes back;
# the server is gone afterwards, also when the starter is sent TERM (which
# the command gets) or is killed outright. locales.sh: names that are not
# locales refused, a locale compiled once and usable through LOCPATH.
set -uo pipefail
here=$(dirname "$0")
with_xvfb=$here/with-xvfb
failures=0
fail() { echo "FAILED: $*" >&2; failures=$((failures + 1)); }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Started by with-xvfb, or by the command it started: writes its display
# and the X server's process (a child of the starter), then becomes "$@"
# (its process id the third word).
cat >"$work/probe" <<'EOS'
#!/bin/sh
server=$(pgrep -P "$PPID" -x Xvfb) ||
  server=$(pgrep -P "$(ps -o ppid= -p "$PPID" | tr -d ' ')" -x Xvfb)
echo "$DISPLAY $server $$" >"$PROBE_OUT.part"
mv "$PROBE_OUT.part" "$PROBE_OUT"
exec "$@"
EOS
chmod +x "$work/probe"
export PROBE_OUT=$work/probe.out

# The exit status and standard input pass through; the screen is the one asked for.
status=0
out=$(echo typed | "$with_xvfb" --screen 640x480x24 -- "$work/probe" sh -c \
  'read -r line && echo "$line" && xdpyinfo | grep -o "dimensions: *[0-9x]*" && exit 7') || status=$?
[ "$status" = 7 ] || fail "exit status $status, not 7"
[[ $out == typed*"dimensions: "*640x480 ]] || fail "output: $out"
read -r display pid _ <"$PROBE_OUT"
[[ $display =~ ^:[0-9]+$ ]] || fail "DISPLAY '$display'"
[[ $pid =~ ^[0-9]+$ ]] || fail "no X server found beside the command"
! kill -0 "$pid" 2>/dev/null || fail "the X server $pid outlived its command"

# TERM goes on to the command, and the server ends.
rm -f "$PROBE_OUT"
"$with_xvfb" -- sh -c 'trap "echo got TERM >$PROBE_OUT.term; exit 3" TERM
  "$0"; while :; do sleep 0.1; done' "$work/probe" &
starter=$!
for _ in $(seq 300); do [ -s "$PROBE_OUT" ] && break; sleep 0.1; done
read -r display pid _ <"$PROBE_OUT" || fail "the command did not start"
kill -TERM "$starter"
status=0
wait "$starter" || status=$?
[ "$status" = 3 ] || fail "after TERM: exit status $status, not the command's 3"
[ -s "$PROBE_OUT.term" ] || fail "the command did not get TERM"
sleep 0.5
! kill -0 "$pid" 2>/dev/null || fail "the X server $pid outlived TERM"

# Killed outright, it takes the server with it.
rm -f "$PROBE_OUT"
"$with_xvfb" -- "$work/probe" sleep 30 &
starter=$!
for _ in $(seq 300); do [ -s "$PROBE_OUT" ] && break; sleep 0.1; done
read -r display pid command <"$PROBE_OUT" || fail "the command did not start"
{ kill -KILL "$starter" && wait "$starter"; } 2>/dev/null
for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
! kill -0 "$pid" 2>/dev/null || { fail "the X server $pid outlived KILL"; kill "$pid"; }
kill "$command" 2>/dev/null  # the command, left without its starter

# Bad arguments are refused before anything starts.
for args in "--screen 640x480" "--screen 1x1x24;true" "--bogus true" ""; do
  status=0
  # shellcheck disable=SC2086
  "$with_xvfb" $args >/dev/null 2>&1 || status=$?
  [ "$status" = 2 ] || fail "with-xvfb $args: exit status $status, not 2"
done

# locales.sh: only names of locales; one compiled once into the folder.
for name in "es_ES" "../es_ES.UTF-8" "es_ES.UTF-8;rm" "-i.UTF-8"; do
  status=0
  "$here/locales.sh" "$work/locales" "$name" 2>/dev/null || status=$?
  [ "$status" = 2 ] || fail "locales.sh took '$name' (status $status)"
done
"$here/locales.sh" "$work/locales" es_ES.UTF-8 || fail "locales.sh es_ES.UTF-8"
symbols=$(LOCPATH=$work/locales LC_ALL=es_ES.UTF-8 locale decimal_point thousands_sep 2>&1)
[ "$symbols" = $',\n.' ] || fail "es_ES.UTF-8 gives decimal point and grouping '$symbols'"
touch -d 2000-01-01 "$work/locales/es_ES.UTF-8/LC_NUMERIC"
"$here/locales.sh" "$work/locales" es_ES.UTF-8 || fail "locales.sh es_ES.UTF-8 again"
[ "$(stat -c %Y "$work/locales/es_ES.UTF-8/LC_NUMERIC")" = "$(date -d 2000-01-01 +%s)" ] ||
  fail "locales.sh compiled es_ES.UTF-8 again"
[ -z "$(find "$work/locales" -maxdepth 1 -name '.staging*')" ] || fail "a staging folder was left"

[ "$failures" = 0 ] || exit 1
echo "support_test: passed"
