/*
 * Builds picture files in memory and returns them as byte strings. Encode paints pixels and lets
 * the system's GDI+ write the file; GDI+ is loaded on first use and kept for the run. The other
 * makers write their formats by hand, with GDI recording the metafiles and zlib packing the large
 * PNG. The handwritten ones append fields through small helpers with a fixed byte order, so the
 * sequence of appends is the file layout.
 */
#include "ImageFixtures.h"

#include <objidl.h>
#include <zlib.h>

#include <cstring>
#include <vector>

namespace imagetest {
namespace {

// GDI+ fills an array of these, so the order and types of the fields must match its own codec
// record exactly.
struct CodecInfo {
  CLSID Clsid;
  GUID FormatID;
  const WCHAR* CodecName;
  const WCHAR* DllName;
  const WCHAR* FormatDescription;
  const WCHAR* FilenameExtension;
  const WCHAR* MimeType;
  DWORD Flags;
  DWORD Version;
  DWORD SigCount;
  DWORD SigSize;
  const BYTE* SigPattern;
  const BYTE* SigMask;
};

struct StartupInput {
  UINT32 version;
  void* callback;
  BOOL suppressThread;
  BOOL suppressCodecs;
};

// The system's GDI+, bound for the fixtures only (the code under test binds its own).
struct Gdip {
  HMODULE library = nullptr;
  int(WINAPI* Startup)(ULONG_PTR*, const StartupInput*, void*) = nullptr;
  int(WINAPI* CreateBitmapFromScan0)(INT, INT, INT, INT, BYTE*, void**) = nullptr;
  int(WINAPI* CreateBitmapFromHBITMAP)(HBITMAP, HPALETTE, void**) = nullptr;
  int(WINAPI* SaveImageToStream)(void*, IStream*, const CLSID*, const void*) = nullptr;
  int(WINAPI* SaveImageToFile)(void*, const WCHAR*, const CLSID*, const void*) = nullptr;
  int(WINAPI* GetImageEncodersSize)(UINT*, UINT*) = nullptr;
  int(WINAPI* GetImageEncoders)(UINT, UINT, CodecInfo*) = nullptr;
  int(WINAPI* DisposeImage)(void*) = nullptr;

  // The pointer goes through void* because the function types differ; f becomes null when the
  // library has no export of that name.
  template <class F> void Bind(F& f, const char* name) {
    f = reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(library, name)));
  }

  Gdip() {
    wchar_t path[MAX_PATH];
    GetSystemDirectoryW(path, MAX_PATH);
    wcscat(path, L"\\gdiplus.dll");
    library = LoadLibraryW(path);
    // All the function pointers stay null here, so callers must test library before using any of
    // them.
    if (!library) return;
    Bind(Startup, "GdiplusStartup");
    Bind(CreateBitmapFromScan0, "GdipCreateBitmapFromScan0");
    Bind(CreateBitmapFromHBITMAP, "GdipCreateBitmapFromHBITMAP");
    Bind(SaveImageToStream, "GdipSaveImageToStream");
    Bind(SaveImageToFile, "GdipSaveImageToFile");
    Bind(GetImageEncodersSize, "GdipGetImageEncodersSize");
    Bind(GetImageEncoders, "GdipGetImageEncoders");
    Bind(DisposeImage, "GdipDisposeImage");
    ULONG_PTR token = 0;
    // Interface version 1, with the background thread left on; that is what allows the null output
    // argument in the next call.
    StartupInput input = {1, nullptr, FALSE, FALSE};
    Startup(&token, &input, nullptr);  // kept for the whole run
  }

  // Looks up the encoder by MIME type without regard to case. The class id is copied out because
  // the codec records end with the buffer.
  bool Encoder(const wchar_t* mime, CLSID& clsid) {
    UINT count = 0, size = 0;
    if (GetImageEncodersSize(&count, &size) != 0 || size == 0) return false;
    // The size is in bytes and covers the records plus the strings they point to, so it is more
    // than count times the record size.
    std::vector<unsigned char> buffer(size);
    CodecInfo* codecs = reinterpret_cast<CodecInfo*>(buffer.data());
    if (GetImageEncoders(count, size, codecs) != 0) return false;
    for (UINT i = 0; i < count; ++i) {
      if (codecs[i].MimeType && _wcsicmp(codecs[i].MimeType, mime) == 0) {
        clsid = codecs[i].Clsid;
        return true;
      }
    }
    return false;
  }
};

