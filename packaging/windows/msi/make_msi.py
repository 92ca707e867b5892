#!/usr/bin/env python3
"""Builds Tiranel's Windows Installer package from a staged install, with
wixl (Debian's wixl package) and msibuild (msitools):

    make_msi.py --stage DIR --out FILE.msi --version X.Y.Z --icon FILE.ico
                --product NAME --publisher NAME --program FILE.exe

It writes the list of the staged files as WiX components next to FILE.msi
(FILE.files.wxs), then builds tiranel.wxs (beside this script) with it.

The same stage gives the same bytes, whenever and wherever it is built:
- every id and GUID is made from what it names (the file's path, the
  version), never drawn at random as wixl-heat and wixl do;
- the clock that wixl and msibuild write into the package (the summary's
  times, the cabinet's) is SOURCE_DATE_EPOCH when it is set (faketime);
  the files' own times are the stage's;
- the package code, which must differ between different packages, is made
  from everything that goes into the package (the files, the sources, the
  settings), not from where it is.
"""

import argparse
import hashlib
import os
import pathlib
import subprocess
import sys
import tempfile
import uuid
from xml.sax.saxutils import quoteattr

HERE = pathlib.Path(__file__).resolve().parent
# Names GUIDs are made in: the upgrade code of tiranel.wxs.
NAMESPACE = uuid.UUID("8E4C6B1D-5A0F-4B7E-9C2D-3F6A1B8E0D47")


def ident(kind, path):
    """A WiX id for PATH (relative to the install folder): a letter for its
    kind and a hash, as ids may hold only letters, digits, _ and ."""
    return kind + hashlib.sha256(path.encode("utf-8")).hexdigest()[:24]


def guid(name):
    return str(uuid.uuid5(NAMESPACE, name)).upper()


def files_fragment(stage):
    """The WiX fragment: every file of STAGE, one component each, in folders
    as in STAGE under INSTALLFOLDER; every folder removed on uninstall once
    empty (Windows Installer leaves empty folders otherwise)."""
    folders = {}  # relative folder -> [relative files]
    for root, dirs, names in os.walk(stage):
        dirs.sort()
        rel = os.path.relpath(root, stage).replace(os.sep, "/")
        rel = "" if rel == "." else rel
        folders[rel] = sorted(names)

    lines = ['<?xml version="1.0" encoding="utf-8"?>',
             '<Wix xmlns="http://schemas.microsoft.com/wix/2006/wi">',
             "  <Fragment>"]
    components = []

    def parent(rel):
        return rel.rsplit("/", 1)[0] if "/" in rel else ""

    def folder_id(rel):
        return "INSTALLFOLDER" if rel == "" else ident("D", rel)

    def emit(rel, depth):
        pad = "  " * depth
        for name in folders[rel]:
            path = f"{rel}/{name}" if rel else name
            cid = ident("C", path)
            components.append(cid)
            source = f"$(var.StageDir)/{path}"
            lines.append(f'{pad}<Component Id="{cid}" Guid="{guid("file:" + path)}" Win64="yes">')
            lines.append(f'{pad}  <File Id="{ident("F", path)}" Name={quoteattr(name)} '
                         f'Source={quoteattr(source)} KeyPath="yes"/>')
            lines.append(f"{pad}</Component>")
        # The folder's own removal, in a component of its own whose key path
        # is the folder.
        cid = ident("R", rel or ".")
        components.append(cid)
        lines.append(f'{pad}<Component Id="{cid}" Guid="{guid("folder:" + rel)}" Win64="yes">')
        lines.append(f'{pad}  <RemoveFolder Id="{ident("X", rel or ".")}" On="uninstall"/>')
        lines.append(f'{pad}  <CreateFolder/>')
        lines.append(f"{pad}</Component>")
        for sub in sorted(f for f in folders if f and parent(f) == rel):
            name = sub.rsplit("/", 1)[-1]
            lines.append(f'{pad}<Directory Id="{folder_id(sub)}" Name={quoteattr(name)}>')
            emit(sub, depth + 1)
            lines.append(f"{pad}</Directory>")

    lines.append('    <DirectoryRef Id="INSTALLFOLDER">')
    emit("", 3)
    lines.append("    </DirectoryRef>")
    lines.append('    <ComponentGroup Id="ProgramFiles">')
    lines += [f'      <ComponentRef Id="{c}"/>' for c in components]
    lines.append("    </ComponentGroup>")
    lines.append("  </Fragment>")
    lines.append("</Wix>")
    return "\n".join(lines) + "\n"


def content_digest(stage, icon, sources, defines):
    """SHA-256 of everything the package is made of, not of where."""
    sha = hashlib.sha256()
    for source in sources:
        sha.update(source.read_bytes())
    for name, value in sorted(defines.items()):
        sha.update(f"{name}={value}\n".encode())
    sha.update(icon.read_bytes())
    for path in sorted(stage.rglob("*")):
        if path.is_file():
            sha.update(path.relative_to(stage).as_posix().encode() + b"\0")
            sha.update(path.read_bytes())
    return sha.digest()


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    for name in ("stage", "out", "version", "icon", "product", "publisher", "program"):
        parser.add_argument(f"--{name}", required=True)
    args = parser.parse_args()

    stage = pathlib.Path(args.stage).resolve()
    out = pathlib.Path(args.out).resolve()
    if not (stage / args.program).is_file():
        sys.exit(f"make_msi.py: {stage} holds no {args.program}")
    fragment = out.with_suffix(".files.wxs")
    fragment.write_text(files_fragment(stage), encoding="utf-8")

    clock = []
    env = dict(os.environ, TZ="UTC")
    epoch = os.environ.get("SOURCE_DATE_EPOCH")
    if epoch:
        # faketime's absolute form: the clock starts there and runs on.
        clock = ["faketime", "-f", "@" + subprocess.run(
            ["date", "-u", "-d", "@" + epoch, "+%Y-%m-%d %H:%M:%S"],
            check=True, capture_output=True, text=True).stdout.strip()]

    # wixl finds the files it packs by paths relative to where it runs (an
    # absolute path fails): it runs in a scratch folder with links to them.
    defines = {
        "Version": args.version,
        "ProductCode": guid("product:" + args.version),
        "StageDir": "stage",
        "Icon": "tiranel.ico",
        "Product": args.product,
        "Publisher": args.publisher,
        "Program": args.program,
    }
    icon = pathlib.Path(args.icon).resolve()
    with tempfile.TemporaryDirectory() as scratch:
        scratch = pathlib.Path(scratch)
        (scratch / "stage").symlink_to(stage)
        (scratch / "tiranel.ico").symlink_to(icon)
        built = scratch / "tiranel.msi"
        command = clock + ["wixl", "-a", "x64", "-o", str(built)]
        for name, value in defines.items():
            command += ["-D", f"{name}={value}"]
        command += [str(HERE / "tiranel.wxs"), str(fragment)]
        subprocess.run(command, check=True, env=env, cwd=scratch)
        if not built.is_file() or built.stat().st_size == 0:
            sys.exit("make_msi.py: wixl wrote no package")
        # The package code from what went into the package: wixl's own is
        # random.
        digest = content_digest(stage, icon, [HERE / "tiranel.wxs", fragment], defines)
        package_code = "{" + str(uuid.UUID(bytes=digest[:16], version=4)).upper() + "}"
        subprocess.run(clock + ["msibuild", str(built), "-s",
                                f"{args.product} {args.version}", args.publisher,
                                "x64;3082", package_code], check=True, env=env)
        os.replace(built, out)


if __name__ == "__main__":
    main()
