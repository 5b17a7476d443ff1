#!/usr/bin/env python3
# Writes the pictures of the image tab and its dialogs: the image type
# samples (59026-59080, one per colour mode, image type and quality), the
# margin shift pictures (13423-13439) and the 8-bit sample page of the
# image settings preview (9160), whose colour table keeps one range per
# element type: 2-97 the photograph, 98-113 the text, 114-127 the
# graphics. Magenta is transparent. Run from this folder.
import colorsys
import struct

MAGENTA = (255, 0, 255)


def write24(name, pixels):
    h = len(pixels)
    w = len(pixels[0])
    stride = (w * 3 + 3) // 4 * 4
    rows = b""
    for row in reversed(pixels):
        line = b"".join(bytes((b, g, r)) for (r, g, b) in row)
        rows += line + b"\0" * (stride - len(line))
    header = struct.pack("<IiiHHIIiiII", 40, w, h, 1, 24, 0, len(rows), 2835, 2835, 0, 0)
    with open(name, "wb") as f:
        f.write(b"BM" + struct.pack("<IHHI", 14 + 40 + len(rows), 0, 0, 54) + header + rows)


def write8(name, pixels, table):
    h = len(pixels)
    w = len(pixels[0])
    stride = (w + 3) // 4 * 4
    rows = b""
    for row in reversed(pixels):
        rows += bytes(row) + b"\0" * (stride - w)
    palette = b"".join(bytes((b, g, r, 0)) for (r, g, b) in table)
    header = struct.pack("<IiiHHIIiiII", 40, w, h, 1, 8, 0, len(rows), 2835, 2835, 256, 256)
    off = 14 + 40 + len(palette)
    with open(name, "wb") as f:
        f.write(b"BM" + struct.pack("<IHHI", off + len(rows), 0, 0, off) + header + palette + rows)


# ---- image type samples: a landscape with a sun, tinted by the image
# type, in finer steps the higher the quality ----
def landscape(hue, saturation, steps, grey):
    W, H = 48, 40
    p = [[MAGENTA] * W for _ in range(H)]
    for y in range(H):
        for x in range(W):
            if x in (0, W - 1) or y in (0, H - 1):
                p[y][x] = (0, 0, 0)
                continue
            sky = y < 22 - int(6 * ((x - 24) / 24.0) ** 2 * 2)
            sun = (x - 34) ** 2 + (y - 10) ** 2 < 30
            if sun:
                h, l = 0.14, 0.6
            elif sky:
                h, l = hue, 0.55 + 0.3 * y / 22.0
            else:
                h, l = (hue + 0.33) % 1.0, 0.3 + 0.3 * (y - 20) / 20.0
            l = round(l * steps) / steps
            r, g, b = colorsys.hls_to_rgb(h, l, 0.0 if grey else saturation)
            p[y][x] = (int(r * 255), int(g * 255), int(b * 255))
    return p


quality_steps = {0: 3, 1: 6, 2: 24}
groups = [
    # ids of quality 0 (standard), 2 (high resolution), 3 (high quality): hue, saturation
    ((59029, 59030, 59031), 0.0, 0.0, True),
    ((59026, 59027, 59028), 0.58, 0.6, False), ((59063, 59065, 59064), 0.58, 0.5, False),
    ((59032, 59033, 59034), 0.08, 0.7, False), ((59066, 59068, 59067), 0.08, 0.6, False),
    ((59035, 59036, 59037), 0.75, 0.8, False), ((59072, 59074, 59073), 0.75, 0.7, False),
    ((59038, 59039, 59040), 0.5, 0.9, False), ((59078, 59080, 59079), 0.5, 0.8, False),
    ((59041, 59042, 59043), 0.66, 0.3, False), ((59075, 59077, 59076), 0.66, 0.25, False),
    ((59044, 59045, 59046), 0.95, 1.0, False), ((59069, 59071, 59070), 0.95, 0.9, False),
    ((59047, 59048, 59049), 0.33, 1.0, False), ((59050, 59051, 59052), 0.58, 0.35, False),
]
for ids, hue, saturation, grey in groups:
    for i, id_ in enumerate(ids):
        write24("%d.bmp" % id_, landscape(hue, saturation, quality_steps[i], grey))
for id_, hue in ((59053, 0.2), (59054, 0.4), (59055, 0.9), (59060, 0.25), (59061, 0.45), (59062, 0.85)):
    write24("%d.bmp" % id_, landscape(hue, 0.9, 24, False))


