"""An RGBA canvas with the few operations the pictures need: Tango pictures read from PNG files,
placed whole or shrunk into a corner, and simple shapes drawn in Tango's palette."""
import struct
import zlib

# Tango's palette: (light, mid, dark) of each hue, and the six aluminium greys.
BUTTER = ((252, 233, 79), (237, 212, 0), (196, 160, 0))
ORANGE = ((252, 175, 62), (245, 121, 0), (206, 92, 0))
CHOCOLATE = ((233, 185, 110), (193, 125, 17), (143, 89, 2))
CHAMELEON = ((138, 226, 52), (115, 210, 22), (78, 154, 6))
SKY = ((114, 159, 207), (52, 101, 164), (32, 74, 135))
PLUM = ((173, 127, 168), (117, 80, 123), (92, 53, 102))
SCARLET = ((239, 41, 41), (204, 0, 0), (164, 0, 0))
ALU = ((238, 238, 236), (211, 215, 207), (186, 189, 182), (136, 138, 133), (85, 87, 83), (46, 52, 54))
WHITE = (255, 255, 255)


class PictureError(Exception):
    pass


def read_png(path):
    """The pixels of an 8-bit RGBA PNG (the form of every Tango picture) as rows of (r, g, b, a)."""
    try:
        with open(path, 'rb') as f:
            data = f.read()
    except OSError:
        raise PictureError('Tango picture missing: %s (scripts/setup installs tango-icon-theme)' % path)
    if data[:8] != b'\x89PNG\r\n\x1a\n':
        raise PictureError('not a PNG file: %s' % path)
    pos, idat, header = 8, b'', None
    while pos + 8 <= len(data):
        length, kind = struct.unpack('>I4s', data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b'IHDR':
            header = struct.unpack('>IIBBBBB', body)
        elif kind == b'IDAT':
            idat += body
    if not header or header[2] != 8 or header[3] != 6 or header[6] != 0:
        raise PictureError('not an 8-bit RGBA PNG without interlace: %s' % path)
    width, height = header[0], header[1]
    raw = zlib.decompress(idat)
    stride = width * 4
    rows, prev, i = [], bytearray(stride), 0
    for _ in range(height):
        kind, line = raw[i], bytearray(raw[i + 1:i + 1 + stride])
        i += 1 + stride
        for x in range(stride):
            a = line[x - 4] if x >= 4 else 0
            b = prev[x]
            c = prev[x - 4] if x >= 4 else 0
            if kind == 1:
                line[x] = (line[x] + a) & 255
            elif kind == 2:
                line[x] = (line[x] + b) & 255
            elif kind == 3:
                line[x] = (line[x] + ((a + b) >> 1)) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[x] = (line[x] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append([tuple(line[4 * k:4 * k + 4]) for k in range(width)])
        prev = line
    return width, height, rows


def write_png(path, width, height, rows):
    """Rows of (r, g, b) as a 24-bit PNG (for pictures looked at by eye)."""
    raw = b''.join(b'\0' + bytes(v for p in row for v in p[:3]) for row in rows)

    def chunk(kind, body):
        return struct.pack('>I', len(body)) + kind + body + struct.pack('>I', zlib.crc32(kind + body) & 0xffffffff)
    with open(path, 'wb') as f:
        f.write(b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', width, height, 8, 2, 0, 0, 0)) +
                chunk(b'IDAT', zlib.compress(raw)) + chunk(b'IEND', b''))


class Canvas:
    """Straight-alpha pixels; everything drawn is laid over what is there."""

    def __init__(self, width, height):
        self.width, self.height = width, height
        self.px = [[(0, 0, 0, 0)] * width for _ in range(height)]

    def over(self, x, y, colour, alpha=255):
        if not (0 <= x < self.width and 0 <= y < self.height) or alpha <= 0:
            return
        r, g, b = colour[:3]
        dr, dg, db, da = self.px[y][x]
        a = alpha / 255.0
        out = a + da / 255.0 * (1 - a)
        if out <= 0:
            return
        mix = lambda s, d: int(round((s * a + d * da / 255.0 * (1 - a)) / out))
        self.px[y][x] = (mix(r, dr), mix(g, dg), mix(b, db), int(round(out * 255)))

    def rect(self, x0, y0, x1, y1, colour, alpha=255):
        """Fills [x0, x1) x [y0, y1)."""
        for y in range(max(0, y0), min(self.height, y1)):
            for x in range(max(0, x0), min(self.width, x1)):
                self.over(x, y, colour, alpha)

    def frame(self, x0, y0, x1, y1, colour):
        self.rect(x0, y0, x1, y0 + 1, colour)
        self.rect(x0, y1 - 1, x1, y1, colour)
        self.rect(x0, y0 + 1, x0 + 1, y1 - 1, colour)
        self.rect(x1 - 1, y0 + 1, x1, y1 - 1, colour)

    def box(self, x0, y0, x1, y1, fill, edge):
        """A filled rectangle with a one-pixel edge and softened corners, as Tango draws them."""
        self.rect(x0 + 1, y0 + 1, x1 - 1, y1 - 1, fill)
        self.rect(x0 + 1, y0, x1 - 1, y0 + 1, edge)
        self.rect(x0 + 1, y1 - 1, x1 - 1, y1, edge)
        self.rect(x0, y0 + 1, x0 + 1, y1 - 1, edge)
        self.rect(x1 - 1, y0 + 1, x1, y1 - 1, edge)

    def disc(self, cx, cy, r, colour):
        """A disc with smoothed rim (samples 4 x 4 per pixel)."""
        for y in range(self.height):
            for x in range(self.width):
                hits = sum(1 for i in range(4) for j in range(4)
                           if (x + (i + 0.5) / 4 - cx) ** 2 + (y + (j + 0.5) / 4 - cy) ** 2 <= r * r)
                if hits:
                    self.over(x, y, colour, hits * 255 // 16)

    def line(self, x0, y0, x1, y1, colour, thick=1):
        steps = max(abs(x1 - x0), abs(y1 - y0), 1)
        for i in range(steps + 1):
            x = int(round(x0 + (x1 - x0) * i / steps))
            y = int(round(y0 + (y1 - y0) * i / steps))
            self.rect(x, y, x + thick, y + thick, colour)

    def polygon(self, points, colour):
        """Fills a polygon given in pixel-corner coordinates, smoothed by 4 x 4 samples."""
        def inside(px, py):
            hit, j = False, len(points) - 1
            for i in range(len(points)):
                xi, yi = points[i]
                xj, yj = points[j]
                if (yi > py) != (yj > py) and px < (xj - xi) * (py - yi) / (yj - yi) + xi:
                    hit = not hit
                j = i
            return hit
        for y in range(self.height):
            for x in range(self.width):
                hits = sum(1 for i in range(4) for j in range(4) if inside(x + (i + 0.5) / 4, y + (j + 0.5) / 4))
                if hits:
                    self.over(x, y, colour, hits * 255 // 16)

    def paste(self, other, ox, oy):
        for y in range(other.height):
            for x in range(other.width):
                r, g, b, a = other.px[y][x]
                self.over(ox + x, oy + y, (r, g, b), a)

    def shrunk(self, size):
        """This canvas scaled down to size x size by averaging premultiplied pixels."""
        out = Canvas(size, size)
        fx, fy = self.width / size, self.height / size
        for y in range(size):
            for x in range(size):
                acc = [0.0, 0.0, 0.0, 0.0]
                area = 0.0
                ya, yb = y * fy, (y + 1) * fy
                xa, xb = x * fx, (x + 1) * fx
                for sy in range(int(ya), min(self.height, int(yb + 0.999))):
                    wy = min(yb, sy + 1) - max(ya, sy)
                    for sx in range(int(xa), min(self.width, int(xb + 0.999))):
                        w = wy * (min(xb, sx + 1) - max(xa, sx))
                        r, g, b, a = self.px[sy][sx]
                        acc[0] += r * a * w
                        acc[1] += g * a * w
                        acc[2] += b * a * w
                        acc[3] += a * w
                        area += w
                if acc[3] > 0:
                    out.px[y][x] = (int(round(acc[0] / acc[3])), int(round(acc[1] / acc[3])),
                                    int(round(acc[2] / acc[3])), int(round(acc[3] / area)))
        return out

    def halo(self):
        """A one-pixel white rim around what is drawn, so that a corner picture stands off the one below."""
        out = Canvas(self.width + 2, self.height + 2)
        for y in range(out.height):
            for x in range(out.width):
                near = max((self.px[y - 1 + j][x - 1 + i][3]
                            for j in (-1, 0, 1) for i in (-1, 0, 1)
                            if 0 <= y - 1 + j < self.height and 0 <= x - 1 + i < self.width), default=0)
                if near:
                    out.over(x, y, WHITE, near)
        out.paste(self, 1, 1)
        return out


def from_png(path):
    width, height, rows = read_png(path)
    cv = Canvas(width, height)
    cv.px = rows
    return cv
