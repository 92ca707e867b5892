#!/usr/bin/env bash
# The manual pages render without a warning from man or groff, as lintian
# renders them (UTF-8, 80 columns), and each has the sections a reader looks
# for in its language.
#   manual_pages.sh ENGLISH_PAGE.1 SPANISH_PAGE.1
set -euo pipefail
shopt -s inherit_errexit
english=$1 spanish=$2
. "$(dirname "$0")/common.sh"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

render() { # PAGE -> the text; any warning fails
  LC_ALL=C.UTF-8 MANWIDTH=80 MAN_KEEP_FORMATTING= man --warnings -E UTF-8 -l "$1" \
    >"$work/page.txt" 2>"$work/warnings.txt" || fail "man cannot render $1"
  if [ -s "$work/warnings.txt" ]; then
    cat "$work/warnings.txt" >&2
    fail "man --warnings reports on $(basename "$1")"
  fi
  col -b <"$work/page.txt"
}

check_sections() { # PAGE SECTION...
  local page=$1 text section
  shift
  text=$(render "$page")
  for section in "$@"; do
    grep -qx "$section" <<<"$text" || fail "$(basename "$page") has no section $section"
  done
  echo "$text"
}

check_sections "$english" NAME SYNOPSIS DESCRIPTION KEYS EXAMPLE >/dev/null
spanish_text=$(check_sections "$spanish" NOMBRE SINOPSIS DESCRIPCIÓN TECLAS ARCHIVOS EJEMPLO)
# The Spanish page is about the same program: the worked example's results
# and the guide it points to.
for text in '2.864,79 N' '292,33 Kgf' /usr/share/doc/tiranel/guia.html; do
  grep -qF "$text" <<<"$spanish_text" || fail "the Spanish page lacks $text"
done
echo "manual pages: English and Spanish render without warnings"
