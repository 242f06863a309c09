#pragma once
// A masked 32-bit image list whose handle this object owns.
#include <windows.h>
#include <commctrl.h>

class Bitmap;
class Icon;

class ImageList {
public:
  ImageList() = default;
  ImageList(const ImageList&) = delete;
  ImageList& operator=(const ImageList&) = delete;
  virtual ~ImageList() { Destroy(); }

  // A new empty list of images of that size (any held list is destroyed first).
  bool Create(int width, int height);
  // Adds a copy of bitmap with mask colour as transparent; false when nothing was added. With
  // spendSource the bitmap itself goes in and its masked pixels turn black: for a bitmap thrown
  // away afterwards, which saves the copy.
  bool AddMasked(Bitmap& bitmap, COLORREF maskColor, bool spendSource = false);
  void Destroy();
  // A new icon of image index into icon (released first); false for a bad index or no list, the
  // icon then left as it was. Defined with the icons.
  bool GetIcon(int index, Icon& icon);

  HIMAGELIST Handle_Get() const { return _handle; }
  int Width_Get() const { return _width; }
  int Height_Get() const { return _height; }
  int Depth_Get() const { return _depth; }
  int Count_Get() const { return _handle ? ImageList_GetImageCount(_handle) : 0; }
  // Whether index names an image of the list.
  bool ValidIndex(int index) const { return _handle && index >= 0 && index < ImageList_GetImageCount(_handle); }

private:
  HIMAGELIST _handle = nullptr;
  int _width = 0;
  int _height = 0;
  int _depth = 32;
};
