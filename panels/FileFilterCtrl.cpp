/*
 * Lets the user describe a file filter on three tabs and turns the state of the controls into a
 * FileFilter. The constructor wires the events; OnCreate then parents the controls, adds the tabs
 * and fills the mask list. Tab and check box changes post an update, and OnUpdate shows the
 * selected page's controls and enables the editors whose boxes are ticked. OnLayout places all
 * three pages in the same area and sizes the panel to the tallest. The shared name-filter history
 * feeds the mask list through its Changed event, and BuildFilter adds to that history.
 */
#include "panels/FileFilterCtrl.h"

#include <commctrl.h>

#include "settings/texts/LangGui.h"
#include "foundation/DateTime.h"
#include "services/RecentEntryHistory.h"

FileFilterCtrl::FileFilterCtrl() {
  // CBS_DROPDOWNLIST (3) covers both type bits, so it is cleared before CBS_DROPDOWN (2) is set:
  // the OR alone would leave 3, a list without a text field to type a mask in.
  _mask->SetStyle((_mask->Style_Get() & ~CBS_DROPDOWNLIST) | CBS_DROPDOWN);
  // DTS_TIMEFORMAT makes these two pickers show a time of day; the date pickers keep their own
  // style.
  for (DateTimePicker* picker : {_afterTime.Get(), _beforeTime.Get()})
    picker->SetStyle(picker->Style_Get() | DTS_TIMEFORMAT);
  // Every page is the panel's colour throughout, as its controls stand on that colour.
  _tabs->PageColor_Set(GetSysColor(COLOR_BTNFACE));
  _tabs->SelectionChanged.Bind(this, &FileFilterCtrl::OnRequestUpdate);
  for (CheckBox* box : {_afterDateBox.Get(), _afterTimeBox.Get(), _beforeDateBox.Get(), _beforeTimeBox.Get(),
                        _minBox.Get(), _maxBox.Get()}) {
    box->AutoSize = true;
    box->CheckedChanged.Bind(this, &FileFilterCtrl::OnRequestUpdate);
  }
  if (FileNameFilterHistory* history = FileNameFilterHistory::Instance())
    history->Changed.Listeners.Bind(this, &FileFilterCtrl::OnHistoryChanged);
}

// The history is shared, so the panel takes its listener off first: a later Changed would
// otherwise call into a destroyed panel.
FileFilterCtrl::~FileFilterCtrl() {
  if (FileNameFilterHistory* history = FileNameFilterHistory::Instance())
    history->Changed.Listeners.Unbind(this);
  DisposeOnce();
}

