// Saving builds the whole tree in memory, writes it into a memory stream and hands that to the
// configuration file in one piece; loading reads the file into memory first and parses it there,
// so the named mutex is held only while bytes move.
#include "foundation/ConfigStorage.h"

#include <windows.h>
#include <shlobj.h>


#include "foundation/CommandLine.h"
#include "foundation/ConfigFile.h"
#include "foundation/Directory.h"
#include "foundation/Exception.h"
#include "foundation/FileSystem.h"
#include "foundation/LangItem.h"
#include "foundation/MemoryStream.h"
#include "foundation/Path.h"
#include "foundation/RegistryManager.h"
#include "foundation/SpecFolderList.h"
#include "foundation/TextStream.h"
#include "foundation/XmlDocument.h"
#include "foundation/XmlTextReader.h"
#include "foundation/XmlTextWriter.h"

const wchar_t* const ConfigStorage::SaveOrder[SectionCount] = {
    L"Configuration", L"FileFilters", L"SearchInHistory", L"SearchTextHistory", L"Favorites",
    L"FolderHotlist", L"MainForm",    L"TipsManager",     L"Ftp",               L"Skins"};

const wchar_t* const ConfigStorage::LoadOrder[SectionCount] = {
    L"FileFilters", L"SearchInHistory", L"SearchTextHistory", L"Favorites",   L"FolderHotlist",
    L"MainForm",    L"Configuration",   L"TipsManager",       L"Ftp",         L"Skins"};

namespace {

const wchar_t* const StatusInProcess = L"InProcess";
const wchar_t* const StatusOk = L"OK";

// A non-empty prefix, compared ignoring letter case, that leaves more text behind it.
bool LongerAndStartsWith(const wchar_t* text, const wchar_t* prefix) {
  int n = strdetail::Length(text), p = strdetail::Length(prefix);
  return p > 0 && n > p && _wcsnicmp(text, prefix, static_cast<size_t>(p)) == 0;
}

// Empty when the system has no such folder.
String SpecialFolder(int csidl) {
  Result ignored;
  String path;
  GetSpecialFolderPath(ignored, path, csidl);
  return path;
}

void WriteStatus(const String& valueName, const wchar_t* status) {
  if (RegistryManager* registry = RegistryManager::Instance()) registry->WriteValue(valueName.Text(), status);
}

// The text of id, or builtIn while the tables are not built; each "%s" in it, in order, takes one
// of args.
String FileMessage(const wchar_t* prefix, const String& path, const wchar_t* suffix) {
  String text(prefix);
  text.Append(path);
  text.Append(suffix);
  return text;
}

}  // namespace

void ConfigStorage::ReportGroupsLeftOut(int textId, const wchar_t* builtIn, int groups, int items) {
  if (groups <= 0) return;
  Result(LangItem::Fill(textId, builtIn, {IntToString(MaxGroupDepth), IntToString(groups), IntToString(items)}).Text())
      .Report();
}

String GetProgramFolder() { return CommandLine().ProgramFolder_Get(); }

String ConfigStorage::SettingsFolder(const wchar_t* programFolder, const wchar_t* windowsFolder,
                                     const wchar_t* programFilesFolder, const wchar_t* appDataFolder,
                                     const wchar_t* productName) {
  String folder;
  if (LongerAndStartsWith(programFolder, windowsFolder) || LongerAndStartsWith(programFolder, programFilesFolder)) {
    folder.Assign(appDataFolder);
    AppendPathPart(folder, productName);
  } else {
    folder.Assign(programFolder);
  }
  AppendPathPart(folder, L"Settings");
  return folder;
}

ConfigStorage::ConfigStorage(const wchar_t* productName) {
  FileSystem* fs = FileSystem::Instance();
  String windows = fs ? fs->WindowsFolder : String();
  String folder = SettingsFolder(GetProgramFolder().Text(), windows.Text(), SpecialFolder(CSIDL_PROGRAM_FILES).Text(),
                                 SpecialFolder(CSIDL_APPDATA).Text(), productName);
  Init(productName, folder.Text());
}

ConfigStorage::ConfigStorage(const wchar_t* productName, const wchar_t* folder) { Init(productName, folder); }

ConfigStorage::~ConfigStorage() {
  // A program closed before its first tick after the load still finished that load: left as it
  // is, the next start would take it for a crash and offer to discard the file.
  if (_loadGuard.IsRunning()) WriteStatus(_registryValueName, StatusOk);
  _loadGuard.Stop();
}

