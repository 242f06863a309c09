"""Pictures that Tango has no picture for, drawn in its style: its palette, a darker edge around a
lighter fill, simple shapes that read at 16 x 16. Each function draws onto a 16 x 16 canvas."""
from canvas import ALU, BUTTER, CHAMELEON, CHOCOLATE, ORANGE, SCARLET, SKY, WHITE, Canvas

INK = ALU[5]


def page(cv, x0=0, y0=1, x1=16, y1=15):
    """A white window or page with an aluminium edge."""
    cv.box(x0, y0, x1, y1, WHITE, ALU[3])


def window(cv, title=True):
    page(cv)
    if title:
        cv.rect(1, 2, 15, 4, SKY[1])


def view_list(cv):
    page(cv)
    for y in (3, 7, 11):
        cv.rect(3, y, 5, y + 2, SKY[1])
        cv.rect(6, y, 13, y + 1, ALU[4])
        cv.rect(6, y + 1, 11, y + 2, ALU[2])


def view_details(cv):
    page(cv)
    cv.rect(1, 2, 15, 5, ALU[1])
    cv.rect(7, 2, 8, 5, ALU[3])
    cv.rect(1, 5, 15, 6, ALU[3])
    for y in (7, 10, 13):
        cv.rect(2, y, 6, y + 1, ALU[4])
        cv.rect(9, y, 14, y + 1, ALU[3])


def view_icons(cv):
    page(cv)
    for x, y in ((3, 3), (9, 3), (3, 9), (9, 9)):
        cv.box(x, y, x + 4, y + 4, SKY[0], SKY[2])


def view_tiles(cv):
    page(cv)
    for y in (3, 9):
        cv.box(2, y, 6, y + 4, SKY[0], SKY[2])
        cv.rect(7, y, 14, y + 1, ALU[4])
        cv.rect(7, y + 2, 12, y + 3, ALU[2])


def view_thumbs(cv):
    page(cv)
    for x, y in ((2, 3), (9, 3), (2, 9), (9, 9)):
        cv.rect(x, y, x + 5, y + 4, SKY[0])
        cv.rect(x, y + 2, x + 5, y + 4, CHAMELEON[1])
        cv.rect(x + 3, y, x + 4, y + 1, BUTTER[0])
        cv.frame(x - 1, y - 1, x + 6, y + 5, ALU[3])


def arrow_down(cv, x=2, top=1, bottom=14, colour=SKY[2]):
    """The reading direction of a sort: a shaft and a head pointing down."""
    cv.rect(x, top, x + 2, bottom - 3, colour)
    cv.polygon([(x - 2, bottom - 4), (x + 4, bottom - 4), (x + 1, bottom + 0.5)], colour)


def bars(cv, lengths, x0=6):
    for i, length in enumerate(lengths):
        y = 2 + i * 4
        cv.box(x0, y, x0 + length, y + 3, SKY[0], SKY[2])


LETTERS = {
    'A': ['.##.', '#..#', '####', '#..#', '#..#'],
    'Z': ['####', '..#.', '.#..', '#...', '####'],
}


def letters(cv, x, y, text, colour):
    for ch in text:
        for j, row in enumerate(LETTERS[ch]):
            for i, c in enumerate(row):
                if c == '#':
                    cv.rect(x + i, y + j, x + i + 1, y + j + 1, colour)
        y += 7


def small_clock(cv, cx, cy, r):
    cv.disc(cx, cy, r, ALU[4])
    cv.disc(cx, cy, r - 1.2, WHITE)
    x, y = int(cx), int(cy)
    cv.rect(x, int(cy - r + 2), x + 1, y + 1, INK)
    cv.rect(x, y, int(cx + r - 2), y + 1, INK)


def small_document(cv, x0, y0, x1, y1, band=None):
    cv.box(x0, y0, x1, y1, WHITE, ALU[3])
    for y in range(y0 + 2, y1 - 2, 2):
        cv.rect(x0 + 2, y, x1 - 2, y + 1, ALU[2])
    if band:
        cv.rect(x0 + 1, y1 - 4, x1 - 1, y1 - 1, band)


def sort_by_name(cv):
    arrow_down(cv)
    letters(cv, 8, 1, 'AZ', INK)


