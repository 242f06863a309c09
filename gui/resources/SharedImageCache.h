#pragma once
// The image lists behind every SharedImage: one list per picture size, a use count per slot and
// the slots whose count fell to zero, reused last-in first-out. All of it, and drawing from the
// lists, is guarded by one lock: icons are added on worker threads while the GUI draws.
#include <windows.h>

#include <cstdint>

#include "foundation/AutoPtrList.h"
#include "foundation/CriticalSection.h"
#include "foundation/HeapedObject.h"
#include "foundation/IndexTree.h"
#include "foundation/Singleton.h"
#include "foundation/ValueArray.h"
#include "foundation/ValueStack.h"
#include "gui/draw/ImageList.h"

class Bitmap;
class Icon;
class SharedImage;

class SharedImageCache : public ObjectSingleton<SharedImageCache> {
public:
  class ImageContext : public HeapedObject {
  public:
    ImageList list;
    ValueArray<int> useCounts;
    ValueStack<int> freeSlots;
  };

  SharedImageCache() = default;
  ~SharedImageCache() override;

  // Puts a bitmap or an icon (exactly one) into a slot for image, whose size is already set.
  void AddImage(SharedImage& image, Bitmap* bitmap, Icon* icon, bool spendBitmap = false);
  // Puts the pictures of a strip (width x height each, side by side) into new slots in one go, in
  // order from first; the strip bitmap is spent. The slots are held for TakeSlot: unused, but not
  // free for other pictures either. The number of pictures put in, 0 on failure.
  int AddStrip(Bitmap& strip, int width, int height, int& first);
  // image takes a use of the slot index of the pictures of width x height.
  void TakeSlot(SharedImage& image, int width, int height, int index);
  // target shares source's slot.
  void Share(const SharedImage& source, SharedImage& target);
  // Gives image's use back; image no longer names a list afterwards.
  void ReleaseSlot(SharedImage& image);
  // The context of a picture size, made on first use.
  ImageContext* GetImageContext(int width, int height);

  // Draws slot index of list at (x, y) under the lock.
  void Draw(ImageList* list, int index, HDC dc, int x, int y);
  CriticalSection& Lock_Get() { return _lock; }

  // For checks: contexts, and a slot's use count (-1 for no such slot).
  int ContextCount_Get();
  int UseCount_Get(const SharedImage& image);
  int FreeCount_Get(int width, int height);
  int SlotCount_Get(int width, int height);

private:
  static uint32_t SizeKey(int width, int height) {
    return (static_cast<uint32_t>(width) & 0xFFFFu) | (static_cast<uint32_t>(height) << 16);
  }
  ImageContext* FindContext(int width, int height) { return _bySize.Find(SizeKey(width, height)); }

  AutoPtrList<ImageContext> _contexts;
  IndexTree<uint32_t, ImageContext*> _bySize;
  CriticalSection _lock;
};
