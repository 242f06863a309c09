/*
 * Recognises a picture by its first bytes and finds the size its header claims, without decoding a
 * pixel. Probe tests the leading bytes format by format; PNG, GIF and BMP keep their size near the
 * start, while the other formats need a helper that follows offsets or reads further fields. File
 * bytes come in through ReadAt, so a short stream ends a helper early with whatever size it has
 * found by then. Check turns the format and size into a verdict, and Refusal puts that verdict
 * into words, so both mean something only after Probe has run.
 */
#include "gui/resources/ImageHeader.h"

#include <cstdio>
#include <cstring>

namespace {

// Reads exactly length bytes at offset; false when the stream has fewer.
bool ReadAt(InStream& stream, uint64_t offset, void* data, uint32_t length) {
  // Offsets read from a file are 32-bit values widened to 64 bits, so this sum does not wrap round
  // and pass the test.
  if (offset + length > stream.Size_Get()) return false;
  stream.Position_Set(offset);
  Result r;
  uint32_t delivered = 0;
  stream.ReadAvailable(r, data, length, delivered);
  // A successful read may still deliver fewer bytes than asked, so both are checked.
  return r.status == Result::StatusSuccess && delivered == length;
}

uint32_t Le16(const unsigned char* p) { return p[0] | (p[1] << 8); }
// The top byte is widened to unsigned first: shifted as an int, a value of 0x80 or more would run
// into the sign bit.
uint32_t Le32(const unsigned char* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24); }
uint32_t Be16(const unsigned char* p) { return (p[0] << 8) | p[1]; }
uint32_t Be32(const unsigned char* p) { return (static_cast<uint32_t>(p[0]) << 24) | (p[1] << 16) | (p[2] << 8) | p[3]; }
// Negates in unsigned arithmetic, so 0xFFFFFF38 (-200) gives 200 and 0x80000000, which has no
// positive int32_t, stays 2147483648.
uint32_t Abs32(uint32_t v) { return static_cast<int32_t>(v) < 0 ? 0u - v : v; }

const unsigned char PngSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};

// The IHDR size of a PNG at offset; false when it is no PNG.
bool PngSize(InStream& s, uint64_t offset, uint32_t& w, uint32_t& h) {
  // Eight signature bytes, then the first chunk's length (4), its type (4), the width (4) and the
  // height (4). IHDR must be the first chunk.
  unsigned char b[24];
  if (!ReadAt(s, offset, b, sizeof b) || std::memcmp(b, PngSignature, 8) != 0) return false;
  if (std::memcmp(b + 12, "IHDR", 4) != 0) return false;
  w = Be32(b + 16);
  h = Be32(b + 20);
  return true;
}

void ProbeJpeg(InStream& s, uint32_t& w, uint32_t& h) {
  // Skips the two-byte start-of-image marker that Probe has already matched.
  uint64_t pos = 2;
  // Segments follow each other; the first start-of-frame carries the size. A bounded walk: a
  // file of nothing but tiny segments cannot keep the probe busy.
  for (int guard = 0; guard < 100000; ++guard) {
    unsigned char m[2];
    if (!ReadAt(s, pos, m, 2) || m[0] != 0xFF) return;
    // A marker may be preceded by several 0xFF bytes; moving on by one makes the second 0xFF the
    // possible start of the marker.
    if (m[1] == 0xFF) {  // fill byte
      ++pos;
      continue;
    }
    uint8_t marker = m[1];
    pos += 2;
    if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8)) continue;  // no length
    if (marker == 0xD9 || marker == 0xDA) return;  // end of image, or scan data before any frame
    unsigned char b[7];
    if (!ReadAt(s, pos, b, 2)) return;
    // The length counts its own two bytes but not the marker, so adding it to pos lands on the
    // next marker. A value below 2 cannot be right and ends the walk.
    uint32_t length = Be16(b);
    if (length < 2) return;
    // C4, C8 and CC lie within the start-of-frame range but are no frames (C4 holds Huffman
    // tables), so their bytes must not be read as a size.
    bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (frame) {
      // Length (2), sample precision (1), height (2), width (2): the height comes before the
      // width.
      if (!ReadAt(s, pos, b, 7)) return;
      h = Be16(b + 3);
      w = Be16(b + 5);
      return;
    }
    pos += length;
  }
}

