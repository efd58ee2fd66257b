#!/usr/bin/env python3
"""Features meet through typed interfaces, never through each other's widgets.

Fails (exit 1) when
  - a file of src/<feature>/ includes another feature's widgets/ header (src/app/, the composition
    root, may include the modules);
  - a feature's code names an object (a widget, an action, a menu) that another feature makes:
    a string literal equal to an object name set elsewhere. Object names are for settings, help pages
    and tests: the F1 page table of the global keys (globalkeys/GlobalKeys.cpp) may name every window.

Usage: scripts/check-boundaries.py [source folder, default src]
"""
import pathlib
import re
import sys

ROOT = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parent.parent / "src")
# Folders that are not features: the composition root and what every feature may use.
NEUTRAL = {"app", "frame", "platform", "settings"}
# Files that may name other features' objects, and why.
ALLOWED = {
    "globalkeys/GlobalKeys.cpp": "the F1 help page of each window, by its object name",
}

LITERAL = r'(?:QStringLiteral|QLatin1String|QLatin1StringView|QString::fromLatin1|u)?\(?\s*u?"([A-Za-z][A-Za-z0-9_]*)"'
# Where a feature gives an object its name.
OBJECT_NAME_SITES = [
    re.compile(r'setObjectName\(\s*' + LITERAL),
    # ActionRegistry::add(menu, "id", caption, ...) and addMenu(parent, "id", caption)
    re.compile(r'(?:->|\.)add(?:Menu)?\(\s*[^,()]*(?:\([^()]*\))?[^,()]*,\s*' + LITERAL),
    # widgets that take their object name in their constructor
    re.compile(r'new\s+TypingEdit\(\s*' + LITERAL),
    # the ids a feature exports for the objects it makes (SessionIds.h: HideHintText { "N188" })
    re.compile(r'constexpr\s+QLatin1String(?:View)?\s+\w+\s*\{\s*"([A-Za-z][A-Za-z0-9_]*)"'),
]
# A file that names its objects from a table or through a helper (setObjectName(name)): the names
# in its tables ({ "BitBtn1", ...) and the first arguments of its calls (addLabel("Label1", ...)).
DYNAMIC_NAMING = re.compile(r'setObjectName\(\s*(?!QStringLiteral\(|u?")')
TABLE_NAMES = [re.compile(r'\{\s*"([A-Za-z][A-Za-z0-9_]*)"\s*,'),
               re.compile(r'\b(?!setProperty|property)[a-z]\w*\(\s*(?:QStringLiteral\()?"([A-Za-z][A-Za-z0-9_]*)"\s*\)?\s*,')]
# Where a name is looked up: a search for a child object, an action or a menu by name, a comparison
# with an object's name, or a list of names walked for such a search.
LOOKUP = re.compile(r'findChild|findChildren|(?:->|\.)(?:action|menu)\(|objectName\(\)|shownWindow\(|for\s*\([^:]*:\s*\{')
ANY_LITERAL = re.compile(r'"([A-Za-z][A-Za-z0-9_]*)"')
INCLUDE = re.compile(r'#include\s+"([a-z]+)/widgets/')


def feature_of(path: pathlib.Path) -> str:
    return path.relative_to(ROOT).parts[0]


def sources():
    for path in sorted(ROOT.rglob("*")):
        if path.suffix in {".cpp", ".h"} and path.is_file():
            yield path


def strip_comments(text: str) -> str:
    text = re.sub(r"/\*.*?\*/", "", text, flags=re.S)
    return re.sub(r"//[^\n]*", "", text)


def main() -> int:
    owners = {}  # object name -> set of features that make it
    weak = {}  # names from the tables of files that name their objects through a variable
    texts = {}
    for path in sources():
        text = strip_comments(path.read_text(encoding="utf-8", errors="replace"))
        texts[path] = text
        for site in OBJECT_NAME_SITES:
            for name in site.findall(text):
                owners.setdefault(name, set()).add(feature_of(path))
        for line in text.splitlines():
            if "setObjectName(" in line:
                for name in ANY_LITERAL.findall(line):
                    owners.setdefault(name, set()).add(feature_of(path))
        if DYNAMIC_NAMING.search(text):
            for site in TABLE_NAMES:
                for name in site.findall(text):
                    weak.setdefault(name, set()).add(feature_of(path))
    # A table's name counts only where no feature names that object outright (the generic names of
    # the forms, "BitBtn1", "Label1", recur in many windows).
    for name, features in weak.items():
        if name not in owners:
            owners[name] = set(features)
        elif not (owners[name] & features) and len(owners[name]) > 1:
            owners[name] |= features

    problems = []
    for path, text in texts.items():
        feature = feature_of(path)
        relative = path.relative_to(ROOT).as_posix()
        if feature != "app":
            for other in INCLUDE.findall(text):
                if other != feature and other not in NEUTRAL:
                    problems.append(f"{relative}: includes {other}/widgets/ of another feature")
        if feature in NEUTRAL or relative in ALLOWED:
            continue
        for number, line in enumerate(text.splitlines(), 1):
            names = ANY_LITERAL.findall(line)
            foreign = [n for n in names if owners.get(n) and feature not in owners[n]]
            # A lookup by another feature's object name, or a table of such names (two or more,
            # nothing else) kept to look them up later.
            table = len(names) >= 2 and len(foreign) == len(names)
            if not foreign or not (LOOKUP.search(line) or table):
                continue
            for name in foreign:
                problems.append(f"{relative}:{number}: names \"{name}\", an object of {', '.join(sorted(owners[name]))}")

    for problem in problems:
        print(problem)
    if problems:
        print(f"{len(problems)} place(s) where a feature reaches into another one's widgets", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
