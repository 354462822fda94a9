#!/usr/bin/env python3
"""The helpers local to a file (in an unnamed namespace, or static) have names unique in their library.

The core and the editor libraries compile their files in groups, one group as one file: two helpers of one
name would clash there, or worse, one file's call could pick the other file's helper.
Usage: check-unique-local-names.py SOURCE_DIR
"""
import collections
import glob
import os
import re
import sys

LIBRARIES = {
    "kqcore": ["src/model/*.cpp", "src/image/*.cpp", "src/link/*.cpp", "src/easysetup/core/*.cpp"],
    "kqeditor": ["src/editor/**/*.cpp", "src/easysetup/*.cpp"],
}
OPENS = re.compile(r"^namespace\s*\{")
CLOSES = re.compile(r"^\}\s*//\s*namespace\s*$")
# A type, an alias, or a function, variable or constant declared at the start of a line.
TYPE = re.compile(r"^(?:static\s+)?(?:struct|class|enum(?:\s+class)?|using)\s+(\w+)")
NAME = re.compile(r"^(?:static\s+)?(?:(?:constexpr|const|inline)\s+)*[\w:<>,\s*&]+?[\s*&](\w+)\s*[(=\[{]")


def local_names(path):
    names = set()
    depth = 0
    with open(path, encoding="utf-8") as source:
        for line in source:
            if OPENS.match(line):
                depth += 1
                continue
            if depth and CLOSES.match(line):
                depth -= 1
                continue
            if line[:1].isspace() or not (depth or line.startswith("static ")):
                continue
            match = TYPE.match(line) or NAME.match(line)
            if match and match.group(1) != "operator":
                names.add(match.group(1))
    return names


def main(root):
    clashes = []
    for library, patterns in LIBRARIES.items():
        owners = collections.defaultdict(list)
        for pattern in patterns:
            for path in sorted(glob.glob(os.path.join(root, pattern), recursive=True)):
                for name in local_names(path):
                    owners[name].append(os.path.relpath(path, root))
        clashes += [f"{library}: {name} in {', '.join(files)}" for name, files in sorted(owners.items())
                    if len(files) > 1]
    for clash in clashes:
        print(clash)
    if clashes:
        print(f"{len(clashes)} names local to a file are used by more than one file of a library")
        return 1
    print("every name local to a file is unique in its library")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