Gdip& G() {
  static Gdip gdip;
  return gdip;
}

// The stream must be one made on an HGLOBAL. The length comes from Stat because the memory block
// may be larger than what was written; the handle still belongs to the stream and is not freed
// here.
std::string StreamBytes(IStream* stream) {
  HGLOBAL global = nullptr;
  GetHGlobalFromStream(stream, &global);
  STATSTG stat{};
  stream->Stat(&stat, STATFLAG_NONAME);
  std::string bytes(static_cast<size_t>(stat.cbSize.QuadPart), '\0');
  void* p = GlobalLock(global);
  if (p && !bytes.empty()) std::memcpy(&bytes[0], p, bytes.size());
  GlobalUnlock(global);
  return bytes;
}

// Low byte first, as GIF, ICO and WMF want it: 0x1234 becomes 34 12. Higher bits are dropped.
void Put16(std::string& s, unsigned v) {
  s += static_cast<char>(v & 0xFF);
  s += static_cast<char>((v >> 8) & 0xFF);
}
void Put32(std::string& s, unsigned v) {
  Put16(s, v & 0xFFFF);
  Put16(s, v >> 16);
}
// High byte first, as PNG wants it: 65000 becomes 00 00 FD E8.
void PutBe32(std::string& s, unsigned v) {
  for (int i = 3; i >= 0; --i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
}

// The length counts the data alone, while the CRC covers the four type letters and the data. An
// empty chunk therefore has length 0 and still a CRC over its type.
void PngChunk(std::string& png, const char* type, const std::string& data) {
  PutBe32(png, static_cast<unsigned>(data.size()));
  std::string body = std::string(type, 4) + data;
  png += body;
  PutBe32(png, static_cast<unsigned>(crc32(0, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size()))));
}

// The 13 header bytes: width, height, 8 bits per sample, the colour type (0 grey, 2 RGB), then
// zeros for compression, filter and no interlacing.
std::string Ihdr(unsigned w, unsigned h, int colourType) {
  std::string d;
  PutBe32(d, w);
  PutBe32(d, h);
  d += static_cast<char>(8);
  d += static_cast<char>(colourType);
  d += std::string(3, '\0');
  return d;
}

// The literal also carries a terminating zero, so users pass the length 8 explicitly.
const char PngSignature[] = "\x89PNG\r\n\x1a\n";

}  // namespace

std::string Encode(const wchar_t* mime, int w, int h) {
  Gdip& g = G();
  CLSID clsid;
  if (!g.library || !g.Encoder(mime, clsid)) return std::string();
  std::vector<unsigned char> pixels(static_cast<size_t>(w) * h * 4);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      unsigned char* p = &pixels[(static_cast<size_t>(y) * w + x) * 4];
      bool right = x >= w / 2, low = y >= h / 2;
      // Blue follows the column and green the row, while red is high where just one of the two
      // holds. The quarters thus get four different colours, each with at least one channel at 60
      // or below, so none is near white.
      p[0] = right ? 220 : 30;   // blue
      p[1] = low ? 200 : 60;     // green
      p[2] = right != low ? 210 : 40;  // red
      p[3] = 255;
    }
  void* bitmap = nullptr;
  const int format32Rgb = 0x00022009;
  // The bitmap uses the pixel buffer in place, so the buffer has to outlive DisposeImage.
  if (g.CreateBitmapFromScan0(w, h, w * 4, format32Rgb, pixels.data(), &bitmap) != 0) return std::string();
  IStream* stream = nullptr;
  // TRUE ties the memory to the stream, so the bytes must be copied out before Release.
  CreateStreamOnHGlobal(nullptr, TRUE, &stream);
  std::string bytes;
  if (g.SaveImageToStream(bitmap, stream, &clsid, nullptr) == 0) bytes = StreamBytes(stream);
  stream->Release();
  g.DisposeImage(bitmap);
  return bytes;
}

