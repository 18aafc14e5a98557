#!/usr/bin/env python3
"""First frame on an X display: from exec to the first non-black pixel of
the program's window, under a private Xvfb with a black root, for KAVORA
and for ImageMagick's `display` of the same picture, in alternating runs.

  first_frame.py PATH/TO/kavora PICTURE.bmp [--runs N] [--display-program display]

Prints each run, then the medians of both and the median of the ratios of
the pairs (KAVORA over display; below 1 is faster). Needs Xvfb and libX11.
"""
import argparse
import ctypes
import ctypes.util
import os
import statistics
import subprocess
import sys
import time

IS_VIEWABLE = 2
Z_PIXMAP = 2
ALL_PLANES = ctypes.c_ulong(0xFFFFFFFF)
TIMEOUT_S = 20.0


class XWindowAttributes(ctypes.Structure):
    _fields_ = [("x", ctypes.c_int), ("y", ctypes.c_int), ("width", ctypes.c_int), ("height", ctypes.c_int),
                ("border_width", ctypes.c_int), ("depth", ctypes.c_int), ("visual", ctypes.c_void_p),
                ("root", ctypes.c_ulong), ("class_", ctypes.c_int), ("bit_gravity", ctypes.c_int),
                ("win_gravity", ctypes.c_int), ("backing_store", ctypes.c_int), ("backing_planes", ctypes.c_ulong),
                ("backing_pixel", ctypes.c_ulong), ("save_under", ctypes.c_int), ("colormap", ctypes.c_ulong),
                ("map_installed", ctypes.c_int), ("map_state", ctypes.c_int), ("all_event_masks", ctypes.c_long),
                ("your_event_mask", ctypes.c_long), ("do_not_propagate_mask", ctypes.c_long),
                ("override_redirect", ctypes.c_int), ("screen", ctypes.c_void_p)]


class XImage(ctypes.Structure):
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int), ("format", ctypes.c_int),
                ("data", ctypes.POINTER(ctypes.c_ubyte)), ("byte_order", ctypes.c_int),
                ("bitmap_unit", ctypes.c_int), ("bitmap_bit_order", ctypes.c_int), ("bitmap_pad", ctypes.c_int),
                ("depth", ctypes.c_int), ("bytes_per_line", ctypes.c_int), ("bits_per_pixel", ctypes.c_int)]


def load_x11():
    x = ctypes.CDLL(ctypes.util.find_library("X11"))
    x.XOpenDisplay.restype = ctypes.c_void_p
    x.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x.XDefaultRootWindow.restype = ctypes.c_ulong
    x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
    x.XQueryTree.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong),
                             ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.POINTER(ctypes.c_ulong)),
                             ctypes.POINTER(ctypes.c_uint)]
    x.XGetWindowAttributes.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(XWindowAttributes)]
    x.XGetImage.restype = ctypes.POINTER(XImage)
    x.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                            ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
    x.XFree.argtypes = [ctypes.c_void_p]
    x.XSetErrorHandler.argtypes = [ctypes.c_void_p]
    return x


ERROR_HANDLER = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)(lambda display, event: 0)


def viewable_windows(x, display, root):
    parent, root_return = ctypes.c_ulong(), ctypes.c_ulong()
    children, count = ctypes.POINTER(ctypes.c_ulong)(), ctypes.c_uint()
    if not x.XQueryTree(display, root, ctypes.byref(root_return), ctypes.byref(parent), ctypes.byref(children),
                        ctypes.byref(count)):
        return []
    found = []
    for i in range(count.value):
        attributes = XWindowAttributes()
        if x.XGetWindowAttributes(display, children[i], ctypes.byref(attributes)) and \
                attributes.map_state == IS_VIEWABLE and attributes.width > 1 and attributes.height > 1:
            found.append((children[i], attributes.width, attributes.height))
    if count.value:
        x.XFree(children)
    return found


def drawn(x, display, window, width, height):
    """Whether a pixel of the window's middle row is not black."""
    image = x.XGetImage(display, window, 0, height // 2, width, 1, ALL_PLANES, Z_PIXMAP)
    if not image:
        return False
    row = ctypes.string_at(image.contents.data, image.contents.bytes_per_line)
    x.XFree(image.contents.data)
    x.XFree(image)
    return any(row[i] or row[i + 1] or row[i + 2] for i in range(0, 4 * width, 4))


def first_frame_ms(x, display, root, command, environment):
    start = time.monotonic()
    process = subprocess.Popen(command, env=environment, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL)
    try:
        while time.monotonic() - start < TIMEOUT_S:
            for window, width, height in viewable_windows(x, display, root):
                if drawn(x, display, window, width, height):
                    return 1000 * (time.monotonic() - start)
        raise RuntimeError("no frame from " + " ".join(command))
    finally:
        process.terminate()
        process.wait()


def start_xvfb():
    read_end, write_end = os.pipe()
    server = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x1024x24", "-br",
                               "-nolisten", "tcp"], pass_fds=(write_end,), stderr=subprocess.DEVNULL)
    os.close(write_end)
    number = b""
    while not number.endswith(b"\n"):
        chunk = os.read(read_end, 16)
        if not chunk:
            raise RuntimeError("Xvfb did not start")
        number += chunk
    os.close(read_end)
    return server, ":" + number.decode().strip()


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("kavora")
    parser.add_argument("picture")
    parser.add_argument("--runs", type=int, default=11)
    parser.add_argument("--display-program", default="display")
    options = parser.parse_args()
    server, name = start_xvfb()
    try:
        environment = dict(os.environ, DISPLAY=name)
        x = load_x11()
        x.XSetErrorHandler(ERROR_HANDLER)
        display = x.XOpenDisplay(name.encode())
        if not display:
            raise RuntimeError("cannot open " + name)
        root = x.XDefaultRootWindow(display)
        commands = {"kavora": [options.kavora, options.picture],
                    "display": [options.display_program, options.picture]}
        times = {"kavora": [], "display": []}
        first_frame_ms(x, display, root, commands["kavora"], environment)  # warm-up, not counted
        first_frame_ms(x, display, root, commands["display"], environment)
        for run in range(options.runs):
            for name_ in ("kavora", "display"):
                times[name_].append(first_frame_ms(x, display, root, commands[name_], environment))
            print(f"run {run + 1:2d}: kavora {times['kavora'][-1]:7.1f} ms, display {times['display'][-1]:7.1f} ms")
        ratios = [a / b for a, b in zip(times["kavora"], times["display"])]
        print(f"median: kavora {statistics.median(times['kavora']):.1f} ms, "
              f"display {statistics.median(times['display']):.1f} ms, "
              f"ratio of pairs {statistics.median(ratios):.2f}")
    finally:
        server.terminate()
        server.wait()


if __name__ == "__main__":
    sys.exit(main())
