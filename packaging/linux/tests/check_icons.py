#!/usr/bin/env python3
"""The icons drawn at build time hold the images their names promise.

Reads the files with an independent parser: every hicolor PNG is square at
its size; the Windows .ico directory lists 16 to 256 pixels and each entry's
PNG has the size its directory entry gives; the macOS .icns has consistent
lengths and a PNG of the right size for each type, 16 to 1024 pixels.

    check_icons.py ICON_DIR APP_ID ICO ICNS
"""
import struct
import sys

PNG_MAGIC = b"\x89PNG\r\n\x1a\n"
HICOLOR_SIZES = (16, 32, 48, 64, 128, 256)
# Pixel size of each PNG-carrying .icns type (the @2x types double the
# point size they serve).
ICNS_PIXELS = {b"icp4": 16, b"icp5": 32, b"ic11": 32, b"ic12": 64,
               b"ic07": 128, b"ic13": 256, b"ic08": 256, b"ic14": 512,
               b"ic09": 512, b"ic10": 1024}


def png_size(data, what):
    if data[:8] != PNG_MAGIC or data[12:16] != b"IHDR":
        raise SystemExit(f"FAIL: {what} is not a PNG")
    return struct.unpack(">II", data[16:24])


def check_png(path, size):
    with open(path, "rb") as f:
        got = png_size(f.read(), path)
    if got != (size, size):
        raise SystemExit(f"FAIL: {path} is {got}, expected {size} x {size}")


def check_ico(path):
    with open(path, "rb") as f:
        data = f.read()
    reserved, kind, count = struct.unpack("<HHH", data[:6])
    if reserved != 0 or kind != 1 or count == 0:
        raise SystemExit(f"FAIL: {path} has no icon directory")
    sizes = []
    for i in range(count):
        width, height, _, _, planes, bits, length, offset = struct.unpack(
            "<BBBBHHII", data[6 + 16 * i:22 + 16 * i])
        width, height = width or 256, height or 256
        if offset + length > len(data) or planes != 1 or bits != 32:
            raise SystemExit(f"FAIL: {path} entry {i} is malformed")
        got = png_size(data[offset:offset + length], f"{path} entry {i}")
        if got != (width, height):
            raise SystemExit(
                f"FAIL: {path} entry {i} says {width}x{height}, holds {got}")
        sizes.append(width)
    for needed in (16, 32, 48, 256):
        if needed not in sizes:
            raise SystemExit(f"FAIL: {path} lacks {needed} x {needed}")
    return sizes


def check_icns(path):
    with open(path, "rb") as f:
        data = f.read()
    magic, total = struct.unpack(">4sI", data[:8])
    if magic != b"icns" or total != len(data):
        raise SystemExit(f"FAIL: {path}: bad header or length")
    types = []
    at = 8
    while at < len(data):
        kind, length = struct.unpack(">4sI", data[at:at + 8])
        if length < 8 or at + length > len(data):
            raise SystemExit(f"FAIL: {path}: entry {kind!r} overruns the file")
        if kind in ICNS_PIXELS:
            pixels = ICNS_PIXELS[kind]
            got = png_size(data[at + 8:at + length], f"{path} {kind!r}")
            if got != (pixels, pixels):
                raise SystemExit(f"FAIL: {path} {kind!r} holds {got}")
        types.append(kind)
        at += length
    missing = set(ICNS_PIXELS) - set(types)
    if missing:
        raise SystemExit(f"FAIL: {path} lacks {sorted(missing)}")
    return types


def main():
    icon_dir, app_id, ico, icns = sys.argv[1:5]
    for size in HICOLOR_SIZES:
        check_png(f"{icon_dir}/{app_id}-{size}.png", size)
    ico_sizes = check_ico(ico)
    icns_types = check_icns(icns)
    print(f"icons: PNG {list(HICOLOR_SIZES)}, .ico {ico_sizes}, "
          f".icns {[t.decode() for t in icns_types]}")


if __name__ == "__main__":
    main()
