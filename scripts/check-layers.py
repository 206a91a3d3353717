#!/usr/bin/env python3
"""Checks that every include in src/ points down the installer's layers.

A file may include headers of its own folder and of folders on a lower layer; an include of a
folder on the same or a higher layer is an upward edge and fails the check. Run by the tests.
"""
import os
import re
import sys

# Lowest first. Folders on one line are peers and do not include each other.
LAYERS = [
    ["text"],
    ["platform"],
    ["package", "settings", "paths"],
    ["language"],
    ["records"],
    ["setup"],
    ["tasks"],
    ["install", "wizard"],
    ["app", "uninstall"],
]
RANK = {folder: rank for rank, folders in enumerate(LAYERS) for folder in folders}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"/]+)/[^"]+"', re.M)


def main():
    src = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "src")
    problems = []
    for folder in sorted(os.listdir(src)):
        path = os.path.join(src, folder)
        if not os.path.isdir(path):
            continue
        if folder not in RANK:
            problems.append(f"src/{folder}/ has no place in the layers of scripts/check-layers.py")
            continue
        for name in sorted(os.listdir(path)):
            if not name.endswith((".h", ".cpp")):
                continue
            with open(os.path.join(path, name), errors="replace") as f:
                for target in INCLUDE.findall(f.read()):
                    if target == folder or target not in RANK:
                        continue
                    if RANK[target] >= RANK[folder]:
                        problems.append(f"src/{folder}/{name} includes {target}/, which is not below {folder}/")
    for problem in problems:
        print(problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
