/*
 * Folds many triggers into one posted refresh. Creation, activation and changes of the active
 * list, its rows or the panel's folder each end in a post, and the handler then reads the active
 * panel and list afresh and writes both texts. The subscription to rows moves along with the
 * active list and is remembered by object id instead of by pointer. Dispose takes back the
 * subscriptions and the pending post before the base class is disposed.
 */
#include "shell/MainStatusBar.h"

#include <commctrl.h>

#include "settings/texts/LangGui.h"
#include "controls/FolderSelectionManager.h"
#include "folders/FolderDrive.h"
#include "folders/FolderFile.h"
#include "foundation/FileSize.h"
#include "panels/FolderBrowser.h"
#include "panels/FolderBrowserManager.h"

namespace {

// The current folder of the active panel.
FolderBase* ActivePanelFolder() {
  FolderBrowserManager* panels = FolderBrowserManager::Instance();
  FolderBrowser* panel = panels ? panels->Active_Get() : nullptr;
  return panel ? panel->CurrentFolder_Get() : nullptr;
}

String Decimal(uint64_t value) {
  // The largest 64-bit value has 20 digits, so 24 characters hold it and the terminator.
  wchar_t text[24];
  swprintf(text, 24, L"%llu", static_cast<unsigned long long>(value));
  return String(text);
}

String Size(uint64_t bytes, int flags) {
  String text;
  FileSize(bytes).Format(text, -1, flags);
  return text;
}

}  // namespace

MainStatusBar::MainStatusBar() : _update(this) {
  SetStyle(Style_Get() | SBARS_SIZEGRIP);
  _drive = AddPanel(210);
  _selection = AddPanel(80);
  _update.Bind(this, &MainStatusBar::OnUpdateMessenger);
  if (FolderSelectableManager* lists = FolderSelectableManager::Instance())
    lists->ActiveChanged.Listeners.Bind(this, &MainStatusBar::OnActiveListChanged);
  if (FolderBrowserManager* panels = FolderBrowserManager::Instance())
    panels->ActiveFolderChanged.Bind(this, &MainStatusBar::OnActivePanelFolderChanged);
}

// Needed in this destructor: once a base destructor runs, a virtual call no longer reaches this
// class's Dispose, and the members it uses are gone.
MainStatusBar::~MainStatusBar() { DisposeOnce(); }

void MainStatusBar::Dispose() {
  if (FolderSelectableManager* lists = FolderSelectableManager::Instance()) lists->ActiveChanged.Listeners.Unbind(this);
  if (FolderBrowserManager* panels = FolderBrowserManager::Instance()) panels->ActiveFolderChanged.Unbind(this);
  // A null list gives an empty id, so this unbinds from the list followed so far and binds to
  // nothing.
  FollowRowsOf(nullptr);
  _update.CancelPost();
  StatusBar::Dispose();
}

void MainStatusBar::OnCreate() {
  StatusBar::OnCreate();
  RequestUpdate();
}

void MainStatusBar::OnActivated(bool) { RequestUpdate(); }

void MainStatusBar::RequestUpdate() { _update.Post(); }

void MainStatusBar::OnUpdateMessenger(Object*&, EventArgs&) { UpdateText(); }

void MainStatusBar::OnActiveListChanged(Object*&, EventArgs&) {
  FolderSelectableManager* lists = FolderSelectableManager::Instance();
  FollowRowsOf(lists ? lists->Active_Get() : nullptr);
  RequestUpdate();
}

void MainStatusBar::OnRowsChanged(Object*&, EventArgs&) { RequestUpdate(); }

void MainStatusBar::OnActivePanelFolderChanged(Object*&, EventArgs&) { RequestUpdate(); }

// The rows of a list come and go while its folder is read; only the active list's count.
void MainStatusBar::FollowRowsOf(IFolderSelectable* list) {
  ObjectId id = list ? list->ObjectId_Get() : ObjectId();
  // The same list again changes nothing, which keeps the handler from being bound twice:
  // OnActiveListChanged follows a list, and the posted UpdateText then asks for it once more.
  if (id == _followed) return;
  // The old list may have been destroyed since it was bound. The lookup by id then finds nothing
  // and there is nothing to unbind, where a stored pointer would dangle.
  if (IFolderSelectable* old = ObjectIndex::Find<IFolderSelectable>(_followed))
    old->Folders_Get().Changed.Listeners.Unbind(this);
  _followed = id;
  if (list) list->Folders_Get().Changed.Listeners.Bind(this, &MainStatusBar::OnRowsChanged);
}

