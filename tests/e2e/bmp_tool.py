#!/usr/bin/env python3
"""Small 24-bit BMP helper for the end-to-end tests.

  bmp_tool.py make PATH W H
      writes a W x H image whose pixel (x, y) is a pattern of x and y
  bmp_tool.py inverted IN OUT LEFT TOP RIGHT BOTTOM
      checks that OUT equals IN with the pixels of the rectangle inverted
  bmp_tool.py pixel PATH X Y
      prints the red, green and blue of pixel (x, y)
"""
import struct
import sys


def pattern(x, y):
    return ((x * 7 + y) % 256, (y * 5 + 3 * x) % 256, (x * y + 40) % 256)


def write(path, width, height, colour):
    stride = (width * 3 + 3) // 4 * 4
    rows = bytearray()
    for y in range(height - 1, -1, -1):
        row = bytearray()
        for x in range(width):
            r, g, b = colour(x, y)
            row += bytes((b, g, r))
        rows += row + bytes(stride - len(row))
    header = b"BM" + struct.pack("<IHHI", 54 + len(rows), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(rows), 0, 0, 0, 0)
    with open(path, "wb") as out:
        out.write(header + info + rows)


def read(path):
    data = open(path, "rb").read()
    if data[:2] != b"BM":
        raise SystemExit(f"{path}: not a BMP file")
    offset = struct.unpack_from("<I", data, 10)[0]
    width, height = struct.unpack_from("<ii", data, 18)
    stride = (width * 3 + 3) // 4 * 4

    def pixel(x, y):
        at = offset + stride * (height - 1 - y) + 3 * x
        return (data[at + 2], data[at + 1], data[at])

    return width, height, pixel


def check_inverted(source, result, left, top, right, bottom):
    width, height, before = read(source)
    w2, h2, after = read(result)
    if (width, height) != (w2, h2):
        raise SystemExit(f"size {w2}x{h2}, expected {width}x{height}")
    for y in range(height):
        for x in range(width):
            inside = left <= x < right and top <= y < bottom
            expected = tuple(255 - v for v in before(x, y)) if inside else before(x, y)
            if after(x, y) != expected:
                raise SystemExit(f"pixel ({x}, {y}) is {after(x, y)}, expected {expected}")


def main(argv):
    if len(argv) == 5 and argv[1] == "make":
        write(argv[2], int(argv[3]), int(argv[4]), pattern)
    elif len(argv) == 5 and argv[1] == "pixel":
        print(*read(argv[2])[2](int(argv[3]), int(argv[4])))
    elif len(argv) == 8 and argv[1] == "inverted":
        check_inverted(argv[2], argv[3], *map(int, argv[4:]))
    else:
        raise SystemExit(__doc__)


if __name__ == "__main__":
    main(sys.argv)
