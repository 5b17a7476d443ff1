#!/usr/bin/env python3
# Writes the pictures of how pages land on the sheet: N-up, booklet,
# booklet with several pages on each side, and poster, each a 40x40 4-bit
# BMP named by its bitmap id (magenta is transparent), and pictures.rsc,
# which lists them for the sample's string module. Run from this folder;
# the output is the same at every run.
import struct

W = H = 40
(KEY, BLACK, WHITE, LIGHT, GREY, DARK, BLUE, SKY, RED, GREEN, YELLOW, ORANGE, CREAM, NAVY, CYAN, MAUVE) = range(16)
PALETTE = [
    (255, 0, 255), (0, 0, 0), (255, 255, 255), (212, 212, 212), (160, 160, 160), (96, 96, 96),
    (40, 90, 200), (150, 190, 240), (210, 40, 40), (40, 160, 70), (245, 215, 40), (240, 140, 30),
    (250, 245, 225), (20, 40, 110), (40, 200, 220), (170, 120, 200),
]
COLOUR_FILLS = [SKY, YELLOW, GREEN, MAUVE, CYAN, ORANGE]
MONO_FILLS = [LIGHT, GREY]


def blank():
    return [[KEY] * W for _ in range(H)]


def rect(p, x0, y0, x1, y1, c):
    for y in range(max(0, y0), min(H - 1, y1) + 1):
        for x in range(max(0, x0), min(W - 1, x1) + 1):
            p[y][x] = c


def frame(p, x0, y0, x1, y1, c):
    for x in range(x0, x1 + 1):
        p[y0][x] = p[y1][x] = c
    for y in range(y0, y1 + 1):
        p[y][x0] = p[y][x1] = c


def sheet(p, landscape):
    box = (2, 8, 37, 31) if landscape else (8, 2, 31, 37)
    rect(p, *box, WHITE)
    frame(p, *box, BLACK)
    return box


def rotation_mark(p, on):
    # An arrow turning in the lower left corner.
    if on:
        for i in range(5):
            p[39 - i][i] = ORANGE
        rect(p, 0, 35, 2, 35, ORANGE)


def grid(p, box, cols, rows, colour, outlines, order, fills_from=0):
    x0, y0, x1, y1 = box[0] + 2, box[1] + 2, box[2] - 2, box[3] - 2
    cw, ch = (x1 - x0 + 2) // cols, (y1 - y0 + 2) // rows
    fills = COLOUR_FILLS if colour else MONO_FILLS
    cells = {}
    for r in range(rows):
        for c in range(cols):
            cx0, cy0 = x0 + c * cw, y0 + r * ch
            cx1, cy1 = cx0 + cw - 2, cy0 + ch - 2
            rect(p, cx0, cy0, cx1, cy1, fills[(fills_from + r + c) % len(fills)])
            if outlines:
                frame(p, cx0, cy0, cx1, cy1, BLACK)
            cells[(c, r)] = (cx0, cy0, cx1, cy1)
    # The first page in red, the second in dark grey: the order reads from
    # where they stand.
    if order is not None and cols * rows > 1:
        first, second = order_cells(order, cols, rows)
        for cell, mark in ((first, RED), (second, DARK)):
            cx0, cy0, cx1, cy1 = cells[cell]
            mx, my = (cx0 + cx1) // 2, (cy0 + cy1) // 2
            rect(p, mx - (1 if cw > 3 else 0), my - (1 if ch > 3 else 0), mx, my, mark)


def order_cells(order, cols, rows):
    right = cols - 1
    if order == "N":  # left to right, then down
        return (0, 0), (1, 0) if cols > 1 else (0, 1)
    if order == "C":  # top to bottom, then right
        return (0, 0), (0, 1) if rows > 1 else (1, 0)
    if order == "R":  # right to left, then down; in one column from the bottom up
        return ((right, 0), (right - 1, 0)) if cols > 1 else ((0, rows - 1), (0, rows - 2))
    return (right, 0), (right, 1) if rows > 1 else (right - 1, 0)  # "Q": top to bottom from the right


NUP_GRIDS = {"1": (1, 1), "2": (1, 2), "4": (2, 2), "6": (2, 3), "8": (2, 4), "9": (3, 3), "A": (4, 4), "C": (4, 8)}


def nup(colour, code, landscape, order, outlines, rotated):
    p = blank()
    box = sheet(p, landscape)
    cols, rows = NUP_GRIDS[code]
    if landscape:
        cols, rows = rows, cols
    grid(p, box, cols, rows, colour, outlines, None if code == "1" else order)
    rotation_mark(p, rotated)
    return p


