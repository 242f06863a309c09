#pragma once
// The one configuration file of the program, "Default.cfg" in a "Settings" folder: the storage
// saves every section into it and loads them back, each section handed to the object that owns
// it. A registry value notes whether the last load finished, so that after a crash during a load
// the user is offered to discard the file.
//
// The section owners (GUI configuration, histories, favourites, hotlist, main window, tips, FTP
// site book, skins) and the question to the user live in higher layers: they reach the storage
// through the small interfaces below, which those layers implement.
#include <vector>

#include "foundation/Holder.h"
#include "foundation/Object.h"
#include "foundation/Result.h"
#include "foundation/Singleton.h"
#include "foundation/String.h"
#include "foundation/Timer.h"
#include "foundation/XmlNode.h"

// Asks the user whether a configuration file whose last load did not finish should be
// discarded; without one the storage asks through a plain message box.
class IConfigDiscardQuestion {
public:
  // True when the user chooses to discard the file. caption is the product's name, text the
  // question from the text tables.
  virtual bool AskDiscard(const wchar_t* caption, const wchar_t* text) = 0;

protected:
  ~IConfigDiscardQuestion() = default;
};

class ConfigSectionRegistration;

class ConfigStorage : public ObjectSingleton<ConfigStorage> {
public:
  static const int Version = 26;
  static const int SectionCount = 10;
  // The section elements in the order they are saved.
  static const wchar_t* const SaveOrder[SectionCount];
  // The order in which a load hands the sections to their owners.
  static const wchar_t* const LoadOrder[SectionCount];
  // The id of the load question in the text tables.
  static const int DiscardTextId = 4045;
  // Why a save keeps the file the last load could not take, by the ids of the text tables; the
  // built-in texts serve while the tables are not built. KeptOtherVersionText takes the file's
  // version and the program's, KeptOtherRootText the file's top element.
  static const int KeptUnreadTextId = 4193;
  static const int KeptOtherVersionTextId = 4194;
  static const int KeptNoVersionTextId = 4195;
  static const int KeptOtherRootTextId = 4196;
  static constexpr const wchar_t* KeptUnreadText =
      L"The file could not be read when the settings were loaded, so it is kept as it is.";
  static constexpr const wchar_t* KeptOtherVersionText =
      L"The file holds settings of version %s and this program reads version %s, so it is kept as it is.";
  static constexpr const wchar_t* KeptNoVersionText =
      L"The file holds settings without a version, so it is kept as it is.";
  static constexpr const wchar_t* KeptOtherRootText =
      L"The file holds \"%s\" in place of the settings of this program, so it is kept as it is.";
  // A file larger than this is not read: it cannot be a configuration the program wrote.
  static const uint64_t MaxFileSize = 0x10000000;
  // Sections whose groups nest (favourites, the FTP site book) read groups to this depth and leave
  // deeper ones out: nobody builds more by hand, and every walk over such a tree follows its depth.
  static constexpr int MaxGroupDepth = 64;
  // Tells the user, while a section loads and so before anything saves, how many groups and items
  // below MaxGroupDepth were left out: the text of textId (builtIn while the tables are not
  // built) takes the depth, the groups and the items. Nothing when no group was left out.
  static void ReportGroupsLeftOut(int textId, const wchar_t* builtIn, int groups, int items);
  // Calls visit with every element below node, in no set order and without recursion, so that a
  // group left out, nested a million levels deep, can be counted.
  template <class Visit> static void ForEachDescendant(const XmlNode* node, Visit visit) {
    std::vector<const XmlNode*> pending;
    for (const XmlNode* n = node; n;) {
      for (int i = 0; i < n->children.Count_Get(); ++i) pending.push_back(n->children[i]);
      if (pending.empty()) break;
      n = pending.back();
      pending.pop_back();
      visit(n);
    }
  }

  // The settings folder follows the program's folder (see SettingsFolder).
  explicit ConfigStorage(const wchar_t* productName);
  // The settings folder given directly.
  ConfigStorage(const wchar_t* productName, const wchar_t* folder);
  ~ConfigStorage() override;

