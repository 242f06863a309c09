/*
 * Builds the tooltip text of one folder item, line by line, with the wording taken from the
 * language table. The caption comes first and needs no table; without one it stays the only line.
 * A location line follows when the parent has a path to show. Drives then part from other items: a
 * drive ends with its free and total space, a file system item with its time and, for a file, its
 * size.
 */
#include "panels/FolderInfoLines.h"

#include "settings/texts/LangGui.h"
#include "folders/FolderDirFd.h"
#include "folders/FolderDrive.h"
#include "folders/FolderFile.h"
#include "folders/FolderShell.h"
#include "folders/ftp/FolderFtpItem.h"
#include "foundation/MsgrManager.h"
#include "foundation/Path.h"
#include "foundation/Strings.h"
#include "gui/draw/DC.h"

namespace {

// In pixels, as the limit given to CompactPath.
const int LocationWidth = 400;

// The table's text for item with value in place of its first "%s".
void AddLine(Strings& lines, const LangItem& item, const wchar_t* value) {
  String line = item.Text_Get();
  line.ReplaceFirstS(value);
  lines.Add(line.Text());
}

// Measured in a client DC of the thread's hidden window, so no shown window is needed.
void Compact(String& text) {
  MsgrManager* manager = MsgrManager::Current();
  // With no manager or window there is nothing to measure with, and the text keeps its full
  // length.
  HWND window = manager ? manager->Window_Get() : nullptr;
  if (!window) return;
  ClientDC dc(window);
  dc.CompactPath(text, LocationWidth);
}

// An empty result means no location line. A drive as parent is kept out of the shell case and gets
// a location only if it passes the directory test below.
String Location(FolderBase* item) {
  FolderDirectory* parent = item->Parent_Get();
  if (!parent) return String();
  if (dynamic_cast<FolderShell*>(parent) && !dynamic_cast<FolderDrive*>(parent))
    return FolderBase::DisplayPath_Get(parent);
  if (dynamic_cast<FolderDirFd*>(parent)) {
    String path = FolderFd::FilePath_Get(parent);
    AppendBackslash(path);
    return path;
  }
  return String();
}

}  // namespace

void FolderInfoLines(FolderBase* item, Strings& lines) {
  lines.Clear();
  if (!item) return;
  LangGui* texts = LangGui::Instance();
  lines.Add(item->Caption_Get().Text());
  if (!texts) return;
  const LangGeneral& general = texts->General;
  String location = Location(item);
  if (!location.IsEmpty()) {
    Compact(location);
    AddLine(lines, general.FolderInfo, location.Text());
  }
  FolderDrive* drive = dynamic_cast<FolderDrive*>(item);
  if (!drive) {
    FolderFd* fd = dynamic_cast<FolderFd*>(item);
    // An FTP site gets neither time nor size, even though it can pass the cast to FolderFd.
    if (fd && !dynamic_cast<FolderFtpSite*>(item)) {
      const FileDirInfo& info = fd->Info_Get();
      AddLine(lines, general.Modified,
              DateTime::ToText(info.LastWriteTime, DateTime::TextDate | DateTime::TextTime).Text());
      if (dynamic_cast<FolderFileFd*>(item))
        AddLine(lines, general.SizeInfo, info.Size.ToText(-1, FileSize::FormatWithBytes).Text());
    }
    return;
  }
  // Leaving here keeps a floppy drive from being asked for its space just because a tooltip opens.
  if (drive->Info_Get().IsFloppy()) return;
  Result result;
  FileSize freeBytes, total;
  drive->DiskFreeSpace_Get(result, &freeBytes, &total);
  // A failed query leaves the caption and location standing without figures.
  if (result.status != Result::StatusSuccess) return;
  AddLine(lines, general.FreeDiskSpace, freeBytes.ToText(-1, 0).Text());
  AddLine(lines, general.TotalDiskSize, total.ToText(-1, 0).Text());
}