def spread(p, landscape, colour, outlines, pages=None, order=None):
    # Two pages of the booklet with the fold between them.
    if landscape:
        halves = [(8, 4, 31, 19), (8, 20, 31, 35)]
    else:
        halves = [(4, 8, 19, 31), (20, 8, 35, 31)]
    for i, box in enumerate(halves):
        rect(p, *box, WHITE)
        frame(p, *box, BLACK)
        if pages:
            cols, rows = pages
            grid(p, box, cols, rows, colour, outlines, order, i)
        else:
            fills = COLOUR_FILLS if colour else MONO_FILLS
            rect(p, box[0] + 2, box[1] + 2, box[2] - 2, box[3] - 2, fills[i % len(fills)])
            if outlines:
                frame(p, box[0] + 2, box[1] + 2, box[2] - 2, box[3] - 2, BLACK)
    return halves


def fold_line(p, landscape, finished, stapled):
    colour = RED if finished else GREY
    if landscape:
        for x in range(8, 32, 2):
            p[19][x] = p[20][x] = colour
        if stapled:
            rect(p, 13, 19, 15, 20, BLUE)
            rect(p, 24, 19, 26, 20, BLUE)
    else:
        for y in range(8, 32, 2):
            p[y][19] = p[y][20] = colour
        if stapled:
            rect(p, 19, 13, 20, 15, BLUE)
            rect(p, 19, 24, 20, 26, BLUE)


def booklet(colour, finished, landscape, bind_right, subsets, stapled, rotated, outlines):
    p = blank()
    if subsets:
        # A second set behind the first.
        if landscape:
            frame(p, 10, 6, 33, 37, DARK)
        else:
            frame(p, 6, 10, 37, 33, DARK)
    spread(p, landscape, colour, outlines)
    fold_line(p, landscape, finished, stapled)
    # The binding edge: a bar along the outer edge the booklet opens from.
    if landscape:
        rect(p, 8, 2 if not bind_right else 37, 31, 2 if not bind_right else 37, NAVY)
    else:
        rect(p, 1 if not bind_right else 38, 8, 1 if not bind_right else 38, 31, NAVY)
    rotation_mark(p, rotated)
    return p


BOOKLET_GRIDS = [(1, 2), (2, 2), (2, 3), (2, 4)]
BOOKLET_ORDERS = ["N", "C", "R", "Q"]


def booklet_nup(b, d, f, h, x):
    p = blank()
    cols, rows = BOOKLET_GRIDS[b]
    if f:
        cols, rows = rows, cols
    spread(p, f == 1, True, x == 1, (cols, rows), BOOKLET_ORDERS[d])
    fold_line(p, f == 1, h != 0, h == 1)
    return p


POSTER_GRIDS = {"2": (2, 2), "3": (3, 3), "4": (4, 4), "12": (1, 2), "13": (1, 3), "14": (1, 4)}


