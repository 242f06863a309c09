#include "gui/resources/SharedImageCache.h"

#include "gui/draw/Bitmap.h"
#include "gui/draw/DC.h"
#include "gui/resources/Icon.h"
#include "gui/resources/SharedImage.h"

namespace {

const COLORREF MaskColor = RGB(255, 255, 255);

// An icon as two DIB sections an image list takes as they are: its colours with straight alpha and
// its AND mask. ImageList_ReplaceIcon asks the icon for device-dependent copies of its bitmaps,
// some thirty round trips to the server per icon under Wine; drawing it into sections costs none.
bool RasterIcon(HICON icon, int width, int height, Bitmap& colour, Bitmap& mask) {
  MemoryDC dc;
  if (!dc.CreateBackBuffer(nullptr, 1, 1) || !colour.CreateSection(width, height) ||
      !mask.CreateMaskSection(width, height))
    return false;
  {
    DcSelection selected(dc, &colour);
    if (!DrawIconEx(dc.Handle_Get(), 0, 0, icon, width, height, 0, nullptr, DI_NORMAL)) return false;
  }
  {
    DcSelection selected(dc, &mask);
    if (!DrawIconEx(dc.Handle_Get(), 0, 0, icon, width, height, 0, nullptr, DI_MASK)) return false;
  }
  GdiFlush();  // the bytes are read directly: GDI's pending drawing goes first
  DIBSECTION section{};
  if (GetObjectW(colour.GetHandle(), sizeof section, &section) != sizeof section || !section.dsBm.bmBits) return false;
  auto* pixels = static_cast<unsigned char*>(section.dsBm.bmBits);
  const int count = width * height;
  bool hasAlpha = false;
  for (int i = 0; i < count && !hasAlpha; ++i) hasAlpha = pixels[4 * i + 3] != 0;
  if (!hasAlpha) {
    // An icon of colours and a mask alone: its opaque pixels become wholly opaque, so that the
    // picture is one of alpha like the others (a slot once held by one keeps drawing by alpha).
    DIBSECTION maskSection{};
    if (GetObjectW(mask.GetHandle(), sizeof maskSection, &maskSection) != sizeof maskSection ||
        !maskSection.dsBm.bmBits)
      return false;
    auto* rows = static_cast<const unsigned char*>(maskSection.dsBm.bmBits);
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) {
        bool transparent = (rows[y * maskSection.dsBm.bmWidthBytes + x / 8] >> (7 - x % 8)) & 1;
        unsigned char* pixel = pixels + 4 * (y * width + x);
        if (transparent) pixel[0] = pixel[1] = pixel[2] = 0;
        pixel[3] = transparent ? 0 : 255;
      }
    return true;
  }
  // Blended onto the cleared section, the colours came out multiplied by their alpha.
  for (int i = 0; i < count; ++i) {
    unsigned char* pixel = pixels + 4 * i;
    unsigned alpha = pixel[3];
    if (alpha == 0 || alpha == 255) continue;
    for (int c = 0; c < 3; ++c) {
      unsigned straight = (pixel[c] * 255u + alpha / 2) / alpha;
      pixel[c] = static_cast<unsigned char>(straight > 255 ? 255 : straight);
    }
  }
  return true;
}

