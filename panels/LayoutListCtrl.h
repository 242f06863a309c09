#pragma once
// The layout tabs of the main window: several layouts, each a whole two-sided arrangement, of which
// the one whose tab is selected shows, with a strip of tabs along the bottom. Layout i belongs to
// tab i. The set is saved as the "Layouts" element of the main control.
#include "controls/GuiCtrl.h"
#include "controls/docking/UserTabCtrl.h"
#include "foundation/AutoPtrList.h"
#include "foundation/Configurable.h"
#include "foundation/Singleton.h"
#include "foundation/XmlNode.h"
#include "panels/LayoutCtrl.h"

class LayoutListCtrl : public GuiCtrl,
                       public IXmlSerializeable,
                       public ObjectMainInstanced<LayoutListCtrl>,
                       public Configurable {
public:
  static constexpr unsigned TabImage = 166;

  LayoutListCtrl();
  ~LayoutListCtrl() override;

  LayoutCtrl* AddLayout(int index);
  void RemoveLayout(int index);
  // Selects the first tab when none is selected.
  void EnsureSelection();
  void MoveLayout(int from, int to);
  // "Layout1", "Layout2", ...: the first no layout has, with case.
  String NewLayoutName() const;

  int Count_Get() const { return _layouts.Count_Get(); }
  LayoutCtrl* Layout_Get(int index) const { return _layouts[index]; }
  int IndexOf(const LayoutCtrl* layout) const { return _layouts.IndexOf(layout); }
  // The layout of the selected tab; null when none is selected.
  LayoutCtrl* SelectedLayout_Get() const;
  UserTabCtrl* Tabs_Get() const { return _tabs.Get(); }

  void Paint(DC& dc, const RECT& updateRect) override;
  void OnLayout() override;
  void OnCreate() override;
  void ApplyConfig() override;
  void WriteXml(XmlNode* element) override;
  void ReadXml(XmlNode* element) override;

private:
  void RefreshTabs(Object*& sender, EventArgs& args);
  void ShowTabMenu(Object*& sender, ItemEventArgs& args);
  void OnTabMoved(Object*& sender, ItemEventArgs& args);
  void SelectTabOfDrag(Object*& sender, DragDropArgs& args);
  void OnSelectionChanged(Object*& sender, EventArgs& args);

  AutoPtrList<LayoutCtrl> _layouts;
  Holder<UserTabCtrl> _tabs;
};
