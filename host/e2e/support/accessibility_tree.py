#!/usr/bin/python3
# Prints, as JSON, the accessibility tree a screen reader gets from the web page of the application with the
# given process id: its role, name, some states, the text it shows and its children, from the document on.
# Usage: accessibility_tree.py <pid>. Prints null while the application or its page is not on the bus yet.
import json
import sys

import pyatspi
from gi.repository import GLib

STATES = {"showing", "visible", "focusable", "focused", "editable"}
# A screen reader walks the whole page; a test never needs more than this, and a runaway tree must not hang it.
MOST_NODES = 3000


def text_of(node):
    try:
        text = node.queryText()
    except NotImplementedError:
        return None
    # Children inside the text stand there as object replacement characters.
    shown = text.getText(0, -1).replace("\ufffc", "").strip()
    return shown or None


def read(node, budget):
    """The node and what is under it; None for a node the page removed while it was read."""
    budget[0] -= 1
    if budget[0] < 0:
        raise RuntimeError(f"more than {MOST_NODES} nodes")
    try:
        entry = {
            "role": node.getRoleName(),
            "name": node.name,
            "states": sorted(pyatspi.stateToString(s) for s in node.getState().getStates() if pyatspi.stateToString(s) in STATES),
        }
        text = text_of(node)
        children = [child for child in node if child is not None]
    except GLib.Error:
        return None
    if text is not None:
        entry["text"] = text
    entry["children"] = [e for e in (read(child, budget) for child in children) if e is not None]
    return entry


def find_document(node, depth=0):
    if node.getRoleName() == "document web":
        return node
    if depth > 8:
        return None
    for child in node:
        found = child is not None and find_document(child, depth + 1)
        if found:
            return found
    return None


def main():
    pid = int(sys.argv[1])
    desktop = pyatspi.Registry.getDesktop(0)
    app = next((a for a in desktop if a is not None and a.get_process_id() == pid), None)
    document = app and find_document(app)
    print(json.dumps(document and read(document, [MOST_NODES])))


main()