void MainStatusBar::UpdateText() {
  FolderSelectableManager* lists = FolderSelectableManager::Instance();
  IFolderSelectable* list = lists ? lists->Active_Get() : nullptr;
  // Also catches a list that was already active when the bar was made, since the constructor binds
  // to changes but follows no list yet.
  FollowRowsOf(list);
  if (list) ++_passes;
  SetText(_drive, DriveText(ActivePanelFolder()));
  SetText(_selection, SelectionText(list));
}

void MainStatusBar::SetText(Panel* panel, const String& text) { panel->Text_Set(text.Text()); }

String MainStatusBar::DriveText(FolderBase* folder) {
  FolderDrive* drive = folder ? dynamic_cast<FolderDrive*>(folder->Drive_Get()) : nullptr;
  LangGui* texts = LangGui::Instance();
  if (!drive || !texts) return String();
  Result r;
  FileSize freeBytes, size;
  drive->DiskFreeSpace_Get(r, &freeBytes, &size);
  if (r.status != Result::StatusSuccess) return String();
  String text = texts->General.DriveSpace.Text_Get();
  // The text puts the colon after the drive itself ("%s: %s of %s free"): the letter alone, or
  // the panel would read "S:: ...".
  const wchar_t letter[] = {drive->Info_Get().Letter, 0};
  // Each call fills the first placeholder still open, so the order has to be letter, free space,
  // size. For drive C the text goes from "%s: %s of %s free" to "C: %s of %s free", and the next
  // two calls fill the rest.
  text.ReplaceFirstS(letter);
  text.ReplaceFirstS(Size(freeBytes.Value, 0).Text());
  text.ReplaceFirstS(Size(size.Value, 0).Text());
  return text;
}

String MainStatusBar::SelectionText(IFolderSelectable* list) {
  LangGui* texts = LangGui::Instance();
  if (!list || !texts) return String();
  IFolderListBase& rows = list->Folders_Get();
  ISelectedFolders& selection = list->SelectedFolders_Get();
  uint64_t files = 0, selectedFiles = 0, folders = 0, selectedFolders = 0, bytes = 0, selectedBytes = 0;
  uint64_t sized = 0;
  // The parent row, when there is one, is row 0. A list with it and three files starts at 1 and
  // reports three files.
  for (int i = list->ParentRow_Get() ? 1 : 0; i < rows.Count_Get(); ++i) {
    FolderBase* item = rows.Item_Get(i);
    if (!item) continue;
    bool selected = selection.IsSelected(item);
    // Folders are counted but never sized, so both byte totals cover files only.
    if (FolderBase::IsPlainDirectoryFolder(item)) {
      ++folders;
      if (selected) ++selectedFolders;
      continue;
    }
    ++files;
    // A file without find data (a shell item) has no size: it adds nothing rather than a false 0.
    uint64_t size = 0;
    if (FolderFileFd* file = dynamic_cast<FolderFileFd*>(item)) {
      size = file->InfoData_Get().Size.Value;
      // One sized file is enough for the totals to be shown: of three files where one has 500
      // bytes and two have no find data, the total is 500 bytes.
      ++sized;
    }
    bytes += size;
    if (selected) {
      ++selectedFiles;
      selectedBytes += size;
    }
  }
  // Files none of which has a size are not said to weigh "0 B".
  if (files > 0 && sized == 0) {
    String text = texts->General.SelectionSummaryNoSizes.Text_Get();
    // The text without sizes has its placeholders in this order, files before folders and selected
    // before all; a translation has to keep it.
    for (const String& part : {Decimal(selectedFiles), Decimal(files), Decimal(selectedFolders), Decimal(folders)})
      text.ReplaceFirstS(part.Text());
    return text;
  }
  String text = texts->General.SelectionSummary.Text_Get();
  // With 2 of 5 files and 1 of 3 folders selected, the parts are 2, 5, the selected size, the
  // whole size, 1 and 3.
  for (const String& part : {Decimal(selectedFiles), Decimal(files), Size(selectedBytes, FileSize::FormatWithBytes),
                             Size(bytes, FileSize::FormatWithBytes), Decimal(selectedFolders), Decimal(folders)})
    text.ReplaceFirstS(part.Text());
  return text;
}
