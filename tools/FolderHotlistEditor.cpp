// The hotlist editor. Rows hold the copy's entries they show and are matched to them by identity.
// A row resolves its entry's folder when it is made and again only when the entry's path changes:
// the refresh runs at every selection change, and a path on a slow or missing drive would make
// each of them wait.
#include "tools/FolderHotlistEditor.h"

#include "config/editors/EditorCommit.h"
#include "settings/texts/LangGui.h"
#include "controls/FolderBrowserDlg.h"
#include "folders/FolderDesktop.h"
#include "folders/RootFolders.h"
#include "folders/images/GuiImageManager.h"

namespace {

// A row's data: the entry it shows and the path its folder columns were made from.
class HotlistRow : public HeapedObject {
public:
  // A counted reference, so the entry outlives its removal from the copy until the refresh drops
  // this row, and comparing pointers with it stays valid.
  RefPtr<FolderHotitem> Entry;
  FolderPath Shown;
  // Tells a new row from one whose entry has an empty path: without it both paths would compare
  // equal and the folder columns would never be filled.
  bool Resolved = false;
};

String BrowseForFolder(Window* owner) {
  LangGui* texts = LangGui::Instance();
  FolderBrowserDlg browser;
  return browser.Execute(texts ? texts->Common.SelectFolder.Text_Get().Text() : L"Select folder", owner, nullptr);
}

// Null for a null row and for a row whose data is of another type, so callers test the result
// once.
HotlistRow* RowData(ListView::Item* row) { return row ? dynamic_cast<HotlistRow*>(row->Data.Get()) : nullptr; }

// Writes a cell only when its text differs, as the refresh passes here for every row at every
// selection change. A column still at -1 or past the row's cells is ignored, and a null text
// counts as empty.
void SetCell(ListView::Item* row, int column, const String& text) {
  if (column < 0 || column >= row->SubItems.Count_Get()) return;
  ListView::SubItem* cell = row->SubItems[column];
  const wchar_t* wanted = text.Text() ? text.Text() : L"";
  if (!cell->Text_Get().Equals(wanted)) cell->Text_Set(wanted);
}

}  // namespace

// Add calls through this pointer, so another picker can be put in its place before Add runs.
String (*FolderHotlistEditor::ChooseFolder)(Window* owner) = &BrowseForFolder;

// Changes of the copy and of the selection both lead to a posted refresh, which also sets the
// button states. The buttons share one handler that tells them apart by sender.
FolderHotlistEditor::FolderHotlistEditor() {
  Copy.ChangeMessenger.Listeners.Bind(this, &FolderHotlistEditor::OnPostRefresh);
  List->SelectionChanged.Bind(this, &FolderHotlistEditor::OnPostRefresh);
  List->BeforeLabelEdit.Bind(this, &FolderHotlistEditor::OnBeforeEdit);
  List->AfterLabelEdit.Bind(this, &FolderHotlistEditor::OnAfterEdit);
  // The handlers work with one selected index, which relies on single selection. The selection
  // stays visible while a button has the focus, and label editing must be on for Rename.
  List->SetStyle(List->Style_Get() | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_EDITLABELS);
  Button* buttons[] = {AddButton.Get(), RemoveButton.Get(), UpButton.Get(), DownButton.Get(), RenameButton.Get()};
  for (Button* button : buttons) button->Click.Bind(this, &FolderHotlistEditor::OnButtonClick);
}

FolderHotlistEditor::~FolderHotlistEditor() { DisposeOnce(); }

void FolderHotlistEditor::OnCreate() {
  ObjectId self = ObjectId_Get();
  GuiDialog::OnCreate();
  // The base call may end with this dialog destroyed; the id was taken before it so that this can
  // be checked without touching members.
  if (!ObjectIndex::Find(self)) return;
  ShowOkAndCancel();
  LangGui* texts = LangGui::Instance();
  if (texts) SetText(texts->FolderHotlist.Title.Text_Get().Text());

  List->SetExStyle(List->ExStyle_Get() | WS_EX_CLIENTEDGE);
  List->SetStyle(List->Style_Get() | WS_TABSTOP);
  List->Parent_Set(this);
  List->GridLines_Set();
  List->FullRowSelect_Set();
  List->SubItemImages_Set();
  List->LabelTip_Set();
  // The column indexes are kept because the refresh and the edit handlers address cells by them;
  // they must be set before the first refresh fills rows.
  NameColumn = List->Columns.Add(texts ? texts->FolderHotlist.Name.Text_Get().Text() : L"Name", 130)->Index;
  FolderNameColumn = List->Columns.Add(texts ? texts->FolderHotlist.FolderName.Text_Get().Text() : L"Folder name", 150)->Index;
  InFolderColumn = List->Columns.Add(texts ? texts->FolderHotlist.InFolder.Text_Get().Text() : L"In Folder", 230)->Index;
  List->SetVisible(true);
  for (Button* button : {static_cast<Button*>(AddButton.Get()), static_cast<Button*>(RemoveButton.Get()),
                         static_cast<Button*>(UpButton.Get()), static_cast<Button*>(DownButton.Get()),
                         static_cast<Button*>(RenameButton.Get())}) {
    button->SetStyle(button->Style_Get() | WS_TABSTOP);
    button->Parent_Set(this);
    button->SetVisible(true);
  }
  // Edits go to this copy until OnOk; without a manager the list starts empty.
  if (FolderHotlistManager* manager = FolderHotlistManager::Instance()) Copy.Assign(manager->List_Get());

  RECT bounds = GetBounds();
  SetBounds(bounds.left, bounds.top, bounds.left + 550, bounds.top + 350);
  CenterOnMonitor();
  PostUpdate(0);
}

