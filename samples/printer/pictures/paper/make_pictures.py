#!/usr/bin/env python3
# Writes the paper pictures: those of the mixed-size settings dialog, 48x32
# 4-bit BMPs
# of the finished output, the document's sheet and a sheet of the other
# size, with staples, holes, a Z-fold and the image rotation marked;
# magenta is transparent. Ids follow the dialog's picture map: 55800 +
# 16 x (8 x (2s + p) + 4 x big + q) + i, and 56568/56569 for a single
# portrait or landscape sheet; and the sides of exception pages (as the
# document, one side, two sides, each page its own), and the arrows of the
# move buttons with their greyed forms; and the icon of the select-paper
# buttons. Run from this folder; it also rewrites the
# list of pictures at the end of ../../OCC45SP_paper.rsc.
import os
import struct

W, H = 48, 32
BLACK, WHITE, GREY, MAGENTA, BLUE, RED = range(6)
PALETTE = [(0, 0, 0), (255, 255, 255), (160, 160, 160), (255, 0, 255), (0, 0, 200), (200, 0, 0)]


def canvas():
    return [[MAGENTA] * W for _ in range(H)]


def rect(p, x0, y0, x1, y1, c):
    for y in range(max(0, y0), min(H, y1 + 1)):
        for x in range(max(0, x0), min(W, x1 + 1)):
            p[y][x] = c


def sheet(p, x0, y0, w, h):
    rect(p, x0, y0, x0 + w - 1, y0 + h - 1, WHITE)
    rect(p, x0, y0, x0 + w - 1, y0, BLACK)
    rect(p, x0, y0 + h - 1, x0 + w - 1, y0 + h - 1, BLACK)
    rect(p, x0, y0, x0, y0 + h - 1, BLACK)
    rect(p, x0 + w - 1, y0, x0 + w - 1, y0 + h - 1, BLACK)


