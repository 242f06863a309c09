/*
 * Turns what the user typed and ticked into a SearchOptions record, and lays the form out to a
 * height it works out itself. Options_Get reads the boxes, adds both texts to their histories,
 * splits the search-in text and resolves the pieces to start folders. The histories are shared
 * objects whose change events refill the drop-down lists, also in the middle of Options_Get. The
 * text switch only posts an update, and OnUpdate then enables or disables the controls that depend
 * on it.
 */
#include "tools/SearchOptionsCtrl.h"

#include "settings/texts/LangGui.h"
#include "folders/FolderDesktop.h"
#include "folders/FolderPtr.h"
#include "folders/RootFolders.h"
#include "panels/FolderPopupSelector.h"
#include "services/RecentEntryHistory.h"

SearchOptionsCtrl::SearchOptionsCtrl() {
  // The two styles share bits: CBS_DROPDOWNLIST is 3 and CBS_DROPDOWN is 2. Setting 2 on top of 3
  // would leave 3, a box without typing, so both bits are cleared first.
  for (ComboBox* box : {_searchIn.Get(), _text.Get()}) box->SetStyle((box->Style_Get() & ~CBS_DROPDOWNLIST) | CBS_DROPDOWN);
  _subfolders->Checked = true;
  _browse->Click.Bind(this, &SearchOptionsCtrl::OnBrowse);
  _textSwitch->CheckedChanged.Bind(this, &SearchOptionsCtrl::OnSwitchChanged);
  if (SearchInHistory* history = SearchInHistory::Instance())
    history->Changed.Listeners.Bind(this, &SearchOptionsCtrl::OnSearchInHistoryChanged);
  if (SearchTextHistory* history = SearchTextHistory::Instance())
    history->Changed.Listeners.Bind(this, &SearchOptionsCtrl::OnTextHistoryChanged);
}

SearchOptionsCtrl::~SearchOptionsCtrl() {
  // The histories are not owned by the form, so a listener left behind could be called after the
  // form is gone.
  if (SearchInHistory* history = SearchInHistory::Instance()) history->Changed.Listeners.Unbind(this);
  if (SearchTextHistory* history = SearchTextHistory::Instance()) history->Changed.Listeners.Unbind(this);
  _browse->Click.Unbind(this);
  _textSwitch->CheckedChanged.Unbind(this);
  DisposeOnce();
}

void SearchOptionsCtrl::OnCreate() {
  GuiCtrl::OnCreate();
  Control* children[] = {_filterLabel.Get(), _filter.Get(),     _searchInLabel.Get(), _searchIn.Get(), _browse.Get(),
                         _subfolders.Get(),  _textSwitch.Get(), _text.Get(),          _case.Get(),     _unicode.Get()};
  for (Control* child : children) {
    child->Parent_Set(this);
    child->SetVisible(true);
  }
  _subfolders->SetChecked(true);
  FillSearchIn();
  FillText();
  PostUpdate(0);
}

