#!/usr/bin/env python3
"""Draws the settings pictures of the driver's resource module and the
layer pictures of the sample printer's description.

Every picture is a small 4-bit BMP (the colour sample an 8-bit one with
256 colours, as its colour table is rewritten at run time) in a few flat
colours; colour 0 is the magenta transparency key, so layers show what lies
below them. Run from the repository root:

    python3 tools/pictures/make_pictures.py

It rewrites core/res/pages/ui-pictures/ (bitmaps and icons, named in
core/res/pages/ui-pictures.rsc) and samples/printer/pictures/ (the packed
bitmaps of the description's layer records). The output is the same at
every run.
"""
import os
import struct

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
RES = os.path.join(ROOT, "core", "res", "pages", "ui-pictures")
SAMPLE = os.path.join(ROOT, "samples", "printer", "pictures")
ADJUST = os.path.join(ROOT, "core", "res", "pages", "ui-adjust")

# The 16 colours of every 4-bit picture (R, G, B).
KEY, BLACK, WHITE, LIGHT, GREY, DARK, BLUE, SKY, RED, GREEN, YELLOW, ORANGE, CREAM, NAVY, CYAN, MAUVE = range(16)
PALETTE = [
    (255, 0, 255), (0, 0, 0), (255, 255, 255), (212, 212, 212), (160, 160, 160), (96, 96, 96),
    (40, 90, 200), (150, 190, 240), (210, 40, 40), (40, 160, 70), (245, 215, 40), (240, 140, 30),
    (250, 245, 225), (20, 40, 110), (40, 200, 220), (170, 120, 200),
]


class Canvas:
    def __init__(self, w, h, fill=KEY):
        self.w, self.h = w, h
        self.px = [[fill] * w for _ in range(h)]

    def put(self, x, y, c):
        if 0 <= x < self.w and 0 <= y < self.h:
            self.px[y][x] = c

    def rect(self, x, y, w, h, c):
        for yy in range(y, y + h):
            for xx in range(x, x + w):
                self.put(xx, yy, c)

    def frame(self, x, y, w, h, c):
        for xx in range(x, x + w):
            self.put(xx, y, c)
            self.put(xx, y + h - 1, c)
        for yy in range(y, y + h):
            self.put(x, yy, c)
            self.put(x + w - 1, yy, c)

    def box(self, x, y, w, h, fill, edge=BLACK):
        self.rect(x, y, w, h, fill)
        self.frame(x, y, w, h, edge)

    def line(self, x0, y0, x1, y1, c):
        n = max(abs(x1 - x0), abs(y1 - y0), 1)
        for i in range(n + 1):
            self.put(round(x0 + (x1 - x0) * i / n), round(y0 + (y1 - y0) * i / n), c)


