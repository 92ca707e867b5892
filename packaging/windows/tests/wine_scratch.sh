# Sourced by the installer tests, after they set `test_name`; they run in an
# X server of their own (tests/support/with-xvfb). A scratch folder and a
# Wine prefix of their own, with nothing of the build on Wine's search path,
# as on a user's machine; all of it ended and removed on exit, with the
# process in `program_pid` if one is left there.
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
  rm -rf "$scratch"
}
trap cleanup EXIT

# The X server of the test's own, which it runs in (tests/support/with-xvfb).
[ -n "${DISPLAY:-}" ] || fail "no X server: run under tests/support/with-xvfb"
# Wine's menu builder would copy every Start-menu entry and file association
# of the prefix into the Linux user's menus (~/.local/share/applications/wine,
# ~/.config/menus); it is off, and the home Wine sees is the test's own, for
# check_home_untouched to look at.
export WINEPREFIX=$scratch/wine WINEDEBUG=-all
export WINEDLLOVERRIDES="winemenubuilder.exe=d;mscoree,mshtml="
export HOME=$scratch/home
mkdir -p "$HOME"
unset WINEPATH XDG_DATA_HOME XDG_CONFIG_HOME XDG_CACHE_HOME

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

# Wine plays Windows 7 unless told otherwise; the installers need 10 (1809).
# winecfg sets the version everywhere Windows keeps it (the build number in
# HKLM that the MSI reads too, not only the user's setting). Also makes the
# prefix, and sets where the installer puts things: the per-user and
# all-users folders, Start-menu entries and installed-programs entries.
prepare_windows() { # [VERSION]
  win winecfg -v "${1:-win10}" >/dev/null || fail "cannot set Wine's version"
  local user
  user=$(win cmd /c 'echo %USERNAME%')
  home=$WINEPREFIX/drive_c/users/$user
  user_folder=$home/AppData/Local/Programs/Tiranel
  user_shortcut="$home/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Tiranel.lnk"
  user_guide_shortcut="$home/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Guía de Tiranel.lnk"
  user_aula_shortcut="$home/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Aula de Tiranel.lnk"
  user_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Tiranel'
  machine_folder="$WINEPREFIX/drive_c/Program Files/Tiranel"
  machine_shortcut="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Tiranel.lnk"
  machine_guide_shortcut="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Guía de Tiranel.lnk"
  machine_aula_shortcut="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Aula de Tiranel.lnk"
  machine_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Tiranel'
}

# Fails if Wine left anything in the home folder: the prefix keeps to
# itself, as it must on a developer's machine.
check_home_untouched() {
  local left
  # (D-Bus's own session files may be there: not Wine's.)
  left=$(cd "$HOME" && find . -mindepth 1 \( -path ./.cache -o -path ./.dbus \) -prune -o -print | sort)
  [ -z "$left" ] || fail "Wine wrote into the home folder: $(echo $left)"
}

# Fails unless FOLDER holds exactly the files listed in EXPECTED.
check_files() { # FOLDER EXPECTED
  [ -d "$1" ] || fail "nothing installed in $1"
  diff <(cd "$1" && find . -type f | sed 's|^\./||' | sort) <(sort "$2") \
    >"$scratch/files.diff" ||
    { cat "$scratch/files.diff" >&2; fail "installed files differ (< installed, > expected)"; }
}

