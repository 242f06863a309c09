// The tool-tab container's list operations and its synchronisation. Every change to the list or
// the active tool only records itself and posts the tools-changed notification; the strip, the
// selected tab and the tools' visibility follow in one posted pass, so a burst of changes costs
// one synchronisation. Tabs stand for tools by position, not by reference: a closed tool is never
// kept alive by its tab.
#include "controls/commands/ToolsCtrl.h"

#include "controls/commands/ToolsEnvironment.h"
#include "foundation/LangItem.h"
#include "gui/draw/DC.h"
#include "gui/resources/GuiResourceManager.h"

namespace {

bool Alive(const ObjectId& id) { return ObjectIndex::Find(id) != nullptr; }

bool IsFolderTab(const GuiTool* tool) { return tool && tool->ToolType_Get() == ToolTypeFolderBrowser; }

}  // namespace

namespace {

// A title longer than the limit, while the limit is on, shows its first characters and "...".
String TabTitle(const String& title) {
  ToolTabsOptions options;
  if (ToolsEnvironment::ReadTabOptions) ToolsEnvironment::ReadTabOptions(options);
  if (!options.LimitTitle || options.MaxTitle <= 0 || title.Length_Get() <= options.MaxTitle) return title;
  String cut;
  cut.Append(options.MaxTitle, title.Text());
  cut.Append(L"...");
  return cut;
}

}  // namespace

ToolsCtrl::ToolsCtrl() : _toolList(_tools) {
  _tabs->SelectionChanged.Bind(this, &ToolsCtrl::OnTabSelectionChanged);
  _tabs->Click.Listeners.Bind(this, &ToolsCtrl::OnTabClick);
  _tabs->ItemRightClick.Bind(this, &ToolsCtrl::OnTabRightClick);
  _tabs->ItemDoubleClick.Bind(this, &ToolsCtrl::OnTabDoubleClick);
  _tabs->ItemDragStart.Bind(this, &ToolsCtrl::OnTabDragStart);
  _tabs->ItemDragDrop.Bind(this, &ToolsCtrl::OnTabDragDrop);
  _tabs->ItemDragHover.Bind(this, &ToolsCtrl::OnTabDragHover);
  _tabs->ItemDropEnabled = true;
  _tabs->SetAllowDrop(true);
}

ToolsCtrl::~ToolsCtrl() { DisposeOnce(); }

void ToolsCtrl::Dispose() {
  if (_registered)
    if (IToolsCtrlList* list = ToolsEnvironment::ToolsCtrls) list->RemoveToolsCtrl(this);
  _registered = false;
  // A tool someone else still holds must not call back into a container that is going.
  for (int i = 0; i < _tools.Count_Get(); ++i) _tools[i]->UserInfo->Changed.Unbind(this);
  GuiCtrl::Dispose();
}

void ToolsCtrl::OnCreate() {
  GuiCtrl::OnCreate();
  ObjectId self = ObjectId_Get();
  _tabs->Parent_Set(this);
  if (!Alive(self)) return;
  _tabs->SetVisible(true);
  if (IToolsCtrlList* list = ToolsEnvironment::ToolsCtrls) {
    list->AddToolsCtrl(this);
    _registered = true;
  }
  if (SharedImage* image = LoadGuiImage(ImageId)) UserInfo->Image_Set(image);
  PostUpdate(1);
}

GuiTool* ToolsCtrl::ActiveTool_Get() const {
  GuiTool* tool = ObjectIndex::Find<GuiTool>(_activeTool);
  return tool && _tools.IndexOf(tool) >= 0 ? tool : nullptr;
}

int ToolsCtrl::SelIndex_Get() const {
  GuiTool* active = ActiveTool_Get();
  return active ? _tools.IndexOf(active) : -1;
}

GuiTool* ToolsCtrl::AddTool(uint32_t type) {
  return InsertNewTool(type == ToolTypeNone ? ToolTypeFolderBrowser : type, -1);
}

GuiTool* ToolsCtrl::InsertNewTool(uint32_t type, int index) {
  if (!ToolsEnvironment::CreateToolByType) return nullptr;
  RefPtr<GuiTool> tool;
  tool.Attach(ToolsEnvironment::CreateToolByType(type));
  if (!tool) return nullptr;
  return InsertTool(tool, index);
}

