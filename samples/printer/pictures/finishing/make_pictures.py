#!/usr/bin/env python3
# Writes the finisher pictures of the sample's main tab: 32x32 4-bit
# BMPs of a sheet with its staples, holes or folds; magenta is
# transparent. Run from this folder; the .rsc lists the files by id.
import struct

W = H = 32
BLACK, WHITE, GREY, MAGENTA, BLUE, RED = range(6)
PALETTE = [(0, 0, 0), (255, 255, 255), (160, 160, 160), (255, 0, 255), (0, 0, 200), (200, 0, 0)]


def sheet():
    p = [[MAGENTA] * W for _ in range(H)]
    for y in range(3, 29):
        for x in range(7, 25):
            p[y][x] = BLACK if x in (7, 24) or y in (3, 28) else WHITE
    return p


def rect(p, x0, y0, x1, y1, c):
    for y in range(y0, y1 + 1):
        for x in range(x0, x1 + 1):
            p[y][x] = c


# Sheet corners and edges: the staple positions' names give the corner
# or edge the staples go on.
def staples(where, count):
    p = sheet()
    spots = {
        "TL": [(9, 5, 12, 5)], "TR": [(19, 5, 22, 5)], "BL": [(9, 26, 12, 26)], "BR": [(19, 26, 22, 26)],
        "L": [(9, 9, 9, 12), (9, 19, 9, 22)], "R": [(22, 9, 22, 12), (22, 19, 22, 22)],
        "T": [(10, 5, 13, 5), (18, 5, 21, 5)], "B": [(10, 26, 13, 26), (18, 26, 21, 26)],
    }[where]
    if count == 4:
        more = {"L": [(9, 14, 9, 15), (9, 16, 9, 17)], "R": [(22, 14, 22, 15), (22, 16, 22, 17)],
                "T": [(14, 5, 15, 5), (16, 5, 17, 5)], "B": [(14, 26, 15, 26), (16, 26, 17, 26)]}[where]
        spots = spots + more
    for s in spots:
        rect(p, *s, BLUE)
    return p


def holes(where, count):
    p = sheet()
    along = {2: [11, 20], 3: [9, 15, 21], 4: [8, 12, 18, 22]}[count]
    for a in along:
        if where in ("L", "R"):
            x = 10 if where == "L" else 21
            rect(p, x, a, x + 1, a + 1, BLACK)
        else:
            y = 6 if where == "T" else 25
            rect(p, a - 1, y, a, y + 1, BLACK)
    return p


def folds(kind, outside):
    p = sheet()
    lines = {"bi": [15], "c": [11, 20], "z": [11, 20]}[kind]
    for y in lines:
        for x in range(8, 24, 2):
            p[y][x] = RED if outside else GREY
    if kind == "z":
        rect(p, 8, 12, 23, 12, GREY)
    return p


def zfold(side, marks):
    p = folds("z", False)
    x = 9 if side == "L" else 22
    if marks == "staple":
        rect(p, x, 5, x, 8, BLUE)
    elif marks == "staples":
        rect(p, x, 6, x, 9, BLUE)
        rect(p, x, 21, x, 24, BLUE)
    elif marks == "holes":
        rect(p, x - (0 if side == "L" else 1), 8, x + (1 if side == "L" else 0), 9, BLACK)
        rect(p, x - (0 if side == "L" else 1), 20, x + (1 if side == "L" else 0), 21, BLACK)
    return p


def collate(on):
    p = [[MAGENTA] * W for _ in range(H)]
    for i, dx in enumerate((0, 5, 10)):
        for y in range(4 + dx, 22 + dx):
            for x in range(4 + dx, 18 + dx):
                p[y][x] = BLACK if x in (4 + dx, 17 + dx) or y in (4 + dx, 21 + dx) else WHITE
        label = (i + 1) if on else 1
        rect(p, 9 + dx, 10 + dx, 9 + dx + label, 10 + dx, BLUE)
    return p


PICTURES = {
    58014: staples("TL", 1), 55122: staples("TR", 1), 55120: staples("BL", 1), 55123: staples("BR", 1),
    55121: staples("BL", 1),
    55151: staples("L", 2), 55152: staples("T", 2), 55153: staples("B", 2), 55154: staples("R", 2),
    58005: staples("L", 4), 58007: staples("T", 4), 58004: staples("B", 4), 58006: staples("R", 4),
    55189: holes("L", 2), 55190: holes("T", 2), 55191: holes("B", 2), 55192: holes("R", 2),
    55193: holes("L", 4), 55194: holes("T", 4), 55195: holes("B", 4), 55196: holes("R", 4),
    55678: folds("bi", False), 55679: folds("bi", True), 55680: folds("bi", False), 55681: folds("bi", True),
    55682: folds("c", False), 55683: folds("c", True), 55684: folds("z", False), 55685: folds("z", True),
    55252: zfold("L", ""), 55239: zfold("R", ""), 55240: zfold("L", "staple"), 55241: zfold("R", "staple"),
    55242: zfold("R", "staple"), 55243: zfold("L", "staple"), 55244: zfold("L", "staples"),
    55245: zfold("R", "staples"), 55246: zfold("L", "staples"), 55247: zfold("R", "staples"),
    55248: zfold("L", "holes"), 55249: zfold("R", "holes"), 55250: zfold("L", "holes"), 55251: zfold("R", "holes"),
    10022: collate(True), 10023: collate(False),
}
# Pictures that would look alike get a mark of their own in a corner.
for n, key in enumerate(sorted(PICTURES)):
    PICTURES[key][0][n % W] = BLUE


# The maker's picture beside them: a band with the maker's mark.
def maker():
    w, h = 48, 16
    p = [[BLUE] * w for _ in range(h)]
    for y in range(3, 13):
        for x in range(4 + (y - 3), 10 + (y - 3)):
            p[y][x] = WHITE
    for x in range(20, 44):
        p[7][x] = p[8][x] = WHITE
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


if __name__ == "__main__":
    for key, p in PICTURES.items():
        write("%d.bmp" % key, p)
    write("../maker.bmp", maker())
