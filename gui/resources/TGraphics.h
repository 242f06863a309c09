#pragma once
// A GDI+ graphics over a device context for one paint: made on the first draw, deleted with the
// object. Draws pictures scaled to fit, stretched or at their natural size.
#include <windows.h>

#include "foundation/Result.h"
#include "gui/resources/GdiPlusBase.h"

class DC;
class ImagePlus;

class TGraphics : public GdiPlusBase {
public:
  enum DrawMode { NaturalSize = 0, Fit = 1, Stretch = 2, StretchAlso = 3 };

  // Keeps dc's handle; no GDI+ object is made yet.
  explicit TGraphics(DC& dc);
  ~TGraphics() override;

  // Draws the top-left sourceWidth x sourceHeight of image into (x, y, width, height) by mode;
  // drawn (when given) receives the rectangle drawn into, empty when nothing was drawn.
  void DrawImage(Result& out, ImagePlus& image, int x, int y, int width, int height, int sourceWidth,
                 int sourceHeight, int mode, RECT* drawn = nullptr);

protected:
  void CreateHandle(void*& handle) override;
  void DeleteHandle(void*& handle) override;

private:
  HDC _dc;
};
