#!/usr/bin/env python3
"""Draws the tree's structure as text: scripts/structure-graph.py > docs/structure.txt
(scripts/structure-graph.py platform: the platform's folders alone; counts: every arrow with the
number of its includes; both may be given)

Every folder of the sources is a node, and every folder stands in one layer
(a folder's files are one layer's); an arrow A -> B says that a file of A
includes a file of B. The nodes stand in the layers of cmake/layers.cmake,
highest first. The picture ends with the arrows that run from a lower layer
to a higher one (or sideways between two folders of a layer above base) and
the circles among the nodes; the program exits with 1 when there is any.
"""
import collections
import os
import re
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
SKIPPED = ("build", "tests", "bench", "scripts", "docs", "po", "completion", "cmake")

# Lowest first, as in cmake/layers.cmake.
LAYERS = ["public", "kernel", "drawing", "session", "windows", "rooms", "composed", "assembly", "base", "tools",
          "core", "features", "shell"]
FOLDER_LAYERS = {
    "platform/kernel": "kernel", "platform/text": "kernel", "platform/gdi": "drawing",
    "platform/session": "session", "platform/user": "windows",
    "platform/backend": "rooms", "platform/desktop": "rooms", "platform/controls": "rooms",
    "platform/process": "rooms", "platform/script": "rooms",
    "platform/dialogs": "composed", "platform/bridge": "composed", "platform/assembly": "assembly",
    "editor": "core", "panels": "features", "effects": "features", "app": "shell",
    "image": "base", "ops": "base", "ops/panel_math": "base", "ops/composite": "base",
    "huetab": "base", "xshare": "base", "debuglog": "base", "resources": "base",
}
PUBLIC_HEADERS = {"app/editor.h", "platform/session/session.h", "xshare/xshare.h", "huetab/huetab.h"}
PUBLIC_NODE = "public headers (include/kavora)"


def node_of(path):
    """The node a file of the tree belongs to: its folder, or the public headers'."""
    return PUBLIC_NODE if path in PUBLIC_HEADERS else os.path.dirname(path)


def layer_of(node):
    if node == PUBLIC_NODE:
        return "public"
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


def included_file(path, header):
    """The file of the tree a quoted include names: beside the including file, else from the
    root; None for a file outside the tree (a generated header)."""
    beside = os.path.normpath(os.path.join(os.path.dirname(path), header))
    if os.path.exists(os.path.join(ROOT, beside)):
        return beside
    if os.path.exists(os.path.join(ROOT, header)):
        return os.path.normpath(header)
    return None


def include_graph(shown):
    """The nodes whose name passes shown, and the arrows among them with their counts."""
    edges = collections.defaultdict(collections.Counter)
    nodes = set()
    for path in sources():
        source = node_of(path)
        if not shown(source):
            continue
        nodes.add(source)
        for line in open(os.path.join(ROOT, path), errors="replace"):
            match = INCLUDE.match(line)
            target = included_file(path, match.group(1)) if match else None
            if target is not None and node_of(target) != source and shown(node_of(target)):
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
    """Arrows to a higher layer, or sideways above base between two folders, or to a tool."""
    wrong = []
    for source, targets in sorted(edges.items()):
        for target in sorted(targets):
            a, b = LAYERS.index(layer_of(source)), LAYERS.index(layer_of(target))
            if b > a or (b == a and layer_of(source) != "base") or layer_of(target) == "tools":
                wrong.append(f"{source} -> {target}")
    return wrong


def main():
    options = set(sys.argv[1:])
    unknown_options = options - {"platform", "counts"}
    if unknown_options:
        sys.exit("usage: structure-graph.py [platform] [counts]")
    platform_only = "platform" in options
    nodes, edges = include_graph(lambda node: not platform_only or node.startswith("platform/"))
    unknown = sorted(node for node in nodes if layer_of(node) is None)
    if unknown:
        sys.exit("folders on no layer: " + ", ".join(unknown))
    print(("The platform's" if platform_only else "The tree's") +
          " folders by layer, highest first; A -> B: A's files include B's.")
    for layer in reversed(LAYERS):
        members = sorted(node for node in nodes if layer_of(node) == layer)
        if not members:
            continue
        print(f"\n{layer}")
        for node in members:
            arrows = ", ".join(f"{target} ({count})" if "counts" in options else target
                               for target, count in sorted(edges[node].items()))
            print(f"  {node}" + (f" -> {arrows}" if arrows else ""))
    wrong, loops = upward(edges), circles(nodes, edges)
    print("\narrows from a lower layer to a higher one: " + (", ".join(wrong) if wrong else "none"))
    print("circles: " + ("; ".join(" <-> ".join(group) for group in loops) if loops else "none"))
    return 1 if wrong or loops else 0


if __name__ == "__main__":
    sys.exit(main())
