#!/usr/bin/env bash
# wine-run hands none of its own streams to Wine: a Windows program that
# leaves a process of its own running, as Wine itself does with its services
# and its desktop window, does not keep wine-run's output open after the
# program ends, so whoever reads it through a pipe (CTest) is not left
# waiting.
#   wine_streams.sh WINE_RUN
set -uo pipefail
wine_run=$1

# cmd starts Notepad in the background, sharing cmd's streams, and ends.
status=0
timeout 60 bash -c '"$1" cmd /c start /b notepad.exe 2>&1 | cat >/dev/null' \
  _ "$wine_run" || status=$?
"$wine_run" taskkill /f /im notepad.exe >/dev/null 2>&1 || true
if [ "$status" -eq 124 ]; then
  echo "wine_streams: FAILED: wine-run's output stayed open after the" \
    "program ended (a process the program left running holds it)" >&2
  exit 1
elif [ "$status" -ne 0 ]; then
  echo "wine_streams: FAILED: wine-run exited with $status" >&2
  exit 1
fi
echo "wine_streams: the output ended with the program"
