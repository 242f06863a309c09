/*
 * Holds the layouts and the strip's tabs as two lists matched by index, and shows the layout whose
 * tab is selected. Adding, removing and moving change both lists in the same call and then ask for
 * a layout; OnLayout turns the strip's selected index into bounds and visibility. Events of the
 * strip and of the layouts' names come in through bound handlers. Reading XML goes through
 * AddLayout and RemoveLayout too, so the tabs follow. Calls that may run other code can end the
 * control, so methods take its id first and look it up again before going on.
 */
#include "panels/LayoutListCtrl.h"

#include "settings/texts/LangGui.h"
#include "gui/resources/GuiResourceManager.h"
#include "panels/DisplaySettings.h"
#include "panels/ReadReusing.h"
#include "panels/TabStripMenu.h"

namespace {

// Takes the id, not the pointer, so it can be asked after the object may be gone. The id has to be
// copied before the risky call, since reading it from a destroyed control is too late.
bool Alive(const ObjectId& id) { return ObjectIndex::Find(id) != nullptr; }

}  // namespace

LayoutListCtrl::LayoutListCtrl() {
  _tabs->Side_Set(DockSideBottom);
  _tabs->ItemRightClick.Bind(this, &LayoutListCtrl::ShowTabMenu);
  _tabs->SelectionChanged.Bind(this, &LayoutListCtrl::OnSelectionChanged);
  _tabs->ItemMoved.Bind(this, &LayoutListCtrl::OnTabMoved);
  _tabs->ItemDragHover.Bind(this, &LayoutListCtrl::SelectTabOfDrag);
  _tabs->ItemDropEnabled = true;
  _tabs->SetAllowDrop(true);
}

LayoutListCtrl::~LayoutListCtrl() {
  DisposeOnce();
  // A layout that something else still holds outlives the list, and a later rename would then call
  // a handler on a destroyed control.
  for (int i = 0; i < _layouts.Count_Get(); ++i) _layouts[i]->Info_Get()->Changed.Unbind(this);
  _layouts.Clear();
}

void LayoutListCtrl::OnCreate() {
  ObjectId self = ObjectId_Get();
  GuiCtrl::OnCreate();
  if (!Alive(self)) return;
  _tabs->Parent_Set(this);
  if (!Alive(self)) return;
  // Gives a new window its first layout; a later ReadXml reuses it for the first saved layout.
  AddLayout(_layouts.Count_Get());
}

// Numbers start at 1 and gaps are filled: with Layout1 and Layout3 present the answer is Layout2.
// The search ends because the list is finite.
String LayoutListCtrl::NewLayoutName() const {
  for (int n = 1;; ++n) {
    String candidate(L"Layout");
    candidate.Append(IntToString(n).Text());
    bool taken = false;
    for (int i = 0; i < _layouts.Count_Get() && !taken; ++i)
      taken = _layouts[i]->Info_Get()->Name_Get().Equals(candidate.Text());
    if (!taken) return candidate;
  }
}

LayoutCtrl* LayoutListCtrl::AddLayout(int index) {
  // An index outside 0 to the count appends, which makes the insertions below valid for both
  // lists.
  if (index < 0 || index > _layouts.Count_Get()) index = _layouts.Count_Get();
  ObjectId self = ObjectId_Get();
  RefPtr<LayoutCtrl> layout;
  layout.Attach(new LayoutCtrl());
  // The layout and its tab go in at the same index before Parent_Set, so code run by the parenting
  // already finds both lists in step.
  _layouts.InsertAt(index, layout);
  UserTabItem* tab = _tabs->InsertItem(index);
  tab->Owner = _tabs.Get();
  _tabs->Renumber();
  _tabs->RelayoutAndInvalidate();
  layout->Parent_Set(this);
  if (!Alive(self)) return nullptr;
  // Bound before the name is set, so that this first change can already bring text and image to
  // the new tab through RefreshTabs.
  layout->Info_Get()->Changed.Bind(this, &LayoutListCtrl::RefreshTabs);
  layout->Info_Get()->Name_Set(NewLayoutName().Text());
  EnsureSelection();
  RequestLayout();
  return layout;
}

