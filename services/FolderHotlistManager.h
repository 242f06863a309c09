#pragma once
// The folder hotlist: a flat, ordered list of named folder locations that the user jumps to from
// the hotlist popup (Ctrl+D), kept in the "FolderHotlist" section of the configuration file. The
// list's editor works on a copy made and given back with FolderHotitemList::Assign. GUI thread
// only.
#include "controls/commands/FolderProcessable.h"
#include "folders/FolderPath.h"
#include "foundation/Messenger.h"
#include "foundation/Singleton.h"
#include "foundation/VersionObject.h"
#include "foundation/XmlNode.h"

class FolderBase;

class FolderHotitem : public VersionObject {
public:
  const String& Name_Get() const { return _name; }
  void Name_Set(const String& name) { SetValue(_name, name); }
  const FolderPath& FolderPath_Get() const { return _folderPath; }
  // Stored when it is not equal to the present path.
  void FolderPath_Set(const FolderPath& path);

private:
  String _name;
  FolderPath _folderPath;
};

class FolderHotitemList : public VersionObjectList<FolderHotitem> {
public:
  explicit FolderHotitemList(VersionObject* owner = nullptr) : VersionObjectList<FolderHotitem>(owner) {}
  // Makes this list equal to other, reusing the items in place: names and paths are copied only
  // where they differ, missing items appended, surplus ones removed from the last. An equal list
  // reports no change.
  void Assign(const FolderHotitemList& other);
};

class FolderHotlistManager : public ObjectSingleton<FolderHotlistManager>,
                             public IXmlSerializeable,
                             public IFolderProcessable {
public:
  FolderHotlistManager();
  ~FolderHotlistManager() override;

  FolderHotitemList& List_Get() { return _list; }
  // The first item whose path equals path; -1 when none.
  int IndexOf(const FolderPath& path) const;
  // Appends folder under its caption unless an equal path is listed; nothing for null.
  void AddFolder(FolderBase* folder);
  // Removes the first item of folder's path; nothing for null.
  void RemoveFolder(FolderBase* folder);
  // Opens the item's folder, or its nearest existing ancestor, through the open request; a place
  // that resolves to no directory is ignored. True when a folder was handed on.
  bool OpenItem(const FolderHotitem* item);

  // Asks for the popup once the running command has finished: a posted call on the GUI thread.
  void RequestPopup() { _popupMessenger.Post(); }
  // Shows the popup over the active panel; the panels' layer puts it here.
  static inline void (*ShowPopup)(FolderHotlistManager& manager) = nullptr;

  // "Items" with one "Item" ("Name", "FolderPath") per entry, written even when empty.
  void WriteXml(XmlNode* element) override;
  // Replaces the list; an "Item" needs a "Name" (empty allowed) and a non-empty "FolderPath".
  void ReadXml(XmlNode* element) override;

private:
  void OnPopup(Object*&, EventArgs&) {
    if (ShowPopup) ShowPopup(*this);
  }

  FolderHotitemList _list;
  Messenger _popupMessenger;
};
