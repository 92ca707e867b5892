#!/bin/sh
# Gives every file and folder of a staged install the time of the release's
# commit, SOURCE_DATE_EPOCH, when it is set (the installers and the zip keep
# file times); does nothing otherwise.
#   release_times.sh FOLDER
set -eu
[ -n "${SOURCE_DATE_EPOCH:-}" ] || exit 0
find "$1" -exec touch -h -d "@$SOURCE_DATE_EPOCH" {} +
