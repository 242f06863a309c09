#pragma once
// One panel's tool tabs: a tab strip across the top and the active tool filling the rest. The
// container owns its tools in tab order; the tabs, the selection and which tool shows are derived
// from that list by one posted synchronisation after any number of changes.
#include "controls/GuiCtrl.h"
#include "controls/ToolLayoutBase.h"
#include "controls/commands/GuiTool.h"
#include "controls/docking/UserTabCtrl.h"
#include "foundation/AutoPtrList.h"
#include "foundation/Configurable.h"
#include "foundation/Localizable.h"
#include "foundation/XmlNode.h"

class ToolsCtrl : public GuiCtrl, public Localizable, public Configurable, public ToolLayoutBase, public IXmlSerializeable {
public:
  // The container's own tab image, where containers themselves are shown as tabs.
  static constexpr unsigned ImageId = 173;

  ToolsCtrl();
  ~ToolsCtrl() override;

  // The tools in tab order.
  class ToolList : public IList<GuiTool*> {
  public:
    explicit ToolList(AutoPtrList<GuiTool>& tools) : _tools(tools) {}
    int Count_Get() const override { return _tools.Count_Get(); }
    GuiTool* Item_Get(int index) const override { return _tools.Item_Get(index); }
    int IndexOf(const GuiTool* tool) const { return _tools.IndexOf(tool); }

  private:
    AutoPtrList<GuiTool>& _tools;
  };

  // A new tool of the type (0 means a folder browser) at the end; null when none can be made.
  GuiTool* AddTool(uint32_t type);
  // Puts the tool in at index (negative: at the end), taking it over from any other parent, or
  // moves it there when it is in the list already. Null for a missing tool or one of type 0.
  GuiTool* InsertTool(GuiTool* tool, int index);
  void CloseTool(GuiTool* tool);
  void ActivateTool(GuiTool* tool);
  GuiTool* ActiveTool_Get() const;
  int SelIndex_Get() const;
  void SelIndex_Set(int index);
  // Closes every tab; the next layout brings a new folder browser.
  void CloseAll();
  // The close commands and the move. A panel keeps a folder tab: its only one is never closed or
  // moved away, so CloseAllTabs keeps one (the active tab when it is one, else the first) and
  // CloseAllButActive, with a tab of another kind active, keeps the first folder tab as well. Each
  // Can... answers whether its command would change anything, which the command shows as enabled.
  void CloseActive();
  void CloseAllTabs();
  void CloseAllButActive();
  bool CanCloseActive();
  bool CanCloseAllTabs();
  bool CanCloseAllButActive();
  bool CanMoveToOtherPanel();
  void DuplicateActive();
  // The container of the other side, through the layout that holds this one; null when none.
  ToolsCtrl* OtherPanel();
  void MoveToOtherPanel();
  void CopyToOtherPanel();

  const ToolList& Tools_Get() const { return _toolList; }
  UserTabCtrl* Tabs_Get() const { return _tabs.Get(); }
  // The rectangle below the strip that the active tool fills.
  const RECT& ToolArea_Get() const { return _toolArea; }

  void WriteXml(XmlNode* element) override;
  // Reads at most MaxReadTools tools; the rest are left out with a word to the user.
  void ReadXml(XmlNode* element) override;
  // A folder tab is a tree of about 13 windows: 5,000 in one panel would want 65,000, beyond the
  // 10,000 the system gives a process (and Wine's table of 32,000 for all), and the start would
  // end with none. 256 take about 3,300.
  static constexpr int MaxReadTools = 256;
  // The text table's entry that says how many tabs were left out.
  static constexpr int TabsLeftOutTextId = 11014;

  // The posted synchronisation of the strip and the tools' visibility.
  void OnUpdate(uint32_t flags) override;
  // The Tool Tabs settings: tab titles and rows again.
  void ApplyConfig() override;
  void Paint(DC& dc, const RECT& updateRect) override;
  void OnLayout() override;
  void UpdateState(bool immediate) override;
  void OnChildRemoved(Widget* child) override;
  void OnCreate() override;
  void OnToolsChanged() override;

protected:
  void Dispose() override;

private:
  // Puts a tool made by the factory in at index and drops the factory's reference.
  GuiTool* InsertNewTool(uint32_t type, int index);
  // The tool is the container's only folder tab.
  bool IsOnlyFolderTab(GuiTool* tool) const;
  // The folder tab that stays when every tab but staying closes: none when staying is a folder
  // tab itself or the container holds none.
  GuiTool* KeptFolderTab(GuiTool* staying) const;
  // Closes every tab but the two given (either may be null), from the last.
  void CloseAllBut(GuiTool* kept, GuiTool* alsoKept);
  // How many tabs CloseAllBut would close.
  int ClosedBesides(GuiTool* kept, GuiTool* alsoKept) const;
  bool Synchronise();
  // Moves the active tool, or a copy of it, to the other panel and activates it there.
  void ToOtherPanel(bool copy);
  // The tool of a drag of this process's own, null for anything else.
  GuiTool* DraggedTool(const DragDropArgs& args);
  // The position a drop at the cursor takes: a tab's, the tab count past the tabs, -1 off the strip.
  int DropPosition();
  void OnToolInfoChanged(Object*& sender, EventArgs& args);
  void OnTabSelectionChanged(Object*& sender, EventArgs& args);
  void OnTabClick(Object*& sender, EventArgs& args);
  void OnTabRightClick(Object*& sender, ItemEventArgs& args);
  void OnTabDoubleClick(Object*& sender, ItemEventArgs& args);
  void OnTabDragStart(Object*& sender, ItemEventArgs& args);
  void OnTabDragDrop(Object*& sender, DragDropArgs& args);
  void OnTabDragHover(Object*& sender, DragDropArgs& args);

  AutoPtrList<GuiTool> _tools;
  ToolList _toolList;
  ObjectId _activeTool;
  Holder<UserTabCtrl> _tabs;
  RECT _toolArea{0, 0, 0, 0};
  bool _registered = false;
};
