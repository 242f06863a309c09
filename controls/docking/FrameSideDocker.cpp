// Rows of bars along one side. Each layout pass rebuilds the rows from the bar list, resizes the
// docker to their depth and places bars and separators from the side's edge inwards.
#include "controls/docking/FrameSideDocker.h"

#include <algorithm>

#include "controls/docking/FrameDockContainer.h"
#include "foundation/Rect.h"
#include "gui/draw/DC.h"
#include "gui/draw/SkinManager.h"

namespace {

// +1 when rows grow from the side's edge to higher coordinates (Left, Top), else -1.
int InwardSign(DockSide side) { return side == DockSideRight || side == DockSideBottom ? -1 : 1; }

// A rectangle thickness deep from rowStart on side, spanning [pos, pos + length) along the flow.
RECT PlaceFromSide(DockSide side, int rowStart, int thickness, int pos, int length) {
  int a = rowStart, b = rowStart + InwardSign(side) * thickness;
  int across0 = std::min(a, b), across1 = std::max(a, b);
  if (IsVerticalSide(side)) return RECT{across0, pos, across1, pos + length};
  return RECT{pos, across0, pos + length, across1};
}

int EdgeOfSide(const RECT& r, DockSide side) {
  switch (side) {
    case DockSideLeft: return r.left;
    case DockSideRight: return r.right;
    case DockSideBottom: return r.bottom;
    default: return r.top;
  }
}

// Rows: bars in list order while the length lasts; a bar longer than a whole row stands alone.
// Calls row(first, end) for the bars [first, end) of each row in turn.
template <class RowFn>
void SplitIntoRows(const std::vector<int>& length, int extra, int available, RowFn row) {
  int count = static_cast<int>(length.size());
  int first = 0;
  int remaining = available;
  for (int i = 0; i < count; ++i) {
    int need = length[i] + extra;
    if (remaining < need) {
      if (i > first) {
        row(first, i);
        first = i;
        remaining = available;
      }
      if (remaining < need) need = remaining;
    }
    remaining -= need;
  }
  if (count > first) row(first, count);
}

}  // namespace

FrameSideDocker::FrameSideDocker() = default;

FrameSideDocker::~FrameSideDocker() {
  _rows.Count_Set(0);
  _bars.Clear();
}

void FrameSideDocker::OnCreate() {
  // The window is made again when its container's was destroyed and remade (a late layout of a
  // closed window makes the whole tree anew): the caches stay as they are, and the bars, whose
  // windows went with the docker's, are shown again.
  if (!_rowSeparators.Initialized_Get()) {
    bool vertical = IsVerticalSide(Side);
    _rowSeparators.Initialize(this, vertical ? 1 : 2);
    _barSeparators.Initialize(this, vertical ? 2 : 1);
  }
  ObjectId self = ObjectId_Get();
  DockCtrlBase::OnCreate();
  for (int i = 0; ObjectIndex::Find(self) && i < _bars.Count_Get(); ++i)
    if (!_bars[i]->Handle_Get()) _bars[i]->SetVisible(true);
}

void FrameSideDocker::Paint(DC& dc, const RECT& updateRect) {
  if (CtrlSkin* skin = GetCurrentSkin()) dc.FillSolidRect(updateRect, skin->GetFaceColor());
  DockCtrlBase::Paint(dc, updateRect);
}

void FrameSideDocker::UpdateSkin() {
  DockCtrlBase::UpdateSkin();
  CtrlSkin* skin = GetCurrentSkin();
  bool flat = skin && skin->UsesSystemTheme();
  if (flat == Flat) return;
  Flat = flat;
  if (FrameDockContainer* container = dynamic_cast<FrameDockContainer*>(GetParent())) {
    if (!container->IsMinimized()) container->RequestLayout();
    container->DockChanged.Invoke();
  }
}

void FrameSideDocker::MeasureBars(std::vector<int>& length, std::vector<int>& thickness) {
  bool vertical = IsVerticalSide(Side);
  int count = _bars.Count_Get();
  length.assign(count, 0);
  thickness.assign(count, 0);
  for (int i = 0; i < count; ++i) {
    SIZE p = _bars[i]->GetPreferredSize(vertical ? 2 : 1);
    length[i] = vertical ? p.cy : p.cx;
    thickness[i] = vertical ? p.cx : p.cy;
  }
}

int FrameSideDocker::Depth_Get(int available) {
  std::vector<int> length, thickness;
  MeasureBars(length, thickness);
  int extra = Flat ? SeparatorSize : 0;
  int depth = 0;
  SplitIntoRows(length, extra, available, [&](int first, int end) {
    depth += *std::max_element(thickness.begin() + first, thickness.begin() + end) + extra;
  });
  return depth;
}

