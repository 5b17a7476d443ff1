#!/usr/bin/env python3
"""Draws the status program's pictures: the three 70 x 70 printer pictures
(communicating, not ready, ready; 8-bit, 256 colours, magenta where
transparent), the level pictures of the paper and toner lists and the
program icon. Run from the repository root:

    python3 statmon/res/make_pictures.py

It rewrites statmon/res/pictures/; the output is the same at every run.
"""
import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.path.insert(0, os.path.join(ROOT, "tools", "pictures"))
import make_pictures as mp  # noqa: E402

OUT = os.path.join(ROOT, "statmon", "res", "pictures")


def printer(c):
    """A desk printer: body, paper tray and a sheet coming out."""
    c.box(8, 26, 54, 26, mp.LIGHT)          # body
    c.rect(9, 27, 52, 4, mp.WHITE)
    c.box(14, 12, 42, 16, mp.WHITE, mp.DARK)  # sheet in the feeder
    for y in (16, 20, 24):
        c.line(18, y, 50, y, mp.GREY)
    c.box(12, 52, 46, 8, mp.GREY)           # output tray
    c.box(20, 44, 30, 14, mp.WHITE, mp.DARK)  # sheet coming out
    c.rect(48, 32, 8, 4, mp.DARK)           # panel


def lamp(c, colour):
    c.rect(50, 37, 6, 5, colour)
    c.frame(50, 37, 6, 5, mp.BLACK)


def picture(state):
    c = mp.Canvas(70, 70)
    printer(c)
    if state == "ready":
        lamp(c, mp.GREEN)
        for i in range(8):  # a tick
            c.rect(52 + i, 58 - (i if i < 3 else 6 - i), 3, 3, mp.GREEN) if i < 3 else c.rect(54 + i, 62 - i * 2, 3, 3, mp.GREEN)
    elif state == "not ready":
        lamp(c, mp.RED)
        for i in range(12):  # a cross
            c.rect(52 + i, 52 + i, 3, 3, mp.RED)
            c.rect(63 - i, 52 + i, 3, 3, mp.RED)
    else:
        lamp(c, mp.YELLOW)
        for i, x in enumerate((50, 56, 62)):  # waves of talk
            c.rect(x, 60, 4, 4, mp.BLUE)
    return mp.bmp8(70, 70, lambda x, y: c.px[y][x], mp.PALETTE + [(0, 0, 0)] * (256 - len(mp.PALETTE)))


def icon():
    c = mp.Canvas(32, 32)
    c.box(3, 11, 26, 12, mp.LIGHT)
    c.box(7, 4, 18, 8, mp.WHITE, mp.DARK)
    c.box(8, 20, 16, 9, mp.WHITE, mp.DARK)
    c.rect(23, 14, 3, 3, mp.GREEN)
    return mp.ico4(c)


# The level pictures of the paper and toner lists: a gauge filled to the
# level (0 to 5), 16 x 26 pixels, magenta where transparent.
PAPER_LEVELS = {0: 141, 2: 138, 3: 139, 4: 137, 5: 140}  # levels 0 and 1 share 141
TONERS = ((156, mp.BLACK), (162, mp.CYAN), (168, 16), (174, mp.YELLOW))  # first id, colour
LEVEL_COLOURS = mp.PALETTE + [(200, 0, 120)]  # 16: the magenta toner, apart from the key


def gauge(level, colour):
    c = mp.Canvas(16, 26)
    c.box(3, 1, 10, 15, mp.WHITE if colour != mp.WHITE else mp.LIGHT)
    filled = {0: 0, 1: 2, 2: 5, 3: 8, 4: 11, 5: 13}[level]
    if filled:
        c.rect(4, 15 - filled, 8, filled, colour)
    if level == 0:  # empty: a red bar under the gauge
        c.rect(3, 16, 10, 2, mp.RED)
    return mp.bmp8(16, 26, lambda x, y: c.px[y][x], LEVEL_COLOURS + [(0, 0, 0)] * (256 - len(LEVEL_COLOURS)))


def main():
    os.makedirs(OUT, exist_ok=True)
    for level, rid in PAPER_LEVELS.items():
        with open(os.path.join(OUT, "b%d.bmp" % rid), "wb") as f:
            f.write(gauge(level, mp.GREY))
    for first, colour in TONERS:
        for level in range(6):
            with open(os.path.join(OUT, "b%d.bmp" % (first + level)), "wb") as f:
                f.write(gauge(level, colour))
    for rid, state in ((142, "communicating"), (143, "not ready"), (144, "ready")):
        with open(os.path.join(OUT, "b%d.bmp" % rid), "wb") as f:
            f.write(picture(state))
    with open(os.path.join(OUT, "i128.ico"), "wb") as f:
        f.write(icon())


if __name__ == "__main__":
    main()