void FolderHotlistEditor::OnLayout() {
  RECT r = GetContentRect();
  const int s = Margin, bw = ButtonWidth, bh = ButtonHeight;
  // The buttons stand in a strip along the bottom edge, and the list takes what is left above it
  // less one margin.
  int strip = r.bottom - bh;
  List->SetBounds(r.left, r.top, r.right, strip - s);
  int x = r.left;
  for (Button* button : {static_cast<Button*>(AddButton.Get()), static_cast<Button*>(RemoveButton.Get()),
                         static_cast<Button*>(UpButton.Get()), static_cast<Button*>(DownButton.Get()),
                         static_cast<Button*>(RenameButton.Get())}) {
    button->SetBounds(x, strip, x + bw, strip + bh);
    x += bw + s;
  }
  GuiDialog::OnLayout();
}

// Refresh.

void FolderHotlistEditor::OnUpdate(uint32_t flags) {
  GuiDialog::OnUpdate(flags);
  // A posted refresh can come when there is no window; there is nothing to fill then.
  if (!Handle_Get()) return;
  ListView::ItemList& rows = List->Items;
  FolderDesktop* desktop = RootFolders::ThreadDesktop_Get();
  GuiImageManager* images = GuiImageManager::Instance();
  // Puts the row of entry i at index i, so rows before i are final. With rows A, B, C and a copy
  // of A, C, the pass for C finds it at 2 and moves it to 1, giving A, C, B; the loop at the end
  // then cuts B. Reusing rows keeps their resolved folder columns.
  for (int i = 0; i < Copy.Count_Get(); ++i) {
    FolderHotitem* entry = Copy[i];
    int at = -1;
    for (int k = 0; k < rows.Count_Get() && at < 0; ++k)
      if (RowData(rows[k]) && RowData(rows[k])->Entry.Get() == entry) at = k;
    ListView::Item* row = nullptr;
    if (at >= 0) {
      if (at != i) rows.Move(at, i);
      row = rows[i];
    } else {
      row = rows.Insert(i);
      RefPtr<HotlistRow> data;
      data.Attach(new HotlistRow());
      data->Entry = RefPtr<FolderHotitem>(entry);
      row->Data = RefPtr<HeapedObjectBase>(data.Get());
    }
    // Set before the path test below, so a rename shows even when the folder columns are left as
    // they are.
    SetCell(row, NameColumn, entry->Name_Get());

    HotlistRow* data = RowData(row);
    if (data->Resolved && data->Shown.Equals(entry->FolderPath_Get())) continue;
    // Recorded before resolving, so a path that gives no folder is not tried again at the next
    // refresh either.
    data->Shown = entry->FolderPath_Get();
    data->Resolved = true;
    // Parts that are gone come back as placeholders, so a missing folder still shows its names.
    FolderPtr folder = desktop ? desktop->FolderFromPath(entry->FolderPath_Get(), FolderDirectory::FindPlaceholders)
                               : FolderPtr();
    FolderBase* item = folder.Folder_Get();
    if (!item) {
      SetCell(row, FolderNameColumn, String());
      SetCell(row, InFolderColumn, String());
      // The row may still carry the icon of its entry's former path.
      row->Image_Set(nullptr);
      continue;
    }
    SetCell(row, FolderNameColumn, item->Caption_Get());
    FolderDirectory* parent = item->Parent_Get();
    SetCell(row, InFolderColumn, parent ? GetFolderPathText(parent, true, false) : String());
    SharedImage* image = images ? images->SpecialIcon_Get(item, true) : nullptr;
    // The special icon comes first; the default one stands in when there is none.
    if (!image && images) image = images->DefaultIcon_Get(true, item, false);
    row->Image_Set(image);
  }
  while (rows.Count_Get() > Copy.Count_Get()) rows.RemoveAt(rows.Count_Get() - 1);

  // With three rows, index 0 turns Up off, index 2 turns Down off, and no selection (-1) leaves
  // only Add on.
  int selected = List->SelectedIndex();
  RemoveButton->SetEnabled(selected >= 0);
  RenameButton->SetEnabled(selected >= 0);
  UpButton->SetEnabled(selected > 0);
  DownButton->SetEnabled(selected >= 0 && selected < rows.Count_Get() - 1);
  AddButton->SetEnabled(true);
}