GuiTool* ToolsCtrl::InsertTool(GuiTool* tool, int index) {
  if (!tool || tool->ToolType_Get() == ToolTypeNone) return nullptr;
  ObjectId self = ObjectId_Get(), toolId = tool->ObjectId_Get();
  tool->StyleValue_Set(Side_Get());
  int count = _tools.Count_Get();
  int current = _tools.IndexOf(tool);
  if (current < 0) {
    if (index < 0 || index > count) index = count;
    _tools.InsertAt(index, tool);
    tool->StyleValue_Set(Side_Get());
    // Taking the tool over makes its old container or pane drop it.
    tool->Parent_Set(this);
    if (!Alive(self) || !Alive(toolId)) return nullptr;
    tool->UserInfo->Changed.Bind(this, &ToolsCtrl::OnToolInfoChanged);
  } else {
    int to = index < 0 || index >= count ? count - 1 : index;
    if (to == current) return tool;
    // The list keeps its reference through the move.
    _tools.Move(to, current);
  }
  NotifyToolsChanged(this);
  return tool;
}

void ToolsCtrl::CloseTool(GuiTool* tool) {
  if (!tool || _tools.IndexOf(tool) < 0) return;
  ObjectId self = ObjectId_Get();
  RefPtr<GuiTool> hold(tool);
  bool wasActive = ActiveTool_Get() == tool;
  int at = _tools.IndexOf(tool);
  if (wasActive) _activeTool = ObjectId();
  tool->UserInfo->Changed.Unbind(this);
  for (int i = _tools.Count_Get() - 1; i >= 0; --i)
    if (_tools[i] == tool) _tools.RemoveAt(i);
  // The closed tab's neighbour takes its place: the one after it, else the one before.
  if (wasActive && _tools.Count_Get() > 0) _activeTool = _tools[at < _tools.Count_Get() ? at : _tools.Count_Get() - 1]->ObjectId_Get();
  if (tool->GetParent() == this) {
    // Hidden first: a parentless child window would show on the desktop until it is destroyed.
    tool->SetVisible(false);
    tool->Parent_Set(nullptr);
  }
  if (!Alive(self)) return;
  NotifyToolsChanged(this);
}

void ToolsCtrl::ActivateTool(GuiTool* tool) {
  if (tool && _tools.IndexOf(tool) < 0) tool = nullptr;
  if (tool == ActiveTool_Get()) return;
  _activeTool = tool ? tool->ObjectId_Get() : ObjectId();
  NotifyToolsChanged(this);
}

void ToolsCtrl::SelIndex_Set(int index) {
  ActivateTool(index >= 0 && index < _tools.Count_Get() ? _tools[index] : nullptr);
}

void ToolsCtrl::CloseAll() {
  ObjectId self = ObjectId_Get();
  while (Alive(self) && _tools.Count_Get() > 0) CloseTool(_tools[_tools.Count_Get() - 1]);
}

bool ToolsCtrl::IsOnlyFolderTab(GuiTool* tool) const {
  if (!IsFolderTab(tool)) return false;
  for (int i = 0; i < _tools.Count_Get(); ++i)
    if (_tools[i] != tool && IsFolderTab(_tools[i])) return false;
  return true;
}

GuiTool* ToolsCtrl::KeptFolderTab(GuiTool* staying) const {
  if (IsFolderTab(staying)) return nullptr;
  for (int i = 0; i < _tools.Count_Get(); ++i)
    if (IsFolderTab(_tools[i])) return _tools[i];
  return nullptr;
}

int ToolsCtrl::ClosedBesides(GuiTool* kept, GuiTool* alsoKept) const {
  int closed = 0;
  for (int i = 0; i < _tools.Count_Get(); ++i)
    if (_tools[i] != kept && _tools[i] != alsoKept) ++closed;
  return closed;
}

void ToolsCtrl::CloseAllBut(GuiTool* kept, GuiTool* alsoKept) {
  ObjectId self = ObjectId_Get();
  RefPtr<GuiTool> hold(kept), holdToo(alsoKept);
  for (int i = _tools.Count_Get() - 1; i >= 0 && Alive(self); --i)
    if (i < _tools.Count_Get() && _tools[i] != kept && _tools[i] != alsoKept) CloseTool(_tools[i]);
  if (Alive(self)) PostStateUpdate();
}

