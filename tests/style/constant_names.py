#!/usr/bin/env python3
"""Fails when a constant in the program's sources, benchmarks or fuzz targets is not named kName.

A constant here is a constexpr variable at any scope; a static const one, or a const one at
namespace scope, unless a lambda or a camelCase function fills it at run time; and a local const
one that holds nothing but a literal. References, pointers, parameters and data members (ending
in _) are left alone. Usage: constant_names.py SOURCE_ROOT
"""
import os
import re
import sys

FOLDERS = ("src", "bench", "fuzz")
GOOD = re.compile(r"k[A-Z0-9]\w*$")

# Comments and the insides of string and character literals, so that neither reads as code. A
# quote after a digit is a digit separator (100'000), not a character literal.
TOKENS = re.compile(
    r"//[^\n]*|/\*.*?\*/"
    r'|R"(?P<d>[^(\s]*)\(.*?\)(?P=d)"'
    r'|"(?:\\.|[^"\\\n])*"'
    r"|(?<![0-9A-Fa-f'])'(?:\\.|[^'\\\n])*'",
    re.S,
)

# The type: anything but what ends a declaration or makes it a function, reference or pointer.
TYPE = r"[^=;{}()&*]*?"
CONSTEXPR = re.compile(
    r"^[ \t]*(?:(?:static|inline|thread_local)\s+)*constexpr\s+" + TYPE + r"\b(\w+)\s*[=\[{]",
    re.M,
)
STATIC_CONST = re.compile(
    r"^[ \t]*(?:inline\s+)?(?:static\s+const|const\s+static)\s+" + TYPE
    + r"\b(\w+)\s*(?:\[[^\]]*\])?\s*(=|\{)\s*(.)",
    re.M,
)
NAMESPACE_CONST = re.compile(
    r"^(?:inline\s+)?const\s+" + TYPE + r"\b(\w+)\s*(?:\[[^\]]*\])?\s*(=|\{)\s*(.)", re.M
)
LITERAL = r"(?:-?(?:0[xX][\da-fA-F']+|[\d'.]+)[uUlLfF]*|[uUL]?\"\"|u8\"\"|[uUL]?''|true|false)"
LOCAL_CONST = re.compile(
    r"^[ \t]+const\s+" + TYPE + r"\b(\w+)\s*(?:\[[^\]]*\])?\s*=\s*(?:" + LITERAL
    + r"|\{\s*" + LITERAL + r"(?:\s*,\s*" + LITERAL + r")*\s*,?\s*\})\s*;",
    re.M,
)
# A value made at run time: an immediately called lambda, or a camelCase function's answer.
RUN_TIME = re.compile(r"\[|[a-z]\w*(?:::\w+)*\s*\(")


def code_of(text):
    def blank(match):
        token = match.group(0)
        if token.startswith("/"):
            return re.sub(r"[^\n]", " ", token)
        quote = "'" if token.startswith("'") else '"'
        return quote * 2 + "\n" * token.count("\n")

    return TOKENS.sub(blank, text)


def offenders(path):
    with open(path, encoding="utf-8") as source:
        code = code_of(source.read())
    found = []

    def note(match):
        name = match.group(1)
        if name != "operator" and not name.endswith("_") and not GOOD.match(name):
            found.append((code.count("\n", 0, match.start(1)) + 1, name))

    for match in CONSTEXPR.finditer(code):
        note(match)
    for pattern in (STATIC_CONST, NAMESPACE_CONST):
        for match in pattern.finditer(code):
            if not (match.group(2) == "=" and RUN_TIME.match(code, match.start(3))):
                note(match)
    for match in LOCAL_CONST.finditer(code):
        note(match)
    return found


def main():
    root = sys.argv[1]
    bad = []
    for folder in FOLDERS:
        for top, _, files in os.walk(os.path.join(root, folder)):
            for name in sorted(files):
                if name.endswith((".cpp", ".h")):
                    path = os.path.join(top, name)
                    relative = os.path.relpath(path, root)
                    bad += [(relative, line, constant) for line, constant in offenders(path)]
    for path, line, constant in sorted(bad):
        print(f"{path}:{line}: constant not named kName: {constant}")
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main())
