#pragma once
// The size a picture claims in its header, read before any decoder sees the data. GDI+ decodes a
// whole picture when it loads it, so a small file that claims a huge size (a decompression bomb)
// would take seconds and gigabytes before any check after loading could refuse it. Probe reads
// only the header fields of the formats GDI+ decodes here (PNG, GIF, BMP, JPEG, TIFF, ICO, EMF and
// placeable WMF); anything else is unknown and is not handed to GDI+ at all.
#include <cstdint>

#include "foundation/InStream.h"

class ImageHeader {
public:
  enum Format { Unknown = 0, Png, Gif, Bmp, Jpeg, Tiff, Ico, Emf, Wmf };
  enum Verdict { Accepted = 0, UnknownFormat, NoSize, TooLarge };

  // Above any camera's photo; a picture of more pixels is refused unread.
  static constexpr uint64_t MaxPixels = 150000000;

  // Reads the header at the stream's start (the position is moved). Width and height are those
  // the header claims, 0 when it gives none.
  void Probe(InStream& stream);
  // Whether the picture may be decoded: a known format, a size, at most MaxPixels.
  Verdict Check() const;
  // An error text for a refused verdict, naming the operation.
  void Refusal(Result& out, const wchar_t* operation) const;

  Format format = Unknown;
  uint32_t width = 0;
  uint32_t height = 0;
};
