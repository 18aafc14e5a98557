#!/usr/bin/env python3
"""Draws the tree's structure as text: scripts/structure-graph.py > docs/structure.txt
(scripts/structure-graph.py platform: the platform's own folders, the session library's files as
one node, and their circles)

Every folder of the sources (the platform by its libraries, whose folders
are one library's) is a node; an arrow A -> B says that a file of A
includes a file of B (scripts/structure-graph.py counts: with the count of
such includes). The nodes stand in
the layers of cmake/layers.cmake, highest first. The picture ends with the
arrows that run from a lower layer to a higher one and the circles among
the nodes; the program exits with 1 when there is any.
"""
import collections
import os
import re
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
SKIPPED = ("build", "tests", "bench", "scripts", "docs", "po", "completion", "cmake")

# Lowest first, as in cmake/layers.cmake.
LAYERS = ["public", "kernel", "drawing", "session", "windows", "rooms", "composed", "assembly", "base", "tools", "core", "features", "shell"]
FOLDER_LAYERS = {
    "platform/user": "windows", "platform/backend": "rooms", "platform/desktop": "rooms",
    "platform/controls": "rooms", "platform/process": "rooms", "platform/script": "rooms",
    "platform/dialogs": "composed", "platform/bridge": "composed", "platform/assembly": "assembly",
    "editor": "core", "panels": "features", "effects": "features", "app": "shell",
    "image": "base", "ops": "base", "ops/panel_math": "base", "ops/composite": "base",
    "huetab": "base", "xshare": "base", "debuglog": "base", "resources": "base",
}


def session_files():
    """The platform files the session library lists (platform/CMakeLists.txt)."""
    text = open(os.path.join(ROOT, "platform/CMakeLists.txt")).read()
    listed = re.search(r"add_library\(kavora-session SHARED(.*?)\)", text, re.S).group(1).split()
    return {f"platform/{name}" for name in listed}


SESSION_FILES = session_files()
PUBLIC_HEADERS = {"app/editor.h", "platform/session/session.h", "xshare/xshare.h", "huetab/huetab.h"}
PUBLIC_NODE = "public headers (include/kavora)"


def node_of(path):
    """The node a file of the tree belongs to."""
    folder = os.path.dirname(path)
    if path in PUBLIC_HEADERS:
        return PUBLIC_NODE
    if not folder.startswith("platform"):
        return folder
    if path in ("platform/types.h", "platform/kernel/unique_fd.h") or folder.split("/")[1:2] in (["kernel"], ["text"]):
        return "platform (kernel)"
    if path in SESSION_FILES or folder == "platform/session":
        return "platform (session)"
    if folder == "platform/gdi":
        return "platform (drawing)"
    return folder


def layer_of(node):
    if node == PUBLIC_NODE:
        return "public"
    if node.startswith("platform ("):
        return node[len("platform ("):-1]
    if node.startswith("tools/"):
        return "tools"
    return FOLDER_LAYERS.get(node)


def sources():
    for folder, dirs, files in os.walk(ROOT):
        rel = os.path.relpath(folder, ROOT)
        dirs[:] = [d for d in dirs if not d.startswith(".") and (rel != "." or d not in SKIPPED)]
        for name in files:
            if name.endswith((".cpp", ".h", ".c")):
                yield os.path.normpath(os.path.join(rel, name))


def include_graph():
    edges = collections.defaultdict(collections.Counter)
    nodes = set()
    for path in sources():
        source = node_of(path)
        nodes.add(source)
        for line in open(os.path.join(ROOT, path), errors="replace"):
            match = INCLUDE.match(line)
            if not match:
                continue
            beside = os.path.normpath(os.path.join(os.path.dirname(path), match.group(1)))
            if os.path.exists(os.path.join(ROOT, beside)):
                target = beside
            elif os.path.exists(os.path.join(ROOT, match.group(1))):
                target = os.path.normpath(match.group(1))
            else:
                continue
            if node_of(target) != source:
                edges[source][node_of(target)] += 1
    return nodes, edges


def circles(nodes, edges):
    """The strongly connected groups of more than one node (Tarjan)."""
    index, low, stack, on_stack, found = {}, {}, [], set(), []

    def visit(node):
        index[node] = low[node] = len(index)
        stack.append(node)
        on_stack.add(node)
        for target in edges.get(node, {}):
            if target not in index:
                visit(target)
                low[node] = min(low[node], low[target])
            elif target in on_stack:
                low[node] = min(low[node], index[target])
        if low[node] == index[node]:
            group = []
            while True:
                member = stack.pop()
                on_stack.discard(member)
                group.append(member)
                if member == node:
                    break
            if len(group) > 1:
                found.append(sorted(group))

    for node in sorted(nodes):
        if node not in index:
            visit(node)
    return found


def upward(edges):
    """Arrows to a higher layer, or sideways above base between two folders."""
    wrong = []
    for source, targets in sorted(edges.items()):
        for target in sorted(targets):
            a, b = LAYERS.index(layer_of(source)), LAYERS.index(layer_of(target))
            if b > a or (b == a and layer_of(source) != "base") or layer_of(target) == "tools":
                wrong.append(f"{source} -> {target}")
    return wrong


def platform_room(path):
    """A platform file's room: its folder, or the session library for the files it lists
    (but the kernel's, which are the kernel's own)."""
    if path in SESSION_FILES and node_of(path) == "platform (session)":
        return "platform (session library)"
    return os.path.dirname(path)


def platform_rooms():
    """The platform's folders, each a node, and the circles among them."""
    edges = collections.defaultdict(collections.Counter)
    nodes = set()
    for path in sources():
        if not path.startswith("platform/"):
            continue
        source = platform_room(path)
        nodes.add(source)
        for line in open(os.path.join(ROOT, path), errors="replace"):
            match = INCLUDE.match(line)
            if match and match.group(1).startswith("platform/") and os.path.exists(os.path.join(ROOT, match.group(1))):
                target = platform_room(match.group(1))
                if target != source:
                    edges[source][target] += 1
    for node in sorted(nodes):
        arrows = ", ".join(f"{target} ({count})" for target, count in sorted(edges[node].items()))
        print(f"  {node}" + (f" -> {arrows}" if arrows else ""))
    loops = circles(nodes, edges)
    print("circles: " + ("; ".join(" <-> ".join(group) for group in loops) if loops else "none"))
    return 1 if loops else 0


def main():
    if sys.argv[1:] == ["platform"]:
        return platform_rooms()
    nodes, edges = include_graph()
    unknown = sorted(node for node in nodes if layer_of(node) is None)
    if unknown:
        sys.exit("folders on no layer: " + ", ".join(unknown))
    counted = sys.argv[1:] == ["counts"]
    print("The tree's folders by layer, highest first; A -> B: A's files include B's.")
    for layer in reversed(LAYERS):
        print(f"\n{layer}")
        for node in sorted(node for node in nodes if layer_of(node) == layer):
            arrows = ", ".join(f"{target} ({count})" if counted else target
                               for target, count in sorted(edges[node].items()))
            print(f"  {node}" + (f" -> {arrows}" if arrows else ""))
    wrong, loops = upward(edges), circles(nodes, edges)
    print("\narrows from a lower layer to a higher one: " + (", ".join(wrong) if wrong else "none"))
    print("circles: " + ("; ".join(" <-> ".join(group) for group in loops) if loops else "none"))
    return 1 if wrong or loops else 0


if __name__ == "__main__":
    sys.exit(main())
