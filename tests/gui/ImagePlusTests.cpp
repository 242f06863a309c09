// GDI+ through the toolkit's binding: thumbnails and stream pictures of every format on a table of
// generated files, the header checks that refuse bombs before any decode, drawing modes, the COM
// stream, a missing library and the binding's single start.
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "DrawTestSupport.h"
#include "ImageFixtures.h"
#include "foundation/Exception.h"
#include "foundation/MemoryStream.h"
#include "gui/resources/GdiPlusWrapper.h"
#include "gui/resources/ImageHeader.h"
#include "gui/resources/ImagePlus.h"
#include "gui/resources/TGraphics.h"
#include "gui/resources/WinStream.h"
#include "support/Sandbox.h"
#include "support/Texts.h"

using testsupport::Narrow;
using testsupport::Reason;

namespace {

// A binding for one test: the system's GDI+, or the library at path.
struct Binding {
  // Holds one reference, given back by the destructor. The tests never pass the wrapper to
  // ImagePlus, yet read those loads from its counter, so the Binding has to live as long as the
  // pictures are being loaded.
  GdiPlusWrapper* wrapper;
  explicit Binding(const wchar_t* path = nullptr) : wrapper(path ? new GdiPlusWrapper(path) : new GdiPlusWrapper()) {}
  ~Binding() { wrapper->ReleaseRef(); }
  GdiPlusWrapper* operator->() { return wrapper; }
};

// Writes at the stream's current position without clearing it, then rewinds so that the next
// reader starts at the first byte.
void FillStream(MemoryStream& stream, const std::string& bytes) {
  Result r;
  stream.Write(r, bytes.data(), static_cast<uint32_t>(bytes.size()));
  stream.Position_Set(0);
}

// Overwrites two neighbouring 16-bit fields, low byte first, in a copy. At offset 6 of a GIF these
// are the screen width and height.
std::string Patch16(std::string bytes, size_t at, unsigned v1, unsigned v2) {
  bytes[at] = static_cast<char>(v1 & 0xFF);
  bytes[at + 1] = static_cast<char>(v1 >> 8);
  bytes[at + 2] = static_cast<char>(v2 & 0xFF);
  bytes[at + 3] = static_cast<char>(v2 >> 8);
  return bytes;
}

// The JPEG with the size of its first frame header replaced.
std::string JpegClaiming(std::string jpeg, unsigned w, unsigned h) {
  // Skips the two-byte start marker; from here each segment is FF, a marker byte and a length.
  size_t at = 2;
  // The bound keeps the furthest byte touched, at + 8, inside the file.
  while (at + 9 < jpeg.size()) {
    unsigned char marker = static_cast<unsigned char>(jpeg[at + 1]);
    unsigned length = (static_cast<unsigned char>(jpeg[at + 2]) << 8) | static_cast<unsigned char>(jpeg[at + 3]);
    if (marker >= 0xC0 && marker <= 0xC3) {
      // A frame header holds the length, one precision byte, then height before width, both high
      // byte first.
      jpeg[at + 5] = static_cast<char>(h >> 8);
      jpeg[at + 6] = static_cast<char>(h & 0xFF);
      jpeg[at + 7] = static_cast<char>(w >> 8);
      jpeg[at + 8] = static_cast<char>(w & 0xFF);
      return jpeg;
    }
    // The length counts its own two bytes but not the marker, so 2 more reach the next segment.
    at += 2 + length;
  }
  // No frame header was found; the table test rejects empty bytes, so this cannot pass for a
  // refused file.
  return std::string();
}

// An icon file whose one entry (a 32 x 32 one, says its directory) holds png.
std::string IcoOfPng(const std::string& png) {
  // The text contains zero bytes, so its length has to be given or it would end at the first one.
  std::string ico("\0\0\1\0\1\0", 6);
  ico += std::string("\x20\x20\0\0\1\0\x20\0", 8);
  // The picture follows 6 header bytes and a 16-byte entry, whose last 8 bytes are this size and
  // offset.
  unsigned size = static_cast<unsigned>(png.size()), offset = 22;
  for (int k = 0; k < 4; ++k) ico += static_cast<char>((size >> (8 * k)) & 0xFF);
  for (int k = 0; k < 4; ++k) ico += static_cast<char>((offset >> (8 * k)) & 0xFF);
  return ico + png;
}

// One file and what both loading paths should make of it. A file that is not refused may still
// fail: the truncated PNG passes the header check and then GDI+ itself turns it down.
struct Case {
  const char* name;
  const wchar_t* file;
  // Called inside the loop, so the lambdas may refer to the pictures encoded at the top of the
  // test.
  std::function<std::string()> make;
  bool refused;         // by the header, before GDI+ sees it
  int thumbW, thumbH;   // 0: no thumbnail expected; -1: one of any size
  int fullW, fullH;     // 0: no stream picture expected; -1: one of any size
};

// Each file goes through the thumbnail path from disk and the stream path from memory. Besides the
// resulting size, the change in LoadCount shows whether GDI+ was asked at all.
TEST(ImagePlus, TableOfFilesThroughThumbnailsAndStreams) {
  Binding gdip;
  ASSERT_TRUE(gdip->IsAvailable());
  std::wstring dir = testsupport::FreshDir(L"images");
  const std::string png = imagetest::Encode(L"image/png", 400, 300);
  const std::string jpeg = imagetest::Encode(L"image/jpeg", 400, 300);
  const std::string gif = imagetest::MakeGif(400, 300);
  const std::string bmp = imagetest::Encode(L"image/bmp", 400, 300);
  // Several cases cut or patch these bytes at fixed offsets, so the test stops if one of them
  // could not be made.
  ASSERT_FALSE(png.empty() || jpeg.empty() || gif.empty() || bmp.empty());

  // Thumbnail sizes keep the proportions within a box of 128 x 140: 400 x 300 shrinks to 128 x 96,
  // 300 x 400 is bound by the height and gives 105 x 140, and the 48 x 48 icon grows to 128 x 128.
  std::vector<Case> cases = {
      {"png 400x300", L"a.png", [&] { return png; }, false, 128, 96, 400, 300},
      {"png 300x400", L"b.png", [] { return imagetest::Encode(L"image/png", 300, 400); }, false, 105, 140, 300, 400},
      {"jpeg", L"c.jpg", [&] { return jpeg; }, false, 128, 96, 400, 300},
      {"gif", L"d.gif", [&] { return gif; }, false, 128, 96, 400, 300},
      {"bmp", L"e.bmp", [&] { return bmp; }, false, 128, 96, 400, 300},
      {"tiff", L"f.tif", [] { return imagetest::Encode(L"image/tiff", 400, 300); }, false, 128, 96, 400, 300},
      // Strips: the short side, cut to nothing, keeps one pixel.
      {"png 2x600", L"u.png", [] { return imagetest::Encode(L"image/png", 2, 600); }, false, 1, 140, 2, 600},
      {"png 600x2", L"v.png", [] { return imagetest::Encode(L"image/png", 600, 2); }, false, 128, 1, 600, 2},
      {"bmp 32x6400", L"w.bmp", [] { return imagetest::Encode(L"image/bmp", 32, 6400); }, false, 1, 140, 32, 6400},
      {"ico", L"g.ico", [] { return imagetest::MakeIco(48, 48); }, false, 128, 128, 48, 48},
      {"emf", L"h.emf", [] { return imagetest::MakeEmf(400, 300); }, false, -1, -1, -1, -1},
      {"placeable wmf", L"i.wmf", [] { return imagetest::MakePlaceableWmf(400, 300); }, false, -1, -1, -1, -1},
      {"truncated png", L"j.png", [&] { return png.substr(0, png.size() / 2); }, false, 0, 0, 0, 0},
      {"png cut in its header", L"k.png", [&] { return png.substr(0, 12); }, true, 0, 0, 0, 0},
      {"random bytes", L"l.png", [] {
         std::string s;
         // A fixed seed gives the same bytes on every run, so a failure can be repeated.
         unsigned v = 12345;
         for (int i = 0; i < 5000; ++i) s += static_cast<char>((v = v * 1103515245u + 12345u) >> 16);
         return s;
       }, true, 0, 0, 0, 0},
      {"text named .jpg", L"m.jpg", [] { return std::string("This is a note, not a picture.\r\n"); }, true, 0, 0, 0, 0},
      {"png of 20000 x 20000", L"n.png", [] { return imagetest::MakeBombPng(20000, 20000); }, true, 0, 0, 0, 0},
      {"png claiming 65000 x 65000", L"o.png", [] { return imagetest::PngHeaderClaiming(65000, 65000); }, true, 0, 0, 0, 0},
      {"gif claiming 65535 x 65535", L"p.gif", [&] { return Patch16(gif, 6, 65535, 65535); }, true, 0, 0, 0, 0},
      {"jpeg frame claiming 65000 x 65000", L"r.jpg", [&] { return JpegClaiming(jpeg, 65000, 65000); }, true, 0, 0, 0, 0},
      {"icon holding a png claiming 65000 x 65000", L"s.ico", [] { return IcoOfPng(imagetest::PngHeaderClaiming(65000, 65000)); },
       true, 0, 0, 0, 0},
      {"emf bounds of 100000 x 100000", L"t.emf", [] {
         std::string emf = imagetest::MakeEmf(40, 30);
         for (int i = 0; i < 2; ++i) {
           unsigned v = 100000;
           // Offsets 16 and 20 are the right and bottom edges of the bounds in the metafile
           // header, stored low byte first.
           for (int k = 0; k < 4; ++k) emf[16 + 4 * i + k] = static_cast<char>((v >> (8 * k)) & 0xFF);
         }
         return emf;
       }, true, 0, 0, 0, 0},
      {"bmp claiming 65000 x 65000", L"q.bmp", [&] {
         std::string b = bmp;
         for (int i = 0; i < 2; ++i) {
           unsigned v = 65000;
           // Offsets 18 and 22 are the width and height in the bitmap header, after the 14-byte
           // file header and the 4-byte header size.
           for (int k = 0; k < 4; ++k) b[18 + 4 * i + k] = static_cast<char>((v >> (8 * k)) & 0xFF);
         }
         return b;
       }, true, 0, 0, 0, 0},
  };

  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string bytes = c.make();
    // An encoder missing from the system shows up here and ends the whole test, not just this
    // case.
    ASSERT_FALSE(bytes.empty());
    std::wstring path = dir + L"\\" + c.file;
    testsupport::WriteFileBytes(path, bytes);

    // The wrapper counts over all cases, so only the difference from this value belongs to the
    // call below.
    long loads = gdip->LoadCount_Get();
    ImagePlus thumb;
    bool made = thumb.LoadThumbnail(path.c_str(), ImagePlus::ThumbnailBoxWidth, ImagePlus::ThumbnailBoxHeight);
    EXPECT_EQ(made, c.thumbW != 0);
    if (c.thumbW > 0) {
      EXPECT_EQ(static_cast<int>(thumb.GetWidth()), c.thumbW);
      EXPECT_EQ(static_cast<int>(thumb.GetHeight()), c.thumbH);
    } else if (c.thumbW < 0) {
      // Metafiles have no fixed pixel size to compare, so the width just has to be positive and
      // within the box.
      EXPECT_GT(thumb.GetWidth(), 0u);
      EXPECT_LE(thumb.GetWidth(), ImagePlus::ThumbnailBoxWidth);
    }
    // A refused file must cost no decode. A file that GDI+ rejects still counts as one, because it
    // was asked.
    EXPECT_EQ(gdip->LoadCount_Get() - loads, c.refused ? 0 : 1) << "decodes asked of GDI+";

    MemoryStream stream;
    FillStream(stream, bytes);
    ImagePlus full;
    Result r;
    loads = gdip->LoadCount_Get();
    full.LoadFromStream(r, stream);
    // Success is expected for -1 as well as for a positive size; for -1 nothing more is checked.
    EXPECT_EQ(r.status == Result::StatusSuccess, c.fullW != 0) << testsupport::ReasonsText(r);
    if (c.fullW > 0) {
      EXPECT_EQ(static_cast<int>(full.GetWidth()), c.fullW);
      EXPECT_EQ(static_cast<int>(full.GetHeight()), c.fullH);
    } else if (c.fullW == 0) {
      // A failed load must leave a picture without size and a reason in the result.
      EXPECT_EQ(full.GetWidth(), 0u);
      EXPECT_FALSE(Reason(r).empty());
    }
    EXPECT_EQ(gdip->LoadCount_Get() - loads, c.refused ? 0 : 1) << "decodes asked of GDI+";
  }
  testsupport::RemoveTree(dir);
}