bool ToolsCtrl::CanCloseActive() {
  GuiTool* active = ActiveTool_Get();
  return active && !IsOnlyFolderTab(active);
}

void ToolsCtrl::CloseActive() {
  if (!CanCloseActive()) return;
  ObjectId self = ObjectId_Get();
  CloseTool(ActiveTool_Get());
  if (Alive(self)) PostStateUpdate();
}

bool ToolsCtrl::CanCloseAllTabs() {
  GuiTool* active = ActiveTool_Get();
  GuiTool* kept = IsFolderTab(active) ? active : KeptFolderTab(active);
  return ClosedBesides(kept, nullptr) > 0;
}

void ToolsCtrl::CloseAllTabs() {
  GuiTool* active = ActiveTool_Get();
  CloseAllBut(IsFolderTab(active) ? active : KeptFolderTab(active), nullptr);
}

bool ToolsCtrl::CanCloseAllButActive() {
  GuiTool* active = ActiveTool_Get();
  return active && ClosedBesides(active, KeptFolderTab(active)) > 0;
}

void ToolsCtrl::CloseAllButActive() {
  GuiTool* active = ActiveTool_Get();
  if (active) CloseAllBut(active, KeptFolderTab(active));
}

void ToolsCtrl::DuplicateActive() {
  GuiTool* active = ActiveTool_Get();
  if (!active) return;
  ObjectId self = ObjectId_Get();
  RefPtr<GuiTool> hold(active);
  if (GuiTool* copy = AddTool(active->ToolType_Get())) {
    copy->AssignFrom(active);
    if (!Alive(self)) return;
    ActivateTool(copy);
  }
  if (Alive(self)) PostStateUpdate();
}

ToolsCtrl* ToolsCtrl::OtherPanel() {
  uint32_t side = Side_Get() == 1 ? 2 : 1;
  for (Widget* w = GetParent(); w; w = w->GetParent())
    if (IToolsLayout* layout = dynamic_cast<IToolsLayout*>(w)) {
      ToolsCtrl* other = layout->CurrentToolsCtrl_Get(side);
      return other != this ? other : nullptr;
    }
  return nullptr;
}

bool ToolsCtrl::CanMoveToOtherPanel() {
  GuiTool* active = ActiveTool_Get();
  return active && !IsOnlyFolderTab(active) && OtherPanel();
}

void ToolsCtrl::MoveToOtherPanel() {
  if (CanMoveToOtherPanel()) ToOtherPanel(false);
}

void ToolsCtrl::CopyToOtherPanel() { ToOtherPanel(true); }

void ToolsCtrl::ToOtherPanel(bool copy) {
  GuiTool* active = ActiveTool_Get();
  ToolsCtrl* other = OtherPanel();
  if (!active || !other) return;
  RefPtr<GuiTool> hold(active);
  RefPtr<ToolsCtrl> holdOther(other);
  GuiTool* placed = active;
  if (copy) {
    placed = other->AddTool(active->ToolType_Get());
    if (!placed) return;
    placed->AssignFrom(active);
    IFolderBrowserTool* from = dynamic_cast<IFolderBrowserTool*>(active);
    IFolderBrowserTool* to = dynamic_cast<IFolderBrowserTool*>(placed);
    if (from && to && active->ToolType_Get() == ToolTypeFolderBrowser && placed->ToolType_Get() == ToolTypeFolderBrowser)
      to->OpenFolder(from->CurrentFolder_Get());
  } else if (!other->InsertTool(active, -1)) {  // taken over, it leaves here through OnChildRemoved
    return;
  }
  RefPtr<GuiTool> holdPlaced(placed);
  other->ActivateTool(placed);
  other->PostStateUpdate();
}

void ToolsCtrl::OnToolsChanged() { PostUpdate(1); }

void ToolsCtrl::OnToolInfoChanged(Object*&, EventArgs&) { NotifyToolsChanged(this); }

