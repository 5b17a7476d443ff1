#!/usr/bin/env python3
"""Draws the discovery wizard's icon (wizard.ico): a printer under a
magnifier, at 32x32 and 16x16 pixels, 32 bits per pixel with alpha.
Run it from this folder after changing the drawing."""
import struct


def draw(size):
    s = size / 32.0
    px = [[(0, 0, 0, 0)] * size for _ in range(size)]

    def rect(x0, y0, x1, y1, c):
        for y in range(int(y0 * s), max(int(y0 * s) + 1, int(y1 * s))):
            for x in range(int(x0 * s), max(int(x0 * s) + 1, int(x1 * s))):
                if 0 <= x < size and 0 <= y < size:
                    px[y][x] = c

    dark, body, paper, tray = (40, 40, 48, 255), (150, 156, 168, 255), (250, 250, 250, 255), (90, 96, 110, 255)
    # paper sticking out of the top, the body, the output slot and the tray
    rect(9, 3, 23, 11, dark)
    rect(10, 4, 22, 11, paper)
    rect(3, 10, 29, 23, dark)
    rect(4, 11, 28, 22, body)
    rect(7, 15, 25, 17, tray)
    rect(24, 12, 27, 14, (60, 200, 90, 255))
    rect(8, 22, 24, 26, dark)
    rect(9, 22, 23, 25, paper)
    # the magnifier: a ring with a pale glass and a handle to the lower right
    cx, cy, r = 20 * s, 19 * s, 7 * s
    for y in range(size):
        for x in range(size):
            d = ((x + 0.5 - cx) ** 2 + (y + 0.5 - cy) ** 2) ** 0.5
            if d <= r - 1.6 * s:
                b = px[y][x]
                px[y][x] = tuple((v + 2 * g) // 3 for v, g in zip(b[:3], (200, 230, 255))) + (255,)
            elif d <= r:
                px[y][x] = (20, 60, 150, 255)
    for i in range(int(7 * s)):
        for w in range(max(2, int(3 * s))):
            x, y = int(cx + r * 0.7) + i + w // 2, int(cy + r * 0.7) + i - w // 2 + 1
            if 0 <= x < size and 0 <= y < size:
                px[y][x] = (60, 40, 20, 255)
    return px


def image(size):
    px = draw(size)
    header = struct.pack('<IiiHHIIiiII', 40, size, 2 * size, 1, 32, 0, 0, 0, 0, 0, 0)
    rows = b''.join(bytes(c for p in px[y] for c in (p[2], p[1], p[0], p[3])) for y in reversed(range(size)))
    stride = ((size + 31) // 32) * 4
    mask = b''
    for y in reversed(range(size)):
        bits = bytearray(stride)
        for x in range(size):
            if px[y][x][3] == 0:
                bits[x // 8] |= 0x80 >> (x % 8)
        mask += bytes(bits)
    return header + rows + mask


def main():
    images = [image(32), image(16)]
    sizes = [32, 16]
    out = struct.pack('<HHH', 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for size, data in zip(sizes, images):
        out += struct.pack('<BBBBHHII', size, size, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    out += b''.join(images)
    with open('wizard.ico', 'wb') as f:
        f.write(out)


if __name__ == '__main__':
    main()