void ConfigStorage::Init(const wchar_t* productName, const wchar_t* folder) {
  _productName.Assign(productName);
  _folder.Assign(folder);
  _filePath = _folder;
  AppendPathPart(_filePath, L"Default.cfg");
  _rootElementName.Assign(L"Settings");
  _registryValueName.Assign(L"LastConfigLoadStatus");
  _loadGuard.Interval_Set(1);
  _loadGuard.Tick.Bind(this, &ConfigStorage::OnLoadTimer);
}

int ConfigStorage::SectionIndex(const wchar_t* sectionName) {
  for (int i = 0; i < SectionCount; ++i)
    if (CompareText(SaveOrder[i], sectionName) == 0) return i;
  throw ExceptionInvalidArg(L"ConfigStorage::Section_Set: unknown section");
}

void ConfigStorage::SetOwner(int index, IXmlSerializeable* owner, const ConfigSectionRegistration* registration) {
  SectionOwner& o = _owners[index];
  o.owner = owner;
  o.registration = registration;
  const IndexedObject* indexed = registration ? nullptr : dynamic_cast<const IndexedObject*>(owner);
  o.id = indexed ? indexed->ObjectId_Get() : ObjectId();
}

void ConfigStorage::Section_Set(const wchar_t* sectionName, IXmlSerializeable* owner) {
  int index = SectionIndex(sectionName);
  // A plain pointer could dangle unseen once its owner dies.
  if (owner && !dynamic_cast<const IndexedObject*>(owner))
    throw ExceptionInvalidArg(L"ConfigStorage::Section_Set: an owner that is no IndexedObject needs a "
                              L"ConfigSectionRegistration");
  SetOwner(index, owner, nullptr);
}

IXmlSerializeable* ConfigStorage::OwnerOf(const wchar_t* sectionName) {
  for (int i = 0; i < SectionCount; ++i) {
    if (CompareText(SaveOrder[i], sectionName) != 0) continue;
    SectionOwner& o = _owners[i];
    if (!o.owner) return nullptr;
    // An owner that has died since it registered is skipped, never called.
    if (!o.registration && !ObjectIndex::Find(o.id)) return nullptr;
    return o.owner;
  }
  return nullptr;
}

void ConfigStorage::Keep(int index, XmlNode* element) {
  // Shared with the document it came from, which releases only its own reference; the parent
  // pointer would outlive that document.
  if (element) element->parent = nullptr;
  _owners[index].kept.Assign(element);
}

ConfigSectionRegistration::ConfigSectionRegistration(ConfigStorage* storage, const wchar_t* sectionName,
                                                     IXmlSerializeable* owner)
    : _storage(storage->ObjectId_Get()), _index(ConfigStorage::SectionIndex(sectionName)) {
  storage->SetOwner(_index, owner, this);
}

ConfigSectionRegistration::~ConfigSectionRegistration() {
  ConfigStorage* storage = ObjectIndex::Find<ConfigStorage>(_storage);
  // The section may have been given to another owner since.
  if (storage && storage->_owners[_index].registration == this) storage->SetOwner(_index, nullptr, nullptr);
}

bool ConfigStorage::AskDiscard() {
  // A question without its text would be a blank box; keeping the file loses nothing.
  const LangItem* text = LangItem::Find(DiscardTextId);
  if (!text) return false;
  if (_question) return _question->AskDiscard(_productName.Text(), text->Text_Get().Text());
  return MessageBoxW(nullptr, text->Text_Get().Text(), _productName.Text(),
                     MB_YESNO | MB_DEFBUTTON2 | MB_ICONEXCLAMATION) == IDYES;
}

void ConfigStorage::Save(Result& out) {
  if (_unreadFile && GetFileAttributesW(_filePath.Text()) != INVALID_FILE_ATTRIBUTES) {
    // Writing now would replace every setting the user keeps in it with the defaults.
    // The caller's report names the file.
    out = Result(_keptReason.IsEmpty() ? LangItem::Fill(KeptUnreadTextId, KeptUnreadText, {}).Text() : _keptReason.Text());
    return;
  }
  Result ignored;
  ForceDirectories(_folder.Text(), ignored);

  XmlDocument doc;
  XmlNodeList& top = doc.Root_Get()->children;
  XmlNode* settings = XmlNode::FindItem(top, _rootElementName.Text());
  if (!settings) settings = XmlNode::AddNode(top, _rootElementName.Text());
  XmlNode::SetAttribute(settings->attributes, L"Version", IntToString(_version).Text());
  for (int i = 0; i < SectionCount; ++i) {
    IXmlSerializeable* owner = OwnerOf(SaveOrder[i]);
    XmlNode* kept = _owners[i].kept.Get();
    if (!owner && kept) {
      // Nobody can write this section now: the user's data goes back as the file held it.
      settings->children.Add(kept);
      continue;
    }
    XmlNode* section = XmlNode::FindItem(settings->children, SaveOrder[i]);
    if (!section) section = XmlNode::AddNode(settings->children, SaveOrder[i]);
    if (owner) {
      owner->WriteXml(section);
      Keep(i, section);
    }
  }

  RefPtr<MemoryStream> memory;
  memory.Attach(new MemoryStream());
  RefPtr<TextStreamA> text;
  text.Attach(new TextStreamA(memory.Get()));
  Result r;
  {
    XmlTextWriter writer(text.Get());
    doc.Write(r, writer);
  }
  ConfigFile::Write(out, _filePath.Text(), memory.Get(), memory->Size_Get());
}

