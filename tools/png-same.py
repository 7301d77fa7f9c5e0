#!/usr/bin/env python3
"""png-same.py A B: exit 0 when two PNG files hold the same picture.

The same picture: the same header (size, depth, colour type), the same
palette and the same rows once inflated; how the rows were compressed, and
into how many IDAT chunks, does not matter. Exits 1 when they differ, 2 when
a file is no PNG.
"""
import struct
import sys
import zlib


def picture(path):
    data = open(path, "rb").read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(f"{path}: not a PNG")
    chunks, idat, at = [], b"", 8
    while at < len(data):
        (length,) = struct.unpack(">I", data[at:at + 4])
        kind, body = data[at + 4:at + 8], data[at + 8:at + 8 + length]
        if zlib.crc32(kind + body) != struct.unpack(">I", data[at + 8 + length:at + 12 + length])[0]:
            raise ValueError(f"{path}: bad checksum in {kind!r}")
        if kind == b"IDAT":
            idat += body
        else:
            chunks.append((kind, body))
        at += 12 + length
    return chunks, zlib.decompress(idat)


try:
    same = picture(sys.argv[1]) == picture(sys.argv[2])
except (ValueError, zlib.error, struct.error, IndexError, OSError) as error:
    print(f"png-same: {error}", file=sys.stderr)
    sys.exit(2)
sys.exit(0 if same else 1)