// Probe reads the format and size, Check judges them and Refusal puts the verdict into words. The
// same header object is probed again and again, so each Probe has to replace what the last one
// found.
TEST(ImageHeader, RefusalsNameTheirReason) {
  MemoryStream stream;
  FillStream(stream, imagetest::PngHeaderClaiming(65000, 65000));
  ImageHeader header;
  header.Probe(stream);
  EXPECT_EQ(header.format, ImageHeader::Png);
  EXPECT_EQ(header.width, 65000u);
  EXPECT_EQ(header.Check(), ImageHeader::TooLarge);
  Result r;
  header.Refusal(r, L"ImagePlus::LoadFromStream");
  EXPECT_EQ(Reason(r), L"ImagePlus::LoadFromStream: the picture is too large (65000 x 65000 pixels)");

  // Exactly at the limit is accepted; one row more is not.
  FillStream(stream, imagetest::PngHeaderClaiming(15000, 10000));
  // 15000 x 10000 is 150,000,000 pixels; the extra row below makes it 150,015,000.
  header.Probe(stream);
  EXPECT_EQ(header.Check(), ImageHeader::Accepted);
  FillStream(stream, imagetest::PngHeaderClaiming(15000, 10001));
  header.Probe(stream);
  EXPECT_EQ(header.Check(), ImageHeader::TooLarge);

  MemoryStream text;
  FillStream(text, "plain text, no picture");
  header.Probe(text);
  EXPECT_EQ(header.Check(), ImageHeader::UnknownFormat);
  header.Refusal(r, L"X");
  EXPECT_EQ(Reason(r), L"X: not a picture of a known format");

  // A JPEG whose frame comes after a large application segment is still found.
  std::string jpeg = imagetest::Encode(L"image/jpeg", 40, 30);
  // Two marker bytes, two length bytes and 60000 of content. The length field counts itself but
  // not the marker, hence 60002, stored as EA 62.
  std::string app(2 + 2 + 60000, '\0');
  app[0] = '\xFF';
  app[1] = '\xE1';
  app[2] = static_cast<char>((60002 >> 8) & 0xFF);
  app[3] = static_cast<char>(60002 & 0xFF);
  // The segment goes right after the two-byte start marker, which pushes the frame header some
  // 60000 bytes into the file.
  std::string padded = jpeg.substr(0, 2) + app + jpeg.substr(2);
  FillStream(stream, padded);
  header.Probe(stream);
  EXPECT_EQ(header.format, ImageHeader::Jpeg);
  EXPECT_EQ(header.width, 40u);
  EXPECT_EQ(header.height, 30u);
}

