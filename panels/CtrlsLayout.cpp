/*
 * Divides an owner widget's client area into weighted rows and columns and lets splitters shift
 * weight between neighbours. The owner's layout event leads to Arrange, which turns weights into
 * pixel bounds for controls and splitters; a splitter's Moving event leads to DragSplitter, which
 * turns pixels back into weights and lays the owner out again. Weights are thus the lasting state,
 * though a drag reads the splitters' current bounds and so needs an earlier Arrange. Set the owner
 * before the controls, since SetControl parents them to the owner of that moment.
 */
#include "panels/CtrlsLayout.h"

#include "gui/Widget.h"

namespace {
// Cuts toward zero; Arrange leaves the pixels lost this way to the last pane.
int Truncate(double value) { return static_cast<int>(value); }
}  // namespace

CtrlsLayout::~CtrlsLayout() {
  // The owner may have died first, so it is looked up by id and not through the raw pointer.
  if (Widget* owner = ObjectIndex::Find<Widget>(_ownerId)) owner->LayoutEvent.Unbind(this);
}

void CtrlsLayout::SetOwner(Widget* owner) {
  // An equal pointer is not enough: a new widget can sit at the address of a destroyed one, and
  // only the id tells them apart.
  if (owner == _owner && (!owner || ObjectIndex::Find<Widget>(_ownerId) == owner)) return;
  if (Widget* old = ObjectIndex::Find<Widget>(_ownerId)) old->LayoutEvent.Unbind(this);
  _owner = owner;
  _ownerId = owner ? owner->ObjectId_Get() : ObjectId();
  if (owner) owner->LayoutEvent.Bind(this, &CtrlsLayout::OnOwnerLayout);
  RequestLayout();
}

void CtrlsLayout::SetMargins(int left, int top, int right, int bottom) {
  if (_margins.left == left && _margins.top == top && _margins.right == right && _margins.bottom == bottom) return;
  _margins = RECT{left, top, right, bottom};
  RequestLayout();
}

CtrlsLayout::Row* CtrlsLayout::AddRow() {
  Row* row = Rows.InsertNew(Rows.Count_Get());
  row->_layout = this;
  FitSplitters(RowSplitters, Rows.Count_Get() - 1);
  // Orientation 1 is a bar between rows, 2 a bar between columns.
  for (int i = 0; i < RowSplitters.Count_Get(); ++i) RowSplitters[i]->Orientation = 1;
  return row;
}

CtrlsLayout::Column* CtrlsLayout::AddColumn(Row* row) {
  Column* column = row->Columns.InsertNew(row->Columns.Count_Get());
  column->_layout = this;
  column->_row = row;
  FitSplitters(row->Splitters, row->Columns.Count_Get() - 1);
  for (int i = 0; i < row->Splitters.Count_Get(); ++i) row->Splitters[i]->Orientation = 2;
  return column;
}

void CtrlsLayout::RemoveColumn(Row* row, int index) {
  // Emptied first so that the control loses its parent; dropping the column alone would leave it a
  // child of the owner.
  if (index >= 0 && index < row->Columns.Count_Get()) SetControl(row->Columns[index], nullptr);
  row->Columns.RemoveAt(index);
  FitSplitters(row->Splitters, row->Columns.Count_Get() - 1);
  RequestLayout();
}

void CtrlsLayout::SetControl(Column* column, Widget* control) {
  if (column->_control.Get() == control) return;
  // Keeps the old control alive past Assign, which may release the last reference to it.
  RefPtr<Widget> old(column->_control.Get());
  // Must come before Holds below, or this column would still count as a holder of the old control.
  column->_control.Assign(control);
  // A control that another column already shows (moved there first) keeps its parent.
  if (old && !Holds(old)) old->Parent_Set(nullptr);
  if (control) control->Parent_Set(_owner);
}

bool CtrlsLayout::Holds(Widget* control) const {
  for (int i = 0; i < Rows.Count_Get(); ++i)
    for (int j = 0; j < Rows[i]->Columns.Count_Get(); ++j)
      if (Rows[i]->Columns[j]->_control.Get() == control) return true;
  return false;
}

