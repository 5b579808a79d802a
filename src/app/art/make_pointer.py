#!/usr/bin/env python3
"""Draws the window's custom pointer, a pointing hand, as a Windows cursor
file (.cur): 32 x 32, 32-bit colour with an AND mask, hot spot on the tip of
the index finger. Usage: make_pointer.py OUTPUT.cur"""
import struct
import sys

# B black outline, W white fill, . transparent; rows from the top.
HAND = [
    "......BB..........",
    ".....BWWB.........",
    ".....BWWB.........",
    ".....BWWB.........",
    ".....BWWB.........",
    ".....BWWBBB.......",
    ".....BWWBWWBBB....",
    ".....BWWBWWBWWBB..",
    ".....BWWBWWBWWBWB.",
    ".BBB.BWWWWWWWWBWWB",
    ".BWWBBWWWWWWWWWWWB",
    ".BWWWBWWWWWWWWWWWB",
    "..BWWBWWWWWWWWWWWB",
    "...BWWWWWWWWWWWWWB",
    "...BWWWWWWWWWWWWWB",
    "....BWWWWWWWWWWWB.",
    "....BWWWWWWWWWWWB.",
    ".....BWWWWWWWWWB..",
    ".....BWWWWWWWWWB..",
    "......BWWWWWWWB...",
    "......BWWWWWWWB...",
    "......BBBBBBBBB...",
]
SIZE = 32
HOT_X, HOT_Y = 6, 0


def pixel(x, y):
    row = HAND[y] if y < len(HAND) else ""
    return row[x] if x < len(row) else "."


def main(path):
    xor = bytearray()
    mask = bytearray()
    for y in reversed(range(SIZE)):  # bottom-up rows
        bits = 0
        for x in range(SIZE):
            c = pixel(x, y)
            if c == "B":
                xor += bytes((0, 0, 0, 255))
            elif c == "W":
                xor += bytes((255, 255, 255, 255))
            else:
                xor += bytes((0, 0, 0, 0))
                bits |= 1 << (31 - x)
        mask += struct.pack(">I", bits)
    header = struct.pack("<IiiHHIIiiII", 40, SIZE, SIZE * 2, 1, 32, 0, len(xor) + len(mask), 0, 0, 0, 0)
    image = header + bytes(xor) + bytes(mask)
    directory = struct.pack("<HHH", 0, 2, 1)
    entry = struct.pack("<BBBBHHII", SIZE, SIZE, 0, 0, HOT_X, HOT_Y, len(image), 6 + 16)
    with open(path, "wb") as out:
        out.write(directory + entry + image)


if __name__ == "__main__":
    main(sys.argv[1])
