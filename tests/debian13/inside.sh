#!/usr/bin/env bash
# The Debian 13 lane's tests, run by run.sh inside the Debian 13 root, with
# the work tree's files in /src:
#   inside.sh DEB NAMES
# 0. Every package NAMES lists (one a line: what ./dev installs for any of
#    its commands) exists in Debian 13 and apt can install them all.
# 1. DEB, built on Debian 12, installs with apt here: each of its Depends is
#    met by a package of Debian 13 (by name, or by what one provides); then
#    the installed program computes the worked example on screen, read back
#    through the accessibility tree, and `man -L es ProyectoTiranel` shows
#    the Spanish manual page.
# 2. The dev build's unit tests (the number library, the calculation, the
#    windows on the offscreen platform) built with Debian 13's GCC and Qt,
#    and run.
set -euo pipefail
shopt -s inherit_errexit
deb=$1 names=$2
. /src/packaging/linux/tests/common.sh

lap=$(date +%s)
took() { # WHAT: how long since the last lap
  local now
  now=$(date +%s)
  echo "Debian 13 lane: $1 in $((now - lap)) s"
  lap=$now
}
echo "Debian 13 lane: Debian $(cat /etc/debian_version), $(g++ --version | head -n 1), Qt $(dpkg-query -W -f='${Version}' libqt6core6t64)"

# --- ./dev's package names ---------------------------------------------------
mapfile -t packages <"$names"
apt-get install -s -q "${packages[@]}" >/tmp/names.log 2>&1 ||
  { grep '^E:' /tmp/names.log || tail -n 20 /tmp/names.log; fail "./dev's packages on Debian 13"; }
took "the ${#packages[@]} packages ./dev names all install on Debian 13"

# --- the package -----------------------------------------------------------
# The root was made with the packages the program needs: apt resolves the
# Depends against Debian 13's package lists and downloads nothing.
apt-get install -y -q --no-install-recommends "$deb" >/tmp/apt.log 2>&1 ||
  { cat /tmp/apt.log; fail "apt cannot install $(basename "$deb") on Debian 13"; }
[ "$(dpkg-query -W -f='${db:Status-Abbrev}' tiranel)" = "ii " ] ||
  fail "tiranel is not installed: $(dpkg-query -W -f='${db:Status-Abbrev}' tiranel)"

# Each relation of Depends, and the Debian 13 package that meets it: one of
# the name, or one that provides it (Qt's libraries were renamed for 64-bit
# time_t and provide their old names).
met_by() { # RELATION -> "package version", or nothing
  local alternative name op version
  IFS='|' read -ra alternatives <<<"$1"
  for alternative in "${alternatives[@]}"; do
    read -r name op version <<<"${alternative//[()]/ }"
    dpkg-query -W -f='${db:Status-Abbrev} ${Package} ${Version} ${Provides}\n' |
      awk -v name="$name" -v op="$op" -v version="$version" '
        $1 == "ii" {
          if ($2 == name) { print $2, $3, "-"; exit }
          line = $0; sub(/^ii +[^ ]+ [^ ]+ /, "", line)
          n = split(line, provided, /, */)
          for (i = 1; i <= n; i++) {
            split(provided[i], p, /[ ()=]+/)
            if (p[1] == name) { print $2, $3, (p[2] == "" ? "none" : p[2]); exit }
          }
        }' |
      while read -r package installed provided; do
        # The version that counts: the package's own, or the one it provides.
        [ "$provided" = - ] || installed=$provided
        if [ -z "$op" ] ||
          { [ "$installed" != none ] && dpkg --compare-versions "$installed" "$op" "$version"; }; then
          echo "$package $installed"
        fi
      done | grep . && return 0
  done
  return 1
}
IFS=',' read -ra relations <<<"$(dpkg-deb -f "$deb" Depends)"
for relation in "${relations[@]}"; do
  relation=${relation# }
  by=$(met_by "$relation") || fail "no package of Debian 13 meets '$relation'"
  echo "  Depends $relation: $by"
done
took "the package installed, its Depends met"

# The worked example typed into the installed program, read off the screen.
/usr/bin/python3 /src/app/tests/e2e/e2e_tiranel.py /usr/bin/ProyectoTiranel /tmp/locale
# The Spanish manual page as man finds it, and both pages without warnings.
page=$(LC_ALL=C.UTF-8 MANWIDTH=80 man -L es ProyectoTiranel 2>&1 | col -b) ||
  fail "man -L es ProyectoTiranel: $page"
for text in NOMBRE SINOPSIS '2.864,79 N' '292,33 Kgf'; do
  grep -qF "$text" <<<"$page" || fail "man -L es ProyectoTiranel lacks $text"
done
bash /src/packaging/linux/tests/manual_pages.sh \
  /usr/share/man/man1/ProyectoTiranel.1.gz /usr/share/man/es/man1/ProyectoTiranel.1.gz
took "the installed program and its manual pages"

# --- the unit tests ----------------------------------------------------------
cd /src
cmake --preset dev >/tmp/configure.log 2>&1 || { cat /tmp/configure.log; fail "cmake --preset dev"; }
gui_tests=$(sed -n 's/^ *tiranel_gui_test(\([a-z_0-9]*\).*/\1/p' app/tests/CMakeLists.txt tests/CMakeLists.txt)
# shellcheck disable=SC2086
# All the errors at once (-k 0), not the first one only.
cmake --build --preset dev --parallel 2 --target numtext_test calculo_tests $gui_tests -- -k 0 \
  >/tmp/build.log 2>&1 || { tail -n 60 /tmp/build.log; fail "building the unit tests"; }
took "the unit tests built"
ctest --preset dev -L '^(numtext|calculo|gui)$' -LE fuzz --output-on-failure --no-tests=error
took "the unit tests run"
