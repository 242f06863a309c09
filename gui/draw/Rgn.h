#pragma once
// Regions: a Rgn carries a handle made by Combine or set from outside; a RectRgn makes a
// rectangle's region on Update.
#include "gui/draw/GdiObject.h"

class Rgn : public GdiObject {
public:
  Rgn() : GdiObject(OBJ_REGION) {}
  ~Rgn() override = default;

  // This region becomes CombineRgn(b, a, mode); it stays without a handle when that fails.
  void Combine(Rgn& a, Rgn& b, int mode);
};

class RectRgn : public Rgn {
public:
  RectRgn(int left, int top, int right, int bottom) : left(left), top(top), right(right), bottom(bottom) {}
  ~RectRgn() override = default;

  // Makes the handle from the corners.
  virtual void Update() { SetHandle(CreateRectRgn(left, top, right, bottom)); }

  int left, top, right, bottom;
};
