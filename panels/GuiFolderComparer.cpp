// The key chains are tables of key functions: each answers 0 when it cannot tell (a key that
// needs file data where an item has none), and the first key that tells decides.
#include "panels/GuiFolderComparer.h"

#include "folders/FolderDrive.h"
#include "folders/FolderFd.h"
#include "folders/FolderFile.h"
#include "folders/ftp/FolderFtpItem.h"

namespace {

int Sign(int64_t d) { return d < 0 ? -1 : (d > 0 ? 1 : 0); }
int Sign(uint64_t a, uint64_t b) { return a < b ? -1 : (a > b ? 1 : 0); }

// The text after the last dot of the name, when that dot comes after the last backslash and the
// name is longer than one character; else empty.
const wchar_t* ExtensionOf(const String& name) {
  int n = name.Length_Get();
  if (n <= 1) return L"";
  const wchar_t* text = name.Text();
  for (int i = n - 1; i >= 0; --i) {
    if (text[i] == L'\\') return L"";
    if (text[i] == L'.') return text + i + 1;
  }
  return L"";
}

// The record's attributes, size and times; its name only where the name is asked for.
const FileDirInfo* FdInfo(FolderBase* item) {
  FolderFd* fd = dynamic_cast<FolderFd*>(item);
  return fd ? &fd->InfoData_Get() : nullptr;
}

bool IsFileFd(FolderBase* item) { return dynamic_cast<FolderFileFd*>(item) != nullptr; }

// The file-system path for the Desktop, drives and the file-system items on a drive (not shell
// items, not on the network); the display path for everything else.
String ParentPath(FolderBase* parent) {
  bool fileSystem = parent->HasKind(FolderKind::Desktop) || dynamic_cast<FolderDrive*>(parent) ||
                    (dynamic_cast<FolderFd*>(parent) && parent->ParentDrive_Get() &&
                     !parent->HasKind(FolderKind::Shell) && !parent->IsInNetwork());
  return fileSystem ? FolderFd::FilePath_Get(parent) : FolderBase::DisplayPath_Get(parent);
}

int KeyName(FolderBase* a, FolderBase* b) {
  return GuiFolderComparer::CompareNames(a->Name_Get().Text(), b->Name_Get().Text());
}
int KeyNewName(FolderBase* a, FolderBase* b) {
  return GuiFolderComparer::CompareNames(a->NewName.Text(), b->NewName.Text());
}
int KeyExt(FolderBase* a, FolderBase* b) {
  if (!IsFileFd(a) || !IsFileFd(b)) return 0;
  return GuiFolderComparer::CompareNames(ExtensionOf(a->Name_Get()), ExtensionOf(b->Name_Get()));
}
int KeyParentPath(FolderBase* a, FolderBase* b) {
  FolderBase* pa = a->Parent_Get();
  FolderBase* pb = b->Parent_Get();
  if (!pa || !pb) return 0;
  if (pa == pb) return 0;
  return GuiFolderComparer::CompareNames(ParentPath(pa).Text(), ParentPath(pb).Text());
}
int KeyTime(FolderBase* a, FolderBase* b) {
  const FileDirInfo* ia = FdInfo(a);
  const FileDirInfo* ib = FdInfo(b);
  if (!ia || !ib) return 0;
  return Sign(ia->LastWriteTime.Ticks - ib->LastWriteTime.Ticks);
}
int KeySize(FolderBase* a, FolderBase* b) {
  if (!IsFileFd(a) || !IsFileFd(b)) return 0;
  return Sign(FdInfo(a)->Size.Value, FdInfo(b)->Size.Value);
}
int KeyLastUsed(FolderBase* a, FolderBase* b) {
  return Sign(a->LastUsedTime - b->LastUsedTime);
}

typedef int (*Key)(FolderBase*, FolderBase*);

struct Chain {
  Key keys[5];
};

// Indexed by the sort type; a chain ends at the first null.
const Chain Chains[] = {
    {{nullptr}},                                              // Unsorted
    {{KeyName, KeyExt, KeyTime, KeySize, nullptr}},           // Name
    {{KeyExt, KeyName, KeyTime, KeySize, nullptr}},           // Ext
    {{KeyParentPath, KeyName, KeyExt, KeyTime, KeySize}},     // Directory
    {{KeyTime, KeyName, KeyExt, KeySize, nullptr}},           // Time
    {{KeySize, KeyName, KeyExt, KeyTime, nullptr}},           // Size
    {{KeyLastUsed, KeyName, KeyExt, KeyTime, nullptr}},       // LastUsedTime
    {{KeyName, KeyExt, KeyTime, KeySize, nullptr}},           // OldName
    {{KeyNewName, KeyName, KeyExt, KeyTime, KeySize}},        // NewName
};

int RunChain(FolderSortType type, FolderBase* a, FolderBase* b) {
  uint32_t t = static_cast<uint32_t>(type);
  if (t >= sizeof(Chains) / sizeof(Chains[0])) return 0;
  for (Key key : Chains[t].keys) {
    if (!key) break;
    if (int r = key(a, b)) return r;
  }
  return 0;
}

// The kind bits answer first: a cast per comparison weighs on sorts of 100,000 rows.
bool IsFtpRoot(FolderBase* item) {
  return item->HasKind(FolderKind::FtpItem) && dynamic_cast<FolderFtpRoot*>(item) != nullptr;
}

// The name a drive keeps with its file-system data.
const wchar_t* DriveFsName(FolderBase* drive) {
  FolderFd* fd = dynamic_cast<FolderFd*>(drive);
  return fd ? fd->Info_Get().Name.Text() : L"";
}

}  // namespace