void LayoutListCtrl::RemoveLayout(int index) {
  if (index < 0 || index >= _layouts.Count_Get()) return;
  ObjectId self = ObjectId_Get();
  // Keeps the layout alive past RemoveAt, as it still has to be hidden and detached.
  RefPtr<LayoutCtrl> layout(_layouts[index]);
  layout->Info_Get()->Changed.Unbind(this);
  _layouts.RemoveAt(index);
  _tabs->RemoveItemAt(index);
  if (layout->GetParent() == this) {
    layout->SetVisible(false);
    layout->Parent_Set(nullptr);
  }
  // Lets go before the check below, because the end of the layout may itself run code that ends
  // this control.
  layout = RefPtr<LayoutCtrl>();
  if (!Alive(self)) return;
  // If the removed tab was the selected one and the strip now has none, the first remaining tab
  // takes over.
  EnsureSelection();
  RequestLayout();
}

void LayoutListCtrl::EnsureSelection() {
  if (_tabs->SelIndex_Get() >= 0 || _tabs->Count_Get() == 0) return;
  _tabs->SelIndex_Set(0);
  RequestLayout();
}

void LayoutListCtrl::MoveLayout(int from, int to) {
  int n = _layouts.Count_Get();
  if (from == to || from < 0 || to < 0 || from >= n || to >= n) return;
  // The two calls take their arguments in opposite order: moving tab 0 to place 2 is Move(2, 0) on
  // the list and MoveItem(0, 2) on the strip.
  _layouts.Move(to, from);
  _tabs->MoveItem(from, to);
  RequestLayout();
}

LayoutCtrl* LayoutListCtrl::SelectedLayout_Get() const {
  int selected = _tabs->SelIndex_Get();
  return selected >= 0 && selected < _layouts.Count_Get() ? _layouts[selected] : nullptr;
}

// One handler serves the layouts' names, so a change to one walks the whole strip and sets just
// the texts that differ. The loop is bounded by both counts, since it may run while one list is
// ahead of the other.
void LayoutListCtrl::RefreshTabs(Object*&, EventArgs&) {
  SharedImage* image = LoadGuiImage(TabImage);
  for (int i = 0; i < _layouts.Count_Get() && i < _tabs->Count_Get(); ++i) {
    UserTabItem* tab = _tabs->Item_Get(i);
    const String& name = _layouts[i]->Info_Get()->Name_Get();
    if (!tab->Text.Equals(name.Text())) tab->Text_Set(name.Text());
    if (image) tab->Image_Set(image);
  }
}

void LayoutListCtrl::OnSelectionChanged(Object*&, EventArgs&) { RequestLayout(); }

void LayoutListCtrl::OnTabMoved(Object*&, ItemEventArgs& args) { MoveLayout(args.Index, args.NewIndex); }

void LayoutListCtrl::SelectTabOfDrag(Object*&, DragDropArgs& args) {
  if (args.ItemIndex >= 0) _tabs->SelIndex_Set(args.ItemIndex);
}

void LayoutListCtrl::OnLayout() {
  // A layout posted before the window went would only make it anew.
  if (!Handle_Get()) return;
  ObjectId self = ObjectId_Get();
  RECT client = GetClientRect();
  int end = client.bottom;
  if (DisplaySetting(&ConfigDisplay::ShowLayoutTab, true)) {
    // Only the thickness of this rectangle is used. With a client 600 high and a strip of 24, the
    // strip covers 576 to 600 and the layouts end at 576.
    RECT strip = _tabs->PlaceAlong(client);
    int height = strip.bottom - strip.top;
    _tabs->SetBounds(client.left, client.bottom - height, client.right, client.bottom);
    _tabs->SetVisible(true);
    end = client.bottom - height;
  } else {
    _tabs->SetVisible(false);
  }
  if (!Alive(self)) return;
  EnsureSelection();
  int selected = _tabs->SelIndex_Get();
  for (int i = 0; i < _layouts.Count_Get(); ++i) {
    LayoutCtrl* layout = _layouts[i];
    bool show = i == selected;
    // Bounds come before visibility, so the layout appears at its final place; hidden layouts keep
    // their old bounds until they are selected.
    if (show) layout->SetBounds(client.left, client.top, client.right, end);
    if (layout->IsVisible() != show) {
      layout->SetVisible(show);
      if (!Alive(self)) return;
    }
  }
  GuiCtrl::OnLayout();
}

