#!/usr/bin/python3
"""Reads what a screen reader reads of a running program, through AT-SPI.

Usage: a11y.py APP tree                  prints every accessible object of APP
       a11y.py APP name ROLE [INDEX]     prints the name of the INDEX-th object with that role
       a11y.py APP text ROLE [INDEX]     prints the text of the INDEX-th object with that role
       a11y.py APP wait ROLE NAME        waits until an object with that role and name exists
       a11y.py APP gone ROLE             waits until no object with that role is left
       a11y.py APP size ROLE [INDEX]     prints "W H", the size of the INDEX-th object with that role
       a11y.py APP states ROLE [INDEX]   prints the states of the INDEX-th object with that role,
                                         joined by "|"
       a11y.py APP focused               prints "ROLE NAME" of each object that has the focus
       a11y.py APP select-all ROLE       selects the whole text of the first object with that role
       a11y.py APP do ROLE NAME ACTION   does the named action of the object with that role and
                                         name, once one is there
APP is the program's accessible name (its executable's name). ROLE may be a path such as
"alert/label": a label inside an alert. Exits 1 when nothing matches.
"""
import sys
import time

import pyatspi


def find_app(name):
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is not None and app.name == name:
            return app
    return None


def walk(acc, depth=0):
    yield acc, depth
    for i in range(acc.childCount):
        child = acc.getChildAtIndex(i)
        if child is not None:
            yield from walk(child, depth + 1)


def text_of(acc):
    try:
        text = acc.queryText()
        return text.getText(0, -1)
    except NotImplementedError:
        return None


def with_role(app, role_path):
    found = [app]
    for role in role_path.split("/"):
        found = [acc for top in found for acc, depth in walk(top)
                 if depth > 0 and acc.getRoleName() == role]
    return found


def main(argv):
    app_name, command = argv[1], argv[2]
    deadline = time.monotonic() + 10
    app = find_app(app_name)
    while app is None and time.monotonic() < deadline:
        time.sleep(0.1)
        app = find_app(app_name)
    if app is None:
        print(f"no application {app_name!r}", file=sys.stderr)
        return 1
    if command == "tree":
        for acc, depth in walk(app):
            print(f"{'  ' * depth}{acc.getRoleName()} name={acc.name!r} text={text_of(acc)!r}")
        return 0
    if command == "wait":
        role, name = argv[3], argv[4]
        while time.monotonic() < deadline:
            if any(acc.name == name for acc in with_role(app, role)):
                return 0
            time.sleep(0.1)
        print(f"no {role} named {name!r}", file=sys.stderr)
        return 1
    if command == "select-all":
        matches = with_role(app, argv[3])
        if not matches:
            print(f"no {argv[3]}", file=sys.stderr)
            return 1
        text = matches[0].queryText()
        if text.getNSelections() > 0:
            text.setSelection(0, 0, text.characterCount)
        else:
            text.addSelection(0, text.characterCount)
        return 0
    if command == "do":
        role, name, action = argv[3], argv[4], argv[5]
        while time.monotonic() < deadline:
            for acc in with_role(app, role):
                if acc.name != name:
                    continue
                actions = acc.queryAction()
                for i in range(actions.nActions):
                    if actions.getName(i) == action:
                        actions.doAction(i)
                        return 0
            time.sleep(0.1)
        print(f"no {role} named {name!r} that does {action!r}", file=sys.stderr)
        return 1
    if command == "focused":
        for acc, depth in walk(app):
            if acc.getState().contains(pyatspi.STATE_FOCUSED):
                print(f"{acc.getRoleName()} {acc.name}")
        return 0
    if command == "gone":
        while time.monotonic() < deadline:
            if not with_role(app, argv[3]):
                return 0
            time.sleep(0.1)
        print(f"a {argv[3]} is still there", file=sys.stderr)
        return 1
    role = argv[3]
    index = int(argv[4]) if len(argv) > 4 else 0
    matches = with_role(app, role)
    if index >= len(matches):
        print(f"no {role} number {index}", file=sys.stderr)
        return 1
    if command == "size":
        extents = matches[index].queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        print(extents.width, extents.height)
        return 0
    if command == "states":
        states = matches[index].getState().getStates()
        print("|".join(sorted(pyatspi.stateToString(state) for state in states)))
        return 0
    value = matches[index].name if command == "name" else text_of(matches[index])
    if value is None:
        return 1
    sys.stdout.write(value)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