// A bitmap masked by white as two DIB sections for a slot that comes back into use: colours
// opaque by alpha where the picture shows, cleared where it is white, and the mask. A freed slot
// may have held a picture with alpha, and the system draws a slot by alpha once it held one: a
// picture of colours alone would come out invisible there. Opaque by alpha, it draws alike in
// either kind of slot.
bool RasterBitmap(HGDIOBJ bitmap, int width, int height, Bitmap& colour, Bitmap& mask) {
  MemoryDC dc, source;
  if (!dc.CreateBackBuffer(nullptr, 1, 1) || !source.CreateBackBuffer(nullptr, 1, 1) ||
      !colour.CreateSection(width, height) || !mask.CreateMaskSection(width, height))
    return false;
  {
    DcSelection selected(dc, &colour);
    HGDIOBJ previous = SelectObject(source.Handle_Get(), bitmap);
    if (!previous) return false;
    bool copied = ::BitBlt(dc.Handle_Get(), 0, 0, width, height, source.Handle_Get(), 0, 0, SRCCOPY) != FALSE;
    SelectObject(source.Handle_Get(), previous);
    if (!copied) return false;
  }
  GdiFlush();  // the bytes are read directly: GDI's pending drawing goes first
  DIBSECTION section{}, maskSection{};
  if (GetObjectW(colour.GetHandle(), sizeof section, &section) != sizeof section || !section.dsBm.bmBits ||
      GetObjectW(mask.GetHandle(), sizeof maskSection, &maskSection) != sizeof maskSection ||
      !maskSection.dsBm.bmBits)
    return false;
  auto* pixels = static_cast<unsigned char*>(section.dsBm.bmBits);
  auto* rows = static_cast<unsigned char*>(maskSection.dsBm.bmBits);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      unsigned char* pixel = pixels + 4 * (y * width + x);
      bool transparent = RGB(pixel[2], pixel[1], pixel[0]) == MaskColor;
      unsigned char& bits = rows[y * maskSection.dsBm.bmWidthBytes + x / 8];
      const unsigned char bit = static_cast<unsigned char>(0x80 >> (x % 8));
      bits = transparent ? (bits | bit) : (bits & ~bit);
      if (transparent) pixel[0] = pixel[1] = pixel[2] = 0;
      pixel[3] = transparent ? 0 : 255;
    }
  return true;
}

// Puts icon into slot index of list (a new slot with -1) as an image list takes a picture; the
// system's own way when the icon cannot be drawn into sections. False when it failed.
bool PutIcon(HIMAGELIST list, int index, HICON icon, int width, int height) {
  Bitmap colour, mask;
  if (!RasterIcon(icon, width, height, colour, mask)) return ImageList_ReplaceIcon(list, index, icon) >= 0;
  HBITMAP c = static_cast<HBITMAP>(colour.GetHandle()), m = static_cast<HBITMAP>(mask.GetHandle());
  return index < 0 ? ImageList_Add(list, c, m) >= 0 : ImageList_Replace(list, index, c, m) != FALSE;
}

}  // namespace

SharedImageCache::~SharedImageCache() {
  CriticalSectionLock lock(_lock);
  _bySize.Clear();
  _contexts.Clear();
}

SharedImageCache::ImageContext* SharedImageCache::GetImageContext(int width, int height) {
  CriticalSectionLock lock(_lock);
  ImageContext* context = FindContext(width, height);
  if (!context) {
    context = new ImageContext();
    _contexts.Add(context);
    context->ReleaseRef();
    _bySize.Set(SizeKey(width, height), context);
    context->list.Create(width, height);
  }
  return context;
}

void SharedImageCache::AddImage(SharedImage& image, Bitmap* bitmap, Icon* icon, bool spendBitmap) {
  HGDIOBJ bitmapHandle = bitmap ? bitmap->GetHandle() : nullptr;
  HICON iconHandle = icon ? icon->Handle_Get() : nullptr;
  if (!bitmapHandle && !iconHandle) {
    image.Clear();
    return;
  }
  ImageContext* context = GetImageContext(image._width, image._height);
  CriticalSectionLock lock(_lock);
  HIMAGELIST list = context->list.Handle_Get();
  int index = -1;
  if (context->freeSlots.Count_Get() > 0) {
    index = context->freeSlots.Pop();
    if (bitmapHandle) {
      // The new picture goes in masked by white with its own mask; a move of a picture added at
      // the end would keep the slot's old way of drawing (by alpha or by mask).
      Bitmap colour, mask;
      if (RasterBitmap(bitmapHandle, image._width, image._height, colour, mask)) {
        ImageList_Replace(list, index, static_cast<HBITMAP>(colour.GetHandle()), static_cast<HBITMAP>(mask.GetHandle()));
      } else {
        int last = context->list.Count_Get();
        if (context->list.AddMasked(*bitmap, MaskColor, spendBitmap)) {
          ImageList_Copy(list, index, list, last, ILCF_MOVE);
          ImageList_Remove(list, last);
        }
      }
    } else {
      PutIcon(list, index, iconHandle, image._width, image._height);
    }
  } else {
    index = context->list.Count_Get();
    bool added = bitmapHandle ? context->list.AddMasked(*bitmap, MaskColor, spendBitmap)
                              : PutIcon(list, -1, iconHandle, image._width, image._height);
    if (!added) {
      image._index = -1;
      image._list = nullptr;
      return;
    }
    *context->useCounts.Add() = 0;
  }
  image._index = index;
  image._list = &context->list;
  ++*context->useCounts[index];
}

