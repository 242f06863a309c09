#pragma once
// A picture decoded by GDI+: a thumbnail made from a file, or a whole picture read from any
// stream. Before GDI+ sees a file or stream, its header is read (ImageHeader): an unknown format
// or a size above ImageHeader::MaxPixels is refused without decoding anything.
#include "foundation/Holder.h"
#include "foundation/MemoryStream.h"
#include "gui/resources/GdiPlusBase.h"
#include "gui/resources/WinStream.h"

class ImagePlus : public GdiPlusBase {
public:
  // The box the thumbnail thread asks for.
  static constexpr unsigned ThumbnailBoxWidth = 128;
  static constexpr unsigned ThumbnailBoxHeight = 140;

  ImagePlus() = default;
  ~ImagePlus() override;

  // The largest picture with the file's proportions that fits the box; false when the file is
  // refused, cannot be decoded, or GDI+ is missing.
  bool LoadThumbnail(const wchar_t* path, unsigned boxWidth, unsigned boxHeight);
  // The whole picture of source (read into memory first); an error names the refusal or carries
  // the system's last error.
  void LoadFromStream(Result& out, InStream& source);
  // 0 without a picture or without GDI+.
  unsigned GetWidth();
  unsigned GetHeight();

  // Forgets the stream a picture was read from (the picture itself must be gone).
  void ResetStream();

  // The thumbnail size for a picture in a box (both positive): the image's proportions, as large
  // as the box allows, computed in single precision and cut to integers; at least one pixel each
  // way. The view's fitted drawing takes the same size.
  static void FitToBox(unsigned imageWidth, unsigned imageHeight, unsigned boxWidth, unsigned boxHeight,
                       unsigned& width, unsigned& height);

protected:
  void CreateHandle(void*& handle) override { handle = nullptr; }
  void DeleteHandle(void*& handle) override;

private:
  Holder<MemoryStream> _buffer;
  Holder<WinStream> _comStream;
  bool _streamAttached = false;
};
