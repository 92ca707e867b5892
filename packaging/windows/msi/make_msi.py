#!/usr/bin/env python3
"""Builds Tiranel's Windows Installer package from a staged install, with
wixl (Debian's wixl package) and msibuild (msitools):

    make_msi.py --settings FILE --stage DIR --out FILE.msi --version X.Y.Z

The settings file is the recipe every MSI of a build shares, written by
packaging/windows/CMakeLists.txt: one NAME=VALUE per line, with the icon,
the product, publisher and program, the one-line description, the upgrade
code and the oldest Windows build (and its name) the program runs on.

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
SETTINGS = ("icon", "product", "publisher", "program", "description",
            "upgrade-code", "min-windows-build", "min-windows-name")


def read_settings(path):
    """The recipe's NAME=VALUE lines, every one of SETTINGS exactly once."""
    settings = {}
    for number, line in enumerate(pathlib.Path(path).read_text(encoding="utf-8").splitlines(), 1):
        if not line.strip():
            continue
        name, sep, value = line.partition("=")
        if not sep or name not in SETTINGS or name in settings or not value:
            sys.exit(f"make_msi.py: {path}:{number}: not one of the settings, or said twice: {line!r}")
        settings[name] = value
    missing = [name for name in SETTINGS if name not in settings]
    if missing:
        sys.exit(f"make_msi.py: {path} lacks {', '.join(missing)}")
    return settings


def ident(kind, path):
    """A WiX id for PATH (relative to the install folder): a letter for its
    kind and a hash, as ids may hold only letters, digits, _ and ."""
    return kind + hashlib.sha256(path.encode("utf-8")).hexdigest()[:24]


def files_fragment(stage, namespace):
    """The WiX fragment: every file of STAGE, one component each, in folders
    as in STAGE under INSTALLFOLDER; every folder removed on uninstall once
    empty (Windows Installer leaves empty folders otherwise)."""
    folders = {}  # relative folder -> [relative files]
    for root, dirs, names in os.walk(stage):
        dirs.sort()
        rel = os.path.relpath(root, stage).replace(os.sep, "/")
        rel = "" if rel == "." else rel
        folders[rel] = sorted(names)

    def guid(name):
        # Made in the namespace of the upgrade code, from what it names.
        return str(uuid.uuid5(namespace, name)).upper()

    lines = ['<?xml version="1.0" encoding="utf-8"?>',
             '<Wix xmlns="http://schemas.microsoft.com/wix/2006/wi">',
             "  <?include defines.wxi ?>",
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


def defines_include(defines):
    """The WiX include file that defines each of DEFINES for tiranel.wxs."""
    lines = ['<?xml version="1.0" encoding="utf-8"?>', "<Include>"]
    for name, value in defines.items():
        if '"' in value or "?>" in value or "$(" in value:
            sys.exit(f"make_msi.py: the {name} setting cannot hold {value!r}")
        lines.append(f'  <?define {name}="{value}" ?>')
    lines.append("</Include>")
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
    for name in ("settings", "stage", "out", "version"):
        parser.add_argument(f"--{name}", required=True)
    args = parser.parse_args()
    settings = read_settings(args.settings)
    namespace = uuid.UUID(settings["upgrade-code"])
    program = settings["program"]

    stage = pathlib.Path(args.stage).resolve()
    out = pathlib.Path(args.out).resolve()
    if not (stage / program).is_file():
        sys.exit(f"make_msi.py: {stage} holds no {program}")
    fragment = out.with_suffix(".files.wxs")
    fragment.write_text(files_fragment(stage, namespace), encoding="utf-8")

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
        "ProductCode": str(uuid.uuid5(namespace, "product:" + args.version)).upper(),
        "UpgradeCode": str(namespace).upper(),
        "StageDir": "stage",
        "Icon": "tiranel.ico",
        "Product": settings["product"],
        "Publisher": settings["publisher"],
        "Program": program,
        "Description": settings["description"],
        "MinWindowsBuild": settings["min-windows-build"],
        "MinWindowsName": settings["min-windows-name"],
    }
    icon = pathlib.Path(settings["icon"]).resolve()
    with tempfile.TemporaryDirectory() as scratch:
        scratch = pathlib.Path(scratch)
        (scratch / "stage").symlink_to(stage)
        (scratch / "tiranel.ico").symlink_to(icon)
        built = scratch / "tiranel.msi"
        # The settings reach tiranel.wxs through an include file beside it:
        # wixl refuses a -D value that is not ASCII.
        (scratch / "defines.wxi").write_text(defines_include(defines), encoding="utf-8")
        command = clock + ["wixl", "-a", "x64", "-o", str(built),
                           str(HERE / "tiranel.wxs"), str(fragment)]
        subprocess.run(command, check=True, env=env, cwd=scratch)
        if not built.is_file() or built.stat().st_size == 0:
            sys.exit("make_msi.py: wixl wrote no package")
        # The package code from what went into the package: wixl's own is
        # random.
        digest = content_digest(stage, icon, [HERE / "tiranel.wxs", fragment], defines)
        package_code = "{" + str(uuid.UUID(bytes=digest[:16], version=4)).upper() + "}"
        subprocess.run(clock + ["msibuild", str(built), "-s",
                                f"{settings['product']} {args.version}", settings["publisher"],
                                "x64;3082", package_code], check=True, env=env)
        os.replace(built, out)


if __name__ == "__main__":
    main()
