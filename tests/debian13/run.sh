#!/usr/bin/env bash
# The Debian 13 lane, run as root on a Debian 12 (or 13) machine:
#   run.sh DEB NAMES PACKAGE...
#   run.sh --root-only PACKAGE...
# A minimal Debian 13 root holding PACKAGE... (what ./dev run installs and
# what the tests below need) is made once with mmdebstrap from the Debian
# registry this machine's apt uses, and kept as a tarball in
#   ${XDG_CACHE_HOME:-$HOME/.cache}/tiranel/debian13/root-<key>.tar.zst
# where the key is a hash of how it is made (its packages among it), the
# registry and the month (so that Debian's point releases come in). Each run
# unpacks it into a scratch folder and there, in mount, PID and IPC
# namespaces of their own (whatever it mounts or starts ends with them, even
# on failure), runs inside.sh: the names of NAMES (a file of what ./dev
# installs for any of its commands, one a line) looked up in Debian 13, DEB
# installed with apt and its program and manual page run, then the dev
# build's unit tests built from this work tree's files. The scratch folder
# is removed afterwards, once nothing is mounted in it.
#
# TIRANEL_DEBIAN13_MIRROR overrides the registry's URL, TIRANEL_DEBIAN13_CACHE
# the cache folder.
set -euo pipefail

fail() { echo "Debian 13 lane: FAILED: $*" >&2; exit 1; }

here=$(cd "$(dirname "$0")" && pwd)
source=$(cd "$here/../.." && pwd)

if [ "${1:-}" = --in-namespace ]; then
  # Inside the namespaces: mount what programs in the root expect, run the
  # tests there. Everything mounted here belongs to this namespace alone and
  # goes with it; the trap unmounts it besides.
  root=$2
  shift 2
  unmount() {
    umount -R "$root/dev" 2>/dev/null || true
    umount "$root/sys" "$root/proc" 2>/dev/null || true
  }
  trap unmount EXIT
  mount -t proc proc "$root/proc"
  mount -t sysfs -o ro sysfs "$root/sys"
  # /dev as the host has it, but a slave, so that no unmount in here can
  # reach the host's, with a /dev/shm of its own.
  mount --rbind /dev "$root/dev"
  mount --make-rslave "$root/dev"
  mount -t tmpfs -o mode=1777,size=256m tmpfs "$root/dev/shm"
  cp /etc/resolv.conf "$root/etc/resolv.conf" 2>/dev/null || true
  chroot "$root" /usr/bin/env -i HOME=/root TERM=dumb LANG=C.UTF-8 \
    PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
    bash /src/tests/debian13/inside.sh "$@"
  exit
fi