void CtrlsLayout::SetColumnWeight(Column* column, double weight) {
  const AutoPtrList<Column>& siblings = column->_row->Columns;
  // The sum includes this column's present weight: two columns of weight 1 give 2 / 2 / 100 = 0.01
  // as the least weight.
  double floor = Floor(GetWeightSum(siblings), siblings.Count_Get() > 0 ? siblings.Count_Get() : 1);
  if (weight < floor) weight = floor;
  if (weight == column->_weight) return;
  column->_weight = weight;
  RequestLayout();
}

void CtrlsLayout::SetRowWeight(Row* row, double weight) {
  double floor = Floor(GetWeightSum(Rows), Rows.Count_Get() > 0 ? Rows.Count_Get() : 1);
  if (weight < floor) weight = floor;
  if (weight == row->_weight) return;
  row->_weight = weight;
  RequestLayout();
}

double CtrlsLayout::GetWeightSum(const AutoPtrList<Column>& columns) {
  double sum = 0;
  for (int i = 0; i < columns.Count_Get(); ++i) sum += columns[i]->_weight;
  // Never zero, because Arrange divides by it, even for an empty list.
  return sum > 0 ? sum : 0.1;
}

double CtrlsLayout::GetWeightSum(const AutoPtrList<Row>& rows) {
  double sum = 0;
  for (int i = 0; i < rows.Count_Get(); ++i) sum += rows[i]->_weight;
  return sum > 0 ? sum : 0.1;
}

RECT CtrlsLayout::GetContentRect() {
  if (!_owner) return RECT{0, 0, 0, 0};
  RECT client = _owner->GetClientRect();
  return RECT{client.left + _margins.left, client.top + _margins.top, client.right - _margins.right,
              client.bottom - _margins.bottom};
}

void CtrlsLayout::Arrange() {
  if (!_owner) return;
  RECT c = GetContentRect();
  int rows = Rows.Count_Get();
  double rowSum = GetWeightSum(Rows);
  // Splitters are taken off before the weights share the rest. With 300 pixels and weights 1 and
  // 2, 296 are shared: the first row gets 98 (98.67 cut), the splitter 98 to 102, the last row 102
  // to 300.
  int height = c.bottom - c.top - SplitterSize * (rows - 1);
  int y = c.top;
  for (int i = 0; i < rows; ++i) {
    Row* row = Rows[i];
    int b = c.bottom;
    if (i < rows - 1) {
      b = y + Truncate(row->_weight * height / rowSum);
      if (i < RowSplitters.Count_Get()) PlaceSplitter(RowSplitters[i], 1, c.left, b, c.right, b + SplitterSize);
    }
    int columns = row->Columns.Count_Get();
    double columnSum = GetWeightSum(row->Columns);
    int width = c.right - c.left - SplitterSize * (columns - 1);
    int x = c.left;
    for (int j = 0; j < columns; ++j) {
      Column* column = row->Columns[j];
      int r = c.right;
      if (j < columns - 1) {
        r = x + Truncate(column->_weight * width / columnSum);
        if (j < row->Splitters.Count_Get()) PlaceSplitter(row->Splitters[j], 2, r, y, r + SplitterSize, b);
      }
      // A column without a control still takes up its share of the width.
      if (Widget* control = column->_control.Get()) control->SetBounds(x, y, r, b);
      x = r + SplitterSize;
    }
    y = b + SplitterSize;
  }
}

void CtrlsLayout::PlaceSplitter(Splitter* splitter, int orientation, int left, int top, int right, int bottom) {
  splitter->Orientation = orientation;
  // Also brings the splitters over after SetOwner has changed the owner.
  if (splitter->GetParent() != _owner) splitter->Parent_Set(_owner);
  splitter->SetBounds(left, top, right, bottom);
  if (!splitter->IsVisible()) splitter->SetVisible(true);
}

