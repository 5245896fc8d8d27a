#!/usr/bin/env python3
"""Decodes a 32x32 8-bit RGBA PNG into a C++ initializer list of its pixel bytes.

Usage: embed_icon.py INPUT.png OUTPUT.inc

The PNG stays the single source of the default window icon; the program carries its
decoded pixels so that nothing has to decode an image at start-up.
"""

import struct
import sys
import zlib


def paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    if pa <= pb and pa <= pc:
        return a
    return b if pb <= pc else c


def decode_rgba(data):
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        sys.exit("not a PNG file")
    pos, idat, header = 8, b"", None
    while pos < len(data):
        (length,) = struct.unpack(">I", data[pos:pos + 4])
        kind = data[pos + 4:pos + 8]
        body = data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        elif kind == b"IEND":
            break
    if header is None:
        sys.exit("PNG without a header chunk")
    width, height, depth, colour, _, _, interlace = header
    if depth != 8 or colour != 6 or interlace != 0:
        sys.exit("expected a non-interlaced 8-bit RGBA PNG")
    raw = zlib.decompress(idat)
    stride = width * 4
    pixels = bytearray()
    previous = bytearray(stride)
    for row in range(height):
        start = row * (stride + 1)
        kind, line = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        for i in range(stride):
            left = line[i - 4] if i >= 4 else 0
            up = previous[i]
            up_left = previous[i - 4] if i >= 4 else 0
            if kind == 1:
                line[i] = (line[i] + left) & 0xFF
            elif kind == 2:
                line[i] = (line[i] + up) & 0xFF
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 0xFF
            elif kind == 4:
                line[i] = (line[i] + paeth(left, up, up_left)) & 0xFF
            elif kind != 0:
                sys.exit(f"unknown PNG filter {kind}")
        pixels += line
        previous = line
    return width, height, bytes(pixels)


def main():
    source, target = sys.argv[1], sys.argv[2]
    with open(source, "rb") as f:
        width, height, pixels = decode_rgba(f.read())
    if (width, height) != (32, 32):
        sys.exit(f"expected a 32x32 image, found {width}x{height}")
    rows = "\n".join(
        ", ".join(f"0x{b:02x}" for b in pixels[i:i + 16]) + ","
        for i in range(0, len(pixels), 16))
    with open(target, "w") as f:
        f.write(f"// Generated from {source.rsplit('/', 1)[-1]} by embed_icon.py; do not edit.\n")
        f.write(rows + "\n")


if __name__ == "__main__":
    main()
