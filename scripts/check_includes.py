#!/usr/bin/env python3
"""Checks that every source file includes only what its module may include.

Usage: check_includes.py [--root DIR] [--table FILE]
  --root DIR    the repository to check (default: the one holding this script)
  --table FILE  the module table (default: ROOT/scripts/include-arrows.txt)

Prints one line per include against the table (FILE:LINE: ...) and per source file that no module
holds. Exit 0 when every include holds, 1 when one does not, 2 on bad usage or a bad table.
"""
import argparse
import os
import re
import sys

SOURCE_SUFFIXES = (".h", ".hpp", ".inl", ".c", ".cc", ".cpp")
SKIPPED_DIRS = {".git", "data", "scripts"}
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')


class TableError(Exception):
    pass


def read_table(path):
    """The module table: {module: [allowed patterns]}, in file order."""
    table = {}
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            words = line.split("#", 1)[0].split()
            if not words:
                continue
            module, allowed = words[0].strip("/"), words[1:]
            if not allowed:
                raise TableError(f"{path}:{number}: module {module} names nothing it may include (write -)")
            if module in table:
                raise TableError(f"{path}:{number}: module {module} is listed twice")
            table[module] = [] if allowed == ["-"] else [a.strip("/") if a != "*" else a for a in allowed]
    return table


def holds(module, path):
    """Whether a module (a folder or an extension-less file path) holds a repository path."""
    if path.startswith(module + "/"):
        return True
    stem, _ = os.path.splitext(path)
    return stem == module


def module_of(table, path):
    """The longest module of the table that holds path, or None."""
    best = None
    for module in table:
        if holds(module, path) and (best is None or len(module) > len(best)):
            best = module
    return best


def may_include(table, own, target):
    if target == own:
        return True
    for pattern in table[own]:
        if pattern == "*" or pattern == target:
            return True
        if pattern.endswith("/*") and (target == pattern[:-2] or target.startswith(pattern[:-1])):
            return True
    return False


def sources(root):
    for folder, dirs, files in os.walk(root):
        rel = os.path.relpath(folder, root)
        dirs[:] = sorted(d for d in dirs
                         if not (rel == "." and (d in SKIPPED_DIRS or d.startswith("build") or d.startswith(".")))
                         and not d.startswith("."))
        for name in sorted(files):
            if name.endswith(SOURCE_SUFFIXES):
                yield os.path.normpath(os.path.join(rel, name)).replace(os.sep, "/")


def resolve(root, path, include):
    """The repository path a quoted include names (from the root, else beside the file), or None."""
    for base in ("", os.path.dirname(path)):
        candidate = os.path.normpath(os.path.join(base, include)).replace(os.sep, "/")
        if not candidate.startswith("../") and os.path.isfile(os.path.join(root, candidate)):
            return candidate
    return None


def check(root, table):
    """The faults found, as printable lines."""
    faults = []
    for path in sources(root):
        own = module_of(table, path)
        if own is None:
            faults.append(f"{path}: no module holds this file (add its module to the table)")
            continue
        with open(os.path.join(root, path), encoding="utf-8", errors="replace") as f:
            for number, line in enumerate(f, 1):
                match = INCLUDE.match(line)
                if not match:
                    continue
                target_path = resolve(root, path, match.group(1))
                if target_path is None:
                    continue  # not a file of the repository
                target = module_of(table, target_path)
                if target is None or not may_include(table, own, target):
                    allowed = " ".join(table[own]) or "nothing else"
                    faults.append(f"{path}:{number}: includes {target_path} ({target or 'no module'});"
                                  f" {own} may include {allowed}")
    return faults


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    here = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    parser.add_argument("--root", default=here)
    parser.add_argument("--table")
    try:
        args = parser.parse_args(argv)
    except SystemExit as e:
        return 0 if e.code == 0 else 2
    table_path = args.table or os.path.join(args.root, "scripts", "include-arrows.txt")
    if not os.path.isdir(args.root):
        print(f"check_includes: no folder {args.root}", file=sys.stderr)
        return 2
    try:
        table = read_table(table_path)
    except (OSError, TableError) as e:
        print(f"check_includes: {e}", file=sys.stderr)
        return 2
    faults = check(args.root, table)
    for fault in faults:
        print(fault)
    if faults:
        print(f"check_includes: {len(faults)} include(s) against {os.path.relpath(table_path, args.root)}",
              file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