# ---- margin shift: a page with its shifted margin hatched; a turned
# image shows its text block's heading at the other end ----
def page(portrait, side, rotated):
    W, H = 48, 48
    p = [[MAGENTA] * W for _ in range(H)]
    pw, ph = (30, 42) if portrait else (42, 30)
    x0, y0 = (W - pw) // 2, (H - ph) // 2
    x1, y1 = x0 + pw - 1, y0 + ph - 1
    for y in range(y0, y1 + 1):
        for x in range(x0, x1 + 1):
            p[y][x] = (0, 0, 0) if x in (x0, x1) or y in (y0, y1) else (255, 255, 255)
    m = 6
    band = {"left": (x0 + 1, y0 + 1, x0 + m, y1 - 1), "right": (x1 - m, y0 + 1, x1 - 1, y1 - 1),
            "top": (x0 + 1, y0 + 1, x1 - 1, y0 + m), "bottom": (x0 + 1, y1 - m, x1 - 1, y1 - 1)}.get(side)
    tx0, ty0, tx1, ty1 = x0 + 3, y0 + 3, x1 - 3, y1 - 3
    if band:
        bx0, by0, bx1, by1 = band
        for y in range(by0, by1 + 1):
            for x in range(bx0, bx1 + 1):
                if (x + y) % 3 == 0:
                    p[y][x] = (0, 120, 200)
        if side == "left": tx0 = bx1 + 2
        if side == "right": tx1 = bx0 - 2
        if side == "top": ty0 = by1 + 2
        if side == "bottom": ty1 = by0 - 2
    for y in range(ty0, ty1 + 1, 3):
        for x in range(tx0, tx1 + 1):
            p[y][x] = (90, 90, 90)
    # the heading: a red bar at the top of the text, at its bottom when turned
    hy = ty1 - 1 if rotated else ty0
    for x in range(tx0, min(tx1, tx0 + 8) + 1):
        for y in (hy, hy + 1):
            if ty0 <= y <= ty1:
                p[y][x] = (200, 0, 0)
    return p


shift = {
    13423: (True, "left", False), 13424: (True, "right", False), 13425: (True, "top", False),
    13426: (True, "bottom", False), 13427: (True, "left", True), 13428: (True, "right", True),
    13429: (True, "top", True), 13430: (True, "bottom", True), 13431: (False, "left", False),
    13432: (False, "right", False), 13433: (False, "top", False), 13434: (False, "bottom", False),
    13435: (False, "left", True), 13436: (False, "right", True), 13437: (False, "top", True),
    13438: (False, "bottom", True), 13439: (True, None, False),
}
for id_, (portrait, side, rotated) in shift.items():
    write24("%d.bmp" % id_, page(portrait, side, rotated))


# ---- the image settings sample page ----
table = [(0, 0, 0), (255, 255, 255)]
for i in range(96):  # the photograph: sky, sun and hills
    h = [0.58, 0.14, 0.3, 0.05][i // 24]
    l = 0.3 + 0.5 * (i % 24) / 23.0
    r, g, b = colorsys.hls_to_rgb(h, l, 0.7)
    table.append((int(r * 255), int(g * 255), int(b * 255)))
for i in range(16):  # the text: dark blue to black, and a red heading
    table.append((200, 30, 30) if i < 4 else (20 + i * 3, 20 + i * 3, 60 + i * 5))
for i in range(14):  # the graphics: the bars of a chart
    r, g, b = colorsys.hls_to_rgb(i / 14.0, 0.5, 0.8)
    table.append((int(r * 255), int(g * 255), int(b * 255)))
while len(table) < 256:
    table.append((255, 255, 255))
W, H = 96, 120
px = [[1] * W for _ in range(H)]
for y in range(H):
    for x in range(W):
        if x in (0, W - 1) or y in (0, H - 1):
            px[y][x] = 0
for y in range(6, 50):  # photograph
    for x in range(6, 90):
        if (x - 70) ** 2 + (y - 16) ** 2 < 40:
            px[y][x] = 2 + 24 + min(23, (y - 6) // 2)
        elif y < 34 - (x % 30) // 6:
            px[y][x] = 2 + min(23, (y - 6) * 23 // 28)
        else:
            px[y][x] = 2 + 48 + min(23, (y - 30))
for y in range(56, 60):  # heading
    for x in range(6, 60):
        px[y][x] = 98 + (x % 4)
for line in range(5):  # text lines
    y = 64 + line * 5
    for x in range(6, 90 - (line % 2) * 20):
        px[y][x] = 102 + (x // 8) % 12
        px[y + 1][x] = 102 + (x // 8) % 12
for bar in range(7):  # chart
    top = 112 - (bar * 7 + 10) % 24 - 2
    for y in range(top, 114):
        for x in range(8 + bar * 12, 16 + bar * 12):
            px[y][x] = 114 + bar * 2
write8("9160.bmp", px, table)
