#!/usr/bin/env python3
"""Refuses an include that goes against the layers of src/.

Each folder of src/ belongs to one layer; a file may include files of its own folder and of any folder in a lower
layer, never of a higher one nor of another folder in its own layer. So no two folders can include each other, not
even through a third one. The layers, lowest first, are the table below; docs/architecture.md draws them.

Usage: tools/check-layers.py [--list | --self-test]
  --list       prints each folder's layer
  --self-test  runs the check on a small tree of its own: a downward include passes, an upward one, one between
               two folders of a layer and a file in an unlisted folder fail
"""
import pathlib
import re
import sys
import tempfile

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
    ["minigames/common"],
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


def problems_in(src):
    rank = {f: i for i, layer in enumerate(LAYERS) for f in layer}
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
    return problems


def self_test():
    files = {
        "core/Kit.h": '#include "platform/base/Log.h"',
        "platform/base/Log.h": "",
        "game/Game.cpp": '#include "core/Kit.h"\n#include "tickets/List.h"\n#include <vector>',
        "tickets/List.h": '#include "game/Game.h"',
        "game/Game.h": "",
        "minigames/bingo/Bingo.h": '#include "minigames/pyramid/Pyramid.h"',
        "minigames/pyramid/Pyramid.h": "",
        "nowhere/Stray.h": "",
    }
    with tempfile.TemporaryDirectory() as tmp:
        src = pathlib.Path(tmp)
        for name, text in files.items():
            (src / name).parent.mkdir(parents=True, exist_ok=True)
            (src / name).write_text(text + "\n", encoding="utf-8")
        found = problems_in(src)
    expected = [
        "src/minigames/bingo/Bingo.h:1: minigames/bingo includes minigames/pyramid/Pyramid.h, from a neighbouring layer"
        " (minigames/pyramid)",
        "src/nowhere/Stray.h: its folder has no layer in tools/check-layers.py",
        "src/tickets/List.h:1: tickets includes game/Game.h, from a higher layer (game)",
    ]
    if found != expected:
        print("layer check self-test: expected", expected, "found", found, sep="\n  ", file=sys.stderr)
        return 1
    return 0


def main():
    if "--self-test" in sys.argv:
        return self_test()
    if "--list" in sys.argv:
        for i, layer in enumerate(LAYERS):
            print(i, " ".join(layer))
        return 0
    problems = problems_in(pathlib.Path(__file__).resolve().parent.parent / "src")
    if problems:
        print("Includes against the layers (tools/check-layers.py; docs/architecture.md):", file=sys.stderr)
        for p in problems:
            print("  " + p, file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