void ProbeTiff(InStream& s, bool big, uint32_t& w, uint32_t& h) {
  auto u16 = [big](const unsigned char* p) { return big ? Be16(p) : Le16(p); };
  auto u32 = [big](const unsigned char* p) { return big ? Be32(p) : Le32(p); };
  unsigned char b[12];
  if (!ReadAt(s, 4, b, 4)) return;
  // The header's second half is the offset of the first directory, which can lie anywhere in the
  // file.
  uint64_t ifd = u32(b);
  if (!ReadAt(s, ifd, b, 2)) return;
  uint32_t count = u16(b);
  for (uint32_t i = 0; i < count && i < 4096; ++i) {
    // An entry is 12 bytes: tag (2), type (2), count (4) and value (4), after the directory's
    // two-byte entry count.
    if (!ReadAt(s, ifd + 2 + 12ull * i, b, 12)) return;
    uint32_t tag = u16(b), type = u16(b + 2);
    if (tag != 256 && tag != 257) continue;
    // A 16-bit value (type 3) fills only the first two bytes of its field. In a big-endian file,
    // reading 640 as 32 bits would give 640 << 16. Other types count as 0, which Check reports as
    // NoSize.
    uint32_t value = type == 3 ? u16(b + 8) : type == 4 ? u32(b + 8) : 0;
    (tag == 256 ? w : h) = value;
  }
}

void ProbeIco(InStream& s, uint32_t& w, uint32_t& h) {
  unsigned char b[16];
  if (!ReadAt(s, 4, b, 2)) return;
  uint32_t count = Le16(b);
  uint64_t largest = 0;
  for (uint32_t i = 0; i < count; ++i) {
    if (!ReadAt(s, 6 + 16ull * i, b, 16)) return;
    // The directory has one byte per side, so 256 is written as 0.
    uint32_t ew = b[0] ? b[0] : 256, eh = b[1] ? b[1] : 256;
    uint64_t data = Le32(b + 12);
    // An entry may hold a PNG of any size whatever its directory says; a bitmap entry's header
    // counts its mask rows in the height.
    uint32_t pw = 0, ph = 0;
    unsigned char dib[12];
    if (PngSize(s, data, pw, ph)) {
      ew = pw;
      eh = ph;
    } else if (ReadAt(s, data, dib, 12) && Le32(dib) >= 40) {
      // An icon of 32 x 32 has a bitmap height of 64 here, picture and mask rows together, which
      // is halved to 32.
      ew = Abs32(Le32(dib + 4));
      eh = Abs32(Le32(dib + 8)) / 2;
    }
    // The entry with the most pixels decides, so that Check judges the largest picture in the
    // file. Of equal entries the last one wins.
    if (static_cast<uint64_t>(ew) * eh >= largest) {
      largest = static_cast<uint64_t>(ew) * eh;
      w = ew;
      h = eh;
    }
  }
}

// Hundredths of a millimetre at 96 pixels per inch.
uint32_t FromHimetric(int32_t v) { return static_cast<uint32_t>((v < 0 ? -static_cast<int64_t>(v) : v) * 96 / 2540); }

void ProbeEmf(InStream& s, uint32_t& w, uint32_t& h) {
  unsigned char b[40];
  // Two rectangles of four 32-bit values each: the bounds, whose right and bottom edges are
  // included (0 to 99 is 100 pixels), then the frame in hundredths of a millimetre.
  if (!ReadAt(s, 8, b, 32)) return;
  int32_t l = static_cast<int32_t>(Le32(b)), t = static_cast<int32_t>(Le32(b + 4));
  int32_t r = static_cast<int32_t>(Le32(b + 8)), bo = static_cast<int32_t>(Le32(b + 12));
  int32_t fl = static_cast<int32_t>(Le32(b + 16)), ft = static_cast<int32_t>(Le32(b + 20));
  int32_t fr = static_cast<int32_t>(Le32(b + 24)), fb = static_cast<int32_t>(Le32(b + 28));
  // The larger of the bounds in pixels and the frame at screen resolution: either may set the
  // size GDI+ renders at.
  uint64_t bw = static_cast<uint64_t>(static_cast<int64_t>(r) - l + 1), bh = static_cast<uint64_t>(static_cast<int64_t>(bo) - t + 1);
  // A frame 2540 units wide is one inch and gives 96 pixels.
  uint64_t fw = FromHimetric(fr - fl), fh = FromHimetric(fb - ft);
  uint64_t mw = bw > fw ? bw : fw, mh = bh > fh ? bh : fh;
  // Capped rather than cut to 32 bits: bounds whose right edge lies well left of the left one turn
  // into a huge unsigned number, which must not come out as a small width.
  w = mw > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<uint32_t>(mw);
  h = mh > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<uint32_t>(mh);
}

