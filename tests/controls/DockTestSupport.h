#pragma once
// Bars of fixed content size for the docking and toolbar tests, and a form to dock them in.
#include "controls/docking/FrameDockContainer.h"
#include "controls/docking/FrameDockedCtrl.h"
#include "gui/window/WindowTestSupport.h"

namespace docktest {

// Content of length x thickness along any side.
class FixedBar : public FrameDockedCtrl {
public:
  FixedBar(int length, int thickness) : _length(length), _thickness(thickness) {}
  SIZE Measure(int orientation, int) override {
    return orientation == 2 ? SIZE{_thickness, _length} : SIZE{_length, _thickness};
  }

private:
  int _length;
  int _thickness;
};

template <class T, class... A> RefPtr<T> Make(A... args) {
  RefPtr<T> p;
  p.Attach(new T(args...));
  return p;
}

}  // namespace docktest