void ToolsCtrl::ApplyConfig() { PostUpdate(1); }

void ToolsCtrl::OnUpdate(uint32_t flags) {
  GuiCtrl::OnUpdate(flags);
  Synchronise();
}

// Returns whether anything changed; a layout is then requested.
bool ToolsCtrl::Synchronise() {
  ObjectId self = ObjectId_Get();
  GuiTool* before = ActiveTool_Get();
  GuiTool* active = before;
  if (!active && _tools.Count_Get() > 0) {
    active = _tools[0];
    _activeTool = active->ObjectId_Get();
  }
  bool changed = false;
  UserTabCtrl* tabs = _tabs.Get();
  ToolTabsOptions options;
  if (ToolsEnvironment::ReadTabOptions) ToolsEnvironment::ReadTabOptions(options);
  if (tabs->MultiLine_Get() != options.MultiLine) {
    tabs->MultiLine_Set(options.MultiLine);
    changed = true;
  }
  for (int i = 0; i < _tools.Count_Get(); ++i) {
    if (tabs->Count_Get() < i + 1) {
      UserTabItem* added = tabs->InsertItem(tabs->Count_Get());
      added->Owner = tabs;
      tabs->Renumber();
      tabs->RelayoutAndInvalidate();
      changed = true;
    }
    UserTabItem* item = tabs->Item_Get(i);
    CtrlUserInfo* info = _tools[i]->UserInfo.Get();
    String text = TabTitle(info->CaptionFixed_Get().IsEmpty() ? info->Caption_Get() : info->CaptionFixed_Get());
    if (!item->Text.Equals(text.Text())) {
      item->Text_Set(text.Text());
      changed = true;
    }
    const SharedImage& image = info->Image_Get();
    if (image.List_Get() != item->Image.List_Get() || image.Index_Get() != item->Image.Index_Get()) {
      item->Image_Set(&image);
      changed = true;
    }
  }
  while (tabs->Count_Get() > _tools.Count_Get()) {
    tabs->RemoveItemAt(tabs->Count_Get() - 1);
    changed = true;
  }
  int position = active ? _tools.IndexOf(active) : -1;
  if (tabs->SelIndex_Get() != position) {
    tabs->SelIndex_Set(position);
    if (!Alive(self)) return false;
    changed = true;
  }
  for (int i = 0; i < _tools.Count_Get(); ++i) {
    GuiTool* tool = _tools[i];
    bool show = tool == active;
    if (tool->IsVisible() != show) {
      tool->SetVisible(show);
      if (!Alive(self)) return false;
      changed = true;
    }
  }
  if (active != before) NotifyToolsChanged(this);
  if (changed && !InLayout_Get()) RequestLayout();
  return changed;
}

void ToolsCtrl::OnLayout() {
  ObjectId self = ObjectId_Get();
  // A container never stays empty: closing the last tab brings a new folder browser.
  if (_tools.Count_Get() == 0) {
    AddTool(ToolTypeFolderBrowser);
    if (!Alive(self)) return;
  }
  // The strip and the shown tool are brought in line before they are placed: a tool still hidden
  // here would be laid out and painted a second time once the posted update showed it.
  if (!UpdateBeforeLayout()) return;
  RECT client = GetClientRect();
  RECT strip = _tabs->PlaceAlong(client);
  _toolArea = RECT{client.left, strip.bottom, client.right, client.bottom};
  if (_toolArea.bottom < _toolArea.top) _toolArea.bottom = _toolArea.top;
  for (int i = 0; i < _tools.Count_Get(); ++i)
    if (_tools[i]->IsVisible()) _tools[i]->SetBounds(_toolArea.left, _toolArea.top, _toolArea.right, _toolArea.bottom);
  GuiCtrl::OnLayout();
}

void ToolsCtrl::Paint(DC& dc, const RECT& updateRect) {
  if (!ActiveTool_Get()) dc.FillSolidRect(updateRect, GetSysColor(COLOR_BTNFACE));
  GuiCtrl::Paint(dc, updateRect);
}

void ToolsCtrl::UpdateState(bool immediate) {
  GuiTool* active = ActiveTool_Get();
  if (!active) return;
  if (immediate) active->UpdateState(true);
  else active->PostStateUpdate();
}

