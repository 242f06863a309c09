#pragma once
// Every small picture of the GUI is one slot of a process-wide image list per picture size,
// shared by use count: the same picture is stored once however many controls show it. A
// SharedImage holds one use of its slot; copies are made with Assign (a further use of the same
// slot), never by bytes.
#include <cstdint>

#include "foundation/Object.h"

class Bitmap;
class Icon;
class ImageList;

class SharedImage : public IndexedObject {
public:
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

  bool IsEmpty() const { return _list == nullptr; }
  ImageList* List_Get() const { return _list; }
  int Index_Get() const { return _index; }
  int Width_Get() const { return _width; }
  int Height_Get() const { return _height; }

private:
  friend class SharedImageCache;
  bool AddBitmap(Bitmap& bitmap, bool spend);
  ImageList* _list = nullptr;
  int32_t _index = -1;
  int16_t _width = 0;
  int16_t _height = 0;
};

// The small (16 x 16) and big (32 x 32) icon images of the shell's stock icons.
class SharedIconSmall : public SharedImage {};
class SharedIconBig : public SharedImage {};