def sort_by_ext(cv):
    arrow_down(cv)
    small_document(cv, 6, 1, 15, 15, ORANGE[1])


def sort_by_time(cv):
    arrow_down(cv)
    small_clock(cv, 10.5, 8, 5.5)


def sort_by_size(cv):
    arrow_down(cv)
    for x, h in ((6, 4), (9, 8), (12, 12)):
        cv.box(x, 15 - h, x + 3, 15, SKY[0], SKY[2])


def sort_by_directory(cv, folder):
    arrow_down(cv)
    cv.paste(folder.shrunk(10), 6, 3)


def sort_by_last_use(cv):
    arrow_down(cv)
    small_document(cv, 6, 1, 14, 12)
    small_clock(cv, 11.5, 11.5, 4.5)


def unsorted(cv):
    bars(cv, (6, 10, 4), 2)
    cv.rect(13, 2, 15, 4, ALU[3])
    cv.rect(13, 10, 15, 12, ALU[3])


def ascending(cv):
    arrow_down(cv)
    bars(cv, (4, 7, 10))


def descending(cv):
    arrow_down(cv)
    bars(cv, (10, 7, 4))


def panels(cv, left=WHITE, right=WHITE, split=True):
    """A window with two panels side by side: the program's own picture in small."""
    cv.box(0, 1, 16, 15, ALU[1], SKY[2])
    cv.rect(1, 2, 15, 4, SKY[1])
    cv.box(1, 4, 8, 14, left, ALU[3])
    cv.box(8, 4, 15, 14, right, ALU[3])


def layout(cv):
    panels(cv)
    for y in (6, 8, 10):
        cv.rect(3, y, 6, y + 1, ALU[3])
        cv.rect(10, y, 13, y + 1, ALU[3])


def change_panel(cv):
    panels(cv, right=SKY[0])
    cv.frame(8, 4, 15, 14, SKY[2])
    cv.polygon([(3, 6), (6.5, 9), (3, 12)], CHAMELEON[2])


def status_bar(cv):
    window(cv)
    cv.rect(1, 11, 15, 14, ALU[1])
    cv.rect(1, 11, 15, 12, ALU[3])
    cv.rect(2, 12, 8, 13, ALU[4])
    cv.rect(10, 12, 14, 13, CHAMELEON[1])


def split_horizontal(cv):
    window(cv)
    cv.rect(1, 8, 15, 9, SKY[2])
    for y in (5, 10, 12):
        cv.rect(3, y, 12, y + 1, ALU[2])


def tab_strip(cv, y, count=3):
    x = 1
    for i in range(count):
        fill = WHITE if i == 0 else ALU[1]
        cv.box(x, y, x + 5, y + 4, fill, ALU[3] if i else SKY[2])
        x += 5


def layout_tabs(cv):
    page(cv, 0, 4, 16, 15)
    tab_strip(cv, 1)
    for y in (7, 9, 11):
        cv.rect(3, y, 13, y + 1, ALU[2])


def tab_groups(cv):
    tab_strip(cv, 0)
    tab_strip(cv, 8)
    cv.rect(1, 4, 15, 7, ALU[0])
    cv.frame(0, 3, 16, 8, ALU[3])
    cv.rect(1, 12, 15, 15, ALU[0])
    cv.frame(0, 11, 16, 16, ALU[3])


def tool_tabs(cv):
    """A container of tool tabs: a strip of tabs over a page."""
    page(cv, 0, 5, 16, 15)
    tab_strip(cv, 1, 2)
    cv.rect(3, 9, 13, 10, ALU[2])


def toolbar(cv):
    cv.box(0, 2, 16, 11, ALU[0], ALU[3])
    for x in (2, 7):
        cv.box(x, 4, x + 4, 9, SKY[0], SKY[2])
    cv.rect(12, 4, 13, 9, ALU[3])


def menu(cv):
    cv.box(1, 0, 15, 16, WHITE, ALU[3])
    for y in (3, 7, 12):
        cv.rect(4, y, 12, y + 1, ALU[4])
    cv.rect(2, 5, 14, 10, SKY[0])
    cv.rect(4, 7, 11, 8, INK)