int SharedImageCache::AddStrip(Bitmap& strip, int width, int height, int& first) {
  first = -1;
  if (!strip.GetHandle() || width <= 0 || height <= 0) return 0;
  ImageContext* context = GetImageContext(width, height);
  CriticalSectionLock lock(_lock);
  // Appended after the slots in use: a strip fills many slots at once, freed ones are left for
  // the pictures that come one at a time.
  int at = context->list.Count_Get();
  if (!context->list.AddMasked(strip, MaskColor, true)) return 0;
  int added = context->list.Count_Get() - at;
  for (int k = 0; k < added; ++k) *context->useCounts.Add() = 0;
  first = at;
  return added;
}

void SharedImageCache::TakeSlot(SharedImage& image, int width, int height, int index) {
  image.Clear();
  CriticalSectionLock lock(_lock);
  ImageContext* context = FindContext(width, height);
  if (!context || index < 0 || index >= context->useCounts.Count_Get()) return;
  image._list = &context->list;
  image._index = index;
  image._width = static_cast<int16_t>(width);
  image._height = static_cast<int16_t>(height);
  ++*context->useCounts[index];
}

void SharedImageCache::Share(const SharedImage& source, SharedImage& target) {
  CriticalSectionLock lock(_lock);
  if (!source._list) {
    target.Clear();
    return;
  }
  ImageContext* context = FindContext(source._width, source._height);
  if (!context) return;
  target._list = source._list;
  target._index = source._index;
  target._width = source._width;
  target._height = source._height;
  ++*context->useCounts[source._index];
}

void SharedImageCache::ReleaseSlot(SharedImage& image) {
  if (!image._list) return;
  CriticalSectionLock lock(_lock);
  ImageContext* context = FindContext(image._width, image._height);
  if (context && image._index >= 0 && image._index < context->useCounts.Count_Get()) {
    if (--*context->useCounts[image._index] == 0) context->freeSlots.Push(image._index);
  }
  image._list = nullptr;
}

void SharedImageCache::Draw(ImageList* list, int index, HDC dc, int x, int y) {
  CriticalSectionLock lock(_lock);
  if (list && list->Handle_Get()) ImageList_Draw(list->Handle_Get(), index, dc, x, y, ILD_NORMAL);
}

int SharedImageCache::ContextCount_Get() {
  CriticalSectionLock lock(_lock);
  return _contexts.Count_Get();
}

int SharedImageCache::UseCount_Get(const SharedImage& image) {
  // A promised picture is made first, outside the lock: its maker takes the lock itself.
  image.IsEmpty();
  CriticalSectionLock lock(_lock);
  ImageContext* context = image._list ? FindContext(image._width, image._height) : nullptr;
  if (!context || image._index < 0 || image._index >= context->useCounts.Count_Get()) return -1;
  return *context->useCounts[image._index];
}

int SharedImageCache::FreeCount_Get(int width, int height) {
  CriticalSectionLock lock(_lock);
  ImageContext* context = FindContext(width, height);
  return context ? context->freeSlots.Count_Get() : 0;
}

int SharedImageCache::SlotCount_Get(int width, int height) {
  CriticalSectionLock lock(_lock);
  ImageContext* context = FindContext(width, height);
  return context ? context->useCounts.Count_Get() : 0;
}
