#pragma once
// Every small picture of the GUI is one slot of a process-wide image list per picture size,
// shared by use count: the same picture is stored once however many controls show it. A
// SharedImage holds one use of its slot; copies are made with Assign (a further use of the same
// slot), never by bytes.
//
// Most pictures are loaded long before anyone shows them (every command has one), and under Wine
// each one costs about a millisecond. So an image can also hold a promise instead of a slot: the
// manager that makes it and its key. Reading the image (drawing, measuring, comparing) keeps the
// promise first; Assign passes the promise on without keeping it.
#include <atomic>
#include <cstdint>

#include "foundation/Object.h"

class Bitmap;
class Icon;
class ImageList;

class SharedImage : public IndexedObject {
public:
  // The manager that makes a promised picture.
  enum class Deferred : uint8_t { None, Resource, ShellIcon };

  SharedImage() = default;
  SharedImage(const SharedImage&) = delete;
  SharedImage& operator=(const SharedImage&) = delete;
  ~SharedImage() override { Clear(); }

  // A new slot holding the picture; false when the bitmap or icon has no handle.
  bool SetBitmap(Bitmap& bitmap);
  // SetBitmap for a bitmap the caller throws away: its masked pixels turn black, and no copy is
  // made of it.
  bool SpendBitmap(Bitmap& bitmap);
  bool SetIcon(Icon& icon);
  // A further use of source's slot (the empty image when source holds none).
  void Assign(const SharedImage& source);
  // Gives the use back; the image is empty afterwards.
  void Clear();
  // Takes image's picture, or none for a null or empty image; true when the picture changed.
  bool Replace(const SharedImage* image);

  // Drops what the image holds and promises the picture that source makes for key instead.
  void Defer(Deferred source, uint64_t key);
  // Whether the image still holds a promise, not a slot or nothing.
  bool IsDeferred_Get() const { return _deferred.load(std::memory_order_acquire) != Deferred::None; }

  bool IsEmpty() const { Realize(); return _list == nullptr; }
  ImageList* List_Get() const { Realize(); return _list; }
  int Index_Get() const { Realize(); return _index; }
  int Width_Get() const { Realize(); return _width; }
  int Height_Get() const { Realize(); return _height; }

private:
  friend class SharedImageCache;
  bool AddBitmap(Bitmap& bitmap, bool spend);
  void Realize() const {
    if (IsDeferred_Get()) const_cast<SharedImage*>(this)->RealizeNow();
  }
  void RealizeNow();

  std::atomic<Deferred> _deferred{Deferred::None};
  uint64_t _key = 0;
  ImageList* _list = nullptr;
  int32_t _index = -1;
  int16_t _width = 0;
  int16_t _height = 0;
};

// The small (16 x 16) and big (32 x 32) icon images of the shell's stock icons.
class SharedIconSmall : public SharedImage {};
class SharedIconBig : public SharedImage {};
