#!/usr/bin/env python3
"""The folders of src/ include only folders below them: no arrow runs back up, and no tab includes another.

Each folder has a floor; a file may include files of its own folder and of folders on lower floors.
Usage: check-include-layers.py SOURCE_DIR
"""
import os
import re
import sys

FLOORS = {
    "model": 0,
    "image": 1,
    "easysetup/core": 1,
    "link": 2,
    "editor/look": 3,
    "editor/widgets": 4,
    "editor/dialogs": 4,
    "editor/sheet": 4,
    "editor/editing": 5,
    "editor/shared": 6,
    "editor/flows": 6,
    "editor/buttons": 7,
    "editor/presets": 7,
    "editor/expinput": 7,
    "editor/sysex": 7,
    "editor/global": 7,
    "easysetup": 7,
    "editor/history": 7,
    "editor/app": 8,
}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def folder_of(path):
    """The longest floor name that the path (relative to src/) lies in."""
    best = None
    for name in FLOORS:
        if path.startswith(name + "/") and (best is None or len(name) > len(best)):
            best = name
    return best


def main():
    src = os.path.join(sys.argv[1], "src")
    problems = []
    for top, _, files in os.walk(src):
        for name in sorted(files):
            if not name.endswith((".h", ".cpp")):
                continue
            path = os.path.relpath(os.path.join(top, name), src)
            here = folder_of(path)
            if here is None:
                if not path.startswith("tools/"):  # the tools may use every floor
                    problems.append(f"src/{path} lies in a folder without a floor")
                continue
            text = open(os.path.join(src, path), encoding="utf-8").read()
            for included in INCLUDE.findall(text):
                beside = os.path.normpath(os.path.join(os.path.dirname(path), included))
                target = beside if os.path.exists(os.path.join(src, beside)) else included
                there = folder_of(target)
                if there is None or there == here:
                    continue
                if FLOORS[there] >= FLOORS[here]:
                    problems.append(f"src/{path} includes {target}: {there} is not below {here}")
    for p in problems:
        print(p)
    if problems:
        print(f"{len(problems)} includes run across or up; see docs/architecture.md")
        return 1
    print("every include runs down")
    return 0


if __name__ == "__main__":
    sys.exit(main())