bool SearchOptionsCtrl::IsOn(CheckBox& box) {
  // Before the window exists there is nothing to ask, so the stored field answers. Afterwards the
  // control's own state counts, and only BST_CHECKED is taken as on.
  if (!box.Handle_Get()) return box.Checked;
  return box.SendMessage(BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void SearchOptionsCtrl::OnUpdate(uint32_t flags) {
  GuiCtrl::OnUpdate(flags);
  bool on = IsOn(*_textSwitch);
  _text->SetEnabled(on);
  _case->SetEnabled(on);
  _unicode->SetEnabled(on);
}

void SearchOptionsCtrl::OnSwitchChanged(Object*&, EventArgs&) { PostUpdate(0); }

void SearchOptionsCtrl::Fill(ComboBox& box, RecentEntryHistory* history) {
  // Emptying a combo box can also wipe its edit field, so the typed text is saved first and put
  // back after the refill.
  String kept = box.GetText();
  box.Items.Clear();
  if (history) {
    const Strings& entries = history->Entries_Get();
    for (int i = 0; i < entries.Count_Get(); ++i) box.Items.Insert(box.Items.Count_Get(), entries[i].Text());
  }
  box.SetText(kept.Text());
}

void SearchOptionsCtrl::FillSearchIn() { Fill(*_searchIn, SearchInHistory::Instance()); }
void SearchOptionsCtrl::FillText() { Fill(*_text, SearchTextHistory::Instance()); }
void SearchOptionsCtrl::OnSearchInHistoryChanged(Object*&, EventArgs&) { FillSearchIn(); }
void SearchOptionsCtrl::OnTextHistoryChanged(Object*&, EventArgs&) { FillText(); }

void SearchOptionsCtrl::SplitSearchIn(const wchar_t* text, Strings& pieces) {
  auto trimmed = [](wchar_t c) { return c == L'\\' || c == L' ' || c == L'\t'; };
  const wchar_t* p = text ? text : L"";
  for (;;) {
    const wchar_t* end = p;
    while (*end && *end != L';') ++end;
    const wchar_t* b = p;
    const wchar_t* e = end;
    while (b < e && trimmed(*b)) ++b;
    while (e > b && trimmed(e[-1])) --e;
    String piece;
    piece.Assign(static_cast<int>(e - b), b);
    pieces.Add(piece.Text());
    // Tested after the piece is added, so a text ending in ";" still yields its last, empty piece:
    // "a;" gives "a" and "".
    if (!*end) break;
    p = end + 1;
  }
}

SearchOptions SearchOptionsCtrl::Options_Get() {
  _options.Filter = _filter->BuildFilter();
  // Both texts are copied out before the histories are touched, because adding an entry can refill
  // the boxes through Fill.
  String searchIn = _searchIn->GetText();
  String text = _text->GetText();
  if (SearchInHistory* history = SearchInHistory::Instance()) history->Add(searchIn.Text());
  if (SearchTextHistory* history = SearchTextHistory::Instance()) history->Add(text.Text());

  Strings pieces;
  SplitSearchIn(searchIn.Text(), pieces);
  FolderPtrList folders;
  if (FolderDesktop* desktop = RootFolders::ThreadDesktop_Get()) desktop->FoldersFromTexts(pieces, folders);
  // _options is kept from one call to the next; without this the folders of the previous start
  // would be searched again.
  _options.StartFolders.Count_Set(0);
  for (int i = 0; i < folders.Count_Get(); ++i) AddFolderPath(_options.StartFolders, folders.Item_Get(i));

  _options.SearchSubfolders = IsOn(*_subfolders) ? 1 : 0;
  _options.ContainingText = IsOn(*_textSwitch) ? 1 : 0;
  // Stored even with the switch off; ContainingText alone decides whether the search uses it.
  _options.Text_Set(text.Text());
  _options.CaseSensitive = IsOn(*_case) ? 1 : 0;
  _options.Unicode = IsOn(*_unicode) ? 1 : 0;
  return _options;
}

void SearchOptionsCtrl::ApplyPickedFolders(const IList<FolderBase*>& folders) {
  String joined;
  for (int i = 0; i < folders.Count_Get(); ++i) {
    if (i > 0) joined.Append(L";");
    joined.Append(GetFolderPathText(folders.Item_Get(i), true, true).Text());
  }
  _searchIn->SetText(joined.Text());
}

void SearchOptionsCtrl::OnBrowse(Object*&, EventArgs&) {
  RefPtr<FolderPopupSelector> picker;
  picker.Attach(new FolderPopupSelector());
  RECT button = _browse->GetScreenBounds();
  if (picker->ShowPopup(button.left, button.bottom, PickerWidth, PickerHeight) !=
      FolderPopupSelector::ResultOk)
    return;
  FolderPtrList ticked;
  picker->TickedFolders_Get(ticked);
  ApplyPickedFolders(ticked);
}

void SearchOptionsCtrl::OnLayout() {
  RECT c = GetClientRect();
  int m = Margin, l = LabelHeight, e = EditHeight, b = BrowseWidth;
  int left = c.left + m, right = c.right - m, y = c.top + m;
  _filterLabel->SetBounds(left, y, right, y + l);
  y += l;
  // The filter editor sets its own height as it lays out.
  _filter->SetBoundsAndLayout(RECT{left, y, right, y + 200});
  // The filter's real bottom is read back, since the 200 passed above is only a starting height.
  y = _filter->GetBounds().bottom + m;
  _searchInLabel->SetBounds(left, y, right, y + l);
  y += l;
  // The closed field of a drop-down combo box is e high; the rest is its list.
  _searchIn->SetBounds(left, y, right - b - m, y + e + 160);
  _browse->SetBounds(right - b, y, right, y + e);
  // Only the closed field's height counts here; adding the 160 of the list would leave a gap below
  // the box.
  y += e;
  _subfolders->SetBounds(left, y, right, y + e);
  y += e + m;
  _textSwitch->SetBounds(left, y, right, y + l);
  y += l;
  _text->SetBounds(left, y, right, y + e + 160);
  y += e;
  _case->SetBounds(left, y, right, y + l);
  y += l;
  _unicode->SetBounds(left, y, right, y + l);
  y += l + m;
  RECT bounds = GetBounds();
  int height = y - c.top;
  // Resizing only on a difference lets this settle: a layout pass caused by the new size finds the
  // height right and stops.
  if (c.bottom - c.top != height) {
    // SetBounds takes the outer size, so the frame is added to the client size. With a frame of 2
    // on each side, a client of 300 by 400 would become 304 by 404.
    RECT want = AdjustRect(0, 0, c.right - c.left, height);
    SetBounds(bounds.left, bounds.top, bounds.left + (want.right - want.left), bounds.top + (want.bottom - want.top));
  }
  GuiCtrl::OnLayout();
}

void SearchOptionsCtrl::ApplyTexts() {
  LangGui* texts = LangGui::Instance();
  const LangFilterSearch* t = texts ? &texts->FilterSearch : nullptr;
  _filterLabel->SetText(t ? t->FileFilterLabel.Text_Get().Text() : L"File filter:");
  _searchInLabel->SetText(t ? t->SearchIn.Text_Get().Text() : L"Search in:");
  _subfolders->SetText(t ? t->SearchSubfolders.Text_Get().Text() : L"Search s&ubfolders");
  _textSwitch->SetText(t ? t->ContainingText.Text_Get().Text() : L"Containing text:");
  _case->SetText(t ? t->CaseSensitive.Text_Get().Text() : L"Case sensitive");
  _unicode->SetText(t ? t->Unicode.Text_Get().Text() : L"Unicode");
}