void CtrlsLayout::DragSplitter(Splitter* splitter, int d) {
  if (!_owner || !splitter) return;
  RECT c = GetContentRect();
  // Told for columns; rows read top for left and bottom for right.
  AutoPtrList<Splitter>* splitters = nullptr;
  Row* row = nullptr;
  int k = RowSplitters.IndexOf(splitter);
  if (k >= 0) {
    splitters = &RowSplitters;
  } else {
    for (int i = 0; i < Rows.Count_Get() && !row; ++i)
      if ((k = Rows[i]->Splitters.IndexOf(splitter)) >= 0) row = Rows[i];
    if (!row) return;
    splitters = &row->Splitters;
  }
  bool columns = row != nullptr;
  int count = columns ? row->Columns.Count_Get() : Rows.Count_Get();
  // The splitter sits between items k and k + 1, so both must exist.
  if (k + 1 >= count) return;
  auto low = [&](const RECT& r) { return columns ? r.left : r.top; };
  auto high = [&](const RECT& r) { return columns ? r.right : r.bottom; };
  RECT bar = splitter->GetBounds();
  // The two panes reach from the neighbouring splitters, or the content edge, to this bar; a and b
  // are their sizes in pixels.
  int lowLimit = k > 0 ? high((*splitters)[k - 1]->GetBounds()) : low(c);
  int highLimit = k + 1 < count - 1 && k + 1 < splitters->Count_Get() ? low((*splitters)[k + 1]->GetBounds()) : high(c);
  int a = low(bar) - lowLimit;
  int b = highLimit - high(bar);
  // Only the side that would shrink is tested, so a pane that is already too small can still be
  // enlarged.
  if ((d < 0 && a <= MinDragSpace) || (d >= 0 && b <= MinDragSpace)) return;
  if (-d > a - MinDragSpace) d = MinDragSpace - a;
  // With a = 100, b = 50 and d = 45, d becomes 40 and the panes end at 140 and 10 pixels.
  if (d > b - MinDragSpace) d = b - MinDragSpace;
  if (columns) {
    Column* first = row->Columns[k];
    Column* second = row->Columns[k + 1];
    double total = first->_weight + second->_weight;
    SetColumnWeight(first, total * (a + d) / (a + b));
    // Taken from the stored weight, which the setter may have raised to its floor. The pair's
    // total stays the same unless this second weight is raised too, so the other columns keep
    // their sizes.
    SetColumnWeight(second, total - first->_weight);
  } else {
    Row* first = Rows[k];
    Row* second = Rows[k + 1];
    double total = first->_weight + second->_weight;
    SetRowWeight(first, total * (a + d) / (a + b));
    SetRowWeight(second, total - first->_weight);
  }
  // The panes follow the mouse: lay out now rather than on the next dispatch.
  if (!_owner->IsMinimized()) _owner->DoLayout();
}

void CtrlsLayout::FitSplitters(AutoPtrList<Splitter>& splitters, int count) {
  // Removing a row's last column asks for -1.
  if (count < 0) count = 0;
  while (splitters.Count_Get() > count) {
    Splitter* last = splitters[splitters.Count_Get() - 1];
    // Unparented before it leaves the list, so the owner does not keep it as a child.
    last->Parent_Set(nullptr);
    splitters.RemoveAt(splitters.Count_Get() - 1);
  }
  while (splitters.Count_Get() < count)
    splitters.InsertNew(splitters.Count_Get())->Moving.Bind(this, &CtrlsLayout::OnSplitterMoving);
}

void CtrlsLayout::RequestLayout() {
  if (_owner && !_owner->IsMinimized()) _owner->RequestLayout();
}

void CtrlsLayout::OnOwnerLayout(Object*&, EventArgs&) { Arrange(); }

void CtrlsLayout::OnSplitterMoving(Object*& sender, EventArgs&) {
  // The drag position is taken as an offset from the splitter's present bounds, not as a
  // coordinate.
  if (Splitter* splitter = dynamic_cast<Splitter*>(sender)) DragSplitter(splitter, splitter->GetDragPosition());
}