std::string MakeGif(int w, int h) {
  std::string gif = "GIF89a";
  Put16(gif, static_cast<unsigned>(w));
  Put16(gif, static_cast<unsigned>(h));
  gif += static_cast<char>(0xF7);  // global table of 256 colours
  gif += std::string(2, '\0');
  // Just the two low bits of an index choose its colour, so the pixels need only indices 0 to 3.
  for (int i = 0; i < 256; ++i) {
    gif += static_cast<char>(i & 1 ? 210 : 40);
    gif += static_cast<char>(i & 2 ? 200 : 60);
    gif += static_cast<char>(i & 1 ? 220 : 30);
  }
  gif += ',';
  Put16(gif, 0);
  Put16(gif, 0);
  Put16(gif, static_cast<unsigned>(w));
  Put16(gif, static_cast<unsigned>(h));
  gif += '\0';
  gif += static_cast<char>(8);  // minimum code size
  // Nine-bit codes throughout: every pixel is a literal, and a clear code comes before the table
  // would need a tenth bit.
  std::string data;
  unsigned long bits = 0;
  int count = 0;
  // Packs codes lowest bit first. After the opening 256 one byte 00 is out and a single 1 bit
  // waits; at most 7 bits ever wait, so 16 are held at the peak.
  auto emit = [&](unsigned code) {
    bits |= static_cast<unsigned long>(code) << count;
    count += 9;
    while (count >= 8) {
      data += static_cast<char>(bits & 0xFF);
      bits >>= 8;
      count -= 8;
    }
  };
  int sinceClear = 0;
  emit(256);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // After a clear, 254 literals make a decoder add 253 entries, 258 to 510, which keeps codes
      // at nine bits.
      if (sinceClear == 254) {
        emit(256);
        sinceClear = 0;
      }
      emit(static_cast<unsigned>((x >= w / 2 ? 1 : 0) | (y >= h / 2 ? 2 : 0)));
      ++sinceClear;
    }
  emit(257);
  if (count > 0) data += static_cast<char>(bits & 0xFF);
  // GIF data travels in blocks of at most 255 bytes, each led by its length: 600 bytes become 255,
  // 255 and 90. A zero length ends them.
  for (size_t at = 0; at < data.size(); at += 255) {
    size_t n = data.size() - at < 255 ? data.size() - at : 255;
    gif += static_cast<char>(n);
    gif += data.substr(at, n);
  }
  gif += '\0';
  gif += ';';
  return gif;
}

std::string MakeIco(int w, int h) {
  std::string dib;
  Put32(dib, 40);
  Put32(dib, static_cast<unsigned>(w));
  // An icon's bitmap header counts the colour rows and the mask rows together, hence twice the
  // height.
  Put32(dib, static_cast<unsigned>(h * 2));
  Put16(dib, 1);
  Put16(dib, 32);
  dib += std::string(24, '\0');
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      dib += static_cast<char>(x * 255 / w);
      dib += static_cast<char>(y * 255 / h);
      dib += static_cast<char>(0x80);
      dib += static_cast<char>(0xFF);
    }
  // One bit per pixel, rounded up to whole 32-bit words: a width of 48 takes 8 bytes. Zero bits
  // leave the pixels visible.
  int maskRow = ((w + 31) / 32) * 4;
  dib += std::string(static_cast<size_t>(maskRow) * h, '\0');
  std::string ico;
  Put16(ico, 0);
  Put16(ico, 1);
  Put16(ico, 1);
  // The directory has one byte per side, in which 256 is written as 0.
  ico += static_cast<char>(w % 256);
  ico += static_cast<char>(h % 256);
  ico += std::string(2, '\0');
  Put16(ico, 1);
  Put16(ico, 32);
  Put32(ico, static_cast<unsigned>(dib.size()));
  // The bitmap starts after the 6-byte file header and one 16-byte entry.
  Put32(ico, 22);
  return ico + dib;
}

