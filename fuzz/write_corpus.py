#!/usr/bin/env python3
"""Writes the canvas fuzzer's seed corpus into fuzz/corpus/, in the byte format
op_reader.h and canvas_fuzzer.cpp read: an operation byte, then each coordinate
as a tag byte and its value, then a little-endian colour where the call has one;
a polyline's vertex count comes as one byte before its coordinates."""
import pathlib
import struct

PEN, BRUSH, SOLID, FILL_RECT, MOVE_TO, LINE_TO, ARC, ELLIPSE, FLOOD_FILL, POLYLINE = range(10)

# Indices into OpReader's landmark table.
INT_MIN, INT_MAX, STEP_LIMIT_PLUS_1 = 0, 31, 25

AQUA, BLACK, GRAY, DARK_GRAY, WHITE = 0xFFFF00, 0x000000, 0x808080, 0x404040, 0xFFFFFF
BLUE, RED, GREEN, LIME = 0xFF0000, 0x0000FF, 0x008000, 0x00FF00


def coord(v):
    if -128 <= v < 128:
        return bytes([0]) + struct.pack("<b", v)
    if -32768 <= v < 32768:
        return bytes([1]) + struct.pack("<h", v)
    return bytes([2]) + struct.pack("<i", v)


def landmark(index):
    return bytes([3, index])


def op(kind, *args, colour=None):
    out = bytes([kind])
    for a in args:
        out += a if isinstance(a, bytes) else coord(a)
    if colour is not None:
        out += struct.pack("<I", colour)
    return out


def polyline(*points):
    out = bytes([POLYLINE, len(points)])
    for point in points:
        for v in point:
            out += v if isinstance(v, bytes) else coord(v)
    return out


def frame():
    """Roughly the calls of a three-lenslet frame."""
    seq = op(BRUSH, colour=BLACK) + op(SOLID) + op(FILL_RECT, 0, 0, 480, 480)
    seq += op(PEN, colour=DARK_GRAY)
    for y in (160, 320, 480):
        seq += op(MOVE_TO, 0, y) + op(LINE_TO, 480, y)
    seq += op(PEN, colour=AQUA) + op(MOVE_TO, 100, 0) + op(LINE_TO, 100, 480)
    for top in (0, 160, 320):
        seq += op(BRUSH, colour=AQUA) + op(PEN, colour=AQUA)
        seq += op(ARC, 60, top, 140, top + 160, 100, top + 160, 100, top)
        seq += op(FLOOD_FILL, 101, top + 80, colour=AQUA)
        seq += op(BRUSH, colour=GRAY) + op(PEN, colour=WHITE)
        seq += op(ELLIPSE, 475, top + 75, 485, top + 85)
        seq += op(PEN, colour=BLUE) + op(MOVE_TO, 140, top + 80) + op(LINE_TO, 480, top + 99)
        seq += op(PEN, colour=RED) + op(MOVE_TO, 100, top) + op(LINE_TO, 480, top + 99)
        seq += op(BRUSH, colour=GREEN) + op(PEN, colour=LIME)
        seq += op(ELLIPSE, 475, top + 94, 485, top + 104)
    return seq


def small():
    """Shapes straddling every edge of the 7 x 5 raster."""
    return (op(BRUSH, colour=LIME) + op(FILL_RECT, -1, -1, 3, 2) + op(ELLIPSE, 0, 0, 7, 5)
            + op(PEN, colour=RED) + op(ARC, -2, -2, 9, 7, 0, 0, 6, 0)
            + op(MOVE_TO, -3, 6) + op(LINE_TO, 9, -2) + op(LINE_TO, 3, 2)
            + op(BRUSH, colour=BLUE) + op(ELLIPSE, -(1 << 21), -(1 << 21), 1 << 21, 1 << 21)
            + op(BRUSH, colour=GREEN) + op(ELLIPSE, -(1 << 20) + 239, 0, 1 << 20, 2 << 20) + op(FLOOD_FILL, 3, 2, colour=RED))