void ToolsCtrl::OnChildRemoved(Widget* child) {
  // A tool given another parent (the other panel, a dock pane) leaves this container's list.
  GuiTool* tool = dynamic_cast<GuiTool*>(child);
  if (tool && _tools.IndexOf(tool) >= 0) CloseTool(tool);
  else GuiCtrl::OnChildRemoved(child);
}

namespace {

// Search, viewer and multi-rename tabs hold passing work and are not kept in the layout.
bool IsWritten(uint32_t type) {
  return type != ToolTypeSearch && type != ToolTypeViewer && type != ToolTypeMultiRename;
}

XmlNode* ToolsElement(XmlNode* element) {
  XmlNode* tools = XmlNode::FindItem(element->children, L"Tools");
  return tools ? tools : XmlNode::AddNode(element->children, L"Tools");
}

}  // namespace

void ToolsCtrl::WriteXml(XmlNode* element) {
  if (!element) return;
  XmlNode* tools = ToolsElement(element);
  XmlNode::ClearChildren(tools->children);
  GuiTool* active = ActiveTool_Get();
  // The active tool's place among the tools written, so that a reload selects the same tab.
  int written = 0, selected = -1;
  for (int i = 0; i < _tools.Count_Get(); ++i) {
    GuiTool* tool = _tools[i];
    if (!IsWritten(tool->ToolType_Get())) continue;
    if (tool == active) selected = written;
    XmlNode* node = XmlNode::AddNode(tools->children, L"Tool");
    XmlNode::SetAttribute(node->attributes, L"Type", ToolTypeToText(tool->ToolType_Get()).Text());
    tool->WriteXml(node);
    ++written;
  }
  XmlNode::SetAttribute(element->attributes, L"Caption", UserInfo->Caption_Get().Text());
  XmlNode::SetAttribute(tools->attributes, L"SelIndex", L"")->IntValue_Set(selected);
}

void ToolsCtrl::ReadXml(XmlNode* element) {
  if (!element) return;
  ObjectId self = ObjectId_Get();
  XmlNode* tools = ToolsElement(element);
  int k = 0, leftOut = 0;
  for (int i = 0; i < tools->children.Count_Get(); ++i) {
    XmlNode* node = tools->children[i];
    if (!node->name.Equals(L"Tool")) continue;
    XmlAttribute* typeText = XmlNode::FindItem(node->attributes, L"Type");
    uint32_t type = ToolTypeFromText(typeText ? typeText->value.Text() : nullptr);
    // A type this program does not know (an edit, a later version) keeps its place as the
    // default tool, a folder tab; None and a missing type stand for no tool.
    if (typeText && !typeText->value.IsEmpty() && !ToolTypeKnown(typeText->value.Text())) type = ToolTypeFolderBrowser;
    if (type == ToolTypeNone) continue;
    if (k >= MaxReadTools) {
      ++leftOut;
      continue;
    }
    // The tool at k is reused only for an element of its own type; otherwise a new one goes in
    // at k and the old one moves on, to be matched later or closed with the leftovers.
    GuiTool* tool = k < _tools.Count_Get() && _tools[k]->ToolType_Get() == type ? _tools[k] : InsertNewTool(type, k);
    if (!Alive(self)) return;
    if (!tool) continue;
    tool->ReadXml(node);
    if (!Alive(self)) return;
    ++k;
  }
  if (XmlAttribute* selected = XmlNode::FindItem(tools->attributes, L"SelIndex")) SelIndex_Set(selected->IntValue_Get());
  while (Alive(self) && _tools.Count_Get() > k) CloseTool(_tools[_tools.Count_Get() - 1]);
  if (!Alive(self)) return;
  if (XmlAttribute* caption = XmlNode::FindItem(element->attributes, L"Caption")) UserInfo->Caption_Set(caption->value.Text());
  if (leftOut > 0) {
    String text = LangItem::Fill(TabsLeftOutTextId,
                                 L"The saved layout holds more tabs in one panel than can be opened: the first %s "
                                 L"were opened and %s were left out.",
                                 {IntToString(MaxReadTools), IntToString(leftOut)});
    Result(text.Text()).Report();
  }
}
