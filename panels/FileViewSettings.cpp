/*
 * Copies options out of the settings tree into plain values and puts them on controls. An instance
 * is a snapshot: Read fills it and ApplyLookTo passes its font and colours on, so Read comes
 * first. Visibility is a smaller snapshot for filtering items, while the static methods here look
 * their setting up on every call.
 */
#include "panels/FileViewSettings.h"

#include "config/sections/GuiConfig.h"
#include "folders/FolderFile.h"
#include "gui/Control.h"
#include "services/FolderListViewManager.h"

// The tree is checked before the first field is written, so a failed call never leaves the record
// half filled. Later changes of the settings need another Read.
bool FileViewSettings::Read() {
  GuiConfig* config = GuiConfig::Instance();
  if (!config) return false;
  ConfigFileView& view = *config->FileView.Get();
  SelectWithRightButton = view.SelectWithRightButton->Value_Get();
  UseDefaultsColors = view.UseDefaultsColors->Value_Get();
  TextColor = view.TextColor->Value_Get();
  ActiveSelTextColor = view.ActiveSelTextColor->Value_Get();
  InactiveSelTextColor = view.InactiveSelTextColor->Value_Get();
  BkColor = view.BkColor->Value_Get();
  ActiveSelBkColor = view.ActiveSelBkColor->Value_Get();
  InactiveSelBkColor = view.InactiveSelBkColor->Value_Get();
  FileListFont.Assign(view.FileListFont->Value_Get());
  ShowToolTipsAlways = view.ShowToolTipsAlways->Value_Get();
  ShowToolTipsIfTruncated = view.ShowToolTipsIfTruncated->Value_Get();
  ShowToolTipsIfNotDetails = view.ShowToolTipsIfNotDetails->Value_Get();
  return true;
}

FileViewSettings::Visibility::Visibility() {
  if (GuiConfig* config = GuiConfig::Instance()) {
    _showSystem = config->FileView->ShowSysFiles->Value_Get();
    _showHidden = config->FileView->ShowHidFiles->Value_Get();
  }
}

bool FileViewSettings::Visibility::Passes(FolderBase* item) const {
  if (_showSystem && _showHidden) return true;
  // Only files with file-system data carry the attributes that hide them.
  if (!item || !item->HasKind(FolderKind::File | FolderKind::Fd)) return true;
  FolderFileFd* file = dynamic_cast<FolderFileFd*>(item);
  if (!file) return true;
  uint32_t attributes = file->InfoData_Get().Attributes;
  // A file with both attributes needs both options: with hidden files shown and system files not,
  // it is rejected here before the hidden test.
  if ((attributes & FILE_ATTRIBUTE_SYSTEM) && !_showSystem) return false;
  return !(attributes & FILE_ATTRIBUTE_HIDDEN) || _showHidden;
}

// The pointer leads into the settings tree and is no copy, so it must not be kept beyond the
// tree's life.
ConfigFileColumns* FileViewSettings::BrowserColumns() {
  GuiConfig* config = GuiConfig::Instance();
  return config ? config->FileColumnsBrowser.Get() : nullptr;
}

ConfigFileColumns* FileViewSettings::SearchColumns() {
  GuiConfig* config = GuiConfig::Instance();
  return config ? config->FileColumnsSearch.Get() : nullptr;
}

bool FileViewSettings::ShowDriveBar() {
  GuiConfig* config = GuiConfig::Instance();
  return !config || config->Display->ShowDriveBar->Value_Get();
}

bool FileViewSettings::FlatDriveButtons() {
  GuiConfig* config = GuiConfig::Instance();
  return !config || config->Display->FlatDriveButtons->Value_Get();
}

// 0 also stands for a missing tree or view manager. FolderBrowser::Navigate applies only values
// above 0, so 0 leaves the list's present view alone.
int FileViewSettings::RememberedViewType(FolderBase* folder) {
  GuiConfig* config = GuiConfig::Instance();
  FolderListViewManager* views = FolderListViewManager::Instance();
  if (!config || !views || !config->FileView->RememberListViewType->Value_Get()) return 0;
  return static_cast<int>(views->ViewType_Get(folder));
}

void FileViewSettings::ApplyLookTo(Control& control) {
  const LogFont& font = FileListFont.LogFont_Get();
  // An empty face name means no font is set, and an equal font is skipped to spare the control a
  // needless SetFont.
  if (font.lf.lfFaceName[0] && !font.Equals(control.GetFont().LogFont_Get())) control.SetFont(FileListFont);
  ControlColors& colors = control.Colors;
  // The individual colours are copied even when this flag is on; it goes to the control together
  // with them.
  colors.UseSystemColors = UseDefaultsColors;
  colors.TextColor = TextColor;
  colors.SelectedTextColor = ActiveSelTextColor;
  colors.InactiveSelectedTextColor = InactiveSelTextColor;
  colors.BackColor = BkColor;
  colors.SelectedBackColor = ActiveSelBkColor;
  colors.InactiveSelectedBackColor = InactiveSelBkColor;
  // The colours are assigned field by field, so one repaint at the end shows them together.
  control.Invalidate();
}