void LayoutListCtrl::Paint(DC& dc, const RECT& updateRect) { GuiCtrl::Paint(dc, updateRect); }

void LayoutListCtrl::ApplyConfig() {
  if (Handle_Get()) RequestLayout();
}

void LayoutListCtrl::ShowTabMenu(Object*&, ItemEventArgs& args) {
  if (args.Index < 0 || args.Index >= _layouts.Count_Get()) return;
  ObjectId self = ObjectId_Get();
  // Selecting the clicked tab first makes Close, which works on the selection, act on it.
  _tabs->SelIndex_Set(args.Index);
  if (!Alive(self)) return;
  // Held because the menu and the rename prompt run for a while, and the layout could leave the
  // list meanwhile.
  RefPtr<LayoutCtrl> clicked(_layouts[args.Index]);
  LangGui* texts = LangGui::Instance();
  TabStripChoice choice =
      TrackTabStripMenu(this, texts ? texts->GuiTools.AddLayout.Text_Get() : String(L"&Add layout"),
                        texts ? texts->GuiTools.CloseLayout.Text_Get() : String(L"&Close layout"),
                        _layouts.Count_Get() > 1);
  if (!Alive(self)) return;
  switch (choice) {
    case TabStripChoice::Add:
      if (LayoutCtrl* added = AddLayout(_layouts.Count_Get())) _tabs->SelIndex_Set(_layouts.IndexOf(added));
      break;
    case TabStripChoice::Close:
      if (LayoutCtrl* selected = SelectedLayout_Get()) RemoveLayout(_layouts.IndexOf(selected));
      break;
    case TabStripChoice::Rename: {
      String name = clicked->Info_Get()->Name_Get();
      // The prompt edits a copy. The name is written only after a confirmed prompt, and only if
      // the control outlived it.
      if (AskNewName(this, name) && Alive(self)) clicked->Info_Get()->Name_Set(name.Text());
      break;
    }
    case TabStripChoice::HideTabs:
      SwitchDisplayOff(&ConfigDisplay::ShowLayoutTab);
      break;
    case TabStripChoice::None:
      break;
  }
}

void LayoutListCtrl::WriteXml(XmlNode* element) {
  if (!element) return;
  // Without this, writing twice into the same element would save each layout twice.
  XmlNode::ClearChildren(element->children);
  for (int i = 0; i < _layouts.Count_Get(); ++i) _layouts[i]->WriteXml(XmlNode::AddNode(element->children, L"Layout"));
  XmlNode::SetAttribute(element->attributes, L"SelIndex", IntToString(_tabs->SelIndex_Get()).Text());
}

void LayoutListCtrl::ReadXml(XmlNode* element) {
  if (!element) return;
  ObjectId self = ObjectId_Get();
  // With one layout present and three saved, the first is reused and two are added. With three
  // present and one saved, the trimming below removes the last two.
  int read = ReadReusing(this, element, L"Layout", &LayoutListCtrl::Layout_Get, &LayoutListCtrl::AddLayout);
  if (read < 0) return;
  TrimAfterReading(this, read, &LayoutListCtrl::RemoveLayout);
  if (!Alive(self)) return;
  // Applied after the adding and trimming, so the saved index refers to the finished set.
  if (XmlAttribute* selected = XmlNode::FindItem(element->attributes, L"SelIndex")) {
    _tabs->SelIndex_Set(selected->IntValue_Get());
    RequestLayout();
  }
}