FolderHotitem* FolderHotlistEditor::EntryAt(int row) {
  if (row < 0 || row >= List->Items.Count_Get()) return nullptr;
  HotlistRow* data = RowData(List->Items[row]);
  return data ? data->Entry.Get() : nullptr;
}

// The first update gives a new or moved entry its row, without which the search could miss it or
// select a stale position. The second sets the buttons for the new selection.
void FolderHotlistEditor::SelectRowOf(FolderHotitem* entry) {
  UpdateNow(0);
  for (int i = 0; i < List->Items.Count_Get(); ++i) {
    if (EntryAt(i) != entry) continue;
    List->SelectedIndex_Set(i);
    List->EnsureVisible(i);
    break;
  }
  UpdateNow(0);
}

// Handlers.

void FolderHotlistEditor::OnPostRefresh(Object*&, EventArgs&) { PostUpdate(0); }

void FolderHotlistEditor::OnBeforeEdit(Object*&, ItemEventArgs& args) {
  if (args.Data != NameColumn) args.Handled = true;
}

void FolderHotlistEditor::OnAfterEdit(Object*&, ItemEventArgs& args) {
  // The edited row is taken to be the selected one, as the list allows a single selection.
  FolderHotitem* entry = EntryAt(List->SelectedIndex());
  // Refused edits leave the old text in the cell.
  if (args.Data != NameColumn || args.Text.IsEmpty() || !entry) {
    args.Handled = true;
    return;
  }
  entry->Name_Set(args.Text);
}

void FolderHotlistEditor::OnButtonClick(Object*& sender, EventArgs&) {
  if (sender == AddButton.Get()) Add();
  else if (sender == RemoveButton.Get()) Remove();
  else if (sender == UpButton.Get()) MoveItem(-1);
  else if (sender == DownButton.Get()) MoveItem(1);
  else if (sender == RenameButton.Get()) Rename();
}

// Button operations.

void FolderHotlistEditor::Add() {
  ObjectId self = ObjectId_Get();
  String path = ChooseFolder(this);
  // The picker runs its own message loop, in which this dialog can be destroyed; nothing of it may
  // be touched before this check.
  if (!ObjectIndex::Find(self) || path.IsEmpty()) return;
  // The desktop resolves a missing last step to the folder above it: only a folder that is there
  // is added.
  DWORD attributes = GetFileAttributesW(path.Text());
  if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY)) return;
  FolderDesktop* desktop = RootFolders::ThreadDesktop_Get();
  FolderPtr folder = desktop ? desktop->LocalFolderFromText(path.Text()) : FolderPtr();
  FolderBase* item = folder.Folder_Get();
  if (!item) return;
  // The entry is created only after all checks have passed, so a refused folder leaves the copy
  // unchanged. Its name starts as the folder's caption.
  FolderHotitem* entry = Copy.AddNew();
  entry->Name_Set(item->Caption_Get());
  entry->FolderPath_Set(item->Path_Get());
  SelectRowOf(entry);
}

void FolderHotlistEditor::Remove() {
  int selected = List->SelectedIndex();
  if (!EntryAt(selected)) return;
  // Cleared first so that no row is selected after the removal, which turns off every button but
  // Add. The index was read before and serves for the copy too, since rows stand in its order.
  List->ClearSelection();
  Copy.RemoveAt(selected);
  UpdateNow(0);
}

void FolderHotlistEditor::MoveItem(int step) {
  int from = List->SelectedIndex();
  FolderHotitem* entry = EntryAt(from);
  int to = from + step;
  // The entry test also covers no selection: -1 with step 1 would give 0 and pass the range check.
  if (!entry || to < 0 || to >= Copy.Count_Get()) return;
  Copy.Move(from, to);
  SelectRowOf(entry);
}

void FolderHotlistEditor::Rename() {
  int selected = List->SelectedIndex();
  if (EntryAt(selected)) List->BeginEdit(selected, NameColumn);
}

bool FolderHotlistEditor::OnOk() {
  // The hotlist must take the copy before the configuration is saved, or the old list would be
  // written.
  if (FolderHotlistManager* manager = FolderHotlistManager::Instance()) manager->List_Get().Assign(Copy);
  SaveConfigAfterEdit();
  return true;
}
