#!/usr/bin/env python3
"""Checks that Mirvane's product code includes only downwards.

    scripts/check-layers.py [ROOT]

Reads every #include "..." of the C++ files and every <header> of the Qt Designer forms below the
folders named in LAYERS (tests, benchmarks and fuzzers are left out: they may include anything)
and reports, one line each:
- an include of a folder of a higher layer, or of another folder of the same layer (the pages do
  not include one another);
- a private header (a name ending in _p.h) included by a header of another folder: the engine's
  own parts stay out of what other libraries show their includers;
- two parts of one folder that include each other, directly or round a longer loop (a part is a
  header with its source, foo.h, foo_p.h and foo.cpp together).
Exits with 1 when it reports anything, 2 when a file is in no listed folder.
"""

import os
import re
import sys
from pathlib import Path

# From the bottom up. A file belongs to the longest folder of the list that holds it; it may
# include its own folder and any folder of a lower layer.
LAYERS = [
    ["platform/numbers", "tools/sheet_renderer", "tools/icon_bitmap"],
    ["platform"],
    ["platform/canvas"],
    ["platform/pictures"],
    ["plot"],
    ["plot/designer", "pages/plotter", "pages/calculator", "pages/quadratic", "pages/formula_sheet"],
    ["app"],
]
SOURCES = (".h", ".cpp", ".ui")
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"|<header>([^<]+)</header>')

RANK = {folder: rank for rank, folders in enumerate(LAYERS) for folder in folders}


def folder_of(path):
    """The listed folder that holds `path` (a path from the root), or None."""
    parts = Path(path).parent.parts
    for length in range(len(parts), 0, -1):
        folder = "/".join(parts[:length])
        if folder in RANK:
            return folder
    return None


def part_of(path):
    """foo.h, foo_p.h and foo.cpp of one folder are one part: foo."""
    stem = Path(path).stem
    return str(Path(path).parent / (stem[:-2] if stem.endswith("_p") else stem))


def includes(root, path):
    """The project files `path` includes: written from the root, and existing there."""
    found = []
    with open(root / path, encoding="utf-8", errors="replace") as file:
        for number, line in enumerate(file, 1):
            match = INCLUDE.search(line)
            if match:
                target = (match.group(1) or match.group(2)).strip()
                if "/" in target and (root / target).is_file():
                    found.append((number, target))
    return found


def loops(edges):
    """Every set of parts that reach one another (Tarjan's strongly connected components)."""
    index, low, stack, on_stack, found = {}, {}, [], set(), []
    counter = [0]

    def visit(node):
        index[node] = low[node] = counter[0]
        counter[0] += 1
        stack.append(node)
        on_stack.add(node)
        for target in sorted(edges.get(node, ())):
            if target not in index:
                visit(target)
                low[node] = min(low[node], low[target])
            elif target in on_stack:
                low[node] = min(low[node], index[target])
        if low[node] == index[node]:
            component = []
            while True:
                member = stack.pop()
                on_stack.discard(member)
                component.append(member)
                if member == node:
                    break
            if len(component) > 1:
                found.append(sorted(component))

    sys.setrecursionlimit(10000)
    for node in sorted(edges):
        if node not in index:
            visit(node)
    return found


def main():
    root = Path(sys.argv[1] if len(sys.argv) > 1 else Path(__file__).resolve().parent.parent)
    files = []
    for top in sorted({folder.split("/")[0] for folder in RANK}):
        for directory, _, names in os.walk(root / top):
            for name in names:
                if name.endswith(SOURCES):
                    files.append((Path(directory) / name).relative_to(root).as_posix())

    faults, unlisted, edges = [], [], {}
    for path in sorted(files):
        source = folder_of(path)
        if source is None:
            unlisted.append(path)
            continue
        for number, target in includes(root, path):
            where = f"{path}:{number}: includes {target}"
            folder = folder_of(target)
            if folder is None:
                unlisted.append(target)
            elif folder != source and RANK[folder] >= RANK[source]:
                higher = "a higher layer" if RANK[folder] > RANK[source] else "a sibling"
                faults.append(f"{where}, which is in {higher} ({folder} above {source})")
            if target.endswith("_p.h") and folder != source and path.endswith(".h"):
                faults.append(f"{where}, a private header of {folder}, into a header")
            if folder == source and part_of(target) != part_of(path):
                edges.setdefault(part_of(path), set()).add(part_of(target))

    for component in loops(edges):
        faults.append("these parts include one another: " + ", ".join(component))

    for fault in faults:
        print(fault)
    if unlisted:
        print("in no folder of the layer list (scripts/check-layers.py):", ", ".join(sorted(set(unlisted))))
        return 2
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
