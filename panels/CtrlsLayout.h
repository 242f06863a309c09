#pragma once
// Rows of columns over an owner widget's client area: proportional sizes by weight, a 4-pixel
// splitter between neighbouring rows and between neighbouring columns, and splitter drags that move
// weight between the two neighbours only. A plain object: it arranges the owner's children whenever
// the owner lays itself out. Arranging allocates nothing; splitters are made and dropped only when
// rows or columns are added or removed.
#include "controls/Splitter.h"
#include "foundation/AutoPtrList.h"
#include "foundation/HeapedObject.h"
#include "foundation/Object.h"

class Widget;

class CtrlsLayout : public Object {
public:
  static const int SplitterSize = 4;
  // No drag leaves less than this beside a splitter.
  static const int MinDragSpace = 10;

  class Row;
  class Column : public HeapedObject {
  public:
    Widget* Control_Get() const { return _control.Get(); }
    double Weight_Get() const { return _weight; }

  private:
    friend class CtrlsLayout;
    CtrlsLayout* _layout = nullptr;
    Row* _row = nullptr;
    RefPtr<Widget> _control;
    double _weight = 1.0;
  };

  class Row : public HeapedObject {
  public:
    int Count_Get() const { return Columns.Count_Get(); }
    Column* Column_Get(int index) const { return Columns[index]; }
    double Weight_Get() const { return _weight; }

    AutoPtrList<Column> Columns;
    AutoPtrList<Splitter> Splitters;

  private:
    friend class CtrlsLayout;
    CtrlsLayout* _layout = nullptr;
    double _weight = 1.0;
  };

  CtrlsLayout() = default;
  ~CtrlsLayout() override;

  void SetOwner(Widget* owner);
  Widget* Owner_Get() const { return _owner; }
  void SetMargins(int left, int top, int right, int bottom);
  Row* AddRow();
  Column* AddColumn(Row* row);
  void RemoveColumn(Row* row, int index);
  // Detaches the old control, unless another column holds it, and parents the new one to the owner.
  void SetControl(Column* column, Widget* control);
  // Whether a column holds the control.
  bool Holds(Widget* control) const;
  // Never below a hundredth of the siblings' average weight.
  void SetColumnWeight(Column* column, double weight);
  void SetRowWeight(Row* row, double weight);
  static double GetWeightSum(const AutoPtrList<Column>& columns);
  static double GetWeightSum(const AutoPtrList<Row>& rows);
  RECT GetContentRect();
  // Places splitters and controls in the content rectangle; the owner's layout event runs it.
  void Arrange();
  // A drag of a splitter by d pixels from its place (negative: left or up), clamped so that at
  // least MinDragSpace pixels stay on each side; the two neighbours share their weight anew.
  void DragSplitter(Splitter* splitter, int d);
  // Resizes a splitter list to count (one fewer than the items), making or dropping at the end.
  void FitSplitters(AutoPtrList<Splitter>& splitters, int count);

  AutoPtrList<Row> Rows;
  AutoPtrList<Splitter> RowSplitters;

private:
  void RequestLayout();
  void OnOwnerLayout(Object*& sender, EventArgs& args);
  void OnSplitterMoving(Object*& sender, EventArgs& args);
  void PlaceSplitter(Splitter* splitter, int orientation, int left, int top, int right, int bottom);
  static double Floor(double sum, int count) { return sum / count / 100; }

  Widget* _owner = nullptr;
  ObjectId _ownerId;
  RECT _margins{0, 0, 0, 0};
};