TEST(TGraphics, DrawModesIntoADib) {
  Binding gdip;
  MemoryStream stream;
  FillStream(stream, imagetest::Encode(L"image/png", 200, 100));
  ImagePlus image;
  Result r;
  image.LoadFromStream(r, stream);
  ASSERT_EQ(r.status, Result::StatusSuccess) << testsupport::ReasonsText(r);

  // The expected rectangles follow from the mode. Fit halves 200 x 100 to 100 x 50 and centres it,
  // leaving 25 rows above and below; the strip would be half a pixel high, keeps one, and lands on
  // row 49. The other modes fill the destination.
  struct DrawCase {
    const char* name;
    int w, h, sw, sh, mode;
    RECT drawn;
    POINT inked, blank;  // a pixel drawn and one left white (x -1: none)
  } cases[] = {
      {"fit", 100, 100, 200, 100, TGraphics::Fit, {0, 25, 100, 75}, {50, 50}, {50, 10}},
      // The top row alone fits at half a pixel high: it keeps one.
      {"fit of a strip", 100, 100, 200, 1, TGraphics::Fit, {0, 49, 100, 50}, {50, 49}, {50, 10}},
      {"natural", 100, 100, 200, 100, TGraphics::NaturalSize, {0, 0, 100, 100}, {10, 90}, {-1, 0}},
      {"stretch", 100, 100, 200, 100, TGraphics::Stretch, {0, 0, 100, 100}, {50, 5}, {-1, 0}},
      {"source larger than the picture", 50, 50, 900, 900, TGraphics::NaturalSize, {0, 0, 50, 50}, {25, 25}, {75, 75}},
  };
  for (const DrawCase& c : cases) {
    SCOPED_TRACE(c.name);
    drawtest::Canvas canvas(100, 100);
    RECT drawn;
    {
      // The inner scope ends the TGraphics before the pixels are read, so whatever its destructor
      // does to the DC is done by then.
      TGraphics graphics(canvas.dc);
      graphics.DrawImage(r, image, 0, 0, c.w, c.h, c.sw, c.sh, c.mode, &drawn);
    }
    EXPECT_EQ(r.status, Result::StatusSuccess);
    EXPECT_TRUE(EqualRect(&drawn, &c.drawn)) << drawn.left << "," << drawn.top << "," << drawn.right << "," << drawn.bottom;
    // The canvas starts white, and no quarter of the picture is white, so any other colour proves
    // that something was drawn here.
    EXPECT_NE(canvas.At(c.inked.x, c.inked.y), RGB(255, 255, 255));
    if (c.blank.x >= 0) {
      EXPECT_EQ(canvas.At(c.blank.x, c.blank.y), RGB(255, 255, 255));
    }
  }
  // A destination width of 0 succeeds and draws nothing.
  drawtest::Canvas canvas(100, 100);
  // Left unset on purpose of the check: DrawImage has to write an empty rectangle even when it
  // draws nothing.
  RECT drawn;
  TGraphics graphics(canvas.dc);
  graphics.DrawImage(r, image, 0, 0, 0, 100, 200, 100, TGraphics::Fit, &drawn);
  EXPECT_EQ(r.status, Result::StatusSuccess);
  EXPECT_TRUE(IsRectEmpty(&drawn));
  EXPECT_EQ(canvas.At(50, 50), RGB(255, 255, 255));
}

