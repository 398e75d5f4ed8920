#!/usr/bin/env python3
"""Refuses an include that goes against the layers of src/.

Each folder of src/ belongs to one layer; a file may include files of its own folder and of any folder in a lower
layer, never of a higher one nor of another folder in its own layer. So no two folders can include each other, not
even through a third one. The layers, lowest first, are the table below; docs/architecture.md draws them.

Usage: tools/check-layers.py [--list]   (--list prints each folder's layer)
"""
import pathlib
import re
import sys

# Lowest first. A folder not listed here is an error, so a new folder gets its place on purpose.
LAYERS = [
    ["platform/base"],
    ["platform/store"],
    ["platform/engine"],
    ["platform/text"],
    ["platform/audio", "platform/net", "platform/outside"],
    ["platform/headless", "platform/sdl"],
    ["core"],
    ["record"],
    ["services"],
    ["tickets"],
    ["meta"],
    ["minigames/bingo", "minigames/pyramid", "minigames/slots", "minigames/versus"],
    ["game"],
    ["app"],
]

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')


def folder_of(path, folders):
    """The listed folder a path below src/ lies in: the longest that is a prefix of it."""
    best = None
    for f in folders:
        if path == f or path.startswith(f + "/"):
            if best is None or len(f) > len(best):
                best = f
    return best


def main():
    root = pathlib.Path(__file__).resolve().parent.parent
    src = root / "src"
    rank = {f: i for i, layer in enumerate(LAYERS) for f in layer}
    if "--list" in sys.argv:
        for i, layer in enumerate(LAYERS):
            print(i, " ".join(layer))
        return 0
    problems = []
    for file in sorted(src.rglob("*")):
        if file.suffix not in (".h", ".cpp") or not file.is_file():
            continue
        rel = file.relative_to(src).as_posix()
        here = folder_of(rel, rank)
        if here is None:
            problems.append(f"src/{rel}: its folder has no layer in tools/check-layers.py")
            continue
        for number, line in enumerate(file.read_text(encoding="utf-8").splitlines(), 1):
            m = INCLUDE.match(line)
            if not m:
                continue
            target = m.group(1)
            if not (src / target).is_file():
                continue  # a header of a library, or one the compiler will refuse itself
            there = folder_of(target, rank)
            if there is None or there == here:
                continue
            if rank[there] >= rank[here]:
                kind = "a higher" if rank[there] > rank[here] else "a neighbouring"
                problems.append(f"src/{rel}:{number}: {here} includes {target}, from {kind} layer ({there})")
    if problems:
        print("Includes against the layers (tools/check-layers.py; docs/architecture.md):", file=sys.stderr)
        for p in problems:
            print("  " + p, file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
