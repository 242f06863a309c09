#include "controls/docking/FrameDockContainer.h"

#include <algorithm>

FrameDockContainer::FrameDockContainer() : DockChanged(this) {
  _dockers.Add(_top.Get());
  _dockers.Add(_bottom.Get());
  _dockers.Add(_left.Get());
  _dockers.Add(_right.Get());
}

FrameDockContainer::~FrameDockContainer() { _dockers.Clear(); }

void FrameDockContainer::OnCreate() {
  DockCtrlBase::OnCreate();
  const DockSide sides[] = {DockSideTop, DockSideBottom, DockSideLeft, DockSideRight};
  FrameSideDocker* dockers[] = {_top.Get(), _bottom.Get(), _left.Get(), _right.Get()};
  for (int i = 0; i < 4; ++i) {
    dockers[i]->Side = sides[i];
    dockers[i]->Parent_Set(this);
    dockers[i]->SetVisible(true);
  }
  _middle->Parent_Set(this);
  _middle->SetVisible(true);
}

FrameSideDocker* FrameDockContainer::Docker_Get(DockSide side) {
  switch (side) {
    case DockSideTop: return _top.Get();
    case DockSideBottom: return _bottom.Get();
    case DockSideLeft: return _left.Get();
    case DockSideRight: return _right.Get();
    default: return nullptr;
  }
}

void FrameDockContainer::OnLayout() {
  RECT c = GetClientRect();
  auto place = [](FrameSideDocker* docker, LONG l, LONG t, LONG r, LONG b) {
    docker->SetBoundsAndLayout(RECT{l, t, r, b});
  };
  // Each docker is placed at the depth its rows take along the room it gets, so its own layout
  // leaves it where it stands: placed at another depth first, it moved twice (the top one from 24
  // to 48 at every start). Placed thinner than its rows, it would also shrink and grow back, and
  // the system drops the pending paint of a bar pushed out of a shrunk docker: that bar would
  // never be drawn.
  LONG width = c.right - c.left;
  place(_top, c.left, c.top, c.right, c.top + _top->Depth_Get(width));
  place(_bottom, c.left, c.bottom - _bottom->Depth_Get(width), c.right, c.bottom);
  LONG top = _top->GetBounds().bottom;
  LONG bottom = _bottom->GetBounds().top;
  place(_left, c.left, top, c.left + _left->Depth_Get(bottom - top), bottom);
  place(_right, c.right - _right->Depth_Get(bottom - top), top, c.right, bottom);
  _middle->SetBoundsRect(RECT{_left->GetBounds().right, top, _right->GetBounds().left, bottom}, false);
  DockCtrlBase::OnLayout();
}

FrameSideDocker* FrameDockContainer::SideDockerAt(int x, int y) {
  for (int i = 0; i < _dockers.Count_Get(); ++i) {
    FrameSideDocker* docker = _dockers[i];
    RECT r = docker->GetBounds();
    if (Widget* parent = docker->GetParent())
      if (docker->IsChild()) r = parent->ClientToScreenRect(r);
    if (docker->Count_Get() == 0) InflateRect(&r, 4, 4);
    Rect test(std::min(r.left, r.right), std::min(r.top, r.bottom), std::max(r.left, r.right),
              std::max(r.top, r.bottom));
    if (test.Contains(x, y)) return docker;
  }
  return nullptr;
}