void ProbeWmf(InStream& s, uint32_t& w, uint32_t& h) {
  unsigned char b[10];
  if (!ReadAt(s, 6, b, 10)) return;
  int16_t l = static_cast<int16_t>(Le16(b)), t = static_cast<int16_t>(Le16(b + 2));
  int16_t r = static_cast<int16_t>(Le16(b + 4)), bo = static_cast<int16_t>(Le16(b + 6));
  uint32_t inch = Le16(b + 8);
  // The units per inch are the divisor below; with 0 the size stays 0 and Check answers NoSize.
  if (inch == 0) return;
  int32_t dx = r - l, dy = bo - t;
  // A box 2880 units wide at 1440 units per inch is two inches, so 192 pixels.
  w = static_cast<uint32_t>((dx < 0 ? -dx : dx) * 96 / inch);
  h = static_cast<uint32_t>((dy < 0 ? -dy : dy) * 96 / inch);
}

}  // namespace

void ImageHeader::Probe(InStream& s) {
  format = Unknown;
  width = height = 0;
  unsigned char b[44];
  std::memset(b, 0, sizeof b);
  uint64_t size = s.Size_Get();
  uint32_t have = size < sizeof b ? static_cast<uint32_t>(size) : static_cast<uint32_t>(sizeof b);
  if (have < 4 || !ReadAt(s, 0, b, have)) return;

  if (have >= 8 && std::memcmp(b, PngSignature, 8) == 0) {
    format = Png;
    PngSize(s, 0, width, height);
  } else if (have >= 10 && (std::memcmp(b, "GIF87a", 6) == 0 || std::memcmp(b, "GIF89a", 6) == 0)) {
    format = Gif;
    width = Le16(b + 6);
    height = Le16(b + 8);
  } else if (b[0] == 'B' && b[1] == 'M') {
    format = Bmp;
    // The longest form read here ends with the height at bytes 22 to 25.
    if (have >= 26) {
      uint32_t info = Le32(b + 14);
      // The 12-byte header has 16-bit sides. Those of 40 bytes or more have signed 32-bit sides,
      // and a negative height marks rows stored from the top down.
      if (info == 12) {
        width = Le16(b + 18);
        height = Le16(b + 20);
      } else if (info >= 40) {
        width = Abs32(Le32(b + 18));
        height = Abs32(Le32(b + 22));
      }
    }
  } else if (b[0] == 0xFF && b[1] == 0xD8 && b[2] == 0xFF) {
    format = Jpeg;
    ProbeJpeg(s, width, height);
  } else if (std::memcmp(b, "II*\0", 4) == 0 || std::memcmp(b, "MM\0*", 4) == 0) {
    format = Tiff;
    ProbeTiff(s, b[0] == 'M', width, height);
  } else if (Le16(b) == 0 && Le16(b + 2) == 1 && have >= 6 && Le16(b + 4) > 0) {
    format = Ico;
    ProbeIco(s, width, height);
  } else if (have >= 44 && Le32(b) == 1 && Le32(b + 40) == 0x464D4520) {
    // A first record of type 1 is too weak a sign by itself, so the signature at offset 40 must
    // match too; that is why 44 bytes are read.
    format = Emf;
    ProbeEmf(s, width, height);
  } else if (Le32(b) == 0x9AC6CDD7) {
    format = Wmf;
    ProbeWmf(s, width, height);
  }
  s.Position_Set(0);
}

ImageHeader::Verdict ImageHeader::Check() const {
  if (format == Unknown) return UnknownFormat;
  if (width == 0 || height == 0) return NoSize;
  // Multiplied in 64 bits: 65536 x 65536 would wrap to 0 in 32. Exactly MaxPixels, such as 12000 x
  // 12500, is still accepted.
  if (static_cast<uint64_t>(width) * height > MaxPixels) return TooLarge;
  return Accepted;
}

void ImageHeader::Refusal(Result& out, const wchar_t* operation) const {
  wchar_t text[200];
  switch (Check()) {
    case UnknownFormat:
      swprintf(text, 200, L"%ls: not a picture of a known format", operation);
      break;
    case NoSize:
      swprintf(text, 200, L"%ls: the picture's header gives no size", operation);
      break;
    case TooLarge:
      swprintf(text, 200, L"%ls: the picture is too large (%u x %u pixels)", operation, width, height);
      break;
    default:
      out = Result::Success();
      return;
  }
  out = Result(text);
}
