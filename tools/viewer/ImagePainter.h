#pragma once
// ImagePainter: the picture viewer's canvas. The picture fitted into the window with its
// proportions kept, or at its actual size with scroll bars.
#include "foundation/Holder.h"
#include "gui/resources/ImagePlus.h"
#include "tools/viewer/AutoScrollCtrl.h"

class ImagePainter : public AutoScrollCtrl {
public:
  ImagePainter();
  ~ImagePainter() override;

  void Image_Set(ImagePlus* image);
  ImagePlus* Image_Get() const { return _image.Get(); }
  // 1 fits the picture into the window, 0 shows it at its actual size.
  void BestFit_Set(int flag);
  int BestFit_Get() const { return _bestFit; }
  // Where the last paint drew the picture (empty when it drew none).
  RECT Drawn_Get() const { return _drawn; }

  void OnLayout() override;
  void Paint(DC& dc, const RECT& updateRect) override;

protected:
  void Dispose() override;

private:
  RefPtr<ImagePlus> _image;
  int _bestFit = 1;
  RECT _drawn{0, 0, 0, 0};
};