// A subclass that fails to free its handle: a programming error that Destroy refuses to hide.
class StubbornHandle : public GdiPlusBase {
public:
  // While false, DeleteHandle leaves the handle set, which is the state Destroy must report.
  bool letGo = false;

protected:
  // Any non-null address serves as a handle; the object's own is easy to compare with.
  void CreateHandle(void*& handle) override { handle = this; }
  void DeleteHandle(void*& handle) override {
    if (letGo) handle = nullptr;
  }
};

// Peek must not create the handle, while Handle does. The first Destroy finds the handle still set
// after DeleteHandle and throws; once letGo is true the second one succeeds and leaves null.
TEST(GdiPlusBase, HandleIsMadeOnDemandAndMustBeDeleted) {
  StubbornHandle object;
  EXPECT_EQ(object.Handle_Peek(), nullptr);
  EXPECT_EQ(object.Handle(), static_cast<void*>(&object));
  EXPECT_THROW(object.Destroy(), Exception);
  object.letGo = true;
  object.Destroy();
  EXPECT_EQ(object.Handle_Peek(), nullptr);
}

TEST(GdiPlusWrapper, MissingLibraryAnswersEmptyEverywhere) {
  Binding gdip(L"C:\\nowhere\\Gdiplus.dll");
  EXPECT_FALSE(gdip->IsAvailable());
  std::wstring dir = testsupport::FreshDir(L"nogdip");
  std::wstring path = dir + L"\\a.png";
  // The fixtures bind GDI+ on their own, so this is a real PNG even though the wrapper under test
  // has no library. The failures below therefore come from the library and not from the file.
  testsupport::WriteFileBytes(path, imagetest::Encode(L"image/png", 40, 30));
  ImagePlus image;
  EXPECT_FALSE(image.LoadThumbnail(path.c_str(), 128, 140));
  EXPECT_EQ(image.GetWidth(), 0u);
  MemoryStream stream;
  FillStream(stream, testsupport::ReadFileBytes(path));
  Result r;
  image.LoadFromStream(r, stream);
  EXPECT_EQ(r.status, Result::StatusError);
  drawtest::Canvas canvas(10, 10);
  TGraphics graphics(canvas.dc);
  graphics.DrawImage(r, image, 0, 0, 10, 10, 10, 10, TGraphics::Fit);
  // Drawing without the library gives an error status but no reason text, and the canvas stays
  // white.
  EXPECT_EQ(r.status, Result::StatusError);
  EXPECT_EQ(r.reasons.Count_Get(), 0);
  EXPECT_EQ(canvas.At(5, 5), RGB(255, 255, 255));
  // Without a library neither a start nor a load may be counted.
  EXPECT_EQ(gdip->StartCount_Get(), 0);
  EXPECT_EQ(gdip->LoadCount_Get(), 0);
  testsupport::RemoveTree(dir);
}