def huge():
    """Boxes and lines reaching the ends of the 32-bit range and the stepping limit."""
    return (op(BRUSH, colour=LIME) + op(PEN, colour=RED)
            + op(ELLIPSE, landmark(INT_MIN), landmark(INT_MIN), landmark(INT_MAX), landmark(INT_MAX))
            + op(BRUSH, colour=BLUE) + op(ELLIPSE, -(1 << 21), -(1 << 21), 1 << 21, 1 << 21)
            + op(BRUSH, colour=GREEN) + op(ELLIPSE, -(1 << 20) + 239, 0, 1 << 20, 2 << 20)
            + op(ELLIPSE, -(1 << 20) + 240, 0, 240, landmark(STEP_LIMIT_PLUS_1))
            + op(ELLIPSE, -(1 << 20) + 300, -(1 << 19), 300, 1 << 19)
            + op(ARC, landmark(INT_MIN), 0, landmark(INT_MAX), 479, 0, landmark(INT_MAX),
                 landmark(INT_MIN), 0)
            + op(MOVE_TO, landmark(INT_MIN), landmark(INT_MIN))
            + op(LINE_TO, landmark(INT_MAX), landmark(INT_MAX))
            + op(LINE_TO, landmark(INT_MIN), 3)
            + op(FILL_RECT, landmark(INT_MIN), landmark(INT_MIN), landmark(INT_MAX),
                 landmark(INT_MAX)))


def flood():
    """Fills over a grid, with a border outside 24 bits and a seed on the border."""
    seq = op(PEN, colour=BLACK)
    for v in range(0, 480, 37):
        seq += op(MOVE_TO, v, -5) + op(LINE_TO, 479 - v, 484)
        seq += op(MOVE_TO, -5, v) + op(LINE_TO, 484, v)
    seq += op(BRUSH, colour=GREEN) + op(FLOOD_FILL, 200, 200, colour=BLACK)
    seq += op(FLOOD_FILL, 0, 0, colour=BLACK) + op(FLOOD_FILL, 3, 2, colour=0x01000000)
    seq += op(BRUSH, colour=WHITE) + op(FLOOD_FILL, 1, 1, colour=0xFFFFFFFF)
    return seq


def degenerate():
    """Empty and thin boxes, arcs whose rays coincide or start at the centre."""
    return (op(ELLIPSE, 3, 3, 3, 9) + op(ELLIPSE, 1, 1, 3, 4) + op(ELLIPSE, 5, 4, 2, 1)
            + op(ARC, 0, 0, 7, 5, 3, 2, 6, 0) + op(ARC, 0, 0, 7, 5, 6, 0, 6, 0)
            + op(ARC, 0, 0, 2, 5, 0, 0, 1, 5) + op(ARC, 7, 5, 0, 0, 0, 4, 6, 4)
            + op(MOVE_TO, 2, 2) + op(LINE_TO, 3, 2) + op(LINE_TO, 3, 2)
            + op(FILL_RECT, 4, 4, 1, 1) + op(FILL_RECT, 6, 4, 7, 5))


def polylines():
    """Polylines on the field and the 7 x 5 raster: one-pixel steps, a repeated vertex,
    one and no vertex, and segments from one end of the 32-bit range to the other,
    which a 32-bit difference takes for one-pixel steps."""
    return (op(PEN, colour=RED)
            + polyline((2, 2), (3, 2), (4, 3), (4, 3), (3, 4), (-1, 5), (9, -2), (2, 2))
            + polyline((0, 0), (479, 479), (480, 0), (240, 237), (236, 240), (241, 241))
            + polyline((5, 5)) + polyline()
            + op(PEN, colour=BLUE)
            + polyline((landmark(INT_MIN), 1), (landmark(INT_MAX), 1), (landmark(INT_MAX), 3),
                       (landmark(INT_MIN), 3), (landmark(INT_MIN), landmark(INT_MIN)),
                       (landmark(INT_MAX), landmark(INT_MAX)))
            + polyline((3, landmark(INT_MAX)), (3, landmark(INT_MIN)), (-(2**31) + 5, 2**31 - 1),
                       (2**31 - 1, -(2**31) + 5)))


def main():
    out = pathlib.Path(__file__).resolve().parent / "corpus"
    out.mkdir(exist_ok=True)
    for name, data in [("frame", frame()), ("small", small()), ("huge", huge()),
                       ("flood", flood()), ("degenerate", degenerate()),
                       ("polyline", polylines())]:
        (out / name).write_bytes(data)


if __name__ == "__main__":
    main()
