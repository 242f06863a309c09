/*
 * Loads pictures through GDI+ once ImageHeader has accepted their header. LoadThumbnail probes the
 * file, lets GDI+ decode it by path and keeps only a scaled copy. LoadFromStream copies the source
 * into _buffer and has GDI+ read it through _comStream; both must outlive the picture, as GDI+ may
 * go back to the stream later. Each load drops the former picture first, so a failed load leaves
 * none.
 */
#include "gui/resources/ImagePlus.h"

#include "foundation/File.h"
#include "gui/resources/GdiPlusWrapper.h"
#include "gui/resources/ImageHeader.h"

// Destroy is called here because DeleteHandle is virtual: once the base destructor runs, this
// class's override and its stream members are gone.
ImagePlus::~ImagePlus() { Destroy(); }

void ImagePlus::DeleteHandle(void*& handle) {
  // The image goes before its stream, which GDI+ may still use until then.
  if (GdiPlusWrapper* gdip = GdiPlusWrapper::Instance()) gdip->DisposeImage(handle);
  handle = nullptr;
  ResetStream();
}

void ImagePlus::ResetStream() {
  Result ignored;
  _comStream->Close(ignored);
  _streamAttached = false;
  // A fresh buffer: the old one's memory goes with it.
  MemoryStream* fresh = new MemoryStream();
  // The holder takes the new buffer before the local reference is given up.
  _buffer.Assign(fresh);
  fresh->ReleaseRef();
}

void ImagePlus::FitToBox(unsigned imageWidth, unsigned imageHeight, unsigned boxWidth, unsigned boxHeight,
                         unsigned& width, unsigned& height) {
  // Compares width to height. For 4000 x 3000 in a box of 128 x 140, 0.91 is below 1.33, so the
  // width becomes 128 and the height 128 * 3000 / 4000 = 96. Small pictures are enlarged: 64 x 64
  // becomes 128 x 128.
  float boxRatio = static_cast<float>(boxWidth) / static_cast<float>(boxHeight);
  float imageRatio = static_cast<float>(imageWidth) / static_cast<float>(imageHeight);
  if (boxRatio < imageRatio) {
    width = boxWidth;
    height = static_cast<unsigned>(static_cast<float>(boxWidth) * static_cast<float>(imageHeight) /
                                   static_cast<float>(imageWidth));
  } else if (boxRatio > imageRatio) {
    height = boxHeight;
    width = static_cast<unsigned>(static_cast<float>(boxHeight) * static_cast<float>(imageWidth) /
                                  static_cast<float>(imageHeight));
  } else {
    width = boxWidth;
    height = boxHeight;
  }
  // A strip (2 x 600) cuts its short side to nothing; a side of 0 is no picture at all.
  if (width == 0) width = 1;
  if (height == 0) height = 1;
}

bool ImagePlus::LoadThumbnail(const wchar_t* path, unsigned boxWidth, unsigned boxHeight) {
  Destroy();
  GdiPlusWrapper* gdip = GdiPlusWrapper::Instance();
  if (!gdip || !path) return false;
  {
    // The block ends the life of this File before GDI+ opens the same path.
    File file;
    Result r;
    file.Open(r, String(path), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, OPEN_EXISTING);
    if (r.status != Result::StatusSuccess) return false;
    ImageHeader header;
    header.Probe(file);
    if (header.Check() != ImageHeader::Accepted) return false;
  }
  GpImage* full = gdip->LoadImageFromFile(path);
  if (!full) return false;
  unsigned imageWidth = gdip->GetImageWidth(full);
  unsigned imageHeight = gdip->GetImageHeight(full);
  if (boxWidth > 0 && boxHeight > 0 && imageWidth > 0 && imageHeight > 0) {
    unsigned width = 0, height = 0;
    FitToBox(imageWidth, imageHeight, boxWidth, boxHeight, width, height);
    GpImage* thumbnail = nullptr;
    // Status 0 is success in GDI+. Otherwise _handle stays null and the method returns false.
    if (gdip->ScaleImage(full, width, height, &thumbnail) == 0 && thumbnail) _handle = thumbnail;
  }
  // The full picture goes at once: the thumbnail thread holds one at a time.
  gdip->DisposeImage(full);
  return _handle != nullptr;
}

void ImagePlus::LoadFromStream(Result& out, InStream& source) {
  Destroy();
  ResetStream();
  GdiPlusWrapper* gdip = GdiPlusWrapper::Instance();
  if (!gdip || !gdip->IsAvailable()) {
    out = ErrorObjectNotCreated(L"ImagePlus::LoadFromStream: GDI+");
    return;
  }
  // The header decides before anything is copied or decoded.
  ImageHeader header;
  header.Probe(source);
  if (header.Check() != ImageHeader::Accepted) {
    header.Refusal(out, L"ImagePlus::LoadFromStream");
    return;
  }
  uint64_t size = source.Size_Get();
  // In a 32-bit process this is just under 1 GB, as the whole file has to fit in memory.
  if (size > static_cast<uint64_t>(SIZE_MAX / 4)) {
    out = Result(L"ImagePlus::LoadFromStream: the picture's file is too large");
    return;
  }
  MemoryStream& buffer = *_buffer;
  buffer.Buffer.Reserve(size);
  // Probe has moved the position, and the copy must start at the first byte.
  source.Position_Set(0);
  source.CopyTo(out, buffer, size, nullptr);
  if (out.status != Result::StatusSuccess) {
    ResetStream();
    return;
  }
  // The copy leaves the buffer's position at its end; GDI+ has to start at the beginning.
  buffer.Position_Set(0);

  Result ignored;
  _comStream->Close(ignored);
  _comStream->Attach(&buffer);
  _streamAttached = true;
  // Cleared so that the error read after a failure is not left over from an earlier call.
  SetLastError(0);
  GpImage* image = gdip->LoadImageFromStream(static_cast<IStream*>(_comStream.Get()));
  if (image) {
    _handle = image;
    out = Result::Success();
    return;
  }
  // Taken before the cleanup, whose own system calls could replace it.
  DWORD error = GetLastError();
  Destroy();
  ResetStream();
  // GDI+ does not always leave a system error; a failed decode must never read as success.
  out.FromWin32Error(error);
  if (out.status == Result::StatusSuccess) out = Result(L"ImagePlus::LoadFromStream: the picture cannot be decoded");
}

unsigned ImagePlus::GetWidth() {
  GdiPlusWrapper* gdip = GdiPlusWrapper::Instance();
  return gdip && _handle ? gdip->GetImageWidth(_handle) : 0;
}

unsigned ImagePlus::GetHeight() {
  GdiPlusWrapper* gdip = GdiPlusWrapper::Instance();
  return gdip && _handle ? gdip->GetImageHeight(_handle) : 0;
}