TEST(GdiPlusWrapper, TwoThreadsBindingAtOnceStartGdiPlusOnce) {
  // Each round takes a fresh wrapper, because only its first use can start GDI+.
  for (int round = 0; round < 5; ++round) {
    Binding gdip;
    std::atomic<int> ready{0};
    std::atomic<bool> seen[2] = {{false}, {false}};
    auto body = [&](int i) {
      ++ready;
      // Both threads spin until the other has arrived, so that their IsAvailable calls fall as
      // close together as possible.
      while (ready.load() < 2) {
      }
      seen[i] = gdip->IsAvailable();
    };
    std::thread a(body, 0), b(body, 1);
    a.join();
    b.join();
    // Read after both joins, when each thread has stored its answer; the thread that did not start
    // GDI+ must see it available too.
    EXPECT_TRUE(seen[0] && seen[1]);
    EXPECT_EQ(gdip->StartCount_Get(), 1);
  }
}

TEST(WinStream, ShortReadsSeeksStatAndClone) {
  MemoryStream memory;
  FillStream(memory, "0123456789");
  WinStream stream;
  // The WinStream works on memory itself, so the position checked there later is the one the COM
  // calls move.
  stream.Attach(&memory);
  IStream* com = &stream;

  char buffer[16] = {};
  // A value no read here could return, so the check shows that Read really stored its count.
  ULONG read = 99;
  LARGE_INTEGER at;
  at.QuadPart = 6;
  ASSERT_EQ(com->Seek(at, STREAM_SEEK_SET, nullptr), S_OK);
  // Four bytes are left: a read of eight delivers them and says so.
  EXPECT_EQ(com->Read(buffer, 8, &read), S_OK);
  EXPECT_EQ(read, 4u);
  EXPECT_EQ(std::string(buffer, 4), "6789");
  // At the end a read still succeeds and reports zero bytes.
  EXPECT_EQ(com->Read(buffer, 8, &read), S_OK);
  EXPECT_EQ(read, 0u);

  ULARGE_INTEGER position;
  // Three back from the end at 10 gives position 7.
  at.QuadPart = -3;
  EXPECT_EQ(com->Seek(at, STREAM_SEEK_END, &position), S_OK);
  EXPECT_EQ(position.QuadPart, 7u);
  // Eight back from 7 would be -1: the seek must fail and leave the position at 7.
  at.QuadPart = -8;
  EXPECT_NE(com->Seek(at, STREAM_SEEK_CUR, &position), S_OK);
  EXPECT_EQ(memory.Position_Get(), 7u);
  at.QuadPart = 0;
  com->Seek(at, STREAM_SEEK_END, &position);
  EXPECT_EQ(position.QuadPart, 10u);

  STATSTG stat;
  EXPECT_EQ(com->Stat(nullptr, 0), E_INVALIDARG);
  EXPECT_EQ(com->Stat(&stat, STATFLAG_NONAME), S_OK);
  EXPECT_EQ(stat.cbSize.QuadPart, 10u);
  EXPECT_EQ(stat.type, static_cast<DWORD>(STGTY_STREAM));

  // A non-null start value shows that Clone clears the pointer even though it fails.
  IStream* clone = reinterpret_cast<IStream*>(1);
  EXPECT_EQ(com->Clone(&clone), E_NOTIMPL);
  EXPECT_EQ(clone, nullptr);

  void* unknown = nullptr;
  EXPECT_EQ(com->QueryInterface(IID_IStream, &unknown), S_OK);
  EXPECT_EQ(unknown, static_cast<void*>(com));
  // The pointer still holds the stream from the call before, so a null afterwards proves that the
  // failed query reset it.
  EXPECT_EQ(com->QueryInterface(IID_IStorage, &unknown), E_NOINTERFACE);
  EXPECT_EQ(unknown, nullptr);

  // Close detaches without closing the wrapped stream.
  Result r;
  stream.Close(r);
  EXPECT_EQ(r.status, Result::StatusSuccess);
  EXPECT_EQ(stream.Source_Get(), nullptr);
  // With no source attached a read must fail rather than report an empty stream, while memory
  // keeps its ten bytes.
  EXPECT_EQ(com->Read(buffer, 1, &read), E_FAIL);
  EXPECT_EQ(memory.Size_Get(), 10u);
}

}  // namespace
