#pragma once
// One side of the frame: docked bars stand in rows along the side, in list order, wrapped to a new
// row when the side's length runs out. The docker is as thick as its rows; under the system-theme
// skin two-pixel separators follow every bar and every row.
#include <vector>

#include "controls/docking/DockCtrlBase.h"
#include "controls/docking/FrameDockedCtrl.h"
#include "controls/docking/GlyphSeparatorsCache.h"
#include "foundation/ArrayList.h"
#include "foundation/AutoPtrList.h"
#include "foundation/HeapedBox.h"

class FrameSideDocker : public DockCtrlBase {
public:
  FrameSideDocker();
  ~FrameSideDocker() override;

  void Paint(DC& dc, const RECT& updateRect) override;
  void OnLayout() override;
  void UpdateSkin() override;
  void OnCreate() override;

  // Puts bar at index (clamped to the list); a bar of another side docker leaves that docker.
  FrameDockedCtrl* InsertCtrl(int index, FrameDockedCtrl* bar);
  void RemoveCtrlAt(int index);
  // The list position for a bar dragged to the screen point; -1 when no bar lies under it.
  int DropIndex(FrameDockedCtrl* bar, int x, int y);
  // Ends every change of the bar list: a new layout here and in the container.
  void BarsChanged();
  // How deep the rows of the bars are along available pixels: the depth the layout gives the docker.
  int Depth_Get(int available);

  int Count_Get() const { return _bars.Count_Get(); }
  FrameDockedCtrl* Bar_Get(int index) const { return _bars[index]; }
  int IndexOf(const FrameDockedCtrl* bar) const { return _bars.IndexOf(bar); }
  int RowCount_Get() const { return _rows.Count_Get(); }
  const ArrayList<FrameDockedCtrl>& Row_Get(int index) const { return _rows[index]; }
  const GlyphSeparatorsCache& RowSeparators_Get() const { return _rowSeparators; }
  const GlyphSeparatorsCache& BarSeparators_Get() const { return _barSeparators; }

  int SeparatorSize = 2;
  bool Flat = false;

private:
  // Each bar's preferred length along the side and thickness across it, in list order.
  void MeasureBars(std::vector<int>& length, std::vector<int>& thickness);

  AutoPtrList<FrameDockedCtrl> _bars;
  GlyphSeparatorsCache _rowSeparators;
  GlyphSeparatorsCache _barSeparators;
  HeapedBoxList<ArrayList<FrameDockedCtrl>> _rows;
  std::vector<int> _rowThickness;
};