void ConfigStorage::Load(Result& out) {
  out = Result::Success();
  _keptReason.Clear();
  XmlDocument doc;
  RefPtr<MemoryStream> memory;
  memory.Attach(new MemoryStream());
  RefPtr<TextStreamA> text;
  text.Attach(new TextStreamA(memory.Get()));
  XmlTextReader reader(text.Get());
  FileSystem* fs = FileSystem::Instance();

  WIN32_FILE_ATTRIBUTE_DATA info = {};
  bool exists = GetFileAttributesExW(_filePath.Text(), GetFileExInfoStandard, &info) &&
                !(info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY);
  if (!exists) info = WIN32_FILE_ATTRIBUTE_DATA();
  if (fs) exists = fs->FileExists(_filePath.Text());
  uint64_t size = (static_cast<uint64_t>(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
  if (!exists) {
    out = Result(FileMessage(L"ConfigStorage::Load: File: \"", _filePath, L"\" doesn't exist").Text());
  } else {
    do {
      RegistryManager* registry = RegistryManager::Instance();
      if (registry) {
        Result read;
        String status;
        registry->ReadValue(read, _registryValueName.Text(), status);
        if (read.status == Result::StatusSuccess && !status.Equals(StatusOk) && AskDiscard()) {
          Result deleted;
          if (fs) fs->DeleteFile(deleted, _filePath.Text(), false, false);
          else DeleteFileW(_filePath.Text());
          // The user chose to lose every setting, including those of sections without an owner.
          for (SectionOwner& o : _owners) o.kept.Release();
          break;
        }
      }
      if (size > MaxFileSize) {
        out = Result(FileMessage(L"ConfigStorage::Load: File: \"", _filePath, L"\" is too large").Text());
        break;
      }
      WriteStatus(_registryValueName, StatusInProcess);

      Result r;
      ConfigFile::Read(r, _filePath.Text(), memory.Get());
      if (r.status != Result::StatusSuccess) {
        out = r;
        break;
      }
      memory->Position_Set(0);
      doc.Read(r, reader);
      if (r.status != Result::StatusSuccess) {
        out = r;
        break;
      }
      // A file of another form or version holds what the user keeps, just not for this program:
      // it is kept as it is, as an unreadable one is, and the save at exit says so.
      XmlNode* top = doc.Root_Get()->children.Count_Get() > 0 ? doc.Root_Get()->children[0] : nullptr;
      if (!top || !top->name.Equals(_rootElementName.Text())) {
        _keptReason = LangItem::Fill(KeptOtherRootTextId, KeptOtherRootText, {top ? top->name : String()});
        out = Result(_keptReason.Text());
        break;
      }
      XmlAttribute* version = XmlNode::FindItem(top->attributes, L"Version");
      if (!version) {
        _keptReason = LangItem::Fill(KeptNoVersionTextId, KeptNoVersionText, {});
        out = Result(_keptReason.Text());
        break;
      }
      if (version->IntValue_Get() != _version) {
        _keptReason = LangItem::Fill(KeptOtherVersionTextId, KeptOtherVersionText, {version->value, IntToString(_version)});
        out = Result(_keptReason.Text());
        break;
      }
      XmlNode* settings = top;
      for (int i = 0; i < SectionCount; ++i) {
        XmlNode* section = XmlNode::FindItem(settings->children, LoadOrder[i]);
        IXmlSerializeable* owner = section ? OwnerOf(LoadOrder[i]) : nullptr;
        if (owner) owner->ReadXml(section);
        Keep(SectionIndex(LoadOrder[i]), section);
      }
    } while (false);
  }
  _unreadFile = exists && size > 0 && out.status != Result::StatusSuccess;
  // Also after a missing or discarded file: the next tick marks the load as finished.
  _loadGuard.Start();
}

void ConfigStorage::OnLoadTimer(Object*& sender, EventArgs& args) {
  (void)sender;
  (void)args;
  _loadGuard.Stop();
  WriteStatus(_registryValueName, StatusOk);
}
