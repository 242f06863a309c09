#include "gui/resources/SharedImage.h"

#include "gui/draw/Bitmap.h"
#include "gui/draw/DC.h"
#include "foundation/CriticalSection.h"
#include "gui/resources/Icon.h"
#include "gui/resources/ImageManager.h"
#include "gui/resources/ResourceManager.h"
#include "gui/resources/SharedImageCache.h"

namespace {

// Promises are kept one at a time: a stock image may be read by a loader thread and the GUI
// thread at once. Taken before the managers' locks and the cache's.
CriticalSection& PromiseLock() {
  static CriticalSection lock;
  return lock;
}

}  // namespace

void SharedImage::Defer(Deferred source, uint64_t key) {
  Clear();
  _key = key;
  _deferred.store(source, std::memory_order_release);
}

void SharedImage::RealizeNow() {
  CriticalSectionLock lock(PromiseLock());
  Deferred source = _deferred.load(std::memory_order_acquire);
  if (source == Deferred::None) return;
  // The picture is made aside and shared into this image before the promise is dropped, so a
  // reader that sees no promise also sees the slot.
  SharedImage made;
  if (source == Deferred::Resource) {
    if (ResourceManager* resources = ResourceManager::Instance()) resources->MakeDeferred(_key, this, made);
  } else if (ImageManager* images = ImageManager::Instance()) {
    images->MakeDeferred(_key, this, made);
  }
  if (made._list) {
    if (SharedImageCache* cache = SharedImageCache::Instance()) cache->Share(made, *this);
  }
  _deferred.store(Deferred::None, std::memory_order_release);
}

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
  if (&source == this) return;
  Deferred promised = source._deferred.load(std::memory_order_acquire);
  if (promised != Deferred::None) {
    if (_deferred.load(std::memory_order_acquire) != promised || _key != source._key) Defer(promised, source._key);
    return;
  }
  if (!IsDeferred_Get() && source._list == _list && source._index == _index) return;
  Clear();
  if (!source._list) return;
  if (SharedImageCache* cache = SharedImageCache::Instance()) cache->Share(source, *this);
}

void SharedImage::Clear() {
  _deferred.store(Deferred::None, std::memory_order_release);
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