def menu_bar(cv):
    cv.rect(0, 0, 16, 4, ALU[1])
    cv.rect(0, 3, 16, 4, ALU[3])
    cv.rect(1, 1, 5, 2, INK)
    cv.rect(7, 1, 11, 2, INK)
    cv.box(1, 4, 12, 15, WHITE, ALU[3])
    for y in (6, 9, 12):
        cv.rect(3, y, 10, y + 1, ALU[4])


def menu_separator_item(cv):
    cv.rect(0, 3, 16, 13, WHITE)
    cv.rect(1, 7, 15, 8, ALU[3])
    cv.rect(1, 8, 15, 9, WHITE)
    cv.frame(0, 3, 16, 13, ALU[2])


def submenu_item(cv):
    cv.box(0, 3, 16, 13, WHITE, ALU[3])
    cv.rect(2, 7, 9, 9, ALU[4])
    cv.polygon([(11, 5), (14, 8), (11, 11)], INK)


def rename(cv):
    """A name being edited: a text field with a selected word and the caret."""
    cv.box(0, 4, 16, 13, WHITE, ALU[4])
    cv.rect(2, 6, 10, 11, SKY[1])
    cv.rect(3, 8, 9, 9, WHITE)
    cv.rect(12, 5, 13, 12, INK)
    cv.rect(11, 5, 14, 6, INK)
    cv.rect(11, 11, 14, 12, INK)


def multi_rename(cv):
    for y0, selected in ((0, False), (7, True)):
        cv.box(0, y0 + 1, 16, y0 + 8, WHITE, ALU[4])
        cv.rect(2, y0 + 3, 9, y0 + 6, SKY[1] if selected else ALU[1])
        cv.rect(3, y0 + 4, 8, y0 + 5, WHITE if selected else ALU[4])
    cv.rect(12, 9, 13, 15, INK)


def hex_page(cv):
    small_document(cv, 1, 0, 15, 16)
    cv.rect(2, 1, 14, 15, WHITE)
    for y in range(2, 14, 3):
        for x in (3, 6, 10):
            cv.rect(x, y, x + 2, y + 2, SKY[2] if x < 9 else ORANGE[2])
    cv.rect(8, 2, 9, 14, ALU[2])


def clock(cv):
    cv.disc(8, 8, 7.5, ALU[4])
    cv.disc(8, 8, 6.4, WHITE)
    cv.disc(8, 8, 5.6, ALU[0])
    for x, y in ((8, 2.5), (13.5, 8), (8, 13.5), (2.5, 8)):
        cv.rect(int(x - 0.5), int(y - 0.5), int(x + 0.5), int(y + 0.5), ALU[4])
    cv.line(8, 8, 8, 4, INK)
    cv.line(8, 8, 11, 10, INK)
    cv.rect(7, 7, 9, 9, SCARLET[2])


STAR = [(8, 0.5), (10.3, 5.4), (15.5, 6), (11.6, 9.6), (12.7, 15), (8, 12.3), (3.3, 15), (4.4, 9.6), (0.5, 6),
        (5.7, 5.4)]


def star(cv):
    cv.polygon(STAR, BUTTER[2])
    inner = [(8 + (x - 8) * 0.72, 8.3 + (y - 8.3) * 0.72) for x, y in STAR]
    cv.polygon(inner, BUTTER[0])


def padlock(cv, locked):
    shackle = ALU[4]
    if locked:
        cv.rect(4, 2, 6, 8, shackle)
        cv.rect(10, 2, 12, 8, shackle)
        cv.rect(5, 1, 11, 3, shackle)
    else:
        cv.rect(10, 0, 12, 8, shackle)
        cv.rect(11, -1, 16, 1, shackle)
        cv.rect(14, 0, 16, 4, shackle)
    cv.box(2, 7, 14, 16, BUTTER[1], CHOCOLATE[2])
    cv.rect(3, 8, 13, 9, BUTTER[0])
    cv.rect(7, 10, 9, 14, CHOCOLATE[2])


def not_existing(cv):
    """Drawn over an item's icon: a red cross in the lower left corner, the rest left clear."""
    cv.line(0, 8, 6, 14, SCARLET[2], 2)
    cv.line(0, 14, 6, 8, SCARLET[2], 2)
    cv.line(1, 9, 6, 14, SCARLET[0])
    cv.line(1, 13, 5, 9, SCARLET[0])


