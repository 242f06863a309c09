// The run keeps an undo list: every folder it makes, every file or link it writes, every item it
// moves aside and the registry entry it replaces adds the step that takes it back. A stop walks
// that list backwards; success deletes only what was kept aside. A running korvx.exe could be
// renamed away under its feet, so every existing target is first opened for writing as the
// installation would open it: a program in use refuses that with a sharing violation.
#include "setup/InstallWorker.h"

#include <shlwapi.h>

#include "foundation/FileSystem.h"
#include "foundation/Path.h"
#include "foundation/ProgramInfo.h"
#include "foundation/SpecFolderList.h"
#include "foundation/WinVersion.h"
#include "gui/resources/ResourceManager.h"
#include "shell/app/AdminRights.h"
#include "setup/InstallInfo.h"
#include "setup/StepInstall.h"
#include "setup/StepClrl.h"

namespace setup {

// Makes a chosen step act as if it had failed, so that the way back can be run from that point.
// With None the steps run as they are.
InstallWorker::Fault InstallWorker::FailAt = InstallWorker::Fault::None;
// Lies below HKEY_LOCAL_MACHINE, where Windows looks for installed programs. WriteRegistry and
// RestoreRegistry both add the product name to it and must arrive at the same path.
const wchar_t InstallWorker::UninstallKey[] = L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall";

namespace {

const wchar_t InstallError[] = L"Installation Error!";
const wchar_t CloseAppsError[] = L"Installation error! Please close all other applications and try again.";

// Without a FileSystem object the answer is true, which means that no copy of the library is
// written.
bool SystemGdiplusPresent() {
  FileSystem* files = FileSystem::Instance();
  if (!files) return true;
  return files->FileExists(CombinePath(files->SystemFolder.Text(), L"Gdiplus.dll").Text());
}

struct Carried {
  const wchar_t* type;
  unsigned id;
  const wchar_t* name;  // null: the main program, ShortName + ".exe"
};

// The order is part of the contract: WriteFiles fills _targets in this order, and other code takes
// _targets[0] as the main program and _targets[6] as the uninstaller. A file put in between would
// shift both. A null name becomes the short name with ".exe" for id 131 and with ".chm" otherwise.
const Carried CarriedFiles[] = {
    {L"file_exe", 131, nullptr},       {L"file_dll", 132, L"resctrl.dll"}, {L"file_dll", 133, L"resgui.dll"},
    {L"file_dll", 134, L"unrar.dll"},  {L"file_chm", 138, nullptr},        {L"file_txt", 135, L"License.txt"},
    {L"file_exe", 136, L"uninstall.exe"},
};

String ShortName() {
  ProgramInfo* info = ProgramInfo::MainInstance();
  return info ? info->shortName : String(L"korvx");
}

String WithSuffix(const String& text, const wchar_t* suffix) {
  String out(text);
  out.Append(suffix);
  return out;
}

String CannotCreate(const String& folder) {
  String text(L"Cannot create directory \"%s\"!");
  text.ReplaceFirstS(folder.Text());
  return text;
}

// True for files and folders alike. An item whose attributes cannot be read counts as missing.
bool Exists(const String& path) { return GetFileAttributesW(path.Text()) != INVALID_FILE_ATTRIBUTES; }

// The suffix tells the two uses apart: ".new~" for a file that waits to take its name, ".old~" for
// an existing item that made room for it.
String Aside(const String& path, const wchar_t* suffix) {
  return FileSystem::Instance()->MakeUniqueName(WithSuffix(path, suffix));
}

}  // namespace

// Both calls go through pointers, so another check or message can be put in before a run.
bool (*InstallWorker::SystemHasGdiplus)() = &SystemGdiplusPresent;
void (*InstallWorker::ShowAdminMessage)() = &ShowAdminRightsError;

InstallWorker::InstallWorker(StepInstall& step) : _step(step) {}

// One worker serves one run, so the undo list, the file lists and the manifest start out empty.
void InstallWorker::Body(StepInstall& step) {
  InstallWorker worker(step);
  worker.Run();
}

// Always returns false, so a caller can write "return Stop(...)". It only stores the text,
// replacing an earlier one; the run ends because the callers hand the false on.
bool InstallWorker::Stop(const String& text) {
  _step.ErrorText.Assign(text);
  return false;
}

// Asked between units of work. Unlike Stop it leaves no text, which lets Run tell a cancel from an
// error at the end.
bool InstallWorker::Stopped() { return !_step.Proceed(); }

// The flag ok carries the run: once it is false the later steps are skipped and control drops to
// the rollback. New program files are first written beside the old ones, then come the shortcuts
// and the registry entry, and only then do the files take their real names.
void InstallWorker::Run() {
  InstallInfo* info = InstallInfo::Instance();
  if (!info) {
    Stop(String(InstallError));
    return;
  }
  _dest = info->DestFolder;
  _product.Assign(ProductName());
  bool ok = true;
  if (FailAt == Fault::Folder || !MakeFolder(_dest)) {
    // On Windows 6.0 the likely cause is a setup run without elevation: say so too, from this
    // thread, before the page shows the folder's own error.
    if (WinVersion::GetVersionCode() == 106) ShowAdminMessage();
    ok = Stop(CannotCreate(_dest));
  }
  ok = ok && !Stopped() && WriteFiles();
  // Its outcome does not touch ok: the library is an extra that a run can do without.
  if (ok) WriteGdiplus();
  ok = ok && !Stopped();
  if (ok && info->CreateStartMenuFolder) {
    _startMenu = CombinePath(info->GetProgramsFolder().Text(), info->StartMenuName.Text());
    if (FailAt == Fault::StartMenuFolder || !MakeFolder(_startMenu)) {
      ok = Stop(CannotCreate(_startMenu));
    } else {
      String link = CombinePath(_startMenu.Text(), WithSuffix(_product, L".lnk").Text());
      // The link names the final path, although on a first installation nothing lies there until
      // the files are put in place further down.
      ok = PlaceShortcut(link, _targets[0], true);
      // Not required: when this link fails the run goes on, and only the program's own link can
      // stop it.
      if (ok) PlaceShortcut(CombinePath(_startMenu.Text(), L"Uninstall.lnk"), _targets[6], false);
      if (ok) _step.StepProgress();
    }
  }
  ok = ok && !Stopped();
  if (ok && info->DesktopIcon) {
    _desktopLink = CombinePath(info->GetDesktopFolder().Text(), WithSuffix(_product, L".lnk").Text());
    ok = PlaceShortcut(_desktopLink, _targets[0], true);
    if (ok) _step.StepProgress();
  }
  ok = ok && !Stopped();
  if (ok && info->QuickLaunchIcon) {
    // A new profile has no Quick Launch folder yet: it is made as the Start Menu folder is, but
    // not recorded, since it is the shell's folder and stays. The shortcut is a wish, not a need.
    String folder = SpecFolderList::GetQuickLaunchFolder();
    String link = CombinePath(folder.Text(), WithSuffix(_product, L".lnk").Text());
    // The false keeps the folder out of the manifest only; a stop still takes away a folder made
    // here. The link is remembered only when it was really placed, so the registry entry never
    // names a missing one.
    if (MakeFolder(folder, false) && PlaceShortcut(link, _targets[0], false)) _quickLaunchLink = link;
    _step.StepProgress();
  }
  // Comes after the shortcuts because the entry stores their paths.
  ok = ok && !Stopped() && WriteRegistry();
  // Up to here no installed program file has been replaced. _temps and _targets were filled in
  // pairs, so one index serves both.
  for (size_t i = 0; ok && i < _temps.size(); ++i) ok = PutInPlace(_temps[i], _targets[i]);
  ok = ok && !Stopped() && WriteManifest();
  // The last point at which a cancel is taken: after it only kept-aside copies are deleted.
  ok = ok && _step.Commit();
  // A failure that left no text gets the general one, while a cancel keeps the text empty. Both
  // are then undone in the same way.
  if (!ok) {
    if (_step.ErrorText.IsEmpty() && !_step.Cancelled()) Stop(String(InstallError));
    Rollback();
    return;
  }
  Finish();
}

// With C:\A present and C:\A\B\C wanted, missing holds C:\A\B\C and then C:\A\B; it is walked from
// its end, so the parent is made first. If a level fails, the ones made before it are already on
// the undo list.
bool InstallWorker::MakeFolder(const String& path, bool record) {
  // The missing levels from the top down, each recorded so a stop removes exactly those.
  std::vector<String> missing;
  String level(path);
  while (!level.IsEmpty() && !Exists(level)) {
    missing.push_back(level);
    String parent = GetParentDir(level.Text());
    // A parent that is not shorter than its child would keep the loop going without end, as at a
    // root that does not exist.
    if (parent.Length_Get() >= level.Length_Get()) break;
    level = parent;
  }
  // The nearest existing level may be a file, and no folder can be made below that.
  if (!level.IsEmpty() && !PathIsDirectoryW(level.Text())) return false;
  for (size_t i = missing.size(); i-- > 0;) {
    if (!CreateDirectoryW(missing[i].Text(), nullptr)) return false;
    _undo.push_back(Undo{Undo::RemoveFolder, missing[i], String()});
    if (record) _manifest.Add(InstallManifest::KindFolder, missing[i]);
  }
  return PathIsDirectoryW(path.Text()) != FALSE;
}

// The callers pass CREATE_NEW. That matters for the undo step, which deletes the path: with a mode
// that opens existing files, a stop would delete a file the run did not make.
bool InstallWorker::WriteBytes(const String& path, const void* bytes, uint32_t size, DWORD creation, bool faults) {
  HANDLE file = CreateFileW(path.Text(), FILE_GENERIC_WRITE, FILE_SHARE_READ, nullptr, creation, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return Stop(String(CloseAppsError));
  // Recorded before the first byte is written, so a file left half written is removed as well.
  _undo.push_back(Undo{Undo::DeleteFile, path, String()});
  DWORD written = 0;
  // A short write counts as a failure even if the call succeeded. With size 0 nothing is written
  // and written stays 0, which matches.
  bool wrote = !(faults && FailAt == Fault::Write) &&
               (size == 0 || WriteFile(file, bytes, size, &written, nullptr)) && written == size;
  // CloseHandle stands first so that the handle is closed in any case. Its result counts, since an
  // error can still show up when the file is closed.
  bool closed = CloseHandle(file) && !(faults && FailAt == Fault::Close);
  if (!wrote || !closed) return Stop(String(InstallError));
  return true;
}

// Handles one carried file at a time: load it into _data, test the target, write the bytes under a
// temporary name and note both names. _data is used again for the next file, so its content is
// good only within one turn.
bool InstallWorker::WriteFiles() {
  for (const Carried& c : CarriedFiles) {
    String name = c.name ? String(c.name) : WithSuffix(ShortName(), c.id == 131 ? L".exe" : L".chm");
    String target = CombinePath(_dest.Text(), name.Text());
    Result loaded;
    ResourceManager::LoadResourceData(loaded, _data, c.id, c.type);
    if (loaded.status != Result::StatusSuccess || FailAt == Fault::Resource) return Stop(String(InstallError));
    if (Exists(target)) {
      // Opened as the installation would open it: a program in use refuses.
      HANDLE probe = CreateFileW(target.Text(), FILE_GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
      if (probe == INVALID_HANDLE_VALUE) return Stop(String(CloseAppsError));
      CloseHandle(probe);
    }
    if (FailAt == Fault::Open) return Stop(String(CloseAppsError));
    String temp = Aside(target, L".new~");
    if (!WriteBytes(temp, _data.Data_Get(), _data.Size_Get(), CREATE_NEW, true)) return false;
    // The two lists must grow together, since Run pairs them by index later.
    _temps.push_back(temp);
    _targets.push_back(target);
    // The manifest gets the final name, because the temporary one is gone once the file is in
    // place.
    _manifest.Add(InstallManifest::KindFile, target);
    _step.StepProgress();
    if (Stopped()) return false;
  }
  return true;
}

void InstallWorker::WriteGdiplus() {
  // Beside korvx, never into the system folder: the program loads it from its own folder.
  if (SystemHasGdiplus()) return;
  String target = CombinePath(_dest.Text(), L"Gdiplus.dll");
  // An existing copy stays as it is and gets no entry from this run. If an earlier run made it,
  // WriteManifest carries the old entry over.
  if (Exists(target)) return;
  Result loaded;
  ResourceManager::LoadResourceData(loaded, _data, 137, L"file_dll");
  if (loaded.status != Result::StatusSuccess) return;
  // WriteBytes stores an error text when it fails. It is put back afterwards, so that a step that
  // may fail does not leave an error behind for the page.
  String error(_step.ErrorText);
  if (WriteBytes(target, _data.Data_Get(), _data.Size_Get(), CREATE_NEW, false)) {
    _manifest.Add(InstallManifest::KindFile, target);
  } else {
    // Ignored: the partial file goes at once, the run goes on.
    DeleteFileW(target.Text());
    _step.ErrorText.Assign(error);
  }
}

// With required set, a failure stores the error text and stops the run; otherwise it just returns
// false. An existing link is moved aside first and comes back if the new one cannot be made.
bool InstallWorker::PlaceShortcut(const String& link, const String& target, bool required) {
  String aside;
  if (Exists(link)) {
    aside = Aside(link, L".old~");
    if (!MoveFileExW(link.Text(), aside.Text(), 0)) return required ? Stop(String(InstallError)) : false;
  }
  Result made;
  if (!(required && FailAt == Fault::Shortcut))
    FileSystem::Instance()->CreateShortcut(made, link.Text(), target.Text(), _dest.Text(), L"", 0, 0, target.Text(), 0);
  else
    made = Result::Error();
  // Put right on the spot, because neither the move nor the new link is on the undo list yet.
  if (made.status != Result::StatusSuccess) {
    DeleteFileW(link.Text());
    if (!aside.IsEmpty()) MoveFileExW(aside.Text(), link.Text(), 0);
    return required ? Stop(String(InstallError)) : false;
  }
  if (!aside.IsEmpty()) {
    // Must come before the delete step below. Walking backwards, the new link is then deleted
    // first and its name is free for the old one; a move without the replace flag fails on a name
    // that is taken.
    _undo.push_back(Undo{Undo::Move, aside, link});
    _keptAside.push_back(aside);
  }
  _undo.push_back(Undo{Undo::DeleteFile, link, String()});
  _manifest.Add(InstallManifest::KindLink, link);
  return true;
}

// Reads the old entry into memory, deletes the key and writes a new one, so no value of an earlier
// run is left over. It needs the file targets and the link paths, which the steps before it have
// set.
bool InstallWorker::WriteRegistry() {
  String path = CombinePath(UninstallKey, _product.Text());
  // The old entry is kept, with its subkeys, to be put back; the new one replaces it whole.
  HKEY old = nullptr;
  if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, path.Text(), 0, KEY_READ, &old) == ERROR_SUCCESS) {
    // Tells the way back whether there was an entry to rebuild or only a new one to delete.
    _hadKey = true;
    ReadTree(old, _oldEntry);
    RegCloseKey(old);
  }
  // Recorded after the old entry has been read but before the key is deleted, so each failure from
  // here on puts it back.
  _undo.push_back(Undo{Undo::RestoreRegistry, String(), String()});
  if (FailAt == Fault::Registry) return Stop(String(InstallError));
  LSTATUS deleted = SHDeleteKeyW(HKEY_LOCAL_MACHINE, path.Text());
  // A missing key is the normal case of a first installation.
  if (deleted != ERROR_SUCCESS && deleted != ERROR_FILE_NOT_FOUND) return Stop(String(InstallError));
  HKEY key = nullptr;
  if (RegCreateKeyExW(HKEY_LOCAL_MACHINE, path.Text(), 0, nullptr, 0, KEY_SET_VALUE | KEY_QUERY_VALUE, nullptr, &key, nullptr) !=
      ERROR_SUCCESS)
    return Stop(String(InstallError));
  // Quoted: unquoted, a path with blanks would start the first word's program.
  String uninstall(L"\"");
  uninstall.Append(_targets[6]);
  uninstall.Append(L"\"");
  // A link that was not made is left out altogether. StartMenuFolder is written even when it is
  // empty.
  struct {
    const wchar_t* name;
    String value;
    bool present;
  } values[] = {
      {L"DisplayName", _product, true},
      {L"UninstallString", uninstall, true},
      {L"StartMenuFolder", _startMenu, true},
      {L"InstallationFolder", _dest, true},
      {L"DesktopShortcut", _desktopLink, !_desktopLink.IsEmpty()},
      {L"QuickLaunchShortcut", _quickLaunchLink, !_quickLaunchLink.IsEmpty()},
  };
  bool ok = true;
  for (auto& v : values) {
    // After a failure the rest is skipped without leaving the function, so the key is still closed
    // below.
    if (!v.present || !ok) continue;
    // The size is in bytes and includes the terminating null that a REG_SZ value should have: a
    // text of 6 characters takes 14 bytes.
    DWORD bytes = static_cast<DWORD>((v.value.Length_Get() + 1) * sizeof(wchar_t));
    ok = RegSetValueExW(key, v.name, 0, REG_SZ, reinterpret_cast<const BYTE*>(v.value.Text()), bytes) == ERROR_SUCCESS;
  }
  RegCloseKey(key);
  return ok || Stop(String(InstallError));
}

// Moves the existing file aside and gives the new one its name. Backwards, the new file first
// returns to its temporary name, then the old one gets its own name back, and the delete step from
// WriteBytes finally removes the temporary file.
bool InstallWorker::PutInPlace(const String& temp, const String& target) {
  if (FailAt == Fault::Commit) return Stop(String(InstallError));
  if (Exists(target)) {
    String aside = Aside(target, L".old~");
    if (!MoveFileExW(target.Text(), aside.Text(), 0)) return Stop(String(CloseAppsError));
    _undo.push_back(Undo{Undo::Move, aside, target});
    _keptAside.push_back(aside);
  }
  if (!MoveFileExW(temp.Text(), target.Text(), 0)) return Stop(String(InstallError));
  _undo.push_back(Undo{Undo::Move, target, temp});
  return true;
}

// Joins the old manifest with this run's entries and puts the result in place like a program file.
// It runs after the others have their final names.
bool InstallWorker::WriteManifest() {
  // A reinstall keeps what the earlier runs made, as long as it is still there.
  String path = CombinePath(_dest.Text(), InstallManifest::FileName);
  InstallManifest merged;
  Result loaded;
  // The result is not looked at, since a first installation has no manifest to load.
  merged.Load(loaded, path);
  std::vector<InstallManifest::Entry> earlier = merged.Entries;
  merged.Entries.clear();
  // Entries whose file or folder has gone are dropped here, so the list does not grow with each
  // reinstall.
  for (const InstallManifest::Entry& e : earlier)
    if (Exists(e.path)) merged.Add(e.kind, e.path);
  for (const InstallManifest::Entry& e : _manifest.Entries) merged.Add(e.kind, e.path);
  // The manifest is a file of the installation too and therefore lists itself.
  merged.Add(InstallManifest::KindFile, path);
  std::string text = merged.Utf8();
  String temp = Aside(path, L".new~");
  // The general text replaces the one WriteBytes has stored, which would ask the user to close
  // other programs.
  if (!WriteBytes(temp, text.data(), static_cast<uint32_t>(text.size()), CREATE_NEW, false)) return Stop(String(InstallError));
  return PutInPlace(temp, path);
}

// Copies the values and then, through recursion, the subkeys into memory. Each loop counts up
// until the call reports an error, which is how the end of the list shows.
void InstallWorker::ReadTree(HKEY key, RegTree& tree) {
  for (DWORD i = 0;; ++i) {
    // A value name can have 16383 characters, and the terminating null makes 16384.
    wchar_t name[16384];
    DWORD nameLength = 16384, type = 0, size = 0;
    // The first call passes no data buffer and learns only type and size; the second one fetches
    // the bytes into a buffer of that size.
    if (RegEnumValueW(key, i, name, &nameLength, nullptr, &type, nullptr, &size) != ERROR_SUCCESS) break;
    RegValue value{String(name), type, std::vector<unsigned char>(size)};
    // The call has overwritten the length with that of the name it found, so the buffer size must
    // be set again.
    nameLength = 16384;
    if (RegEnumValueW(key, i, name, &nameLength, nullptr, &type, value.data.data(), &size) != ERROR_SUCCESS) break;
    value.data.resize(size);
    tree.values.push_back(value);
  }
  for (DWORD i = 0;; ++i) {
    // A key name has at most 255 characters, plus the terminating null.
    wchar_t name[256];
    DWORD nameLength = 256;
    if (RegEnumKeyExW(key, i, name, &nameLength, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
    HKEY sub = nullptr;
    if (RegOpenKeyExW(key, name, 0, KEY_READ, &sub) != ERROR_SUCCESS) continue;
    tree.keys.push_back(RegTree{String(name), {}, {}});
    // The reference to the last element stays good during the call, because the recursion adds
    // only to that child's own list.
    ReadTree(sub, tree.keys.back());
    RegCloseKey(sub);
  }
}

// The counterpart of ReadTree. A value or subkey that cannot be written is passed over, so that
// the rest of the old entry still comes back.
void InstallWorker::WriteTree(HKEY key, const RegTree& tree) {
  for (const RegValue& v : tree.values)
    RegSetValueExW(key, v.name.Text(), 0, v.type, v.data.data(), static_cast<DWORD>(v.data.size()));
  for (const RegTree& sub : tree.keys) {
    HKEY made = nullptr;
    if (RegCreateKeyExW(key, sub.name.Text(), 0, nullptr, 0, KEY_SET_VALUE | KEY_CREATE_SUB_KEY, nullptr, &made, nullptr) != ERROR_SUCCESS)
      continue;
    WriteTree(made, sub);
    RegCloseKey(made);
  }
}

// Deletes whatever the run has written, even a half-filled key, and rebuilds the old entry from
// memory if there was one.
void InstallWorker::RestoreRegistry() {
  String path = CombinePath(UninstallKey, _product.Text());
  SHDeleteKeyW(HKEY_LOCAL_MACHINE, path.Text());
  if (!_hadKey) return;
  HKEY key = nullptr;
  if (RegCreateKeyExW(HKEY_LOCAL_MACHINE, path.Text(), 0, nullptr, 0, KEY_SET_VALUE | KEY_CREATE_SUB_KEY, nullptr, &key, nullptr) !=
      ERROR_SUCCESS)
    return;
  WriteTree(key, _oldEntry);
  RegCloseKey(key);
}

// Backwards, because later steps rest on earlier ones: a folder is made before the files in it, so
// its turn comes when they are gone. RemoveDirectoryW takes only an empty folder, so one that
// holds anything else stays. A step that fails does not hold up the others.
void InstallWorker::Rollback() {
  // The test comes before the decrement takes effect in the body, so index 0 is still handled and
  // the unsigned counter is not used after it wraps.
  for (size_t i = _undo.size(); i-- > 0;) {
    const Undo& u = _undo[i];
    switch (u.kind) {
      case Undo::RemoveFolder: RemoveDirectoryW(u.from.Text()); break;
      case Undo::DeleteFile: DeleteFileW(u.from.Text()); break;
      case Undo::Move: MoveFileExW(u.from.Text(), u.to.Text(), 0); break;
      case Undo::RestoreRegistry: RestoreRegistry(); break;
    }
  }
  _undo.clear();
}

// Runs only after the commit. An old copy that cannot be deleted stays behind without failing the
// installation, and the emptied undo list leaves nothing to take back.
void InstallWorker::Finish() {
  for (const String& aside : _keptAside) DeleteFileW(aside.Text());
  _undo.clear();
}

}  // namespace setup