# With --root-only it makes the root where the cache lacks it, and stops.
root_only=false
if [ "${1:-}" = --root-only ]; then
  root_only=true
  shift
  [ $# -ge 1 ] || { echo "usage: run.sh --root-only PACKAGE..." >&2; exit 2; }
else
  [ $# -ge 3 ] || { echo "usage: run.sh DEB NAMES PACKAGE..." >&2; exit 2; }
  deb=$(realpath "$1")
  mapfile -t names <"$2"
  shift 2
  [ -f "$deb" ] || fail "no package $deb"
fi
packages=("$@")
[ "$(id -u)" -eq 0 ] || fail "needs root (chroot and mounts)"
started=$(date +%s)

# The registry this machine's apt uses for Debian: the first URL of a source
# of the system's own suite (deb822 or one-line form), and its security
# archive where there is one.
uri_of_suite() { # SUITE: the first URL of a source with that suite
  {
    cat /etc/apt/sources.list.d/*.sources 2>/dev/null | awk -v RS= -v suite="$1" '
      { uri = ""; hit = 0; n = split($0, line, "\n")
        for (i = 1; i <= n; i++) {
          m = split(line[i], word, /[ \t]+/)
          if (word[1] == "URIs:") uri = word[2]
          if (word[1] == "Suites:") for (j = 2; j <= m; j++) if (word[j] == suite) hit = 1
        }
        if (hit && uri != "") print uri }' || true
    cat /etc/apt/sources.list /etc/apt/sources.list.d/*.list 2>/dev/null |
      sed 's/\[[^]]*\]//' | awk -v suite="$1" '$1 == "deb" && $3 == suite { print $2 }' || true
  } | head -n 1
}
codename=$(. /etc/os-release && echo "$VERSION_CODENAME")
mirror=${TIRANEL_DEBIAN13_MIRROR:-$(uri_of_suite "$codename")}
[ -n "$mirror" ] || fail "no Debian registry found in /etc/apt (set TIRANEL_DEBIAN13_MIRROR)"
security=$(uri_of_suite "$codename-security")
apt_sources=("deb $mirror trixie main" "deb $mirror trixie-updates main")
[ -z "$security" ] || apt_sources+=("deb $security trixie-security main")

# How the root is made: with it, the sources and the month, the cache's key.
make_root=(mmdebstrap --variant=apt --mode=root --format=tar
  --include="$(printf '%s\n' "${packages[@]}" | LC_ALL=C sort -u | paste -sd,)"
  --aptopt='Acquire::Retries "3"'
  # apt's package lists stay, for apt to resolve against offline
  --skip=cleanup/apt/lists
  trixie)
cache=${TIRANEL_DEBIAN13_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/tiranel/debian13}
mkdir -p "$cache"
key=$(printf '%s\n' "${make_root[@]}" "${apt_sources[@]}" "$(date -u +%Y-%m)" |
  sha256sum | cut -c1-16)
tarball=$cache/root-$key.tar.zst

if [ -f "$tarball" ]; then
  echo "Debian 13 lane: the root of $(date -ur "$tarball" +%F) from the cache ($(du -h "$tarball" | cut -f1))"
else
  echo "Debian 13 lane: making the root ($mirror)"
  # mmdebstrap mounts what it needs itself; namespaces of its own keep those
  # mounts and whatever the packages' scripts start to it. It compresses as
  # the file's name ends.
  log=$cache/root-$key.log
  # (one that a stopped run left is begun again)
  partial=$cache/partial-$key.tar.zst
  rm -f "$partial"
  unshare --mount --propagation private --pid --fork --kill-child --ipc \
    "${make_root[@]}" "$partial" "${apt_sources[@]}" >"$log" 2>&1 ||
    { tail -n 30 "$log" >&2; rm -f "$partial"; fail "mmdebstrap (log: $log)"; }
  mv "$partial" "$tarball"
  # Older roots of this cache are of other inputs or months.
  find "$cache" -maxdepth 1 \( -name 'root-*' -o -name 'partial-*' \) \
    ! -name "root-$key.*" -delete
  echo "Debian 13 lane: root made in $(($(date +%s) - started)) s ($(du -h "$tarball" | cut -f1))"
fi

$root_only && exit 0

work=$(mktemp -d "${TMPDIR:-/var/tmp}/tiranel-debian13-XXXXXX")
root=$work/root
# Nothing may be mounted under the scratch folder when it is removed: the
# namespace took its mounts with it, and this checks that it did.
cleanup() {
  if grep -qF " $work/" /proc/self/mountinfo; then
    echo "Debian 13 lane: something is still mounted under $work; left in place" >&2
    return
  fi
  rm -rf --one-file-system "$work"
}
trap cleanup EXIT

unpacked=$(date +%s)
mkdir "$root"
tar --zstd -xpf "$tarball" -C "$root" --numeric-owner
cp "$deb" "$root/tmp/"
printf '%s\n' "${names[@]}" >"$root/tmp/dev-packages"
# This work tree's files as they are (tracked ones, with their changes).
mkdir "$root/src"
git -C "$source" ls-files -z --cached |
  (cd "$source" && xargs -0 cp --parents -t "$root/src" 2>/dev/null || true)
echo "Debian 13 lane: root unpacked in $(($(date +%s) - unpacked)) s"

status=0
unshare --mount --propagation private --pid --fork --kill-child --ipc \
  bash "$here/run.sh" --in-namespace "$root" "/tmp/$(basename "$deb")" /tmp/dev-packages || status=$?
echo "Debian 13 lane: $([ $status -eq 0 ] && echo passed || echo FAILED) in $(($(date +%s) - started)) s"
exit $status