def bmp4(canvas):
    """The canvas as a 4-bit bottom-up BMP file."""
    stride = ((canvas.w * 4 + 31) // 32) * 4
    rows = b""
    for y in range(canvas.h - 1, -1, -1):
        row = bytearray(stride)
        for x in range(canvas.w):
            v = canvas.px[y][x] & 15
            row[x // 2] |= v << 4 if x % 2 == 0 else v
        rows += bytes(row)
    colours = b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in PALETTE)
    info = struct.pack("<IiiHHIIiiII", 40, canvas.w, canvas.h, 1, 4, 0, len(rows), 2835, 2835, 16, 0)
    offset = 14 + len(info) + len(colours)
    return struct.pack("<2sIHHI", b"BM", offset + len(rows), 0, 0, offset) + info + colours + rows


def bmp8(w, h, index_of, colours):
    """An 8-bit bottom-up BMP of 256 colours: index_of(x, y) -> index."""
    stride = ((w * 8 + 31) // 32) * 4
    rows = b""
    for y in range(h - 1, -1, -1):
        row = bytearray(stride)
        for x in range(w):
            row[x] = index_of(x, y)
        rows += bytes(row)
    table = b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in colours)
    info = struct.pack("<IiiHHIIiiII", 40, w, h, 1, 8, 0, len(rows), 2835, 2835, 256, 0)
    offset = 14 + len(info) + len(table)
    return struct.pack("<2sIHHI", b"BM", offset + len(rows), 0, 0, offset) + info + table + rows


def ico4(canvas):
    """The canvas as a one-image icon; magenta pixels are transparent."""
    stride = ((canvas.w * 4 + 31) // 32) * 4
    mstride = ((canvas.w + 31) // 32) * 4
    xor = b""
    mask = b""
    for y in range(canvas.h - 1, -1, -1):
        row = bytearray(stride)
        mrow = bytearray(mstride)
        for x in range(canvas.w):
            v = canvas.px[y][x] & 15
            if v == KEY:
                mrow[x // 8] |= 0x80 >> (x % 8)
                v = BLACK
            row[x // 2] |= v << 4 if x % 2 == 0 else v
        xor += bytes(row)
        mask += bytes(mrow)
    colours = b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in PALETTE)
    info = struct.pack("<IiiHHIIiiII", 40, canvas.w, canvas.h * 2, 1, 4, 0, len(xor) + len(mask), 0, 0, 16, 0)
    image = info + colours + xor + mask
    head = struct.pack("<HHH", 0, 1, 1) + struct.pack("<BBBBHHII", canvas.w, canvas.h, 16, 0, 1, 4, len(image), 22)
    return head + image


written = {}  # resource ID -> file name, for the script
icons = {}


def save_bitmap(rid, canvas, note=None):
    name = "b%d.bmp" % rid
    with open(os.path.join(RES, name), "wb") as f:
        f.write(bmp4(canvas) if isinstance(canvas, Canvas) else canvas)
    written[rid] = name


def save_icon(rid, canvas):
    name = "i%d.ico" % rid
    with open(os.path.join(RES, name), "wb") as f:
        f.write(ico4(canvas))
    icons[rid] = name


# ---- sheet layout pictures (64 x 64) ----

def sheet(c, landscape):
    """The sheet's rectangle, drawn with a shadow."""
    w, h = (56, 40) if landscape else (40, 56)
    x, y = (64 - w) // 2, (64 - h) // 2
    c.rect(x + 2, y + 2, w, h, GREY)
    c.box(x, y, w, h, WHITE)
    return x, y, w, h


def binding_bar(c, x, y, w, h, matches):
    # The binding edge: long side when it matches the orientation's
    # binding, short side when it does not.
    if matches:
        c.rect(x + 1, y + 1, 3, h - 2, ORANGE)
    else:
        c.rect(x + 1, y + 1, w - 2, 3, ORANGE)


def cells(c, x, y, w, h, cols, rows, order, borders):
    """The logical pages; the first two in reading order are marked."""
    cw, ch = (w - 8) // cols, (h - 8) // rows
    ox, oy = x + 5 + (w - 8 - cw * cols) // 2, y + 5 + (h - 8 - ch * rows) // 2
    seq = []
    if order in (3, 1):
        seq = [(i, j) for j in range(rows) for i in range(cols)]
    elif order in (5, 2):
        seq = [(cols - 1 - i, j) for j in range(rows) for i in range(cols)]
    elif order == 4:
        seq = [(i, j) for i in range(cols) for j in range(rows)]
    else:
        seq = [(cols - 1 - i, j) for i in range(cols) for j in range(rows)]
    for n, (i, j) in enumerate(seq):
        fill = NAVY if n == 0 else (BLUE if n == 1 else SKY)
        px, py = ox + i * cw, oy + j * ch
        c.rect(px + 1, py + 1, max(cw - 2, 1), max(ch - 2, 1), fill)
        if borders:
            c.frame(px, py, cw, ch, BLACK)


def grid_of(pages, landscape_sheet):
    table = {1: (1, 1), 2: (2, 1), 4: (2, 2), 8: (4, 2), 16: (4, 4), 32: (8, 4)}
    cols, rows = table[pages]
    return (cols, rows) if landscape_sheet else (rows, cols)


def layout_code(code):
    """Pages per sheet, page order and borders of an N-up layout code."""
    if code == 0:
        return 1, 3, 0
    if code <= 4:
        return 2, 1 if code <= 2 else 2, (code - 1) % 2
    for base, pages in ((5, 4), (13, 8), (21, 16), (29, 32)):
        if code < base + 8:
            return pages, 3 + (code - base) // 2, (code - base) % 2


def nup_picture(code, landscape, matches, turned):
    pages, order, borders = layout_code(code)
    c = Canvas(64, 64)
    sheet_landscape = landscape if pages in (1, 4, 16) else not landscape
    x, y, w, h = sheet(c, sheet_landscape)
    binding_bar(c, x, y, w, h, matches)
    cols, rows = grid_of(pages, sheet_landscape)
    cells(c, x, y, w, h, cols, rows, order, borders)
    if turned:
        # The turned page: a small arrow in the corner.
        c.line(x + w - 9, y + h - 3, x + w - 3, y + h - 9, RED)
        c.line(x + w - 3, y + h - 9, x + w - 3, y + h - 5, RED)
        c.line(x + w - 3, y + h - 9, x + w - 7, y + h - 9, RED)
    return c


def make_layout_pictures():
    for code in range(37):
        for landscape in (0, 1):
            for match in (0, 1):
                n = 4 * code + 2 * landscape + match
                save_bitmap(5410 + n if n <= 104 else 5442 + n, nup_picture(code, landscape, match, False))
    ranges = ((1, 4, 5652, 5660), (5, 12, 5668, 5684), (13, 20, 5700, 5716), (21, 28, 5732, 5748),
              (29, 36, 5764, 5780))
    for first, last, portrait, landscape_base in ranges:
        for code in range(first, last + 1):
            for landscape, base in ((0, portrait), (1, landscape_base)):
                for match in (0, 1):
                    save_bitmap(base + 2 * (code - first) + match, nup_picture(code, landscape, match, True))
    # Posters: the page over g x g tiles, the tile option draws the overlaps.
    for t in range(6):
        g, option = t // 2 + 2, t % 2
        for landscape in (0, 1):
            for match in (0, 1):
                c = Canvas(64, 64)
                x, y, w, h = sheet(c, landscape)
                c.rect(x + 4, y + 4, w - 8, h - 8, SKY)
                for k in range(1, g):
                    c.line(x + 4 + (w - 8) * k // g, y + 2, x + 4 + (w - 8) * k // g, y + h - 3, BLUE)
                    c.line(x + 2, y + 4 + (h - 8) * k // g, x + w - 3, y + 4 + (h - 8) * k // g, BLUE)
                    if option:
                        c.line(x + 6 + (w - 8) * k // g, y + 2, x + 6 + (w - 8) * k // g, y + h - 3, RED)
                binding_bar(c, x, y, w, h, match)
                save_bitmap(5590 + 4 * t + 2 * landscape + match, c)
    for r in range(8):
        for landscape in (0, 1):
            for match in (0, 1):
                save_bitmap(5614 + 4 * r + 2 * landscape + match, booklet(1, landscape, r >> 2, (r >> 1) & 1, r & 1,
                                                                          0, match))
    for v in range(96):
        n, s, b, a, ob, oc = v >> 5, (v >> 4) & 1, (v >> 3) & 1, (v >> 2) & 1, (v >> 1) & 1, v & 1
        save_bitmap(5804 + v, booklet((2, 4, 8)[n], s, a, ob, oc, b, 1))


def booklet(pages, landscape, a, ob, oc, borders, match):
    """A folded booklet: two halves with the fold between them."""
    c = Canvas(64, 64)
    x, y, w, h = sheet(c, not landscape)
    half = w // 2 if not landscape else h // 2
    if not landscape:
        c.line(x + half, y + 1, x + half, y + h - 2, DARK)
        for side in (0, 1):
            cells(c, x + side * half - 2 * side, y, half + 2, h, 1, max(pages // 2, 1), 3, borders)
    else:
        c.line(x + 1, y + half, x + w - 2, y + half, DARK)
        for side in (0, 1):
            cells(c, x, y + side * half - 2 * side, w, half + 2, max(pages // 2, 1), 1, 3, borders)
    if a:
        c.rect(x + w - 6, y + 2, 4, 4, RED)  # right-to-left opening
    if ob:
        c.rect(x + w - 6, y + h - 6, 4, 4, GREEN)  # covers
    if oc:
        c.rect(x + 2, y + h - 6, 4, 4, YELLOW)  # split into sets
    if match:
        c.rect(x + 1, y + 1, 2, 2, ORANGE)
    return c


# ---- the paper picture (control 1527) ----

def paper_sheet(w, h, fill=WHITE):
    c = Canvas(w, h)
    c.box(0, 0, w, h, fill)
    return c


def make_paper_pictures():
    # Table 1 and 3: the printer's paper path and the output tray for small
    # and large paper, upright and turned.
    for rid, (w, h) in {7733: (40, 28), 7734: (28, 40), 7737: (40, 28), 7738: (28, 40)}.items():
        c = Canvas(w, h)
        c.box(0, h // 2, w, h - h // 2, LIGHT)
        c.rect(2, h // 2 + 2, w - 4, 2, DARK)
        save_bitmap(rid, c)
    for rid, (w, h) in {7735: (30, 8), 7736: (8, 30), 7819: (34, 8), 7820: (8, 34), 7821: (36, 8),
                        7822: (8, 36)}.items():
        c = Canvas(w, h)
        c.box(0, 0, w, h, GREY)
        save_bitmap(rid, c)
    # Tables 2, 4 and 5: the paper itself by class (A4/A3, 13/12, Letter/11x17,
    # 258/257 ...), drawn by its shape; the large sheets are larger.
    fills = [WHITE, CREAM, WHITE, CREAM]
    for n, rid in enumerate(range(7739, 7855)):
        w, h = (22, 30) if n % 2 == 0 else (30, 22)
        if rid >= 7823:
            w, h = w + 8, h + 10
        c = paper_sheet(w, h, fills[n % 4])
        c.rect(3, 4, w - 6, 2, GREY)
        c.rect(3, 8, w - 9, 2, GREY)
        save_bitmap(rid, c)
    c = Canvas(12, 12)
    c.box(0, 0, 12, 12, YELLOW)
    save_bitmap(7855, c)  # the large paper's extra tray
    # Staples (table 7) and punch holes (table 8).
    for rid, (w, h) in {7504: (8, 3), 7505: (3, 8), 7506: (8, 3)}.items():
        c = Canvas(w, h)
        c.rect(0, 0, w, h, DARK)
        save_bitmap(rid, c)
    for rid, (w, h, holes) in {7522: (16, 4, 2), 7524: (16, 4, 3), 7526: (16, 4, 4), 7527: (4, 16, 2),
                               7529: (4, 16, 3), 7531: (4, 16, 4)}.items():
        c = Canvas(w, h)
        for k in range(holes):
            if w > h:
                c.rect(1 + k * (w - 3) // max(holes - 1, 1), 1, 2, 2, BLACK)
            else:
                c.rect(1, 1 + k * (h - 3) // max(holes - 1, 1), 2, 2, BLACK)
        save_bitmap(rid, c)


# ---- the colour sample (bitmap 373, 8 bits) ----

def make_colour_sample():
    colours = [(0, 0, 0)] * 256
    colours[0] = (0, 0, 0)
    colours[1] = (255, 255, 255)
    # Entries 2-97: the photograph, a sky-to-grass picture with a sun.
    for n in range(96):
        t = n / 95
        if n < 48:
            colours[2 + n] = (int(90 + 120 * t), int(150 + 80 * t), 240)
        else:
            colours[2 + n] = (int(40 + 80 * (t - 0.5)), int(150 - 60 * (t - 0.5)), 50)
    # Entries 98-113: text, 114-127: graphics.
    for n in range(16):
        colours[98 + n] = (20 + n * 4, 20 + n * 4, 60 + n * 8)
    for n in range(14):
        colours[114 + n] = [(220, 40, 40), (40, 160, 70), (250, 200, 30), (40, 90, 200)][n % 4]
    w, h = 96, 48

    def index(x, y):
        if y < 4 or y >= h - 4 or x < 4 or x >= w - 4:
            return 1
        if x < 52:
            if (x - 40) ** 2 + (y - 14) ** 2 < 25:
                return 2 + 40  # the sun
            return 2 + min(95, (y - 4) * 96 // 40)
        if y < 20:
            return 98 + ((x // 3) % 16) if (y // 3) % 2 == 0 else 1
        return 114 + ((x - 52) // 6) % 14

    with open(os.path.join(RES, "b373.bmp"), "wb") as f:
        f.write(bmp8(w, h, index, colours))
    written[373] = "b373.bmp"


def make_fixed_bitmaps():
    # 374: the pattern of the patterned background.
    c = Canvas(8, 8, LIGHT)
    c.put(0, 0, WHITE)
    c.put(4, 4, WHITE)
    save_bitmap(374, c)
    # 530 and 529: the sheet the stamp preview draws on, upright and turned:
    # a page of 106 x 151 (151 x 106) pixels two pixels in from the corner,
    # in a frame with a shadow.
    for rid, (w, h) in {530: (106, 151), 529: (151, 106)}.items():
        c = Canvas(w + 6, h + 6, LIGHT)
        c.rect(4, 4, w + 2, h + 2, GREY)
        c.box(1, 1, w + 2, h + 2, WHITE, DARK)
        save_bitmap(rid, c)
    # The poster grids of the layout combo: 2 x 2, 3 x 3, 4 x 4 and one
    # sheet cut in two.
    for rid, (cols, rows) in {2379: (2, 2), 2380: (3, 3), 2381: (4, 4), 2425: (2, 1)}.items():
        c = Canvas(32, 32, KEY)
        c.box(2, 2, 28, 28, WHITE)
        for k in range(1, cols):
            c.line(2 + 28 * k // cols, 2, 2 + 28 * k // cols, 29, BLUE)
        for k in range(1, rows):
            c.line(2, 2 + 28 * k // rows, 29, 2 + 28 * k // rows, BLUE)
        save_bitmap(rid, c)

    # 612 and 613: the tab margin shift dialog's pictures: tab stock, a sheet
    # with its tabs standing out at the right edge, and the page printed on
    # it moved by the shift towards the tabs (the arrow).
    c = Canvas(48, 64, KEY)
    c.rect(6, 6, 32, 52, GREY)
    c.box(4, 4, 32, 52, WHITE)
    for k in range(3):
        c.box(35, 8 + 16 * k, 8, 12, YELLOW)
    save_bitmap(612, c)
    c = Canvas(48, 64, KEY)
    c.rect(6, 6, 32, 52, GREY)
    c.box(4, 4, 32, 52, WHITE)
    for k in range(5):
        c.rect(14, 12 + 8 * k, 18, 3, BLUE)
    for y in (31, 32):
        c.line(6, y, 12, y, RED)
    for d in range(4):
        c.line(12 - d, 28 + d, 12 - d, 35 - d, RED)
    save_bitmap(613, c)

# ---- icons: the binding and colour icons of group 14, the booklet icons ----

def make_icons():
    def page_icon(marks):
        c = Canvas(32, 32)
        c.box(6, 3, 20, 26, WHITE)
        marks(c)
        return c

    shapes = {
        359: lambda c: c.rect(7, 4, 3, 24, ORANGE),
        360: lambda c: c.rect(7, 4, 18, 3, ORANGE),
        361: lambda c: c.rect(22, 4, 3, 24, ORANGE),
        362: lambda c: c.rect(7, 25, 18, 3, ORANGE),
        363: lambda c: None,
        364: lambda c: (c.rect(7, 4, 3, 24, ORANGE), c.rect(12, 8, 10, 2, GREY)),
        365: lambda c: (c.rect(7, 4, 18, 3, ORANGE), c.rect(12, 10, 10, 2, GREY)),
        366: lambda c: (c.rect(22, 4, 3, 24, ORANGE), c.rect(10, 8, 10, 2, GREY)),
        367: lambda c: (c.rect(7, 25, 18, 3, ORANGE), c.rect(12, 8, 10, 2, GREY)),
        369: lambda c: (c.rect(7, 4, 3, 24, RED), c.rect(12, 8, 10, 2, GREY)),
        370: lambda c: (c.rect(7, 4, 18, 3, RED), c.rect(12, 10, 10, 2, GREY)),
        371: lambda c: (c.rect(7, 25, 18, 3, RED), c.rect(12, 8, 10, 2, GREY)),
        372: lambda c: (c.rect(22, 4, 3, 24, RED), c.rect(10, 8, 10, 2, GREY)),
        996: lambda c: c.rect(22, 4, 3, 24, RED),
        997: lambda c: c.rect(7, 4, 18, 3, RED),
        998: lambda c: c.rect(7, 25, 18, 3, RED),
        999: lambda c: c.rect(7, 4, 3, 24, RED),
    }
    for rid, marks in shapes.items():
        save_icon(rid, page_icon(marks))
    # Booklet icons: opening side (red corner) and covers (green edge).
    for rid, (cover, right) in {801: (1, 0), 802: (1, 1), 803: (1, 1), 804: (0, 1), 805: (1, 0), 806: (0, 0),
                                807: (0, 0), 808: (0, 1)}.items():
        c = Canvas(32, 32)
        c.box(3, 6, 13, 20, WHITE)
        c.box(16, 6, 13, 20, WHITE)
        if cover:
            c.frame(2, 5, 28, 22, GREEN)
        c.rect(25 if right else 4, 7, 3, 3, RED)
        if rid in (803, 804, 805, 806):
            c.rect(15, 6, 2, 20, DARK)
        save_icon(rid, c)


# ---- icons of the option rows: an installed option, and one that is not ----

def make_option_icons():
    # Drawn 14 pixels wide in the row (scaled with the display): a small
    # unit, with a green tick when it is installed.
    c = Canvas(16, 16)
    c.box(1, 3, 13, 10, LIGHT)
    c.rect(3, 9, 9, 2, GREY)
    for x, y in ((4, 6), (5, 7), (6, 8), (7, 7), (8, 6), (9, 5), (10, 4), (11, 3)):
        c.rect(x, y - 1, 1, 2, GREEN)
    save_icon(1011, c)
    c = Canvas(16, 16)
    c.frame(1, 3, 13, 10, GREY)
    c.rect(3, 9, 9, 2, LIGHT)
    save_icon(1012, c)


# ---- the layer pictures of the sample printer (page 1's picture) ----

# ---- icons of the margin page: the sheet with the side a margin edit is for ----
def make_margin_icons():
    def side_icon(landscape, side):
        c = Canvas(32, 32)
        x, y, w, h = (3, 6, 26, 20) if landscape else (6, 3, 20, 26)
        c.box(x, y, w, h, WHITE)
        if side == "left":
            c.rect(x + 1, y + 1, 3, h - 2, RED)
        elif side == "right":
            c.rect(x + w - 4, y + 1, 3, h - 2, RED)
        elif side == "top":
            c.rect(x + 1, y + 1, w - 2, 3, RED)
        else:
            c.rect(x + 1, y + h - 4, w - 2, 3, RED)
        return c
    # Portrait: the sides as they are; landscape: the sheet turned a quarter
    # to the left, so its left side lies at the bottom.
    for rid, landscape, side in ((876, False, "left"), (882, False, "right"), (884, False, "top"),
                                 (880, False, "bottom"), (900, True, "bottom"), (881, True, "top"),
                                 (883, True, "left"), (879, True, "right")):
        save_icon(rid, side_icon(landscape, side))


def packed(canvas):
    return bmp4(canvas)[14:]


def make_printer_layers():
    os.makedirs(SAMPLE, exist_ok=True)
    out = {}
    # The printer body: scanner lid, control panel, paper tray 1.
    c = Canvas(84, 70)
    c.box(10, 12, 56, 40, LIGHT)
    c.box(8, 6, 60, 8, GREY)
    c.rect(52, 16, 10, 4, DARK)
    c.rect(54, 17, 2, 2, GREEN)
    c.box(14, 26, 48, 6, WHITE)  # the output slot
    c.box(12, 40, 52, 8, GREY)   # tray 1
    c.rect(34, 43, 8, 2, DARK)
    out["body"] = c
    # Optional trays under tray 1.
    c = Canvas(56, 9)
    c.box(0, 0, 56, 9, GREY)
    c.rect(24, 3, 8, 2, DARK)
    out["tray"] = c
    # The finisher beside the body.
    c = Canvas(16, 38)
    c.box(0, 0, 16, 38, LIGHT)
    c.box(2, 4, 14, 4, WHITE)
    out["finisher"] = c
    # Printed paper on the output tray: in colour, or grey.
    for name, fills in (("colour", (RED, GREEN, BLUE)), ("mono", (DARK, GREY, DARK))):
        c = Canvas(28, 8)
        c.box(0, 0, 28, 8, WHITE)
        for k, fill in enumerate(fills):
            c.rect(3 + 8 * k, 2, 6, 4, fill)
        out[name] = c
    c = Canvas(5, 3)
    c.rect(0, 0, 5, 3, BLACK)
    out["staple"] = c
    c = Canvas(3, 8)
    c.rect(0, 0, 3, 2, BLACK)
    c.rect(0, 5, 3, 2, BLACK)
    out["punch"] = c
    c = Canvas(12, 10)
    c.line(1, 8, 6, 1, NAVY)
    c.line(6, 1, 11, 8, NAVY)
    c.line(1, 8, 11, 8, NAVY)
    out["duplex"] = c
    for name, canvas in out.items():
        with open(os.path.join(SAMPLE, name + ".dib"), "wb") as f:
            f.write(packed(canvas))


def icon_dib(canvas):
    """The canvas as the packed icon picture of a description's icon record
    (header, colour table, image rows, mask rows)."""
    return ico4(canvas)[22:]


def make_favorite_icons():
    # The icons of the favorites list: a preset (a sheet with a yellow
    # star) and the user's own favorite (a sheet with a red heart).
    os.makedirs(SAMPLE, exist_ok=True)
    star = [(7, 2), (6, 3), (7, 3), (8, 3), (3, 5), (4, 5), (5, 5), (6, 5), (7, 5), (8, 5), (9, 5), (10, 5),
            (11, 5), (4, 6), (5, 6), (6, 6), (7, 6), (8, 6), (9, 6), (10, 6), (5, 7), (6, 7), (7, 7), (8, 7),
            (9, 7), (5, 8), (6, 8), (8, 8), (9, 8), (4, 9), (5, 9), (9, 9), (10, 9), (6, 4), (7, 4), (8, 4)]
    heart = [(4, 4), (5, 4), (9, 4), (10, 4), (3, 5), (4, 5), (5, 5), (6, 5), (8, 5), (9, 5), (10, 5), (11, 5)]
    heart += [(x, 6) for x in range(3, 12)] + [(x, 7) for x in range(4, 11)] + [(x, 8) for x in range(5, 10)]
    heart += [(6, 9), (7, 9), (8, 9), (7, 10)]
    for name, points, colour in (("favorite_preset", star, YELLOW), ("favorite_user", heart, RED)):
        c = Canvas(16, 16)
        c.box(2, 0, 12, 15, WHITE)
        for x, y in points:
            c.put(x, y + 1, colour)
        with open(os.path.join(SAMPLE, name + ".dib"), "wb") as f:
            f.write(icon_dib(c))


# ---- the colour adjustment bars (64 x 6, stretched over their controls) ----

BAR_W, BAR_H = 64, 6


def adjust_bar_colours(kind):
    """(colour table, index_of) of a bar: brightness a grey ramp, saturation
    grey to orange, contrast two tones that part from mid grey (the top
    three rows light, the bottom three dark)."""
    if kind == "brightness":
        table = [(round(x * 255 / 63),) * 3 for x in range(BAR_W)]
        return table, lambda x, y: x
    if kind == "saturation":
        grey, full = (128, 128, 128), (240, 140, 30)
        table = [tuple(round(g + (f - g) * x / 63) for g, f in zip(grey, full)) for x in range(BAR_W)]
        return table, lambda x, y: x
    table = [(128 + 2 * x,) * 3 for x in range(BAR_W)] + [(127 - 2 * x,) * 3 for x in range(BAR_W)]
    return table, lambda x, y: x if y < BAR_H // 2 else BAR_W + x


def make_adjust_bars():
    os.makedirs(ADJUST, exist_ok=True)
    for rid, kind in ((5138, "brightness"), (5139, "saturation"), (5140, "contrast")):
        table, index_of = adjust_bar_colours(kind)
        table = table + [(0, 0, 0)] * (256 - len(table))
        with open(os.path.join(ADJUST, "b%d.bmp" % rid), "wb") as f:
            f.write(bmp8(BAR_W, BAR_H, index_of, table))


# ---- colour matching pictures of the quality page (48 x 32) ----

MATCHING = os.path.join(ROOT, "core", "res", "pages", "ui-colour")


def colour_bars(c, x, y):
    """A small sheet with the three printed colours on it."""
    c.box(x, y, 14, 18, WHITE)
    for i, colour in enumerate((CYAN, MAUVE, YELLOW)):
        c.rect(x + 3, y + 3 + 4 * i, 8, 3, colour)


def make_matching_pictures():
    """Who matches the colours: nobody (the same colours pass straight on),
    the driver (its adjustment sliders), the system (the screen) or the
    printer; the printed sheet is on the right of each."""
    os.makedirs(MATCHING, exist_ok=True)
    for rid, who in ((5317, "off"), (5318, "driver"), (5399, "system"), (5320, "printer")):
        c = Canvas(48, 32)
        colour_bars(c, 32, 7)
        if who == "off":
            colour_bars(c, 2, 7)
            c.rect(20, 13, 8, 2, ORANGE)
            c.rect(20, 18, 8, 2, ORANGE)
        elif who == "driver":
            for i in range(3):
                c.rect(4, 8 + 7 * i, 22, 1, DARK)
                c.box(6 + 6 * i, 6 + 7 * i, 4, 5, BLUE)
        elif who == "system":
            c.box(2, 5, 24, 17, NAVY)
            c.rect(4, 7, 20, 13, SKY)
            c.rect(11, 22, 6, 3, DARK)
            c.rect(7, 25, 14, 2, DARK)
        else:
            c.box(2, 12, 26, 12, LIGHT)
            c.box(6, 6, 18, 7, WHITE)
            c.rect(6, 18, 18, 2, DARK)
            c.put(24, 15, GREEN)
        with open(os.path.join(MATCHING, "b%d.bmp" % rid), "wb") as f:
            f.write(bmp4(c))


# ---- the rendering pictures of the quality page (48 x 32) ----

def make_rendering_pictures():
    """What the colours are rendered for (feature 390): each picture is a
    sheet with the kind of content the choice suits. Automatic 0 (a photo
    and text together), photographs 1 (a landscape), presentations 2 (a bar
    chart), line art 3 (thin outlines) and text 4 (lines of writing)."""
    os.makedirs(MATCHING, exist_ok=True)

    def page(c):
        c.box(8, 1, 32, 30, WHITE)

    def landscape(c, x, y, w, h):
        c.rect(x, y, w, h, SKY)
        c.rect(x + w - 6, y + 2, 3, 3, YELLOW)
        for i in range(w):
            top = y + h // 2 + (abs(i - w // 3) * 3) // max(w // 3, 1) - 1
            for yy in range(max(top, y), y + h):
                c.put(x + i, yy, GREEN)

    def text_lines(c, x, y, w, rows):
        for r in range(rows):
            c.rect(x, y + 3 * r, w - (6 if r == rows - 1 else 0), 1, DARK)

    for rid, kind in ((5321, "auto"), (5322, "photo"), (5323, "chart"), (5324, "lines"), (5325, "text")):
        c = Canvas(48, 32)
        page(c)
        if kind == "auto":
            landscape(c, 11, 4, 26, 11)
            text_lines(c, 11, 18, 26, 4)
        elif kind == "photo":
            landscape(c, 10, 3, 28, 26)
        elif kind == "chart":
            c.line(11, 27, 36, 27, BLACK)
            c.line(11, 5, 11, 27, BLACK)
            for i, (height, colour) in enumerate(((8, BLUE), (14, RED), (11, GREEN), (19, ORANGE))):
                c.box(14 + 6 * i, 27 - height, 4, height, colour)
        elif kind == "lines":
            c.frame(12, 5, 14, 10, NAVY)
            c.line(12, 5, 25, 14, NAVY)
            for i in range(16):
                c.put(30 + round(5 * ((i % 8) - 3.5) / 4), 20 + (i // 8) * 6, NAVY)
            c.line(14, 26, 36, 18, NAVY)
            c.line(29, 6, 36, 13, NAVY)
            c.line(36, 6, 29, 13, NAVY)
        else:
            c.rect(11, 4, 14, 2, BLACK)
            text_lines(c, 11, 9, 26, 7)
        with open(os.path.join(MATCHING, "b%d.bmp" % rid), "wb") as f:
            f.write(bmp4(c))


# ---- the colour processing and colour engine pictures of the quality page (48 x 32) ----

def make_processing_pictures():
    """The colour processing (feature 271): a sheet with a colour picture
    and lines of text. The low byte of the value says how the text is
    treated: 1 the standard way (thin grey lines), 8 kept sharp (thick navy
    lines); the high byte (0 to 5) is shown as that many dots under the
    sheet. The second set (5400-5408) is the same on a narrower sheet."""
    os.makedirs(MATCHING, exist_ok=True)
    values = (264, 513, 1, 8, 769, 257, 776, 1032, 1288)
    for first, narrow in ((5341, False), (5400, True)):
        for n, value in enumerate(values):
            c = Canvas(48, 32)
            left, width = (12, 24) if narrow else (8, 32)
            c.box(left, 1, width, 24, WHITE)
            c.rect(left + 3, 4, width - 6, 8, ORANGE)
            c.rect(left + 5, 6, 4, 3, YELLOW)
            sharp = (value & 0xFF) == 8
            for row in range(3):
                y = 14 + 3 * row
                c.rect(left + 3, y, width - 6 - (6 if row == 2 else 0), 2 if sharp else 1, NAVY if sharp else GREY)
            for dot in range(value >> 8):
                c.rect(12 + 5 * dot, 28, 3, 3, BLUE)
            with open(os.path.join(MATCHING, "b%d.bmp" % (first + n)), "wb") as f:
                f.write(bmp4(c))


def make_engine_pictures():
    """The outside colour engine (feature 291): off (0) is the printed
    sheet beside a crossed-out engine; the engine's settings 3 to 6 show the
    engine as a blue box with as many green lamps, and an arrow to the
    sheet."""
    os.makedirs(MATCHING, exist_ok=True)
    for rid, setting in ((5334, 0), (5337, 3), (5338, 4), (5339, 5), (5340, 6)):
        c = Canvas(48, 32)
        colour_bars(c, 32, 7)
        if setting == 0:
            c.box(2, 8, 20, 16, LIGHT, GREY)
            c.line(4, 10, 19, 21, RED)
            c.line(19, 10, 4, 21, RED)
        else:
            c.box(2, 8, 20, 16, BLUE, NAVY)
            for lamp in range(setting):
                c.rect(4 + 3 * lamp, 18, 2, 3, GREEN)
            c.rect(23, 15, 6, 2, DARK)
            c.put(28, 14, DARK)
            c.put(28, 17, DARK)
        with open(os.path.join(MATCHING, "b%d.bmp" % rid), "wb") as f:
            f.write(bmp4(c))


# ---- the value pictures and the status icon of page 1 ----

def make_page_one_pictures():
    def sheet_at(c, x, y, w=12, h=16, fill=WHITE):
        c.box(x, y, w, h, fill)
        for row in range(y + 3, y + h - 3, 3):
            c.line(x + 2, row, x + w - 3, row, GREY)

    # 5352-5354: the job types 0 (printed at once), 1 (kept until released
    # with the pass code: a lock) and 2 (one proof copy: a stack with a tick).
    c = Canvas(24, 24)
    sheet_at(c, 6, 4)
    c.line(4, 20, 19, 20, GREEN)
    c.line(16, 18, 19, 20, GREEN)
    c.line(16, 22, 19, 20, GREEN)
    save_bitmap(5352, c)
    c = Canvas(24, 24)
    sheet_at(c, 4, 2)
    c.box(12, 13, 10, 8, YELLOW)
    c.frame(14, 9, 6, 5, DARK)
    save_bitmap(5353, c)
    c = Canvas(24, 24)
    sheet_at(c, 8, 2)
    sheet_at(c, 5, 5)
    sheet_at(c, 2, 8, fill=CREAM)
    c.line(4, 18, 6, 20, ORANGE)
    c.line(6, 20, 11, 14, ORANGE)
    save_bitmap(5354, c)
    # Both sides, for a portrait page (first number) and a landscape one
    # (second): one side 5358 / 5646; bound at the long edge 5359 / 5360;
    # at the short edge 5361 / 5362. The binding line is blue at the long
    # edge and red at the short one, wherever the page turns it.
    c = Canvas(24, 24)
    sheet_at(c, 6, 4)
    save_bitmap(5358, c)
    c = Canvas(24, 24)
    sheet_at(c, 2, 6, w=20, h=12)
    save_bitmap(5646, c)
    c = Canvas(24, 24)
    sheet_at(c, 1, 4, w=11)
    sheet_at(c, 12, 4, w=11, fill=CREAM)
    c.line(11, 3, 11, 20, BLUE)
    save_bitmap(5359, c)
    c = Canvas(24, 24)
    sheet_at(c, 2, 0, w=20, h=12)
    sheet_at(c, 2, 12, w=20, h=12, fill=CREAM)
    c.line(1, 11, 22, 11, BLUE)
    save_bitmap(5360, c)
    c = Canvas(24, 24)
    sheet_at(c, 5, 0, w=14, h=12)
    sheet_at(c, 5, 12, w=14, h=12, fill=CREAM)
    c.line(4, 11, 19, 11, RED)
    save_bitmap(5361, c)
    c = Canvas(24, 24)
    sheet_at(c, 0, 5, w=12, h=14)
    sheet_at(c, 12, 5, w=12, h=14, fill=CREAM)
    c.line(11, 4, 11, 19, RED)
    save_bitmap(5362, c)
    # 5314-5316: the colour mode 0 (colour or black and white by the page:
    # a sheet half in colour), 1 (black and white: grey bars) and 2 (colour:
    # bars of colours; the favorites' yellow star keeps its yellow alone).
    c = Canvas(24, 24)
    sheet_at(c, 6, 4)
    c.rect(8, 7, 3, 10, SKY)
    c.rect(11, 7, 3, 10, GREY)
    c.rect(14, 7, 2, 10, DARK)
    save_bitmap(5314, c)
    c = Canvas(24, 24)
    sheet_at(c, 6, 4)
    c.rect(8, 7, 3, 10, LIGHT)
    c.rect(11, 7, 3, 10, GREY)
    c.rect(14, 7, 2, 10, DARK)
    save_bitmap(5315, c)
    c = Canvas(24, 24)
    sheet_at(c, 6, 4)
    c.rect(8, 7, 3, 10, CYAN)
    c.rect(11, 7, 3, 10, MAUVE)
    c.rect(14, 7, 2, 10, ORANGE)
    save_bitmap(5316, c)
    # The feed edge: 5649 (long edge first) and 5650 (short edge first),
    # the arrow showing the way the sheet enters; on a printer that feeds
    # from below (device flag 31) 5648 and 5647, the arrow under the sheet.
    for rid, below, long_edge in ((5649, False, True), (5650, False, False), (5648, True, True),
                                  (5647, True, False)):
        c = Canvas(24, 24)
        colour = BLUE if long_edge else RED
        top = 3 if below else 7
        if long_edge:
            sheet_at(c, 2, top, w=20, h=14)
        else:
            sheet_at(c, 6, top, w=12, h=16)
        tip, tail = (19, 23) if below else (5, 1)
        c.line(12, tail, 12, tip, colour)
        step = -2 if below else 2
        c.line(10, tip - step, 12, tip, colour)
        c.line(14, tip - step, 12, tip, colour)
        save_bitmap(rid, c)
    # Staples (1018, feature 320) for a portrait page and a landscape one:
    # none 5363; two on the left 5364 / 5365; top left 5366 / 5367; two at
    # the top 5368 / 5369; top right 5370 / 5371. Staples are navy.
    def staple_page(rid, landscape, marks):
        c = Canvas(24, 24)
        x, y, w, h = (2, 5, 20, 14) if landscape else (5, 2, 14, 20)
        sheet_at(c, x, y, w=w, h=h)
        for edge, where in marks:
            if edge == "left":
                at = y + 3 + where * (h - 7)
                c.line(x + 1, at, x + 1, at + 2, NAVY)
                c.line(x + 2, at, x + 2, at + 2, NAVY)
            elif edge == "top":
                at = x + 3 + where * (w - 7)
                c.line(at, y + 1, at + 2, y + 1, NAVY)
                c.line(at, y + 2, at + 2, y + 2, NAVY)
            else:  # a corner: 0 top left, 1 top right
                cx = x + 2 if where == 0 else x + w - 3
                c.line(cx - 1, y + 3, cx + 1, y + 1, NAVY)
                c.line(cx, y + 3, cx + 2, y + 1, NAVY) if where == 0 else c.line(cx - 2, y + 1, cx, y + 3, NAVY)
        save_bitmap(rid, c)
    staple_page(5363, False, [])
    for rid, marks in ((5364, [("left", 0), ("left", 1)]), (5366, [("corner", 0)]),
                       (5368, [("top", 0), ("top", 1)]), (5370, [("corner", 1)])):
        staple_page(rid, False, marks)
        staple_page(rid + 1, True, marks)
    # Punched holes (1019, feature 341), portrait and landscape: none 5383;
    # left 5384 / 5385; top 5386 / 5387; right 5388 / 5389. Holes are dark.
    def punch_page(rid, landscape, edge):
        c = Canvas(24, 24)
        x, y, w, h = (2, 5, 20, 14) if landscape else (5, 2, 14, 20)
        sheet_at(c, x, y, w=w, h=h)
        for n in (0, 1):
            if edge == "left":
                c.rect(x + 1, y + h // 3 + n * (h // 3) - 1, 2, 2, DARK)
            elif edge == "right":
                c.rect(x + w - 3, y + h // 3 + n * (h // 3) - 1, 2, 2, DARK)
            elif edge == "top":
                c.rect(x + w // 3 + n * (w // 3) - 1, y + 1, 2, 2, DARK)
        save_bitmap(rid, c)
    punch_page(5383, False, None)
    for rid, edge in ((5384, "left"), (5386, "top"), (5388, "right")):
        punch_page(rid, False, edge)
        punch_page(rid + 1, True, edge)
    # 5350: the settings beside the summary: a sheet and a pen.
    c = Canvas(24, 24)
    sheet_at(c, 3, 3, w=14, h=18)
    c.line(12, 18, 21, 9, NAVY)
    c.line(13, 18, 22, 9, NAVY)
    c.put(12, 19, BLACK)
    save_bitmap(5350, c)
    # 5651: the status link: the printer with its green light.
    c = Canvas(24, 24)
    c.box(2, 8, 20, 10, LIGHT, DARK)
    c.box(5, 3, 14, 6, WHITE, DARK)
    c.rect(5, 18, 14, 2, DARK)
    c.box(16, 10, 4, 3, GREEN, BLACK)
    save_bitmap(5651, c)


def make_fold_pictures():
    """The folds of the finishing dialog (1020, feature 448), the sheet seen
    edge on as the saddle-stitch unit leaves it: flat 5393; a Z of a half
    sheet 5394 (and the same bound on the right, 5409); a Z-fold 5395; a
    letter fold 5396; a half fold 5397; sheets folded and stitched 5398."""
    def folded(rid, points, stitch=False, sheets=1):
        c = Canvas(24, 24)
        for n in range(sheets):
            for (x0, y0), (x1, y1) in zip(points, points[1:]):
                c.line(x0 + 2 * n, y0, x1 + 2 * n, y1, NAVY if n == 0 else BLUE)
        if stitch:
            c.rect(points[1][0] - 1, points[1][1] - 1, 3, 3, RED)
        save_bitmap(rid, c)
    folded(5393, [(2, 12), (21, 12)])
    folded(5394, [(3, 5), (20, 5), (3, 12), (13, 19)])
    folded(5409, [(20, 5), (3, 5), (20, 12), (10, 19)])
    folded(5395, [(4, 5), (19, 5), (4, 12), (19, 19)])
    folded(5396, [(19, 6), (4, 6), (4, 18), (19, 18), (8, 12)])
    folded(5397, [(20, 5), (4, 12), (20, 19)])
    folded(5398, [(20, 5), (4, 12), (20, 19)], stitch=True, sheets=3)


def write_script():
    lines = [
        "# The settings pictures: sheet layouts, posters and booklets, the paper",
        "# picture's layers, the colour sample and the setting icons. Drawn by",
        "# tools/pictures/make_pictures.py; magenta is the transparency key.",
    ]
    for rid in sorted(written):
        lines.append('BITMAP %d "ui-pictures/%s"' % (rid, written[rid]))
    for rid in sorted(icons):
        lines.append('ICON %d "ui-pictures/%s"' % (rid, icons[rid]))
    with open(os.path.join(ROOT, "core", "res", "pages", "ui-pictures.bitmaps.rsc"), "w") as f:
        f.write("\n".join(lines) + "\n")


def make_notice_pictures():
    """The status notices of the sample's status page (32 x 32 on the
    transparency key): a bell crossed out, a bell with a red mark, a
    ringing bell."""
    def bell(c):
        c.box(10, 8, 12, 14, YELLOW)
        c.rect(8, 20, 16, 3, YELLOW)
        c.frame(8, 20, 16, 3, BLACK)
        c.box(14, 24, 4, 3, ORANGE)
        c.rect(15, 5, 2, 3, BLACK)
    for name, mark in (("off", "cross"), ("errors", "red"), ("all", "waves")):
        c = Canvas(32, 32, KEY)
        bell(c)
        if mark == "cross":
            c.line(4, 4, 27, 27, RED)
            c.line(5, 4, 28, 27, RED)
        elif mark == "red":
            c.box(22, 2, 8, 8, RED)
        else:
            for x in (4, 27):
                c.line(x, 10, x, 18, BLUE)
            for x in (2, 29):
                c.line(x, 8, x, 20, BLUE)
        with open(os.path.join(SAMPLE, "notice_%s.bmp" % name), "wb") as f:
            f.write(bmp4(c))


def main():
    os.makedirs(RES, exist_ok=True)
    for name in os.listdir(RES):
        os.remove(os.path.join(RES, name))
    make_layout_pictures()
    make_paper_pictures()
    make_colour_sample()
    make_fixed_bitmaps()
    make_icons()
    make_option_icons()
    make_margin_icons()
    make_printer_layers()
    make_favorite_icons()
    make_adjust_bars()
    make_matching_pictures()
    make_rendering_pictures()
    make_processing_pictures()
    make_engine_pictures()
    make_page_one_pictures()
    make_fold_pictures()
    make_notice_pictures()
    write_script()


if __name__ == "__main__":
    main()
