#include "foundation/SpecFolderList.h"

#include <shlobj.h>

#include <atomic>
#include <cwchar>
#include <map>
#include <string>

#include "foundation/CriticalSection.h"
#include "foundation/InShellFolder.h"
#include "foundation/ReadAhead.h"
#include "foundation/RegKey.h"

namespace {

// A value of the shell's folder table under root; empty when it cannot be read.
void ReadShellFolder(const RegKey& root, const wchar_t* valueName, String& value) {
  value.Clear();
  RegKey key;
  Result result;
  key.Open(result, root, L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders", KEY_READ);
  if (result.status != Result::StatusSuccess) return;
  key.GetNamedValue(result, valueName, value);
  if (result.status != Result::StatusSuccess) value.Clear();
}

// The table's paths read ahead of the list, in table order (an id listed twice is read once).
// Made once and never freed: the pool thread may still read while static objects are destroyed.
struct PathsAhead {
  INIT_ONCE read = INIT_ONCE_STATIC_INIT;
  std::atomic<bool> queued{false};
  std::atomic<bool> taken{false};
  String* paths = nullptr;
};

PathsAhead& Ahead() {
  static PathsAhead* const ahead = new PathsAhead();
  return *ahead;
}

BOOL CALLBACK ReadPaths(PINIT_ONCE, PVOID, PVOID*) {
  const SpecFolderList::Entry* table = SpecFolderList::Table;
  String* paths = new String[SpecFolderList::TableCount];
  for (int i = 0; i < SpecFolderList::TableCount; ++i) {
    bool earlier = false;
    for (int j = 0; j < i && !earlier; ++j) earlier = table[j].csidl == table[i].csidl;
    Result ignored;
    if (!earlier) GetSpecialFolderPath(ignored, paths[i], table[i].csidl);
  }
  Ahead().paths = paths;
  return TRUE;
}

void FallBack(String& value, int csidl) {
  if (!value.IsEmpty()) return;
  Result ignored;
  GetSpecialFolderPath(ignored, value, csidl);
}

}  // namespace

namespace {

// The special folders' paths read so far. Each reading costs the shell some ten registry round
// trips, and a start asks for several of them more than once (the single-instance probe, the
// configuration storage, the list of special folders): each is read once per run. Never freed:
// the pool thread that reads ahead may still read while static objects are destroyed.
struct PathCache {
  CriticalSection lock;
  std::map<int, std::wstring> paths;
};

PathCache& Cache() {
  static PathCache* const cache = new PathCache();
  return *cache;
}

}  // namespace

void GetSpecialFolderPath(Result& out, String& path, int csidl) {
  path.Clear();
  PathCache& cache = Cache();
  {
    CriticalSectionLock lock(cache.lock);
    auto found = cache.paths.find(csidl);
    if (found != cache.paths.end()) {
      path.Assign(found->second.c_str());
      out = Result::Success();
      return;
    }
  }
  wchar_t buffer[MAX_PATH + 1] = {0};
  SetLastError(0);
  if (SHGetSpecialFolderPathW(nullptr, buffer, csidl, FALSE) && buffer[0]) {
    path.Assign(buffer);
    out = Result::Success();
    CriticalSectionLock lock(cache.lock);
    cache.paths.emplace(csidl, buffer);
    return;
  }
  out.FromLastError();
  // Some shells fail without setting an error: still a failure.
  if (out.status == Result::StatusSuccess) {
    wchar_t text[48];
    swprintf(text, 48, L"special folder %d", csidl);
    out = ErrorFileOrDirDoesntExist(text);
  }
}

SpecFolder::SpecFolder(int csidl, int iconIndex) : Csidl(csidl), ListCsidl(csidl), IconIndex(iconIndex) {
  Result ignored;
  GetSpecialFolderPath(ignored, Path, csidl);
}

SpecFolder::SpecFolder(int csidl, int iconIndex, const String& path)
    : Csidl(csidl), ListCsidl(csidl), Path(path), IconIndex(iconIndex) {}

SpecFolder::SpecFolder(const SpecFolder& same, int iconIndex)
    : Csidl(same.Csidl), ListCsidl(same.ListCsidl), Path(same.Path), IconIndex(iconIndex) {}

void SpecFolder::ReadShellParts() const {
  std::call_once(_shellRead, [this] {
    if (!_itemIdList.FromSpecialFolder(ListCsidl)) return;
    Result ignored;
    InShellFolder desktop;
    desktop.GetDesktopFolder(ignored);
    if (ignored.status != Result::StatusSuccess) return;
    desktop.GetDisplayNameOf(ignored, _itemIdList, SHGDN_NORMAL, _displayName);
    desktop.GetDisplayNameOf(ignored, _itemIdList, SHGDN_FORPARSING, _parsingName);
  });
}

const ItemIdList& SpecFolder::ItemIdList_Get() const {
  ReadShellParts();
  return _itemIdList;
}

const String& SpecFolder::DisplayName_Get() const {
  ReadShellParts();
  return _displayName;
}

const String& SpecFolder::ParsingName_Get() const {
  ReadShellParts();
  return _parsingName;
}

const SpecFolderList::Entry SpecFolderList::Table[] = {
    {CSIDL_DESKTOP, 34},          {CSIDL_DESKTOPDIRECTORY, 34},  {CSIDL_DRIVES, 15},
    {CSIDL_PERSONAL, 126},        {CSIDL_MYDOCUMENTS, 126},      {CSIDL_MYMUSIC, 128},
    {CSIDL_MYPICTURES, 127},      {CSIDL_MYVIDEO, 129},          {CSIDL_BITBUCKET, 32},
    {CSIDL_FAVORITES, 86},        {CSIDL_FONTS, 38},             {CSIDL_PRINTERS, 16},
    {CSIDL_PROGRAM_FILES, 0},     {CSIDL_PROGRAM_FILES_COMMON, 0}, {CSIDL_PROGRAMS, 19},
    {CSIDL_RECENT, 213},          {CSIDL_STARTMENU, 0},          {CSIDL_STARTUP, 0},
    {CSIDL_SYSTEM, 0},            {CSIDL_WINDOWS, 0},            {CSIDL_TEMPLATES, 0},
    {CSIDL_NETWORK, 18},          {CSIDL_NETHOOD, 18},           {CSIDL_PROFILE, 0},
    {CSIDL_INTERNET, 13},         {CSIDL_INTERNET_CACHE, 0},     {CSIDL_LOCAL_APPDATA, 0},
    {CSIDL_CONTROLS, 57}};
const int SpecFolderList::TableCount = static_cast<int>(sizeof(Table) / sizeof(Table[0]));

void SpecFolderList::ReadPathsAhead() {
  PathsAhead& ahead = Ahead();
  if (ahead.queued.exchange(true)) return;
  if (!ReadAhead::Queue([] { InitOnceExecuteOnce(&Ahead().read, ReadPaths, nullptr, nullptr); })) ahead.taken = true;
}

SpecFolderList::SpecFolderList() {
  // The paths read ahead serve the first list made after the reading was queued; any other list
  // reads its own.
  PathsAhead& ahead = Ahead();
  const String* paths = nullptr;
  if (ahead.queued && !ahead.taken.exchange(true)) {
    InitOnceExecuteOnce(&ahead.read, ReadPaths, nullptr, nullptr);
    paths = ahead.paths;
  }
  for (int i = 0; i < TableCount; ++i) {
    // An id listed twice (My Documents is the personal folder) takes the path read first: each
    // reading costs the shell some ten registry round trips.
    SpecFolder* earlier = FindByCsidl(Table[i].csidl);
    SpecFolder* folder = earlier   ? new SpecFolder(*earlier, Table[i].iconIndex)
                         : paths ? new SpecFolder(Table[i].csidl, Table[i].iconIndex, paths[i])
                                 : new SpecFolder(Table[i].csidl, Table[i].iconIndex);
    Folders.Add(folder);
    folder->ReleaseRef();  // the list holds it now
  }
  ReadShellFolder(RegKey::LocalMachine, L"Common Programs", CommonPrograms);
  FallBack(CommonPrograms, CSIDL_PROGRAMS);
  ReadShellFolder(RegKey::CurrentUser, L"Programs", Programs);
  FallBack(Programs, CSIDL_PROGRAMS);
  ReadShellFolder(RegKey::LocalMachine, L"Common Desktop", CommonDesktop);
  FallBack(CommonDesktop, CSIDL_DESKTOP);
  ReadShellFolder(RegKey::CurrentUser, L"Desktop", Desktop);
  FallBack(Desktop, CSIDL_DESKTOP);
}

SpecFolderList::~SpecFolderList() { Folders.Clear(); }

SpecFolder* SpecFolderList::FindByParsingName(const String& name) const {
  for (int i = 0; i < Folders.Count_Get(); ++i)
    if (Folders[i]->ParsingName_Get().Equals(name.Text())) return Folders[i];
  return nullptr;
}

SpecFolder* SpecFolderList::FindByPath(const String& path) const {
  for (int i = 0; i < Folders.Count_Get(); ++i)
    if (Folders[i]->Path.Equals(path.Text())) return Folders[i];
  return nullptr;
}

SpecFolder* SpecFolderList::FindByCsidl(int csidl) const {
  for (int i = 0; i < Folders.Count_Get(); ++i)
    if (Folders[i]->Csidl == csidl) return Folders[i];
  return nullptr;
}

String SpecFolderList::GetQuickLaunchFolder() {
  Result ignored;
  String folder;
  GetSpecialFolderPath(ignored, folder, CSIDL_APPDATA);
  folder.Append(L"\\Microsoft\\Internet Explorer\\Quick Launch");
  return folder;
}