def equal_folders(cv, folder):
    small = folder.shrunk(8)
    cv.paste(small, 0, 7)
    cv.paste(small, 8, 7)
    cv.rect(4, 1, 12, 3, CHAMELEON[2])
    cv.rect(4, 4, 12, 6, CHAMELEON[2])


def compare_folders(cv, folder):
    cv.paste(folder.shrunk(11).halo(), -1, -1)
    cv.paste(folder.shrunk(11).halo(), 4, 4)


def folder_tree(cv, folder):
    small = folder.shrunk(7)
    cv.rect(3, 7, 4, 14, ALU[4])
    cv.rect(3, 9, 7, 10, ALU[4])
    cv.rect(3, 13, 7, 14, ALU[4])
    cv.paste(small, 0, 0)
    cv.paste(small, 7, 6)
    cv.paste(small, 7, 10)


def sort_mark(cv, up):
    """The header's sort marks, 12 x 16: a small triangle pointing up or down."""
    if up:
        cv.polygon([(2, 10), (10, 10), (6, 5)], ALU[4])
    else:
        cv.polygon([(2, 6), (10, 6), (6, 11)], ALU[4])


CAPITALS = {
    'K': ['#...#', '#..#.', '#.#..', '##...', '#.#..', '#..#.', '#...#'],
    'O': ['.###.', '#...#', '#...#', '#...#', '#...#', '#...#', '.###.'],
    'R': ['####.', '#...#', '#...#', '####.', '#.#..', '#..#.', '#...#'],
    'V': ['#...#', '#...#', '#...#', '#...#', '.#.#.', '.#.#.', '..#..'],
    'A': ['.###.', '#...#', '#...#', '#####', '#...#', '#...#', '#...#'],
    'N': ['#...#', '##..#', '#.#.#', '#..##', '#...#', '#...#', '#...#'],
    'E': ['#####', '#....', '#....', '####.', '#....', '#....', '#####'],
}


def splash(cv):
    """The splash window's picture: the program's picture and its name on a blue ground."""
    for y in range(cv.height):
        t = y / cv.height
        cv.rect(0, y, cv.width, y + 1, (int(32 + 20 * t), int(74 + 40 * t), int(135 + 60 * t)))
    cv.rect(24, 30, cv.width - 24, 34, BUTTER[1])
    cv.rect(24, cv.height - 34, cv.width - 24, cv.height - 30, BUTTER[1])
    cv.paste(program_picture(48), (cv.width - 48) // 2, 52)
    name, scale = 'KORVANE', 6
    width = len(name) * 6 * scale - scale
    x = (cv.width - width) // 2
    for ch in name:
        for j, row in enumerate(CAPITALS[ch]):
            for i, c in enumerate(row):
                if c == '#':
                    cv.rect(x + i * scale, 120 + j * scale, x + (i + 1) * scale, 120 + (j + 1) * scale, ALU[0])
        x += 6 * scale


def program_picture(size):
    """The program's own picture: a window of two panels side by side, each with a list whose
    focused row is marked, the left panel's in blue (active) and the right one's in grey."""
    cv = Canvas(size, size)
    s = size / 16.0
    u = lambda v: int(round(v * s))
    cv.box(0, u(1), size, size - u(1), ALU[1], SKY[2])
    cv.rect(1, u(1) + 1, size - 1, u(4), SKY[1])
    if size >= 32:
        cv.rect(1, u(1) + 1, size - 1, u(2), SKY[0])
        for i in range(3):
            x = size - u(2) - i * u(2)
            cv.rect(x, u(2), x + u(1), u(3), WHITE)
    half = size // 2
    for x0, x1, mark in ((u(1), half, SKY[1]), (half, size - u(1), ALU[3])):
        cv.box(x0, u(4), x1, size - u(2), WHITE, ALU[4])
        rows = 4 if size >= 32 else 2
        for i in range(rows):
            y = u(6) + i * max(2, u(2))
            if i == 1:
                cv.rect(x0 + 1, y - max(1, u(0.5)), x1 - 1, y + max(1, u(1)), mark)
            else:
                cv.rect(x0 + max(2, u(1)), y, x1 - max(2, u(1)), y + max(1, u(0.5)), ALU[3])
    return cv
