#include "gui/resources/SharedImageCache.h"

#include "gui/draw/Bitmap.h"
#include "gui/resources/Icon.h"
#include "gui/resources/SharedImage.h"

namespace {

const COLORREF MaskColor = RGB(255, 255, 255);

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
      // The new picture goes in as a new one does, masked by white, and then takes the freed
      // slot's place; a plain replace would keep the old picture's mask.
      int last = context->list.Count_Get();
      if (context->list.AddMasked(*bitmap, MaskColor, spendBitmap)) {
        ImageList_Copy(list, index, list, last, ILCF_MOVE);
        ImageList_Remove(list, last);
      }
    } else {
      ImageList_ReplaceIcon(list, index, iconHandle);
    }
  } else {
    index = context->list.Count_Get();
    bool added = bitmapHandle ? context->list.AddMasked(*bitmap, MaskColor, spendBitmap)
                              : ImageList_ReplaceIcon(list, -1, iconHandle) >= 0;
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