def picture(s, p_, big, q, i):
    p = canvas()
    z = 1 if i >= 8 else 0
    rest = i - 8 if z else i
    zo, m, o = rest & 1, (rest >> 1) & 1, (rest >> 2) & 1
    # The document's sheet (bigger when big) and the other size's sheet.
    small_p, large_p = (12, 17), (17, 24)
    doc = large_p if big else small_p
    other = small_p if big else large_p
    dw, dh = (doc[1], doc[0]) if o else doc
    ow, oh = (other[1], other[0]) if m else other
    sheet(p, 1, 30 - dh, dw, dh)
    ox = 2 + dw + 2
    sheet(p, ox, 30 - oh, ow, oh)
    if z:  # the bigger sheet folded: a line near its binding edge
        fx = ox + (ow // 2 if zo == 0 else ow // 2 - 1)
        for y in range(30 - oh + 1, 29, 2):
            p[y][fx] = GREY
    if s == 1:
        rect(p, 3, 32 - dh, 5, 32 - dh, BLUE)
    elif s == 2:
        rect(p, 3, 32 - dh + 2, 3, 32 - dh + 4, BLUE)
        rect(p, 3, 28 - 4, 3, 28 - 2, BLUE)
    if p_:
        for y in (30 - dh + dh // 3, 30 - dh + 2 * dh // 3):
            rect(p, 4, y, 5, y + 1, BLACK)
    for n in range(q):  # the image rotation: a red mark per step
        rect(p, 44 - 3 * n, 1, 45 - 3 * n, 2, RED)
    return p


def single(o):
    p = canvas()
    w, h = (24, 17) if o else (17, 24)
    sheet(p, (W - w) // 2, 30 - h, w, h)
    return p


def sides(kind):
    p = canvas()
    sheet(p, 14, 4, 17, 24)
    if kind in (1, 2):
        rect(p, 17, 8, 27, 8, GREY)
        rect(p, 17, 12, 25, 12, GREY)
    if kind == 2:  # the back shows through
        sheet(p, 18, 7, 17, 24)
        rect(p, 21, 11, 31, 11, BLUE)
        rect(p, 21, 15, 29, 15, BLUE)
    if kind == 0:  # as the document
        rect(p, 20, 10, 25, 10, BLACK)
        rect(p, 20, 14, 25, 14, BLACK)
    if kind == 3:  # each page keeps its own
        for n in range(3):
            rect(p, 18 + 4 * n, 15, 19 + 4 * n, 16, RED)
    return p


def arrow(up, grey):
    p = [[MAGENTA] * 16 for _ in range(16)]
    c = GREY if grey else BLUE
    for n in range(6):
        y = 3 + n if up else 12 - n
        for x in range(7 - n, 9 + n):
            p[y][x] = c
    for y in range(9, 14) if up else range(2, 7):
        p[y][6] = p[y][7] = p[y][8] = p[y][9] = c
    return p


def write(name, p):
    H, W = len(p), len(p[0])
    rows = b""
    for y in reversed(range(H)):
        row = p[y]
        rows += bytes((row[x] << 4) | row[x + 1] for x in range(0, W, 2))
    palette = b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in PALETTE + [(0, 0, 0)] * (16 - len(PALETTE)))
    header = struct.pack("<IiiHHIIiiII", 40, W, H, 1, 4, 0, len(rows), 2835, 2835, 16, 0)
    offset = 14 + len(header) + len(palette)
    with open(name, "wb") as f:
        f.write(b"BM" + struct.pack("<IHHI", offset + len(rows), 0, 0, offset) + header + palette + rows)


def write_icon(name):
    # The select-paper buttons' icon: a sheet with a menu's lines, 16x16.
    p = [[MAGENTA] * 16 for _ in range(16)]
    for y in range(1, 15):
        for x in range(3, 13):
            p[y][x] = BLACK if x in (3, 12) or y in (1, 14) else WHITE
    for y in (4, 7, 10):
        for x in range(5, 11):
            p[y][x] = BLUE
    xor = b"".join(bytes(((0 if p[y][x] == MAGENTA else p[y][x]) << 4) | (0 if p[y][x + 1] == MAGENTA else p[y][x + 1])
                         for x in range(0, 16, 2)) for y in reversed(range(16)))
    mask = b""
    for y in reversed(range(16)):
        bits = 0
        for x in range(16):
            if p[y][x] == MAGENTA:
                bits |= 1 << (15 - x)
        mask += struct.pack(">H", bits) + b"\0\0"
    palette = b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in PALETTE + [(0, 0, 0)] * (16 - len(PALETTE)))
    header = struct.pack("<IiiHHIIiiII", 40, 16, 32, 1, 4, 0, len(xor) + len(mask), 0, 0, 16, 0)
    image = header + palette + xor + mask
    with open(name, "wb") as f:
        f.write(struct.pack("<HHH", 0, 1, 1) + struct.pack("<BBBBHHII", 16, 16, 16, 0, 1, 4, len(image), 22) + image)


if __name__ == "__main__":
    ids = {}
    for s in range(3):
        for p_ in range(2):
            for big in range(2):
                for q in range(4):
                    for i in range(16):
                        ids[55800 + 16 * (8 * (2 * s + p_) + 4 * big + q) + i] = picture(s, p_, big, q, i)
    ids[56568] = single(0)
    ids[56569] = single(1)
    ids.update({6300: sides(0), 6301: sides(1), 6302: sides(2), 54227: sides(3)})
    ids.update({6310: arrow(True, False), 6311: arrow(False, False), 54448: arrow(True, True),
                54449: arrow(False, True)})
    for key, p in ids.items():
        write("%d.bmp" % key, p)
    write_icon("select_paper.ico")
    rsc = os.path.join("..", "..", "OCC45SP_paper.rsc")
    marker = "# The paper pictures (pictures/paper/make_pictures.py draws them).\n"
    text = open(rsc).read()
    if marker in text:
        text = text[:text.index(marker)]
    text += marker + 'ICON 3045 "pictures/paper/select_paper.ico"\n'
    text += "".join('BITMAP %d "pictures/paper/%d.bmp"\n' % (k, k) for k in sorted(ids))
    open(rsc, "w").write(text)
