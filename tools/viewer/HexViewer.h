#pragma once
// HexViewer: the viewer control of the hex dump. It loads nothing: the file is opened when it is
// set and its canvas reads what it paints.
#include "foundation/Holder.h"
#include "tools/viewer/HexPainter.h"
#include "tools/viewer/ViewerCtrlBase.h"

class HexViewer : public ViewerCtrlBase {
public:
  HexViewer();
  ~HexViewer() override;

  HexPainter* Painter() const { return _painter.Get(); }

  void OnCreate() override;
  void OnLayout() override;

protected:
  bool IsDirect() override { return true; }
  void OnFileSet() override;
  Widget* Painter_Get() override { return _painter.Get(); }

private:
  Holder<HexPainter> _painter;
};
