#!/usr/bin/env bash
# Compiles the C library's locales NAME... (such as es_ES.UTF-8) into DIR,
# for programs run with LOCPATH=DIR:
#   locales.sh DIR NAME...
# Those already in DIR are kept. Each is compiled apart and moved into place
# whole, so that runs at the same time never see half of one. Exit status 3:
# the sources are missing (package "locales"); 1: localedef failed.
set -euo pipefail
[ $# -ge 2 ] || { echo "usage: locales.sh DIR NAME..." >&2; exit 2; }
dir=$1
shift
staging=""
trap '[ -z "$staging" ] || rm -rf "$staging"' EXIT
mkdir -p "$dir"
for name in "$@"; do
  [[ $name =~ ^[a-z]{2,3}_[A-Z]{2}\.UTF-8$ ]] ||
    { echo "locales.sh: $name is not a locale name like es_ES.UTF-8" >&2; exit 2; }
  [ ! -f "$dir/$name/LC_NUMERIC" ] || continue
  if ! command -v localedef >/dev/null || [ ! -f "/usr/share/i18n/locales/${name%%.*}" ]; then
    echo "locales.sh: no sources for $name (package \"locales\")" >&2
    exit 3
  fi
  staging=$(mktemp -d "$dir/.staging.XXXXXX")
  # localedef exits with 1 on mere warnings: judged by what it wrote.
  localedef -i "${name%%.*}" -f UTF-8 "$staging/$name" >/dev/null 2>&1 || true
  [ -f "$staging/$name/LC_NUMERIC" ] ||
    { echo "locales.sh: localedef could not compile $name" >&2; exit 1; }
  # Another run may have been first: its copy serves as well.
  mv -T "$staging/$name" "$dir/$name" 2>/dev/null || [ -f "$dir/$name/LC_NUMERIC" ] ||
    { echo "locales.sh: cannot move $name into $dir" >&2; exit 1; }
  rm -rf "$staging"
  staging=""
done
