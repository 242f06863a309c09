#!/usr/bin/env python3
"""Draws the pictures of the resource libraries resgui and resctrl and the program's icon, and
writes the resource scripts that windres turns into them.

    draw-art.py OUTDIR

Every picture is drawn here from simple shapes, so the build needs no image files. Bitmaps are
24-bit with white (255, 255, 255) as the transparent colour of the image lists. Command images
are tiles whose colour and digits come from their id, so every id is told apart at a glance;
the images with a fixed use get a pictogram of that use.
"""
import os
import struct
import sys

WHITE = (255, 255, 255)
BLACK = (0, 0, 0)

# A 3 x 5 digit font and a 5 x 7 capital font, one string per row ('#' = ink).
DIGITS = {
    '0': ['###', '#.#', '#.#', '#.#', '###'], '1': ['.#.', '##.', '.#.', '.#.', '###'],
    '2': ['###', '..#', '###', '#..', '###'], '3': ['###', '..#', '.##', '..#', '###'],
    '4': ['#.#', '#.#', '###', '..#', '..#'], '5': ['###', '#..', '###', '..#', '###'],
    '6': ['###', '#..', '###', '#.#', '###'], '7': ['###', '..#', '.#.', '.#.', '.#.'],
    '8': ['###', '#.#', '###', '#.#', '###'], '9': ['###', '#.#', '###', '..#', '###'],
}
CAPITALS = {
    'K': ['#...#', '#..#.', '#.#..', '##...', '#.#..', '#..#.', '#...#'],
    'O': ['.###.', '#...#', '#...#', '#...#', '#...#', '#...#', '.###.'],
    'R': ['####.', '#...#', '#...#', '####.', '#.#..', '#..#.', '#...#'],
    'V': ['#...#', '#...#', '#...#', '#...#', '.#.#.', '.#.#.', '..#..'],
    'A': ['.###.', '#...#', '#...#', '#####', '#...#', '#...#', '#...#'],
    'N': ['#...#', '##..#', '#.#.#', '#..##', '#...#', '#...#', '#...#'],
    'E': ['#####', '#....', '#....', '####.', '#....', '#....', '#####'],
}


class Canvas:
    def __init__(self, width, height, fill=WHITE):
        self.width, self.height = width, height
        self.px = [[fill] * width for _ in range(height)]

    def put(self, x, y, colour):
        if 0 <= x < self.width and 0 <= y < self.height:
            self.px[y][x] = colour

    def rect(self, x0, y0, x1, y1, colour):
        """Fills [x0, x1) x [y0, y1)."""
        for y in range(max(0, y0), min(self.height, y1)):
            for x in range(max(0, x0), min(self.width, x1)):
                self.px[y][x] = colour

    def frame(self, x0, y0, x1, y1, colour):
        self.rect(x0, y0, x1, y0 + 1, colour)
        self.rect(x0, y1 - 1, x1, y1, colour)
        self.rect(x0, y0, x0 + 1, y1, colour)
        self.rect(x1 - 1, y0, x1, y1, colour)

    def disc(self, cx, cy, r, colour):
        for y in range(self.height):
            for x in range(self.width):
                if (x + 0.5 - cx) ** 2 + (y + 0.5 - cy) ** 2 <= r * r:
                    self.px[y][x] = colour

    def line(self, x0, y0, x1, y1, colour, thick=1):
        steps = max(abs(x1 - x0), abs(y1 - y0), 1)
        for i in range(steps + 1):
            x = round(x0 + (x1 - x0) * i / steps)
            y = round(y0 + (y1 - y0) * i / steps)
            self.rect(x, y, x + thick, y + thick, colour)

    def glyphs(self, x, y, text, font, colour, scale=1, gap=1):
        for ch in text:
            rows = font[ch]
            for j, row in enumerate(rows):
                for i, c in enumerate(row):
                    if c == '#':
                        self.rect(x + i * scale, y + j * scale, x + (i + 1) * scale, y + (j + 1) * scale, colour)
            x += (len(rows[0]) + gap) * scale


def text_width(text, font, scale=1, gap=1):
    return sum((len(font[c][0]) + gap) * scale for c in text) - gap * scale


