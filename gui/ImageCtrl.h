#pragma once
// One shared image, centred; optionally the control takes the image's size.
#include "gui/Control.h"
#include "gui/resources/SharedImage.h"

class ImageCtrl : public Control {
public:
  ~ImageCtrl() override { DisposeOnce(); }

  // Shares the image's slot; an empty or null image clears it.
  void SetImage(const SharedImage* image);
  void OnLayout() override;
  void Paint(DC& dc, const RECT& updateRect) override;

  SharedImage Image;
  // 2: the client area takes the image's size.
  int32_t SizeMode = 0;
};
