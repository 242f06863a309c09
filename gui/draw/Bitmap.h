#pragma once
// A GDI bitmap with its size: loaded from a module, made compatible with a DC, or set from outside.
#include "foundation/Result.h"
#include "gui/draw/GdiObject.h"

class DC;

// The header of an uncompressed DIB of that size and depth; a negative height stands for top-down
// rows.
BITMAPINFO DibInfo(int width, int height, WORD bitCount);

class Bitmap : public GdiObject {
public:
  Bitmap() : GdiObject(OBJ_BITMAP) {}
  ~Bitmap() override = default;

  // Loads bitmap id of a module the process has already loaded; the Win32 error on failure.
  void LoadFromModule(Result& result, int id, const wchar_t* moduleName);
  // A bitmap compatible with dc; false when dc holds no device context or the system refuses.
  bool CreateCompatible(DC* dc, int width, int height);
  // A 32-bit top-down DIB section; false when the system refuses. Drawing into it needs no
  // display device: Wine checks its display cache (3 server requests) for each compatible
  // bitmap made, each selected and each image list picture drawn into one.
  bool CreateSection(int width, int height);
  // A 1-bit top-down DIB section, black and white: a picture's mask.
  bool CreateMaskSection(int width, int height);

  int Width_Get() const { return _width; }
  int Height_Get() const { return _height; }
  void Size_Set(int width, int height) {
    _width = width;
    _height = height;
  }

private:
  int _width = 0;
  int _height = 0;
};