void FrameSideDocker::OnLayout() {
  RECT client = GetClientRect();
  RECT bounds = GetBounds();
  _rowSeparators.Reset();
  _barSeparators.Reset();
  bool vertical = IsVerticalSide(Side);
  int available = vertical ? client.bottom - client.top : client.right - client.left;
  std::vector<int> length, thickness;
  MeasureBars(length, thickness);

  _rows.Count_Set(0);
  _rowThickness.clear();
  int extra = Flat ? SeparatorSize : 0;
  int depth = 0;
  SplitIntoRows(length, extra, available, [&](int first, int end) {
    ArrayList<FrameDockedCtrl>& row = _rows.InsertNew(_rows.Count_Get())->value;
    int rowThickness = 0;
    for (int i = first; i < end; ++i) {
      row.Add(_bars[i]);
      rowThickness = std::max(rowThickness, thickness[i]);
    }
    _rowThickness.push_back(rowThickness);
    depth += rowThickness + extra;
  });

  if (Side != DockSideNone) {
    RECT want = bounds;
    switch (Side) {
      case DockSideLeft: want.right = want.left + depth; break;
      case DockSideTop: want.bottom = want.top + depth; break;
      case DockSideRight: want.left = want.right - depth; break;
      default: want.top = want.bottom - depth; break;
    }
    if (!EqualRect(&want, &bounds)) {
      SetBoundsRect(want, false);
      client = GetClientRect();
    }
  }

  DockSide side = Side == DockSideNone ? DockSideTop : Side;
  int sign = InwardSign(side);
  int rowStart = EdgeOfSide(client, side);
  int flowStart = vertical ? client.top : client.left;
  for (int r = 0; r < _rows.Count_Get(); ++r) {
    const ArrayList<FrameDockedCtrl>& row = _rows[r];
    int pos = flowStart;
    for (int k = 0; k < row.Count_Get(); ++k) {
      FrameDockedCtrl* bar = row[k];
      int i = _bars.IndexOf(bar);
      bar->SetBoundsRect(PlaceFromSide(side, rowStart, thickness[i], pos, length[i]), false);
      pos += length[i];
      if (Flat) {
        GlyphSeparator* separator = _barSeparators.Next();
        separator->SetBoundsRect(PlaceFromSide(side, rowStart, thickness[i], pos, SeparatorSize), false);
        pos += SeparatorSize;
      }
    }
    rowStart += sign * _rowThickness[r];
    if (Flat) {
      int flowEnd = vertical ? client.bottom : client.right;
      GlyphSeparator* separator = _rowSeparators.Next();
      separator->SetBoundsRect(PlaceFromSide(side, rowStart, SeparatorSize, flowStart, flowEnd - flowStart), false);
      rowStart += sign * SeparatorSize;
    }
  }
  _rowSeparators.End();
  _barSeparators.End();
  DockCtrlBase::OnLayout();
}

FrameDockedCtrl* FrameSideDocker::InsertCtrl(int index, FrameDockedCtrl* bar) {
  int count = _bars.Count_Get();
  if (index > count) index = count;
  if (index < 0) index = 0;
  FrameSideDocker* previous = dynamic_cast<FrameSideDocker*>(bar->GetParent());
  int current = _bars.IndexOf(bar);
  if (current < 0) {
    _bars.InsertAt(index, bar);
    bar->Side = Side;
    bar->Parent_Set(this);
    bar->SetVisible(true);
    BarsChanged();
  } else if (current != index) {
    // Moved in place: the list keeps its reference, which may be the bar's only one.
    _bars.Move(std::min(index, count - 1), current);
    BarsChanged();
  }
  if (previous && previous != this) {
    int there = previous->IndexOf(bar);
    if (there >= 0) previous->RemoveCtrlAt(there);
  }
  return bar;
}

void FrameSideDocker::RemoveCtrlAt(int index) {
  FrameDockedCtrl* bar = _bars[index];
  if (bar->GetParent() == this) bar->Parent_Set(nullptr);
  _bars.RemoveAt(index);
  BarsChanged();
}

int FrameSideDocker::DropIndex(FrameDockedCtrl* bar, int x, int y) {
  POINT p = ScreenToClient(x, y);
  int current = _bars.IndexOf(bar);
  int j = 0;
  for (int r = 0; r < _rows.Count_Get(); ++r) {
    const ArrayList<FrameDockedCtrl>& row = _rows[r];
    for (int k = 0; k < row.Count_Get(); ++k, ++j)
      if (Rect(row[k]->GetBounds()).Contains(p.x, p.y)) return j == current ? current : j;
  }
  return -1;
}

void FrameSideDocker::BarsChanged() {
  if (!IsMinimized()) RequestLayout();
  Invalidate();
  if (FrameDockContainer* container = dynamic_cast<FrameDockContainer*>(GetParent())) {
    if (!container->IsMinimized()) container->RequestLayout();
    container->DockChanged.Invoke();
  }
}