  // Loads every section present in the file. A missing file, a file that does not parse and a
  // file of another form or version load nothing: the owners keep their defaults, and the last
  // two fail the load and are kept from the next save.
  void Load(Result& out);
  // Writes every section into a new file that then replaces the old one; but a file that the
  // last load found and could not read is left as it is, and the save fails.
  void Save(Result& out);
  // The load guard's tick: the load has finished.
  void OnLoadTimer(Object*& sender, EventArgs& args);

  // Makes owner the owner of a section (one of SaveOrder's names; any other name is misuse); null
  // takes it away. The owner must be an IndexedObject, held weakly through its id, so that one that
  // has died is never called; any other owner registers through a ConfigSectionRegistration.
  void Section_Set(const wchar_t* sectionName, IXmlSerializeable* owner);
  // The question after an unfinished load; null restores the default message box. Either way
  // nothing is asked, and the file is kept, while the text tables are not built.
  void DiscardQuestion_Set(IConfigDiscardQuestion* question) { _question = question; }

  const String& Folder_Get() const { return _folder; }
  const String& FilePath_Get() const { return _filePath; }
  const String& ProductName_Get() const { return _productName; }
  const String& RegistryValueName_Get() const { return _registryValueName; }
  bool LoadGuardRunning_Get() const { return _loadGuard.IsRunning(); }

  // The settings folder for a program in programFolder: below the user's application data when
  // the program lies in the Windows folder or in Program Files (a plain text prefix, any letter
  // case), else the program's own "Settings" subfolder.
  static String SettingsFolder(const wchar_t* programFolder, const wchar_t* windowsFolder,
                               const wchar_t* programFilesFolder, const wchar_t* appDataFolder,
                               const wchar_t* productName);

private:
  friend class ConfigSectionRegistration;
  // A section without a live owner is saved as the file last held it: the element of the last
  // load, or of the last save whose owner wrote it.
  struct SectionOwner {
    IXmlSerializeable* owner = nullptr;
    ObjectId id;                                           // the owner's, when it is an IndexedObject
    const ConfigSectionRegistration* registration = nullptr;  // the owner's hold, otherwise
    RefPtr<XmlNode> kept;                                  // the element as the file last held it
  };
  void Init(const wchar_t* productName, const wchar_t* folder);
  // The index of a section name in SaveOrder; misuse for any other name.
  static int SectionIndex(const wchar_t* sectionName);
  void SetOwner(int index, IXmlSerializeable* owner, const ConfigSectionRegistration* registration);
  IXmlSerializeable* OwnerOf(const wchar_t* sectionName);
  // Holds element (null for none) as the content the file now has for the section at index.
  void Keep(int index, XmlNode* element);
  bool AskDiscard();

  String _folder;
  String _filePath;
  String _rootElementName;
  int _version = Version;
  bool _unreadFile = false;  // the last load found a file with content it could not read
  String _keptReason;        // why, when the file is of another form or version
  String _registryValueName;
  Timer _loadGuard;
  String _productName;
  SectionOwner _owners[SectionCount];
  IConfigDiscardQuestion* _question = nullptr;
};

// An owner's hold on its section, for owners that are no IndexedObject and so cannot be followed
// by their id: the owner keeps one as a member, and its death ends the registration, so the
// storage never calls a dead owner. A registration that outlives its storage does nothing.
class ConfigSectionRegistration {
public:
  ConfigSectionRegistration(ConfigStorage* storage, const wchar_t* sectionName, IXmlSerializeable* owner);
  ~ConfigSectionRegistration();
  ConfigSectionRegistration(const ConfigSectionRegistration&) = delete;
  ConfigSectionRegistration& operator=(const ConfigSectionRegistration&) = delete;

private:
  ObjectId _storage;
  int _index;
};

// The program's folder, from the path of the program file.
String GetProgramFolder();
