#include "gui/resources/SharedImage.h"

#include "gui/draw/Bitmap.h"
#include "gui/draw/DC.h"
#include "gui/resources/Icon.h"
#include "gui/resources/SharedImageCache.h"

bool SharedImage::SetBitmap(Bitmap& bitmap) { return AddBitmap(bitmap, false); }

bool SharedImage::SpendBitmap(Bitmap& bitmap) { return AddBitmap(bitmap, true); }

bool SharedImage::AddBitmap(Bitmap& bitmap, bool spend) {
  Clear();
  SharedImageCache* cache = SharedImageCache::Instance();
  if (!cache || !bitmap.GetHandle()) return false;
  _width = static_cast<int16_t>(bitmap.Width_Get());
  _height = static_cast<int16_t>(bitmap.Height_Get());
  cache->AddImage(*this, &bitmap, nullptr, spend);
  if (!_list) _width = _height = 0;
  return _list != nullptr;
}

bool SharedImage::SetIcon(Icon& icon) {
  Clear();
  SharedImageCache* cache = SharedImageCache::Instance();
  if (!cache || !icon.Handle_Get()) return false;
  _width = static_cast<int16_t>(icon.Width_Get());
  _height = static_cast<int16_t>(icon.Height_Get());
  cache->AddImage(*this, nullptr, &icon);
  if (!_list) _width = _height = 0;
  return _list != nullptr;
}

void SharedImage::Assign(const SharedImage& source) {
  if (&source == this || (source._list == _list && source._index == _index)) return;
  Clear();
  if (!source._list) return;
  if (SharedImageCache* cache = SharedImageCache::Instance()) cache->Share(source, *this);
}

void SharedImage::Clear() {
  if (_list) {
    if (SharedImageCache* cache = SharedImageCache::Instance()) cache->ReleaseSlot(*this);
  }
  _list = nullptr;
  _index = -1;
  _width = 0;
  _height = 0;
}

// Drawing a shared picture belongs to the device context, but it reads a list that other threads
// may be adding to, so it is defined here beside the cache whose lock it takes.
void DC::DrawSharedImage(const SharedImage& image, const RECT& rect, bool disabled) {
  ImageList* list = image.List_Get();
  SharedImageCache* cache = SharedImageCache::Instance();
  if (!_handle || !list || !cache) return;
  if (!disabled) {
    int x = (rect.left + rect.right) / 2 - image.Width_Get() / 2;
    int y = (rect.top + rect.bottom) / 2 - image.Height_Get() / 2;
    cache->Draw(list, image.Index_Get(), _handle, x, y);
    return;
  }
  CriticalSectionLock lock(cache->Lock_Get());
  DrawListImage(*list, image.Index_Get(), image.Width_Get(), image.Height_Get(), rect, true);
}

bool SharedImage::Replace(const SharedImage* image) {
  if (!image || image->IsEmpty()) {
    if (IsEmpty()) return false;
    Clear();
    return true;
  }
  if (image->List_Get() == _list && image->Index_Get() == _index) return false;
  Assign(*image);
  return true;
}
