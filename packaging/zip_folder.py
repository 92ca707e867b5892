#!/usr/bin/env python3
"""Zips a folder so that the same files give the same bytes, wherever and
whenever it runs:

    zip_folder.py FOLDER TOP OUT.zip [NAME=FILE ...]

Every file of FOLDER goes into OUT.zip under the folder TOP, with NAME=FILE
pairs added as TOP/NAME. Entries are sorted by name, every folder has an
entry of its own, and each carries the same time (SOURCE_DATE_EPOCH when it
is set, otherwise the newest file's), no owner and plain permissions
(0644, 0755 for folders): nothing of the machine, the user, the umask or the
moment of the build gets in.
"""

import os
import pathlib
import sys
import time
import zipfile


def main():
    if len(sys.argv) < 4:
        sys.exit(__doc__)
    folder = pathlib.Path(sys.argv[1])
    top = sys.argv[2].strip("/")
    out = pathlib.Path(sys.argv[3])
    entries = {}
    for path in folder.rglob("*"):
        if path.is_file():
            entries[path.relative_to(folder).as_posix()] = path
    for pair in sys.argv[4:]:
        name, _, source = pair.partition("=")
        if not name or not source:
            sys.exit(f"zip_folder.py: {pair}: expected NAME=FILE")
        entries[name] = pathlib.Path(source)
    if not entries:
        sys.exit(f"zip_folder.py: nothing to zip in {folder}")

    epoch = os.environ.get("SOURCE_DATE_EPOCH")
    stamp = int(epoch) if epoch else max(int(p.stat().st_mtime) for p in entries.values())
    # Zip times are local times from 1980 on, two seconds apart.
    date_time = time.gmtime(max(stamp, 315532800))[:6]

    folders = set()
    for name in entries:
        parts = name.split("/")[:-1]
        for i in range(len(parts)):
            folders.add("/".join(parts[: i + 1]))
    names = sorted([f"{top}/"] + [f"{top}/{f}/" for f in folders] +
                   [f"{top}/{n}" for n in entries])

    partial = out.with_name(out.name + ".partial")
    with zipfile.ZipFile(partial, "w") as archive:
        for name in names:
            info = zipfile.ZipInfo(name, date_time)
            info.create_system = 3  # Unix: the permissions below are read
            if name.endswith("/"):
                info.external_attr = (0o40755 << 16) | 0x10
                archive.writestr(info, b"")
            else:
                info.external_attr = 0o100644 << 16
                info.compress_type = zipfile.ZIP_DEFLATED
                data = entries[name[len(top) + 1:]].read_bytes()
                archive.writestr(info, data, compresslevel=9)
    os.replace(partial, out)


if __name__ == "__main__":
    main()