def poster(colour, landscape, code, outlines, rotated):
    p = blank()
    box = sheet(p, landscape)
    cols, rows = POSTER_GRIDS[code]
    if landscape:
        cols, rows = rows, cols
    x0, y0, x1, y1 = box[0] + 1, box[1] + 1, box[2] - 1, box[3] - 1
    fills = COLOUR_FILLS if colour else MONO_FILLS
    # One picture over the tiles; with cut lines the tiles are marked out.
    for y in range(y0, y1 + 1):
        for x in range(x0, x1 + 1):
            p[y][x] = fills[((x - x0) * cols // (x1 - x0 + 1) + (y - y0) * rows // (y1 - y0 + 1)) % len(fills)]
    if outlines:
        for c in range(1, cols):
            x = x0 + c * (x1 - x0 + 1) // cols
            for y in range(y0, y1 + 1, 2):
                p[y][x] = BLACK
        for r in range(1, rows):
            y = y0 + r * (y1 - y0 + 1) // rows
            for x in range(x0, x1 + 1, 2):
                p[y][x] = BLACK
    rotation_mark(p, rotated)
    return p


def pictures():
    out = {}
    # Booklet keys.
    weights = [128, 32, 64, 16, 8, 4, 2]
    for bits in range(256):
        values = [(bits >> (7 - i)) & 1 for i in range(7)] + [bits & 1]
        ident = 40028 + sum(w for w, v in zip(weights, values) if v) + values[7]
        out[ident] = booklet(values[0] == 0, values[1] == 1, values[2] == 1, values[3] == 1, values[4] == 1,
                             values[5] == 1, values[6] == 1, values[7] == 1)
    # N-up keys.
    bases = {"1": 0, "2": 4, "4": 20, "6": 52, "8": 84, "9": 116, "A": 148, "C": 180}
    for colour in range(2):
        for code, base in bases.items():
            orders = "N" if code == "1" else "NR" if code == "2" else "NCRQ"
            for o in range(2):
                for oi, order in enumerate(orders):
                    for line in range(1 if code == "1" else 2):
                        for r in range(2):
                            if code == "1":
                                offset = 2 * o + r
                            elif code == "2":
                                offset = 8 * o + 4 * oi + 2 * line + r
                            else:
                                offset = 16 * o + 4 * oi + 2 * line + r
                            out[40300 + 212 * colour + base + offset] = nup(colour == 0, code, o == 1, order,
                                                                           line == 1, r == 1)
    # Poster keys.
    codes = [("2", 0, 2), ("3", 4, 2), ("4", 8, 2), ("12", 12, 2), ("13", 16, 1), ("14", 18, 1)]
    for colour in range(2):
        for o in range(2):
            for code, base, lines in codes:
                for line in range(lines):
                    for r in range(2):
                        out[21000 + 40 * colour + 20 * o + base + 2 * line + r] = poster(colour == 0, o == 1, code,
                                                                                        line == 1, r == 1)
    # Booklets with several pages on each side, by their table index.
    for b in range(4):
        for d in range(4):
            if b == 0 and d in (1, 3):
                continue
            for f in range(2):
                for h in range(3):
                    for x in range(2):
                        index = x + 2 * h + 6 * f + 12 * d + 48 * b
                        ident = 14000 + index if b == 0 and d == 0 else 14012 + index - 24 if b == 0 else 14024 + index - 48
                        out[ident] = booklet_nup(b, d, f, h, x)
    # The booklet creation dialog's fold and fold-and-staple while booklet
    # layout is off.
    for ident, stapled in ((40284, False), (40285, True)):
        p = blank()
        spread(p, False, True, False)
        fold_line(p, False, True, stapled)
        out[ident] = p
    return out


# The main tab's output colour pictures (24x24: auto, black and white,
# colour) and the favorites group's picture (16x16: a star).
def small(size):
    return [[KEY] * size for _ in range(size)]


def output_colour(kind):
    p = small(24)
    for y in range(2, 22):
        for x in range(4, 20):
            p[y][x] = BLACK if x in (4, 19) or y in (2, 21) else WHITE
    bands = {"auto": [RED, GREEN, BLUE, GREY], "gray": [DARK, GREY, LIGHT, DARK], "colour": [RED, YELLOW, GREEN, BLUE]}
    for i, c in enumerate(bands[kind]):
        for y in range(5 + 4 * i, 8 + 4 * i):
            for x in range(7, 17):
                p[y][x] = c
    if kind == "auto":
        for x in range(7, 17):
            p[19][x] = ORANGE
    return p


def favorite():
    # A five-pointed star: points inside the polygon of its ten corners.
    import math
    p = small(16)
    corners = []
    for i in range(10):
        radius = 7.5 if i % 2 == 0 else 3.2
        angle = -math.pi / 2 + i * math.pi / 5
        corners.append((7.5 + radius * math.cos(angle), 8 + radius * math.sin(angle)))
    for y in range(16):
        for x in range(16):
            inside = False
            for i in range(10):
                (x0, y0), (x1, y1) = corners[i], corners[(i + 1) % 10]
                if (y0 > y + 0.5) != (y1 > y + 0.5) and x + 0.5 < x0 + (y + 0.5 - y0) * (x1 - x0) / (y1 - y0):
                    inside = not inside
            if inside:
                p[y][x] = YELLOW
    for y in range(16):
        for x in range(16):
            if p[y][x] == YELLOW and any(p[yy][xx] == KEY for yy, xx in ((y - 1, x), (y + 1, x), (y, x - 1), (y, x + 1))
                                         if 0 <= yy < 16 and 0 <= xx < 16):
                p[y][x] = ORANGE
    return p


EXTRAS = {7420: output_colour("auto"), 7421: output_colour("gray"), 7422: output_colour("colour"), 7423: favorite()}


def write(name, p):
    H, W = len(p), len(p[0])
    rows = b""
    for y in reversed(range(H)):
        row = p[y]
        rows += bytes((row[x] << 4) | row[x + 1] for x in range(0, W, 2))
        rows += b"\0" * ((4 - (W // 2) % 4) % 4)
    palette = b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in PALETTE)
    header = struct.pack("<IiiHHIIiiII", 40, W, H, 1, 4, 0, len(rows), 2835, 2835, 16, 0)
    offset = 14 + len(header) + len(palette)
    with open(name, "wb") as f:
        f.write(b"BM" + struct.pack("<IHHI", offset + len(rows), 0, 0, offset) + header + palette + rows)


if __name__ == "__main__":
    made = pictures()
    made.update(EXTRAS)
    for ident, p in sorted(made.items()):
        write("%d.bmp" % ident, p)
    with open("pictures.rsc", "w") as f:
        f.write("# The pictures of how pages land on the sheet (make_pictures.py writes\n"
                "# them and this list): N-up, booklet, booklet N-up and poster; the main\n"
                "# tab's output colour and favorites pictures.\n")
        for ident in sorted(made):
            f.write('BITMAP %d "%d.bmp"\n' % (ident, ident))
