#!/usr/bin/env python3
"""The README's usage block is quoted from an example, not written twice: the code block after
the README's line `<!-- quoted from EXAMPLE -->` must equal the lines between the example's two
`// [README usage]` markers, indentation removed.

    check_readme.py README.md SOURCE_DIR
"""
import os
import re
import sys
import textwrap

MARKER = "// [README usage]"


def marked_region(path):
    lines = open(path, encoding="utf-8").read().splitlines()
    marks = [i for i, line in enumerate(lines) if line.strip() == MARKER]
    if len(marks) != 2:
        sys.exit(f"{path}: expected two '{MARKER}' lines, found {len(marks)}")
    return textwrap.dedent("\n".join(lines[marks[0] + 1:marks[1]])).strip("\n")


def main():
    readme_path, source_dir = sys.argv[1:]
    readme = open(readme_path, encoding="utf-8").read()
    quotes = re.findall(r"<!-- quoted from (\S+) -->\n```\w*\n(.*?)\n```", readme, re.S)
    if not quotes:
        sys.exit(f"{readme_path}: no block marked '<!-- quoted from ... -->'")
    for example, block in quotes:
        expected = marked_region(os.path.join(source_dir, example))
        if block != expected:
            sys.exit(f"{readme_path}: the block quoted from {example} differs from its marked "
                     f"region; paste this in its place:\n{expected}")
        print(f"{readme_path}: the block quoted from {example} is up to date")


if __name__ == "__main__":
    main()