std::string MakeEmf(int w, int h) {
  // The frame is in hundredths of a millimetre, 2540 to the inch: 400 pixels give 10583.
  RECT frame = {0, 0, w * 2540 / 96, h * 2540 / 96};
  HDC dc = CreateEnhMetaFileW(nullptr, nullptr, &frame, nullptr);
  HBRUSH brush = CreateSolidBrush(RGB(40, 120, 200));
  RECT all = {0, 0, w, h};
  FillRect(dc, &all, brush);
  DeleteObject(brush);
  HENHMETAFILE emf = CloseEnhMetaFile(dc);
  UINT size = GetEnhMetaFileBits(emf, 0, nullptr);
  std::string bytes(size, '\0');
  GetEnhMetaFileBits(emf, size, reinterpret_cast<BYTE*>(&bytes[0]));
  DeleteEnhMetaFile(emf);
  return bytes;
}

std::string MakePlaceableWmf(int w, int h) {
  HDC dc = CreateMetaFileW(nullptr);
  SetWindowOrgEx(dc, 0, 0, nullptr);
  SetWindowExtEx(dc, w, h, nullptr);
  HBRUSH brush = CreateSolidBrush(RGB(200, 80, 40));
  SelectObject(dc, brush);
  Rectangle(dc, 0, 0, w, h);
  HMETAFILE wmf = CloseMetaFile(dc);
  // The brush is selected into the metafile DC, so it is deleted only after that DC is closed.
  DeleteObject(brush);
  UINT size = GetMetaFileBitsEx(wmf, 0, nullptr);
  std::string body(size, '\0');
  GetMetaFileBitsEx(wmf, size, &body[0]);
  DeleteMetaFile(wmf);
  std::string header;
  Put32(header, 0x9AC6CDD7u);
  Put16(header, 0);
  Put16(header, 0);
  Put16(header, 0);
  Put16(header, static_cast<unsigned>(w));
  Put16(header, static_cast<unsigned>(h));
  Put16(header, 96);
  Put32(header, 0);
  // The checksum is the XOR of the ten 16-bit words before it, so it must be computed after all
  // the other header fields.
  unsigned short checksum = 0;
  for (int i = 0; i < 10; ++i)
    checksum ^= static_cast<unsigned short>(static_cast<unsigned char>(header[2 * i]) | (static_cast<unsigned char>(header[2 * i + 1]) << 8));
  Put16(header, checksum);
  return header + body;
}

std::string MakeBombPng(int w, int h) {
  std::string png(PngSignature, 8);
  PngChunk(png, "IHDR", Ihdr(static_cast<unsigned>(w), static_cast<unsigned>(h), 0));
  z_stream z{};
  deflateInit(&z, 9);
  // Each PNG row starts with a filter byte, hence w + 1. The same zero row is fed h times, so the
  // full picture is never held in memory.
  std::vector<unsigned char> row(static_cast<size_t>(w) + 1, 0);
  std::string idat;
  std::vector<unsigned char> out(1 << 16);
  // One pass more than there are rows: the last brings no input and makes zlib finish the stream.
  for (int y = 0; y <= h; ++y) {
    bool last = y == h;
    z.next_in = last ? nullptr : row.data();
    z.avail_in = last ? 0 : static_cast<uInt>(row.size());
    // A full output buffer may mean more is pending, so deflate is called again until it leaves
    // room.
    do {
      z.next_out = out.data();
      z.avail_out = static_cast<uInt>(out.size());
      deflate(&z, last ? Z_FINISH : Z_NO_FLUSH);
      idat.append(reinterpret_cast<char*>(out.data()), out.size() - z.avail_out);
    } while (z.avail_out == 0 || (last && z.avail_in > 0));
  }
  deflateEnd(&z);
  PngChunk(png, "IDAT", idat);
  PngChunk(png, "IEND", std::string());
  return png;
}

std::string PngHeaderClaiming(unsigned w, unsigned h) {
  std::string png(PngSignature, 8);
  // The chunk is well formed, CRC included, so the claimed size is what a reader meets first.
  PngChunk(png, "IHDR", Ihdr(w, h, 2));
  return png + std::string(16, '\0');
}

}  // namespace imagetest