# The Aula's Start-menu entry SHORTCUT opens "Aula de Tiranel.html" in
# FOLDER, which sends the browser on to web/index.html#aula there; without
# SHORTCUT, the page alone (the portable folder's way to the Aula).
check_aula() { # FOLDER [SHORTCUT]
  local checker
  checker=$(dirname "${BASH_SOURCE[0]}")/../../check_aula_entry.py
  if [ $# -eq 2 ]; then
    python3 "$checker" lnk "$2" "$1/Aula de Tiranel.html"
  else
    python3 "$checker" page "$1/Aula de Tiranel.html"
  fi || fail "the Aula's entry"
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

# Writes $scratch/wine-es: wine in the Spanish locale the program is made
# for (compiled, when the system lacks it, into the build's TIRANEL_LOCALES or
# else here). With READ_ONLY set in its
# environment, that folder is mounted read-only for what it runs, in a mount
# namespace of its own (permissions alone do not stop root, which the tests
# may run as). Wine's server opens the files for its programs, so the
# prefix's server is let end first and the next one starts in the same
# namespace as the program.
spanish_wine() {
  local locale_dir=""
  if ! locale -a 2>/dev/null | grep -qix es_ES.utf8; then
    locale_dir=${TIRANEL_LOCALES:-$scratch/locale}
    "$(dirname "${BASH_SOURCE[0]}")/../../../tests/support/locales.sh" \
      "$locale_dir" es_ES.UTF-8 || fail "cannot compile the es_ES locale"
  fi
  {
    echo '#!/bin/sh'
    [ -z "$locale_dir" ] || echo "export LOCPATH='$locale_dir'"
    cat <<'EOS'
export LANG=es_ES.UTF-8 LC_ALL=es_ES.UTF-8
wineserver -w
if [ -n "${READ_ONLY:-}" ]; then
  exec unshare -m sh -c 'mount --bind "$READ_ONLY" "$READ_ONLY" &&
    mount -o remount,bind,ro "$READ_ONLY" && exec wine "$@"' sh "$@"
fi
exec wine "$@"
EOS
  } >"$scratch/wine-es"
  chmod +x "$scratch/wine-es"
}

# Wine writes the regional settings of the locale it runs in into the
# prefix the first time it runs in it: done here, before a test takes its
# snapshot, so that it does not count as the program's doing.
spanish_prefix() {
  spanish_wine
  "$scratch/wine-es" cmd /c exit </dev/null >/dev/null 2>&1 || fail "wine-es does not run"
}

# The worked example typed into the program in FOLDER, as the Windows lane's
# test of the built program does it (app/tests/windows/smoke_windows.py): its
# results read off the screen, the error box, ESC and exit code 0; in the
# Spanish locale, with nothing of the build in sight. With READ_ONLY, that
# folder is read-only for the program.
worked_example() { # FOLDER [READ_ONLY]
  [ -x "$scratch/wine-es" ] || spanish_wine
  if [ -n "${2:-}" ] && ! unshare -m true 2>/dev/null; then
    fail "cannot make a mount namespace to mount $2 read-only (unshare -m)"
  fi
  READ_ONLY=${2:-} python3 \
    "$(dirname "${BASH_SOURCE[0]}")/../../../app/tests/windows/smoke_windows.py" \
    "$scratch/wine-es" "$1/ProyectoTiranel.exe" "$scratch/worked-example.png" ||
    fail "the worked example in $1"
  wineserver -w
}

# What a program may have changed in the prefix, to compare before and
# after: every file under drive_c (with its size and time) and folder, and
# every registry value with its key; leaving out what Wine itself keeps
# changing (its own settings, the devices it finds at each start, temporary
# files, Windows Installer's cache of packages) and the times of folders
# and keys. Keys without values are left out too: Windows Installer keeps
# empty keys of its own, as on Windows. Wine saves the registry once its
# server ends: this waits for that first.
prefix_snapshot() { # -> stdout
  wineserver -w
  (cd "$WINEPREFIX/drive_c" &&
    find . \( -path './windows/temp' -o -path './users/*/Temp' \
      -o -path './users/*/AppData/Local/Temp' -o -path './windows/Installer' \) -prune \
      -o -type d -printf 'folder %p\n' -o -printf '%y %s %T@ %p\n' | sort)
  local hive
  for hive in system.reg user.reg userdef.reg; do
    awk -v hive="$hive" '
      /^\[/ { key = $0; sub(/\] [0-9]+$/, "]", key)
              skip = (key ~ /^\[Software\\\\Wine/ || key ~ /\\\\Wine\\\\/ ||
                      key ~ /DynData|PerfData|NetworkCards/ ||
                      key ~ /^\[System\\\\CurrentControlSet\\\\(Control\\\\(Class|DeviceClasses)|Enum)/)
              next }
      /^#/ || /^$/ || /^WINE REGISTRY/ || /^;;/ { next }
      !skip { print hive " " key " " $0 }' "$WINEPREFIX/$hive"
  done
}

# A GUID as Windows Installer packs it into its registry keys: each group's
# hex digits reversed, the last two groups byte by byte.
packed_guid() { # {GUID}
  python3 -c 'import sys; g = sys.argv[1].strip("{}").replace("-", "")
print(g[7::-1] + g[11:7:-1] + g[15:11:-1] + "".join(g[i + 1] + g[i] for i in range(16, 32, 2)))' "$1"
}

# Fails if the registry holds anything of Tiranel: NAME... (names or GUIDs
# as Windows writes them).
check_registry_clean() { # NAME...
  wineserver -w
  local name
  for name in "$@"; do
    if grep -qiF -- "$name" "$WINEPREFIX/system.reg" "$WINEPREFIX/user.reg"; then
      grep -iF -- "$name" "$WINEPREFIX/system.reg" "$WINEPREFIX/user.reg" | head -n 5 >&2
      fail "the registry still holds $name"
    fi
  done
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
