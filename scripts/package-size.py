#!/usr/bin/env python3
"""Size of the shipped assets zipped as an app package would be, by part, and whether it fits.

Usage: scripts/package-size.py ASSET_ROOT [--limit BYTES] [--readme FILE]
Each part is deflated file by file (level 9); a file that deflating does not shrink, such as a PNG,
is stored as it is, as packaging tools do. Prints one line per part and the total; with --limit,
exits with status 1 when the total is over it; with --readme, also when the table of parts in FILE
("| HD images | 6.76 MB |" rows) does not show these figures, and then prints the table it should.
"""
import argparse
import io
import os
import re
import sys
import zipfile
import zlib

# What the game reads at run time: the image folders, the stage pack, fonts, sounds and texts.
PARTS = [
    ("HD images", "HD"),
    ("SD images", "SD"),
    ("stage pack", "res/LevelFile.pack"),
    ("fonts", "res/fonts"),
    ("sounds", "res/SoundFiles"),
    ("text tables", "res/LocalizationFiles"),
]


def files_of(root, relative):
    path = os.path.join(root, relative)
    if os.path.isfile(path):
        return [path]
    found = []
    for folder, _, names in os.walk(path):
        found.extend(os.path.join(folder, name) for name in sorted(names))
    return sorted(found)


def zipped_size(root, paths):
    buffer = io.BytesIO()
    with zipfile.ZipFile(buffer, "w") as archive:
        for path in paths:
            with open(path, "rb") as f:
                data = f.read()
            info = zipfile.ZipInfo(os.path.relpath(path, root))
            shrinks = len(zlib.compress(data, 9)) < len(data)
            info.compress_type = zipfile.ZIP_DEFLATED if shrinks else zipfile.ZIP_STORED
            archive.writestr(info, data, compresslevel=9)
    return buffer.tell()


def readme_figures(path):
    """The README's table rows: part -> its figure as written ("6.76")."""
    labels = [label for label, _ in PARTS] + ["total"]
    row = re.compile(r"^\s*\|\s*(" + "|".join(map(re.escape, labels)) + r")\s*\|\s*([0-9.]+) MB\s*\|\s*$")
    with open(path, encoding="utf-8") as readme:
        return {m.group(1): m.group(2) for m in map(row.match, readme) if m}


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("root")
    parser.add_argument("--limit", type=int)
    parser.add_argument("--readme", help="a file whose table of parts must show these figures")
    args = parser.parse_args()
    total = 0
    figures = {}
    for label, relative in PARTS:
        paths = files_of(args.root, relative)
        if not paths:
            print(f"package-size: nothing at {os.path.join(args.root, relative)} (run scripts/make-assets.sh)",
                  file=sys.stderr)
            return 2
        size = zipped_size(args.root, paths)
        total += size
        figures[label] = f"{size / 1e6:.2f}"
        print(f"{label:12} {size / 1e6:6.2f} MB  ({len(paths)} files)")
    figures["total"] = f"{total / 1e6:.2f}"
    print(f"{'total':12} {total / 1e6:6.2f} MB")
    status = 0
    if args.limit is not None and total > args.limit:
        print(f"package-size: {total} bytes is over the limit of {args.limit}", file=sys.stderr)
        status = 1
    if args.readme is not None and readme_figures(args.readme) != figures:
        table = "".join(f"  | {label} | {figure} MB |\n" for label, figure in figures.items())
        print(f"package-size: the table in {args.readme} shows other figures; it should read:\n{table}",
              file=sys.stderr)
        status = 1
    return status


if __name__ == "__main__":
    sys.exit(main())
