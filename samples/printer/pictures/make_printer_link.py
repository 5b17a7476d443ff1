#!/usr/bin/env python3
# Writes the picture of a live link to the printer: a 16x16 4-bit BMP of a
# small printer with a green light; magenta is transparent. Run from this
# folder.
import struct

W = H = 16
BLACK, WHITE, GREY, MAGENTA, GREEN = range(5)
PALETTE = [(0, 0, 0), (255, 255, 255), (160, 160, 160), (255, 0, 255), (0, 170, 0)]

p = [[MAGENTA] * W for _ in range(H)]
for y in range(2, 6):          # the sheet coming out at the top
    for x in range(4, 12):
        p[y][x] = BLACK if x in (4, 11) or y == 2 else WHITE
for y in range(6, 13):         # the body
    for x in range(1, 15):
        p[y][x] = BLACK if x in (1, 14) or y in (6, 12) else GREY
for y in range(8, 10):         # the light
    for x in range(11, 13):
        p[y][x] = GREEN

rows = b''
for y in reversed(range(H)):
    row = b''
    for x in range(0, W, 2):
        row += bytes([(p[y][x] << 4) | p[y][x + 1]])
    rows += row + b'\0' * ((4 - len(row) % 4) % 4)
palette = b''.join(bytes([b, g, r, 0]) for r, g, b in PALETTE) + b'\0' * 4 * (16 - len(PALETTE))
header = struct.pack('<IiiHHIIiiII', 40, W, H, 1, 4, 0, len(rows), 2835, 2835, 16, 0)
offset = 14 + len(header) + len(palette)
with open('printer_link.bmp', 'wb') as f:
    f.write(b'BM' + struct.pack('<IHHI', offset + len(rows), 0, 0, offset) + header + palette + rows)
