#!/usr/bin/env python3
"""Prints the red, green and blue of pixels of an X window dump (xwd, 24 or
32 bits per pixel, TrueColor): xwd_pixel.py FILE X Y [X Y ...]."""
import struct
import sys


def main():
    data = open(sys.argv[1], "rb").read()
    fields = struct.unpack(">25I", data[:100])
    header_size, _, _, _, width, height = fields[:6]
    byte_order = fields[7]
    bits_per_pixel, bytes_per_line = fields[11], fields[12]
    red_mask, green_mask, blue_mask = fields[14], fields[15], fields[16]
    ncolors = fields[19]
    pixels = header_size + ncolors * 12
    step = bits_per_pixel // 8
    coords = [int(v) for v in sys.argv[2:]]
    for x, y in zip(coords[0::2], coords[1::2]):
        if not (0 <= x < width and 0 <= y < height):
            sys.exit(f"pixel {x},{y} is outside {width}x{height}")
        at = pixels + y * bytes_per_line + x * step
        raw = data[at:at + step]
        value = int.from_bytes(raw, "little" if byte_order == 0 else "big")

        def channel(mask):
            shift = (mask & -mask).bit_length() - 1
            return (value & mask) >> shift

        print(channel(red_mask), channel(green_mask), channel(blue_mask))


main()