void FileFilterCtrl::OnCreate() {
  GuiCtrl::OnCreate();
  LangGui* texts = LangGui::Instance();
  // Captions for the tabs when there is no LangGui to ask.
  const wchar_t* names[3] = {L"General", L"Date", L"Size"};
  if (texts) {
    names[0] = texts->FilterSearch.General.Text_Get().Text();
    names[1] = texts->FilterSearch.Date.Text_Get().Text();
    names[2] = texts->FilterSearch.Size.Text_Get().Text();
  }
  Control* children[] = {_tabs.Get(),          _maskLabel.Get(),     _mask.Get(),       _afterDateBox.Get(),
                         _afterDate.Get(),     _afterTimeBox.Get(),  _afterTime.Get(),  _beforeDateBox.Get(),
                         _beforeDate.Get(),    _beforeTimeBox.Get(), _beforeTime.Get(), _minBox.Get(),
                         _minEditor.Get(),     _maxBox.Get(),        _maxEditor.Get()};
  for (Control* child : children) child->Parent_Set(this);
  _tabs->SetVisible(true);
  _maskLabel->SetVisible(true);
  _mask->SetVisible(true);
  // Tabs already there are kept, so a second OnCreate adds no duplicates. The index of each goes
  // into _tabIds, by which SelectedPage_Get and ApplyTexts match tabs to pages.
  if (_tabs->Items.Count_Get() == 0)
    for (int i = 0; i < 3; ++i) _tabIds[i] = _tabs->InsertItem(i, names[i])->Index;
  // The tabs lie under their pages: the pages' controls come after the strip in the z-order.
  for (Control* child : children)
    if (child != _tabs.Get()) SetWindowPos(child->Handle_Get(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  // All controls have been shown or parented regardless of page; the update hides those that are
  // not on the selected one.
  PostUpdate(0);
  // RefreshMaskHistory does nothing without a window, so it comes after the mask box is parented
  // and shown.
  RefreshMaskHistory();
}

// The button window is asked once it exists, the Checked field before that. Only BST_CHECKED
// counts, so an indeterminate box is off.
bool FileFilterCtrl::IsOn(CheckBox& box) {
  if (!box.Handle_Get()) return box.Checked;
  return box.SendMessage(BM_GETCHECK, 0, 0) == BST_CHECKED;
}

int FileFilterCtrl::SelectedPage_Get() {
  if (!_tabs->Handle_Get()) return -1;
  // TCM_GETCURSEL gives a tab index, or -1 with no tab selected; the loop turns the index into a
  // Page by way of _tabIds.
  int current = static_cast<int>(_tabs->SendMessage(TCM_GETCURSEL, 0, 0));
  for (int page = 0; page < 3; ++page)
    if (_tabIds[page] == current) return page;
  return -1;
}

// Visibility and enabled state are worked out afresh from the tabs and boxes, so the call can be
// repeated and needs no record of what changed. When SelectedPage_Get gives -1, no page matches
// and the controls of all three are hidden.
void FileFilterCtrl::OnUpdate(uint32_t flags) {
  GuiCtrl::OnUpdate(flags);
  int page = SelectedPage_Get();
  _maskLabel->SetVisible(page == PageGeneral);
  _mask->SetVisible(page == PageGeneral);
  for (Control* c : {static_cast<Control*>(_afterDateBox.Get()), static_cast<Control*>(_afterDate.Get()),
                     static_cast<Control*>(_afterTimeBox.Get()), static_cast<Control*>(_afterTime.Get()),
                     static_cast<Control*>(_beforeDateBox.Get()), static_cast<Control*>(_beforeDate.Get()),
                     static_cast<Control*>(_beforeTimeBox.Get()), static_cast<Control*>(_beforeTime.Get())})
    c->SetVisible(page == PageDate);
  for (Control* c : {static_cast<Control*>(_minBox.Get()), static_cast<Control*>(_minEditor.Get()),
                     static_cast<Control*>(_maxBox.Get()), static_cast<Control*>(_maxEditor.Get())})
    c->SetVisible(page == PageSize);
  _afterDate->SetEnabled(IsOn(*_afterDateBox));
  _afterTime->SetEnabled(IsOn(*_afterTimeBox));
  _beforeDate->SetEnabled(IsOn(*_beforeDateBox));
  _beforeTime->SetEnabled(IsOn(*_beforeTimeBox));
  _minEditor->SetEnabled(IsOn(*_minBox));
  _maxEditor->SetEnabled(IsOn(*_maxBox));
}

// Works in two passes: the strip gets a provisional height so that the page's origin is known, the
// controls are placed from there, and the strip is then stretched over the result.
void FileFilterCtrl::OnLayout() {
  RECT client = GetClientRect();
  int m = Margin, s = Spacing, l = LabelHeight, e = EditHeight, w = ColumnWidth, p = PickerHeight;
  _tabs->SetBounds(client.left, client.top, client.right, client.top + 32);
  // Left, top and right are used below but not the bottom, since the final height is unknown until
  // the pages are measured.
  RECT page = _tabs->GetPageRect();
  int x = page.left + m, y = page.top + s, right = page.right - m;

  _maskLabel->SetBounds(x, y, right, y + l);
  // The closed field of a drop-down combo box is e high; the rest is its list.
  _mask->SetBounds(x, y + l, right, y + l + e + 160);
  int maskBottom = y + l + e;

  // The time column starts one margin past the date column: with a Margin of 8 and a ColumnWidth
  // of 100, x2 is x + 108.
  int x2 = x + m + w;
  auto place = [&](CheckBox& box, int left, int top) { box.SetBounds(left, top, left + box.AutoWidth_Get(), top + l); };
  place(*_afterDateBox, x, y);
  place(*_afterTimeBox, x2, y);
  _afterDate->SetBounds(x, y + l, x + w, y + l + p);
  _afterTime->SetBounds(x2, y + l, x2 + w, y + l + p);
  // The "before" pair stands below the "after" pair. With LabelHeight 16, PickerHeight 22 and
  // Spacing 4, y2 is y + 42 and dateBottom is y + 80.
  int y2 = y + l + p + s;
  place(*_beforeDateBox, x, y2);
  place(*_beforeTimeBox, x2, y2);
  _beforeDate->SetBounds(x, y2 + l, x + w, y2 + l + p);
  _beforeTime->SetBounds(x2, y2 + l, x2 + w, y2 + l + p);
  int dateBottom = y2 + l + p;

  _minBox->SetBounds(x, y, x + 64, y + e);
  _minEditor->SetBounds(x + 64 + s, y, x + 64 + s + 100, y + e);
  int y3 = y + e + s;
  _maxBox->SetBounds(x, y3, x + 64, y3 + e);
  _maxEditor->SetBounds(x + 64 + s, y3, x + 64 + s + 100, y3 + e);
  int sizeBottom = y3 + e;

  // The tallest page sets the height, so changing tabs does not resize the panel.
  int bottom = dateBottom;
  if (maskBottom > bottom) bottom = maskBottom;
  if (sizeBottom > bottom) bottom = sizeBottom;
  int height = bottom - client.top + m;
  _tabs->SetBounds(client.left, client.top, client.right, client.top + height);
  RECT bounds = GetBounds();
  // Keeps the resize from repeating: a layout that follows SetBounds finds the height right and
  // stops. The client height is compared as well because a border makes the window taller: content
  // 120 high may need a window of 124.
  if (bounds.bottom - bounds.top != height && client.bottom - client.top != height) {
    // As tall as the content: the owner lays out around it.
    RECT want = AdjustRect(0, 0, client.right - client.left, height);
    SetBounds(bounds.left, bounds.top, bounds.left + (want.right - want.left), bounds.top + (want.bottom - want.top));
  }
  GuiCtrl::OnLayout();
}

void FileFilterCtrl::ApplyTexts() {
  LangGui* texts = LangGui::Instance();
  if (!texts) return;
  const LangFilterSearch& t = texts->FilterSearch;
  const wchar_t* names[3] = {t.General.Text_Get().Text(), t.Date.Text_Get().Text(), t.Size.Text_Get().Text()};
  // Before OnCreate the ids are still -1, so the tab captions are skipped while the label and
  // boxes below take their texts.
  for (int i = 0; i < 3; ++i)
    if (_tabIds[i] >= 0 && _tabIds[i] < _tabs->Items.Count_Get()) _tabs->Items[_tabIds[i]]->Text_Set(names[i]);
  _maskLabel->SetText(t.FileNameFilter.Text_Get().Text());
  _afterDateBox->SetText(t.AfterDate.Text_Get().Text());
  _afterTimeBox->SetText(t.AfterTime.Text_Get().Text());
  _beforeDateBox->SetText(t.BeforeDate.Text_Get().Text());
  _beforeTimeBox->SetText(t.BeforeTime.Text_Get().Text());
  _minBox->SetText(t.Min.Text_Get().Text());
  _maxBox->SetText(t.Max.Text_Get().Text());
  // The date and time boxes are as wide as their text, so new texts need a new layout.
  RequestLayout();
}

void FileFilterCtrl::RefreshMaskHistory() {
  if (!_mask->Handle_Get()) return;
  // Clearing a combo box's list can clear its text field too, and the history may change while a
  // mask is being typed, so the text is saved here and put back last.
  String kept = _mask->GetText();
  _mask->Items.Clear();
  if (FileNameFilterHistory* history = FileNameFilterHistory::Instance()) {
    const Strings& entries = history->Entries_Get();
    for (int i = 0; i < entries.Count_Get(); ++i) _mask->Items.Insert(i, entries[i].Text());
  }
  _mask->SetText(kept.Text());
}

FileFilter FileFilterCtrl::BuildFilter() {
  // The mask is read before Add, because a Changed event from the history makes RefreshMaskHistory
  // rebuild the box while this method runs.
  String mask = _mask->GetText();
  if (FileNameFilterHistory* history = FileNameFilterHistory::Instance()) history->Add(mask.Text());
  _filter.NameFilter.SetMasks(mask.Text());
  TimeFileFilter& time = _filter.TimeFilter;
  // Each bound is stored as a flag and a value; the value is copied even when its box is off and
  // its editor disabled.
  time.FromDateOn = IsOn(*_afterDateBox);
  time.FromDate = DateTime(_afterDate->Value_Get());
  time.FromTimeOn = IsOn(*_afterTimeBox);
  time.FromTime = DateTime(_afterTime->Value_Get());
  time.ToDateOn = IsOn(*_beforeDateBox);
  time.ToDate = DateTime(_beforeDate->Value_Get());
  time.ToTimeOn = IsOn(*_beforeTimeBox);
  time.ToTime = DateTime(_beforeTime->Value_Get());
  SizeFileFilter& size = _filter.SizeFilter;
  size.MinSizeOn = IsOn(*_minBox);
  // The editor answers in bytes: 5 with MB chosen gives 5 * 1024 * 1024 = 5242880.
  size.MinSize = _minEditor->Value_Get();
  size.MaxSizeOn = IsOn(*_maxBox);
  size.MaxSize = _maxEditor->Value_Get();
  // The copy cuts the dates to their day and the times to their time of day.
  return FileFilter(_filter);
}

// The sender does not matter, as OnUpdate reads the tabs and all the boxes again.
void FileFilterCtrl::OnRequestUpdate(Object*&, EventArgs&) { PostUpdate(0); }

void FileFilterCtrl::OnHistoryChanged(Object*&, EventArgs&) { RefreshMaskHistory(); }
