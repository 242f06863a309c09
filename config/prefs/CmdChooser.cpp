// The chooser keeps its rows matched to the commands they show: a refresh walks the category's
// listed commands that pass the filter, moving or inserting rows to follow them, so the selected
// command keeps its row across a change of category or filter.
#include "config/prefs/CmdChooser.h"

#include <commctrl.h>

#include "config/sections/GuiConfig.h"
#include "settings/texts/LangGui.h"
#include "foundation/Wildcard.h"

namespace {

// Strips spaces only, no tabs, from both ends. A null text counts as empty, and a text of spaces
// alone makes the two pointers meet, so nothing is appended.
String Trimmed(const String& text) {
  const wchar_t* begin = text.Text() ? text.Text() : L"";
  const wchar_t* end = begin + wcslen(begin);
  while (begin < end && *begin == L' ') ++begin;
  while (end > begin && end[-1] == L' ') --end;
  String out;
  out.Append(static_cast<int>(end - begin), begin);
  return out;
}

// Stops a window's drawing while it lives, then has it painted once.
class RedrawHold {
public:
  explicit RedrawHold(HWND window) : _window(window) { SendMessageW(_window, WM_SETREDRAW, FALSE, 0); }
  ~RedrawHold() {
    // Turning drawing on again does not paint what changed meanwhile, hence the invalidation that
    // follows.
    SendMessageW(_window, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(_window, nullptr, TRUE);
  }
  // A copy would switch drawing back on when the first of the two is destroyed, in the middle of
  // the hold.
  RedrawHold(const RedrawHold&) = delete;
  RedrawHold& operator=(const RedrawHold&) = delete;

private:
  HWND _window;
};

}  // namespace

String PlainCaption(const Command* command) {
  String caption = command->Caption_Get();
  caption.RemoveAll(L'&');
  return caption;
}

CmdChooser::CmdChooser() {
  _categories->SelectedItemChanged.Bind(this, &CmdChooser::OnCategoryChanged);
  _filter->TextChanged.Listeners.Bind(this, &CmdChooser::OnFilterChanged);
  _view->SelectionChanged.Bind(this, &CmdChooser::OnSelectionChanged);
  _view->ItemDoubleClick.Bind(this, &CmdChooser::OnRowActivated);
  // SelectedCommand reads one row, so the list is single-select; the selection stays visible while
  // the focus is in the filter box.
  _view->SetStyle(_view->Style_Get() | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS);
  if (!(_filter->ExStyle_Get() & WS_EX_CLIENTEDGE)) _filter->SetExStyle(_filter->ExStyle_Get() | WS_EX_CLIENTEDGE);
  _filterLabel->AlignRight = true;
}

CmdChooser::~CmdChooser() { DisposeOnce(); }

// The result is a bare pointer: the reference in _chosen belongs to the dialog and goes with it,
// so the command has to be kept alive elsewhere, as by its list.
Command* CmdChooser::Choose(Widget* owner, CmdList* list) {
  if (!list) {
    GuiConfig* config = GuiConfig::Instance();
    list = config ? config->CommandList.Get() : CmdList::Instance();
  }
  RefPtr<CmdChooser> dialog;
  dialog.Attach(new CmdChooser());
  // Has to be set before ShowModal, because OnCreate fills the category list from it once. If it
  // is still null, the dialog opens with no rows and OK disabled.
  dialog->Commands = list;
  if (dialog->ShowModal(owner) != IDOK) return nullptr;
  return dialog->Chosen_Get();
}

void CmdChooser::OnCreate() {
  // The id is taken first because this object may be gone after the base call; looking the id up
  // then touches no member.
  ObjectId self = ObjectId_Get();
  GuiDialog::OnCreate();
  if (!ObjectIndex::Find(self)) return;
  ShowOkAndCancel();
  LangGui* texts = LangGui::Instance();
  if (texts) SetText(texts->Editors.Title.Text_Get().Text());

  Widget* children[] = {_categoriesLabel.Get(), _categories.Get(), _commandsLabel.Get(), _filterLabel.Get(),
                        _filter.Get(), _view.Get()};
  for (Widget* child : children) child->Parent_Set(this);
  if (texts) {
    _categoriesLabel->SetText(texts->Editors.Categories.Text_Get().Text());
    _commandsLabel->SetText(texts->Editors.Commands.Text_Get().Text());
    _filterLabel->SetText(texts->Editors.Filter.Text_Get().Text());
  }
  for (Widget* child : children) child->SetVisible(true);

  _view->GridLines_Set();
  _view->FullRowSelect_Set();
  _view->SubItemImages_Set();
  _view->LabelTip_Set();
  // The refresh writes texts through the two column indexes, so they must match the order in which
  // the columns are added here.
  _view->Columns.Add(texts ? texts->Editors.Command.Text_Get().Text() : L"", 130);
  _captionColumn = 0;
  _view->Columns.Add(texts ? texts->Editors.Description.Text_Get().Text() : L"", 150);
  _descriptionColumn = 1;

  if (Commands) {
    const ArrayList<CmdCategory>& categories = Commands->Categories_Get();
    // Row i stands for category i; SelectedCategory turns the selected row back into a category by
    // this index alone.
    for (int i = 0; i < categories.Count_Get(); ++i)
      _categories->InsertItem(i, categories.Item_Get(i)->Name_Get().Text());
  }
  SetClientRect(0, 0, 470, 300);
  CenterOnMonitor();
  if (_categories->Items.Count_Get() > 0) _categories->SelectedIndex_Set(0);
  PostUpdate(1);
}

void CmdChooser::OnLayout() {
  RECT r = GetContentRect();
  int labelHeight = LabelHeight;
  // The filter's row is at least 17 high: a label height of 13 gives 17, one of 20 stays 20.
  int rowHeight = labelHeight < 17 ? 17 : labelHeight;
  int categoryRight = r.left + CategoryWidth;
  _categoriesLabel->SetBounds(r.left, r.top, categoryRight, r.top + labelHeight);
  _categories->SetBounds(r.left, r.top + labelHeight, categoryRight, r.bottom);
  int right = categoryRight + Margin;
  _filter->SetBounds(r.right - 80, r.top, r.right, r.top + rowHeight);
  _filterLabel->SetBounds(right, r.top, r.right - 80 - Spacing, r.top + rowHeight);
  // Both labels share one rectangle; the filter label is right-aligned, so the two texts sit at
  // opposite ends.
  _commandsLabel->SetBounds(right, r.top, r.right - 80 - Spacing, r.top + rowHeight);
  _view->SetBounds(right - Spacing, r.top + rowHeight, r.right, r.bottom);
  GuiDialog::OnLayout();
}

CmdCategory* CmdChooser::SelectedCategory() {
  if (!Commands) return nullptr;
  int index = _categories->SelectedIndex();
  const ArrayList<CmdCategory>& categories = Commands->Categories_Get();
  return index >= 0 && index < categories.Count_Get() ? categories.Item_Get(index) : nullptr;
}

Command* CmdChooser::SelectedCommand() {
  ListView::Item* row = _view->SelectedItem();
  return row ? dynamic_cast<Command*>(row->Data.Get()) : nullptr;
}

// Compares the commands themselves, not their captions, so two commands with equal captions keep
// separate rows.
int CmdChooser::RowOf(Command* command, int from) {
  for (int i = from; i < _view->Items.Count_Get(); ++i)
    if (_view->Items[i]->Data.Get() == command) return i;
  return -1;
}

// Rows before p are already right, and each accepted command is brought to p. With rows A B C and
// a category listing C A D, C moves to 0 (C A B), A is found in place at 1, D is inserted at 2 (C
// A D B), and the leftover B is cut off the end.
void CmdChooser::OnUpdate(uint32_t flags) {
  GuiDialog::OnUpdate(flags);
  if (!Handle_Get()) return;
  CmdCategory* category = SelectedCategory();
  if (!category) {
    _view->Items.Clear();
  } else {
    String filter = Trimmed(_filter->GetText());
    // A filter without a star matches anywhere in the caption: "sav" becomes "*sav*". One with a
    // star is used as typed, so "sav*" has to match from the start.
    if (!filter.IsEmpty() && !wcschr(filter.Text(), L'*')) {
      String wide(L"*");
      wide.Append(filter.Text());
      wide.Append(L"*");
      filter = wide;
    }
    // Read before any row is touched, since moving, inserting and removing rows can disturb the
    // selection.
    Command* remembered = SelectedCommand();
    // Each row change of a visible list view repaints at once under Wine: one paint for all.
    RedrawHold hold(_view->Handle_Get());
    // Holds the command while its row may be removed, so the search for it after the loop compares
    // a live object.
    RefPtr<Command> keep(remembered);
    bool changed = false;
    int p = 0;
    for (int i = 0; i < category->Count_Get(); ++i) {
      Command* command = category->Item_Get(i);
      if (!command->Listed_Get()) continue;
      String caption = PlainCaption(command);
      if (!filter.IsEmpty() && !MatchWildcard(caption.Text() ? caption.Text() : L"", filter.Text(), false)) continue;
      int at = RowOf(command, 0);
      ListView::Item* row;
      if (at == p) {
        row = _view->Items[p];
      } else if (at >= 0) {
        _view->Items.Move(at, p);
        row = _view->Items[p];
        changed = true;
      } else {
        row = _view->Items.Insert(p);
        row->Data.Assign(command);
        row->Image_Set(&command->Image_Get());
        changed = true;
      }
      // Rows that stayed in place are rewritten too, so a changed caption or hint shows up.
      row->SubItems[_captionColumn]->Text_Set(caption.Text());
      row->SubItems[_descriptionColumn]->Text_Set(command->Hint_Get().Text());
      ++p;
    }
    while (_view->Items.Count_Get() > p) {
      _view->Items.RemoveAt(_view->Items.Count_Get() - 1);
      changed = true;
    }
    // This is -1 when the new category or filter dropped the command. With no row changed, the
    // selection and scroll position are left alone, which also lets the refresh posted by a
    // selection change come to rest.
    int kept = remembered ? RowOf(remembered, 0) : -1;
    if (changed && kept >= 0) {
      _view->ClearSelection();
      _view->Items[kept]->Selected_Set(true);
      _view->EnsureVisible(kept);
    }
  }
  // Comes after both branches because OK depends on the selection that the row changes leave
  // behind.
  OkButton->SetEnabled(SelectedCommand() != nullptr);
}

bool CmdChooser::CanEnd(int id) {
  // Enter reaches OK even while the button is greyed: without a row there is nothing to choose.
  if (id == IDOK && !SelectedCommand()) return false;
  return GuiDialog::CanEnd(id);
}

bool CmdChooser::OnOk() {
  // Taken while the rows still exist; Choose reads it after ShowModal has returned.
  _chosen.Assign(SelectedCommand());
  return true;
}

// These handlers only post the refresh, so rows are not rearranged while a control is still
// reporting its change.
void CmdChooser::OnCategoryChanged(Object*&, EventArgs&) { PostUpdate(1); }
void CmdChooser::OnFilterChanged(Object*&, EventArgs&) { PostUpdate(1); }
void CmdChooser::OnSelectionChanged(Object*&, EventArgs&) { PostUpdate(1); }

void CmdChooser::OnRowActivated(Object*&, ItemEventArgs&) {
  // Goes the way of the OK button, so CanEnd and OnOk apply to a double click as well.
  if (SelectedCommand()) SendMessage(WM_COMMAND, IDOK, 0);
}
