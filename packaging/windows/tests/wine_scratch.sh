# Sourced by the installer tests, after they set `test_name`: a scratch
# folder, an X server and a Wine prefix of their own, with nothing of the
# build on Wine's search path, as on a user's machine; all of it ended and
# removed on exit, with the process in `program_pid` if one is left there.
# Gives the tests `fail`, `wait_for` and `win`.

fail() { echo "$test_name: FAILED: $*" >&2; exit 1; }

wait_for() { # SECONDS DESCRIPTION COMMAND...
  local seconds=$1 what=$2
  shift 2
  for _ in $(seq $((seconds * 5))); do
    "$@" && return 0
    sleep 0.2
  done
  fail "timed out waiting for $what"
}

scratch=$(mktemp -d)
program_pid=
cleanup() {
  [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null
  WINEPREFIX=$scratch/wine wineserver -k 2>/dev/null || true
  [ -n "${xvfb_pid:-}" ] && kill "$xvfb_pid" 2>/dev/null
  rm -rf "$scratch"
}
trap cleanup EXIT

Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$scratch/display" &
xvfb_pid=$!
wait_for 20 "Xvfb" test -s "$scratch/display"
export DISPLAY=:$(cat "$scratch/display")
export WINEPREFIX=$scratch/wine WINEDEBUG=-all WINEDLLOVERRIDES=mscoree,mshtml=
unset WINEPATH

# Runs a Windows program and prints its output once it ends. Wine's
# background processes outlive the program that starts them and keep its
# streams: none of them is given the test's output, nor the pipe of a
# command substitution, which would then never end.
win() {
  local status=0
  wine "$@" </dev/null >"$scratch/out" 2>>"$scratch/wine.log" || status=$?
  tr -d '\r' <"$scratch/out"
  return "$status"
}
