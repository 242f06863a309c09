#!/usr/bin/env python3
"""Draws the pictures of the resource libraries resgui and resctrl, the program's icon and the
setup's pictures, and writes the resource scripts that windres turns into them.

    draw-art.py OUTDIR --tango DIR --commands CmdList.cpp [--sheet PNG]

Pictures are Debian's Tango icons (public domain) where Tango has one that fits, else pictograms
drawn in its style; picture_table.py says which for every id. Bitmaps are 24-bit with white as the
transparent colour of the image lists (the form the program loads them in); Tango's soft edges are
cut at half opacity and laid on the light grey of menus and bars. The icons are 32-bit with alpha.

The step fails, naming what is wrong, when a command of the command list or an image of resgui
has no picture, and when a Tango picture is missing.
"""
import argparse
import os
import re
import struct
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import pictograms  # noqa: E402
from canvas import WHITE, Canvas, PictureError, from_png, write_png  # noqa: E402
from picture_table import ABSENT, COMMANDS, FIXED, FOLDER, FTP_ROOT, FTP_SITE, SIZES, corner  # noqa: E402

GROUND = (245, 245, 245)  # the face of bars and menus that soft edges are laid on
ICON_SIZES = (16, 32, 48)
COMMAND_ROW = re.compile(r'\{CmdType::(\w+),\s*\{[^}]*\},\s*(\d+),')


def check_table(commands_source):
    """The mistakes of the picture table against the command list and the library's ids."""
    with open(commands_source, encoding='utf-8') as f:
        rows = COMMAND_ROW.findall(f.read())
    errors = []
    if not rows:
        errors.append('%s: no command rows found' % commands_source)
    listed = set()
    for name, image in rows:
        image = int(image)
        if image == 0:
            continue
        listed.add(image)
        entry = COMMANDS.get(image)
        if not entry:
            errors.append('command %s: its image %d has no picture' % (name, image))
        elif entry[0] != name:
            errors.append('image %d: drawn for %s, but the command list gives it to %s' % (image, entry[0], name))
    for image, (name, _) in sorted(COMMANDS.items()):
        if image not in listed:
            errors.append('image %d: drawn for %s, which the command list does not show with it' % (image, name))
    for image in sorted(set(COMMANDS) & set(FIXED)):
        errors.append('image %d: both a command image and a fixed one' % image)
    for image in range(101, 227):
        if image not in ABSENT and image not in COMMANDS and image not in FIXED:
            errors.append('image %d of resgui: no picture' % image)
    return errors


class Tango:
    def __init__(self, root):
        self.root, self.cache = root, {}

    def get(self, name, size=16):
        folder = '%dx%d' % (size, size)
        key = (name, folder)
        if key not in self.cache:
            self.cache[key] = from_png(os.path.join(self.root, folder, name + '.png'))
        return self.cache[key]


