# Checks shared by the install tests; sourced, not run.

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# The path of the one .deb in DIR, where the packaging.deb_build test puts
# the package it built.
the_deb() {
  local debs=() deb
  for deb in "$1"/*.deb; do
    [ -e "$deb" ] && debs+=("$deb")
  done
  [ ${#debs[@]} -eq 1 ] || fail "expected one .deb in $1, found ${#debs[@]}"
  echo "${debs[0]}"
}

# The value of KEY in the [Desktop Entry] group of a desktop file.
desktop_value() {
  sed -n "/^\[Desktop Entry\]/,/^\[/s/^$2=//p" "$1" | head -n 1
}

# ROOT holds exactly the files of EXPECTED (one absolute path a line, as
# installed with prefix /usr), no more and no fewer.
check_file_list() {
  local root=$1 expected=$2 actual
  actual=$(cd "$root" && find . \( -type f -o -type l \) | sed 's|^\.||' | LC_ALL=C sort)
  if ! diff -u <(LC_ALL=C sort "$expected") <(printf '%s\n' "$actual"); then
    fail "installed files differ from the list (- expected, + installed)"
  fi
}

# The pieces of an installed tree point at each other: the desktop entry's
# Exec is the installed program, its Icon exists in every hicolor size, the
# AppStream data validates against the tree (launchable desktop entry
# included), and the program carries no library search path of its own.
check_desktop_integration() {
  local root=$1 app_id=$2
  local desktop=$root/usr/share/applications/$app_id.desktop
  [ -f "$desktop" ] || fail "no desktop entry $app_id.desktop"

  local exec icon program
  exec=$(desktop_value "$desktop" Exec)
  icon=$(desktop_value "$desktop" Icon)
  program=$root/usr/bin/${exec%% *}
  [ -x "$program" ] || fail "Exec=$exec is not an installed program"
  [ "$icon" = "$app_id" ] || fail "Icon=$icon, expected the id $app_id"
  local size
  for size in 16 32 48 64 128 256; do
    local png=$root/usr/share/icons/hicolor/${size}x${size}/apps/$icon.png
    local kind
    kind=$(file -b "$png")
    [[ $kind == "PNG image data, $size x $size,"* ]] ||
      fail "$png is not a $size x $size PNG: $kind"
  done
  [ -f "$root/usr/share/icons/hicolor/scalable/apps/$icon.svg" ] ||
    fail "no scalable icon $icon.svg"

  appstreamcli validate-tree --no-net "$root" ||
    fail "appstreamcli validate-tree rejects the installed tree"

  local search_path
  search_path=$(readelf -d "$program" | grep -E '\((RPATH|RUNPATH)\)' || true)
  [ -z "$search_path" ] ||
    fail "$program carries a library search path: $search_path"
}
