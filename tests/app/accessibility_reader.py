#!/usr/bin/python3
"""Reads a running program's accessible objects from the accessibility bus,
as a screen reader does, and prints them one per line:

    DEPTH<TAB>ROLE<TAB>NAME<TAB>DESCRIPTION<TAB>STATES<TAB>KEY BINDING<TAB>LABELLED BY

STATES is a comma-separated list of state names ("checked,focusable,modal").
DEPTH counts from the application (0). Nothing else is printed on stdout.

    accessibility_reader.py --pid PID [--until REGEX]... [--timeout SECONDS]

Reads the objects again and again until, for every --until, some line matches
it (a Python regular expression searched in the line), then prints the last
reading and exits with 0. After the timeout it prints the last reading and
exits with 1; without the application on the bus, with 2.
"""

import argparse
import re
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402

# A list box of a few thousand file names is read in full; deeper than this
# nothing of interest lies.
MAX_DEPTH = 12


def clean(text):
    """One line per object: tabs and line breaks in a text become visible."""
    return (text or "").replace("\\", "\\\\").replace("\t", "\\t").replace("\n", "\\n")


def states_of(accessible):
    states = accessible.get_state_set().get_states()
    return ",".join(sorted(Atspi.StateType(s).value_nick for s in states))


def key_binding_of(accessible):
    if "Action" not in accessible.get_interfaces() or accessible.get_n_actions() < 1:
        return ""
    return accessible.get_key_binding(0) or ""


def labelled_by(accessible):
    names = []
    for relation in accessible.get_relation_set() or []:
        if relation.get_relation_type() != Atspi.RelationType.LABELLED_BY:
            continue
        for i in range(relation.get_n_targets()):
            names.append(relation.get_target(i).get_name() or "")
    return "|".join(names)


def read_tree(accessible, depth, lines):
    fields = [
        str(depth),
        accessible.get_role_name() or "",
        clean(accessible.get_name()),
        clean(accessible.get_description()),
        states_of(accessible),
        clean(key_binding_of(accessible)),
        clean(labelled_by(accessible)),
    ]
    lines.append("\t".join(fields))
    if depth >= MAX_DEPTH:
        return
    for i in range(accessible.get_child_count()):
        child = accessible.get_child_at_index(i)
        if child is not None:
            read_tree(child, depth + 1, lines)


def find_application(pid):
    desktop = Atspi.get_desktop(0)
    desktop.clear_cache()
    for i in range(desktop.get_child_count()):
        application = desktop.get_child_at_index(i)
        try:
            if application is not None and application.get_process_id() == pid:
                return application
        except gi.repository.GLib.Error:
            continue  # an application that left meanwhile
    return None


def reading(pid):
    """The application's objects now, or None while it is not on the bus."""
    application = find_application(pid)
    if application is None:
        return None
    application.clear_cache()
    lines = []
    try:
        read_tree(application, 0, lines)
    except gi.repository.GLib.Error as error:
        # An object went away while it was read (a dialog closing): read again.
        print("accessibility_reader: %s" % error, file=sys.stderr)
        return []
    return lines


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--pid", type=int, required=True)
    parser.add_argument("--until", action="append", default=[])
    parser.add_argument("--timeout", type=float, default=60)
    options = parser.parse_args()
    wanted = [re.compile(pattern) for pattern in options.until]

    deadline = time.monotonic() + options.timeout
    last = None
    while True:
        lines = reading(options.pid)
        if lines is not None:
            last = lines
            if all(any(pattern.search(line) for line in lines) for pattern in wanted):
                print("\n".join(lines))
                return 0
        if time.monotonic() >= deadline:
            break
        time.sleep(0.2)
    if last is None:
        print("accessibility_reader: no application with process %d on the bus" % options.pid, file=sys.stderr)
        return 2
    print("\n".join(last))
    missing = [p.pattern for p in wanted if not any(p.search(line) for line in last)]
    print("accessibility_reader: never seen: %s" % "; ".join(missing), file=sys.stderr)
    return 1


if __name__ == "__main__":
    sys.exit(main())