def render(ident, recipe, tango):
    width, height = SIZES.get(ident, (16, 16))
    cv = Canvas(width, height)
    for layer in recipe:
        if isinstance(layer, str):
            picture = tango.get(layer, 32 if width >= 32 else 16)
            cv.paste(picture, (width - picture.width) // 2, (height - picture.height) // 2)
        elif isinstance(layer, corner):
            source = layer.name
            if callable(source):
                source = Canvas(16, 16)
                layer.name(source)
            else:
                source = tango.get(source)
            badge = source.shrunk(9).halo()
            cv.paste(badge, width - 10, height - 10)
        elif getattr(layer, 'needs_folder', False):
            layer(cv, tango.get(FOLDER))
        else:
            layer(cv)
    return cv


def flatten(cv, ground=GROUND):
    """24-bit rows for an image list masked by white: clear below half opacity, else laid on the
    ground; an opaque white pixel becomes 254 so that it is not taken for the clear colour."""
    rows = []
    for line in cv.px:
        out = []
        for r, g, b, a in line:
            if a < 128:
                out.append(WHITE)
                continue
            c = tuple(int(round((v * a + k * (255 - a)) / 255.0)) for v, k in zip((r, g, b), ground))
            out.append((254, 254, 254) if c == WHITE else c)
        rows.append(out)
    return rows


def write_bmp(path, rows):
    width, height = len(rows[0]), len(rows)
    stride = (width * 3 + 3) & ~3
    data = bytearray()
    for line in reversed(rows):
        packed = bytearray()
        for r, g, b in line:
            packed += bytes((b, g, r))
        data += packed + bytes(stride - len(packed))
    header = struct.pack('<2sIHHI', b'BM', 14 + 40 + len(data), 0, 0, 54)
    info = struct.pack('<IiiHHIIiiII', 40, width, height, 1, 24, 0, len(data), 2835, 2835, 0, 0)
    with open(path, 'wb') as f:
        f.write(header + info + data)


def icon_entry(cv):
    """One image of an icon file: 32-bit colours with straight alpha and an AND mask."""
    size = cv.width
    xor, mask = bytearray(), bytearray()
    mask_row = ((size + 31) // 32) * 4
    for line in reversed(cv.px):
        bits = bytearray(mask_row)
        for x, (r, g, b, a) in enumerate(line):
            xor += bytes((b, g, r, a))
            if a == 0:
                bits[x // 8] |= 0x80 >> (x % 8)
        mask += bits
    info = struct.pack('<IiiHHIIiiII', 40, size, size * 2, 1, 32, 0, len(xor) + len(mask), 0, 0, 0, 0)
    return info + xor + mask


def write_ico(path, pictures):
    images = [icon_entry(cv) for cv in pictures]
    out = struct.pack('<HHH', 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for cv, img in zip(pictures, images):
        out += struct.pack('<BBBBHHII', cv.width % 256, cv.height % 256, 0, 0, 1, 32, len(img), offset)
        offset += len(img)
    with open(path, 'wb') as f:
        f.write(out + b''.join(images))


def progress_strip(width, frames=10, frame_height=13):
    """Ten frames of a moving block bar, stacked top to bottom."""
    cv = Canvas(width, frames * frame_height)
    block = max(6, width // 12)
    for f in range(frames):
        y0 = f * frame_height
        cv.frame(0, y0, width, y0 + frame_height, pictograms.ALU[3])
        start = (f * (width - 4)) // frames
        for k in range(3):
            x = 2 + (start + k * (block + 2)) % (width - 4 - block)
            cv.box(x, y0 + 2, x + block, y0 + frame_height - 2, pictograms.CHAMELEON[0], pictograms.CHAMELEON[2])
    return cv


def small_mark():
    cv = Canvas(8, 8)
    cv.polygon([(0, 2), (8, 2), (4, 7)], pictograms.ALU[4])
    return cv


def write_sheet(path, pictures):
    """Every picture of resgui three times its size on one sheet, for looking at."""
    scale, cell, columns = 3, 56, 16
    small = [(i, rows) for i, rows in pictures if len(rows) <= 48]
    lines = (len(small) + columns - 1) // columns
    width, height = columns * cell, lines * cell
    sheet = [[(220, 220, 220)] * width for _ in range(height)]
    for n, (ident, rows) in enumerate(small):
        ox, oy = (n % columns) * cell + 2, (n // columns) * cell + 2
        for y, line in enumerate(rows[:16]):
            for x, c in enumerate(line[:16]):
                for dy in range(scale):
                    for dx in range(scale):
                        sheet[oy + y * scale + dy][ox + x * scale + dx] = GROUND if c == WHITE else c
    write_png(path, width, height, sheet)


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


# The strip of the small pictures: its bitmap and the RCDATA list of its ids share this id, which
# the program's resource manager asks for.
STRIP_ID = 300
STRIP_SIZE = 16


def rc_path(path):
    return path.replace('\\', '/')


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('outdir')
    parser.add_argument('--tango', required=True, help='the Tango icon theme, /usr/share/icons/Tango')
    parser.add_argument('--commands', required=True, help="the command list's source, CmdList.cpp")
    parser.add_argument('--sheet', help='also write every picture on one PNG sheet')
    args = parser.parse_args()
    errors = check_table(args.commands)
    if errors:
        for e in errors:
            print('draw-art.py: ' + e, file=sys.stderr)
        return 1
    out = args.outdir
    os.makedirs(out, exist_ok=True)
    tango = Tango(args.tango)
    gui_lines, ctrl_lines, drawn = [], [], []
    try:
        for ident in range(101, 227):
            if ident in ABSENT:
                continue
            recipe = (COMMANDS.get(ident) or FIXED[ident])[1]
            rows = flatten(render(ident, recipe, tango))
            drawn.append((ident, rows))
            name = os.path.join(out, 'gui%d.bmp' % ident)
            write_bmp(name, rows)
            gui_lines.append('%d BITMAP "%s"' % (ident, rc_path(name)))
    except PictureError as e:
        print('draw-art.py: %s' % e, file=sys.stderr)
        return 1

    # The 16 x 16 pictures once more, side by side in id order on one strip, with the list of
    # their ids: the program puts them all into its image list in one go, which costs about what
    # one picture alone does.
    members = [(ident, rows) for ident, rows in drawn if len(rows) == STRIP_SIZE and len(rows[0]) == STRIP_SIZE]
    strip = os.path.join(out, 'guistrip.bmp')
    write_bmp(strip, [sum((rows[y] for _, rows in members), []) for y in range(STRIP_SIZE)])
    strip_ids = os.path.join(out, 'guistrip.ids')
    with open(strip_ids, 'wb') as f:
        f.write(struct.pack('<%dH' % len(members), *(ident for ident, _ in members)))
    gui_lines.append('%d BITMAP "%s"' % (STRIP_ID, rc_path(strip)))
    gui_lines.append('%d RCDATA "%s"' % (STRIP_ID, rc_path(strip_ids)))

    # The pictures of the FTP root and of a site, icon groups of their own in both sizes: the
    # shell's icons for them differ between systems (Wine's are a no-entry sign and a blank window).
    for ident, picture in (FTP_ROOT, FTP_SITE):
        ftp = os.path.join(out, 'ftp%d.ico' % ident)
        try:
            write_ico(ftp, [tango.get(picture, size) for size in (16, 32)])
        except PictureError as e:
            print('draw-art.py: %s' % e, file=sys.stderr)
            return 1
        gui_lines.append('%d ICON "%s"' % (ident, rc_path(ftp)))

    for ident, cv in ((102, small_mark()), (103, progress_strip(100)), (104, progress_strip(190))):
        name = os.path.join(out, 'ctrl%d.bmp' % ident)
        write_bmp(name, flatten(cv))
        ctrl_lines.append('%d BITMAP "%s"' % (ident, rc_path(name)))
    cursor = os.path.join(out, 'link.cur')
    write_cursor(cursor)
    ctrl_lines.append('101 CURSOR "%s"' % rc_path(cursor))

    # One picture of the program for its icon group (the caption, the taskbar, the setup's window)
    # and for the setup's header.
    icon = os.path.join(out, 'app.ico')
    write_ico(icon, [pictograms.program_picture(s) for s in ICON_SIZES])
    header = os.path.join(out, 'setup143.bmp')
    write_bmp(header, flatten(pictograms.program_picture(48), WHITE))

    scripts = (('resgui.rc', gui_lines), ('resctrl.rc', ctrl_lines),
               ('appicon.rc', ['107 ICON "%s"' % rc_path(icon)]),
               ('setupart.rc', ['142 ICON "%s"' % rc_path(icon), '143 BITMAP "%s"' % rc_path(header)]))
    for name, lines in scripts:
        with open(os.path.join(out, name), 'w') as f:
            f.write('\n'.join(lines) + '\n')
    if args.sheet:
        write_sheet(args.sheet, drawn)
    return 0


if __name__ == '__main__':
    sys.exit(main())