def hue_colour(n, light):
    """A colour of the wheel for n, never white or near it."""
    h = (n * 47) % 360
    s, v = (0.45, 0.95) if light else (0.85, 0.55)
    c = v * s
    x = c * (1 - abs((h / 60) % 2 - 1))
    m = v - c
    r, g, b = [(c, x, 0), (x, c, 0), (0, c, x), (0, x, c), (x, 0, c), (c, 0, x)][int(h // 60) % 6]
    return tuple(int(round((t + m) * 255)) for t in (r, g, b))


def tile(width, height, ident):
    """The generic command picture: a rounded tile in the id's colour with the id's digits."""
    cv = Canvas(width, height)
    light, dark = hue_colour(ident, True), hue_colour(ident, False)
    cv.rect(1, 0, width - 1, height, dark)
    cv.rect(0, 1, width, height - 1, dark)
    cv.rect(1, 1, width - 1, height - 1, light)
    digits = str(ident)
    scale = max(1, min((width - 2) // (4 * len(digits)), (height - 2) // 6))
    tw = text_width(digits, DIGITS, scale)
    cv.glyphs((width - tw) // 2, (height - 5 * scale) // 2, digits, DIGITS, BLACK, scale)
    return cv


def star(cv, colour, edge):
    pts = [(8, 1), (10, 6), (15, 6), (11, 9), (13, 14), (8, 11), (3, 14), (5, 9), (1, 6), (6, 6)]
    for y in range(16):
        for x in range(16):
            inside, j = False, len(pts) - 1
            for i in range(len(pts)):
                xi, yi = pts[i]
                xj, yj = pts[j]
                if (yi > y + 0.5) != (yj > y + 0.5) and x + 0.5 < (xj - xi) * (y + 0.5 - yi) / (yj - yi) + xi:
                    inside = not inside
                j = i
            if inside:
                cv.put(x, y, colour)
    for i in range(len(pts)):
        cv.line(*pts[i], *pts[(i + 1) % len(pts)], edge)


def pictogram(ident):
    """The pictures with a fixed use."""
    cv = Canvas(16, 16)
    navy, gold, red, green = (20, 50, 140), (240, 180, 20), (200, 30, 30), (30, 140, 50)
    if ident == 137:                      # favourite group: a star
        star(cv, gold, (150, 100, 0))
    elif ident == 166:                    # layout tab: a window with two panels
        cv.rect(0, 1, 16, 15, navy)
        cv.rect(1, 4, 7, 14, (200, 220, 250))
        cv.rect(9, 4, 15, 14, (200, 220, 250))
    elif ident == 167:                    # menu item: lines of a menu
        cv.frame(1, 1, 15, 15, navy)
        for y in (4, 7, 10):
            cv.rect(3, y, 13, y + 2, (120, 140, 200))
    elif ident == 170:                    # history: a clock
        cv.disc(8, 8, 7.5, navy)
        cv.disc(8, 8, 6, (230, 240, 255))
        cv.line(8, 3, 8, 8, BLACK)
        cv.line(8, 8, 11, 10, BLACK)
    elif ident == 172:                    # filter: a funnel
        for y in range(2, 9):
            cv.rect(1 + (y - 2), y, 15 - (y - 2), y + 1, (40, 110, 200))
        cv.rect(7, 9, 9, 15, (40, 110, 200))
    elif ident == 173:                    # tool tabs: a folder tab strip
        cv.rect(1, 3, 7, 6, (230, 170, 40))
        cv.rect(1, 5, 15, 14, (250, 200, 70))
        cv.frame(1, 5, 15, 14, (150, 100, 0))
    elif ident in (180, 181, 182, 183):   # favourites: add, remove, up, down
        star(cv, gold, (150, 100, 0))
        mark = {180: '+', 181: '-', 182: '^', 183: 'v'}[ident]
        colour = green if mark != '-' else red
        if mark in '+-':
            cv.rect(9, 12, 16, 14, colour)
        if mark == '+':
            cv.rect(11, 10, 14, 16, colour)
        if mark == '^':
            for i in range(4):
                cv.rect(12 - i, 10 + i, 13 + i, 11 + i, colour)
        if mark == 'v':
            for i in range(4):
                cv.rect(9 + i, 10 + i, 16 - i, 11 + i, colour)
    elif ident == 219:                    # menu editor item: a page with a pencil
        cv.rect(2, 1, 12, 15, (240, 240, 230))
        cv.frame(2, 1, 12, 15, (90, 90, 90))
        cv.line(6, 13, 14, 5, (200, 120, 20), 2)
    elif ident == 223:                    # not existing: a red cross over the lower left
        cv.line(0, 8, 7, 15, red, 2)
        cv.line(0, 14, 7, 7, red, 2)
    elif ident == 224:                    # archive: a box with a zip
        cv.rect(1, 3, 15, 15, (180, 130, 70))
        cv.rect(1, 3, 15, 6, (140, 90, 40))
        for y in range(3, 15, 2):
            cv.rect(7, y, 9, y + 1, (60, 60, 60))
    else:
        return None
    return cv


def splash():
    cv = Canvas(403, 240)
    for y in range(240):
        c = (int(20 + 40 * y / 240), int(60 + 60 * y / 240), int(140 + 80 * y / 240))
        cv.rect(0, y, 403, y + 1, c)
    cv.rect(24, 30, 379, 36, (250, 200, 70))
    name = 'KORVANE'
    scale = 7
    tw = text_width(name, CAPITALS, scale)
    cv.glyphs((403 - tw) // 2, 70, name, CAPITALS, (250, 250, 245), scale)
    cv.rect(24, 190, 379, 196, (250, 200, 70))
    return cv


def arrow(width, height, up):
    cv = Canvas(width, height)
    for i in range(5):
        y = 5 + i if not up else 10 - i
        cv.rect(1 + i, y, width - 1 - i, y + 1, (40, 40, 40))
    return cv


def progress_strip(width, frames=10, frame_height=13):
    """Ten frames of a moving block bar, stacked top to bottom."""
    cv = Canvas(width, frames * frame_height)
    block = max(6, width // 12)
    for f in range(frames):
        y0 = f * frame_height
        cv.frame(0, y0, width, y0 + frame_height, (120, 120, 120))
        start = (f * (width - 4)) // frames
        for k in range(3):
            x = 2 + (start + k * (block + 2)) % (width - 4 - block)
            cv.rect(x, y0 + 2, x + block, y0 + frame_height - 2, (40, 160, 60))
    return cv


def small_mark():
    cv = Canvas(8, 8)
    for i in range(4):
        cv.rect(i, 2 + i, 8 - i, 3 + i, (40, 40, 40))
    return cv


def write_bmp(path, cv):
    row = (cv.width * 3 + 3) & ~3
    data = bytearray()
    for y in range(cv.height - 1, -1, -1):
        line = bytearray()
        for r, g, b in cv.px[y]:
            line += bytes((b, g, r))
        line += bytes(row - len(line))
        data += line
    header = struct.pack('<2sIHHI', b'BM', 14 + 40 + len(data), 0, 0, 54)
    info = struct.pack('<IiiHHIIiiII', 40, cv.width, cv.height, 1, 24, 0, len(data), 2835, 2835, 0, 0)
    with open(path, 'wb') as f:
        f.write(header + info + data)


def icon_image(size):
    """The program's icon: a window with two panels, 32-bit with alpha, as an icon directory entry."""
    cv = Canvas(size, size, None)
    s = size / 16.0
    def r(x0, y0, x1, y1, c):
        cv.rect(int(x0 * s), int(y0 * s), int(x1 * s), int(y1 * s), c)
    r(0, 1, 16, 15, (20, 50, 140))
    r(1, 4, 7.5, 14, (210, 230, 255))
    r(8.5, 4, 15, 14, (250, 220, 120))
    r(1, 2, 3, 3, (250, 200, 70))
    xor = bytearray()
    for y in range(size - 1, -1, -1):
        for x in range(size):
            c = cv.px[y][x]
            xor += bytes((c[2], c[1], c[0], 255)) if c else bytes(4)
    mask_row = ((size + 31) // 32) * 4
    mask = bytearray()
    for y in range(size - 1, -1, -1):
        bits = bytearray(mask_row)
        for x in range(size):
            if cv.px[y][x] is None:
                bits[x // 8] |= 0x80 >> (x % 8)
        mask += bits
    info = struct.pack('<IiiHHIIiiII', 40, size, size * 2, 1, 32, 0, len(xor) + len(mask), 0, 0, 0, 0)
    return info + xor + mask


def write_ico(path, sizes):
    images = [icon_image(s) for s in sizes]
    out = struct.pack('<HHH', 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for s, img in zip(sizes, images):
        out += struct.pack('<BBBBHHII', s % 256, s % 256, 0, 0, 1, 32, len(img), offset)
        offset += len(img)
    for img in images:
        out += img
    with open(path, 'wb') as f:
        f.write(out)


HAND = [
    '.....##.........',
    '....#..#........',
    '....#..#........',
    '....#..#........',
    '....#..###......',
    '....#..#..##....',
    '....#..#..#.##..',
    '.##.#..#..#.#.#.',
    '#..##.........#.',
    '#...#.........#.',
    '.#............#.',
    '..#...........#.',
    '..#..........#..',
    '...#.........#..',
    '....#.......#...',
    '.....#......#...',
    '.....########...',
]


def write_cursor(path):
    """A 32 x 32 monochrome pointing hand, hot spot at the finger tip."""
    size = 32
    inside = set()
    for y, row in enumerate(HAND):
        first = row.find('#')
        last = row.rfind('#')
        for x in range(first, last + 1):
            inside.add((x, y))
    xor = bytearray()
    andm = bytearray()
    for y in range(size - 1, -1, -1):
        xrow, arow = bytearray(4), bytearray(4)
        for x in range(size):
            outline = y < len(HAND) and x < len(HAND[y]) and HAND[y][x] == '#'
            filled = (x, y) in inside
            if not filled and not outline:
                arow[x // 8] |= 0x80 >> (x % 8)      # transparent
            elif not outline:
                xrow[x // 8] |= 0x80 >> (x % 8)      # white inside
        xor += xrow
        andm += arow
    info = struct.pack('<IiiHHIIiiII', 40, size, size * 2, 1, 1, 0, len(xor) + len(andm), 0, 0, 2, 0)
    palette = bytes((0, 0, 0, 0, 255, 255, 255, 0))
    img = info + palette + xor + andm
    out = struct.pack('<HHH', 0, 2, 1) + struct.pack('<BBBBHHII', size, size, 2, 0, 5, 0, len(img), 22) + img
    with open(path, 'wb') as f:
        f.write(out)


def rc_path(path):
    return path.replace('\\', '/')


def main():
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    gui_lines, ctrl_lines = [], []

    absent = {168, 169, 184, 189, 197, 198, 225}
    for ident in range(101, 227):
        if ident in absent:
            continue
        if ident == 133:
            cv = splash()
        elif ident in (112, 113):
            cv = arrow(12, 16, ident == 113)
        elif ident in (116, 131):
            cv = tile(48, 48, ident)
        else:
            cv = pictogram(ident) or tile(16, 16, ident)
        name = os.path.join(out, 'gui%d.bmp' % ident)
        write_bmp(name, cv)
        gui_lines.append('%d BITMAP "%s"' % (ident, rc_path(name)))

    for ident, cv in ((102, small_mark()), (103, progress_strip(100)), (104, progress_strip(190))):
        name = os.path.join(out, 'ctrl%d.bmp' % ident)
        write_bmp(name, cv)
        ctrl_lines.append('%d BITMAP "%s"' % (ident, rc_path(name)))
    cursor = os.path.join(out, 'link.cur')
    write_cursor(cursor)
    ctrl_lines.append('101 CURSOR "%s"' % rc_path(cursor))

    icon = os.path.join(out, 'app.ico')
    write_ico(icon, (16, 32, 48))

    for name, lines in (('resgui.rc', gui_lines), ('resctrl.rc', ctrl_lines),
                        ('appicon.rc', ['107 ICON "%s"' % rc_path(icon)])):
        with open(os.path.join(out, name), 'w') as f:
            f.write('\n'.join(lines) + '\n')


if __name__ == '__main__':
    main()