int GuiFolderComparer::CompareNames(const wchar_t* a, const wchar_t* b) {
  if (!a) a = L"";
  if (!b) b = L"";
  for (;; ++a, ++b) {
    wchar_t ca = (*a >= L'A' && *a <= L'Z') ? static_cast<wchar_t>(*a + 32) : *a;
    wchar_t cb = (*b >= L'A' && *b <= L'Z') ? static_cast<wchar_t>(*b + 32) : *b;
    if (ca != cb) return ca < cb ? -1 : 1;
    if (ca == 0) return 0;
  }
}

int GuiFolderComparer::Compare(int i, int j) {
  if (i == j || !_rows || !_settings) return 0;
  return CompareFolders(_rows->Item_Get(i), _rows->Item_Get(j));
}

int GuiFolderComparer::CompareFolders(FolderBase* a, FolderBase* b) {
  if (!_settings || a == b) return 0;
  if (!a) return b ? 1 : 0;
  if (!b) return -1;
  bool dirA = FolderBase::IsPlainDirectoryFolder(a);
  bool dirB = FolderBase::IsPlainDirectoryFolder(b);
  if (IsFtpRoot(a) && dirB) return 1;
  if (IsFtpRoot(b) && dirA) return -1;
  const FolderSortSettings& s = *_settings;
  int r = 0;
  bool keyed = false;
  if (s.Type_Get() != FolderSortType::LastUsedTime) {
    if (s.FoldersFirst_Get() && dirA != dirB) return dirA ? -1 : 1;
    bool driveA = a->HasKind(FolderKind::Drive);
    bool driveB = b->HasKind(FolderKind::Drive);
    if (driveA && driveB) {
      const wchar_t* na = DriveFsName(a);
      const wchar_t* nb = DriveFsName(b);
      r = strdetail::Compare<wchar_t>(na, nb);
    } else if (driveA != driveB) {
      r = driveA ? -1 : 1;
    }
    keyed = r != 0;
  }
  if (!keyed) r = RunChain(s.Type_Get(), a, b);
  return s.Direction_Get() == SortDirection::Descend ? -r : r;
}

void GuiFolderComparer::Create(RefPtr<GuiFolderComparer>& holder, IList<FolderBase*>* rows,
                               FolderSortSettings* settings) {
  RefPtr<GuiFolderComparer> made;
  made.Attach(new GuiFolderComparer(rows, settings));
  holder = made;
}
