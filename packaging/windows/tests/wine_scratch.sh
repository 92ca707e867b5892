# Sourced by the installer tests, after they set `test_name`: a scratch
# folder, an X server and a Wine prefix of their own, with nothing of the
# build on Wine's search path, as on a user's machine; all of it ended and
# removed on exit, with the process in `program_pid` if one is left there.
# Gives the tests `fail`, `wait_for`, `win`, and the installer steps at the
# end.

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

# Wine plays Windows 7 unless told otherwise; the installer needs 10 (1809).
# Also makes the prefix, and sets where the installer puts things:
# the per-user and all-users folders, Start-menu entries and
# installed-programs entries.
prepare_windows() { # [VERSION]
  win reg add 'HKCU\Software\Wine' /v Version /d "${1:-win10}" /f >/dev/null ||
    fail "cannot set Wine's version"
  local user
  user=$(win cmd /c 'echo %USERNAME%')
  home=$WINEPREFIX/drive_c/users/$user
  user_folder=$home/AppData/Local/Programs/Tiranel
  user_shortcut="$home/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Tiranel.lnk"
  user_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Tiranel'
  machine_folder="$WINEPREFIX/drive_c/Program Files/Tiranel"
  machine_shortcut="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Tiranel.lnk"
  machine_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Tiranel'
}

# Fails unless FOLDER holds exactly the files listed in EXPECTED.
check_files() { # FOLDER EXPECTED
  [ -d "$1" ] || fail "nothing installed in $1"
  diff <(cd "$1" && find . -type f | sed 's|^\./||' | sort) <(sort "$2") \
    >"$scratch/files.diff" ||
    { cat "$scratch/files.diff" >&2; fail "installed files differ (< installed, > expected)"; }
}

# Starts the installed program and waits for its window; stop_program ends it.
start_program() { # FOLDER
  LANG=es_ES.UTF-8 wine "$1/ProyectoTiranel.exe" </dev/null \
    >>"$scratch/wine.log" 2>&1 &
  program_pid=$!
  wait_for 120 'the installed program'"'"'s window' \
    sh -c 'xdotool search --onlyvisible --name "^Tiranel$" >/dev/null'
}
stop_program() {
  kill "$program_pid"
  wait "$program_pid" 2>/dev/null || true
  program_pid=
  wineserver -w
}

# A silent uninstall of the copy in FOLDER, waited for: the uninstaller
# copies itself elsewhere and returns at once; the copy removes the files.
uninstall() { # FOLDER
  win "$1/Desinstalar.exe" /S || fail "the uninstaller exited with $?"
  wait_for 60 "the program's folder to go" test ! -e "$1"
  wineserver -w
}

# An installer made from a copy of the build's staged install, as the build
# makes it but with makensis defines of its own (a quicker compressor):
#   make_installer PACKAGING_BUILD_DIR STAGE OUTPUT [DEFINE...]
# Before it runs, the test may change or sign the files in STAGE.
make_installer() {
  local build=$1 stage=$2 output=$3
  shift 3
  mkdir -p "$scratch/lists"
  cmake -DSTAGE="$stage" -DOUT="$scratch/lists" \
    -P "$(dirname "${BASH_SOURCE[0]}")/../list_files.cmake" ||
    fail "cannot list the files of $stage"
  makensis -V1 -NOCD -DLISTS="$scratch/lists" -DOUTFILE="$output" \
    -DCOMPRESSOR=zlib "$@" "$build/tiranel.nsi" >"$scratch/makensis.log" 2>&1 ||
    { cat "$scratch/makensis.log" >&2; fail "makensis failed"; }
}
