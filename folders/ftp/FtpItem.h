#pragma once
// The FTP site book's entries: sites (host, login, port) arranged in named groups that nest. The
// book belongs to the GUI thread; every change of an entry is counted and passed up to the root
// group, whose change the site book's manager posts to its listeners.
#include <windows.h>

#include "foundation/AutoPtrList.h"
#include "foundation/Holder.h"
#include "foundation/IList.h"
#include "foundation/ISortable.h"
#include "foundation/VersionObject.h"

class FtpGroup;

class FtpItem : public VersionObject, public IComparable {
public:
  FtpItem();

  // Names ordinally, the empty name first; -1 for an object that is no FtpItem.
  int CompareTo(IComparable* other) override;

  // A different name (exact compare) is stored with a new id.
  void Name_Set(const String& name);
  const String& Name_Get() const { return _name; }
  bool IsGroup_Get() const { return _isGroup; }
  const GUID& Id_Get() const { return _id; }
  FtpGroup* ParentGroup_Get() const { return _parentGroup; }

  // The other's name, then its id.
  virtual void Assign(const FtpItem& other);

protected:
  explicit FtpItem(bool isGroup);
  void NewId();

private:
  friend class FtpItemList;
  String _name;
  bool _isGroup = false;
  GUID _id;
  FtpGroup* _parentGroup = nullptr;  // not owning
};

class FtpSite : public FtpItem {
public:
  static const int DefaultPort = 21;

  FtpSite();

  void Host_Set(const String& value) { SetValue(_host, value); }
  void UserName_Set(const String& value) { SetValue(_userName, value); }
  // The password is a secret: it is never logged or shown. A new one drops its saved form.
  void Password_Set(const String& value) {
    if (value.Length_Get() != _password.Length_Get() || CompareText(value.Ptr(), _password.Ptr()) != 0)
      _savedPassword.Clear();
    SetValue(_password, value);
  }
  // The password's form in the settings file, kept while the password stays the same, so that a
  // save protects only what changed: the system's protection costs most of a millisecond a call.
  void SavedPassword_Set(const String& value) { _savedPassword = value; }
  const String& SavedPassword_Get() const { return _savedPassword; }
  void InitialFolder_Set(const String& value) { SetValue(_initialFolder, value); }
  // A negative port becomes 0.
  void Port_Set(int value) { SetValue(_port, value < 0 ? 0 : value); }
  void Anonymous_Set(bool value) { SetValue(_anonymous, value); }
  void SavePassword_Set(bool value) { SetValue(_savePassword, value); }

  const String& Host_Get() const { return _host; }
  const String& UserName_Get() const { return _userName; }
  const String& Password_Get() const { return _password; }
  const String& InitialFolder_Get() const { return _initialFolder; }
  int Port_Get() const { return _port; }
  bool Anonymous_Get() const { return _anonymous; }
  bool SavePassword_Get() const { return _savePassword; }

  // The other site's settings, then its name and id.
  void Assign(const FtpItem& other) override;

private:
  String _host;
  String _userName;
  String _password;
  String _savedPassword;
  String _initialFolder;
  int _port = DefaultPort;
  bool _anonymous = false;
  bool _savePassword = true;
};

// The items of a group, in the book's order; one reference per item. Additions, removals and
// moves are reported like changes of the group.
class FtpItemList : public VersionObjectBase, public IList<FtpItem*> {
public:
  explicit FtpItemList(FtpGroup* owner);
  ~FtpItemList() override;

  int Count_Get() const override { return _items.Count_Get(); }
  FtpItem* Item_Get(int index) const override { return _items.Item_Get(index); }
  FtpItem* operator[](int index) const { return _items.Item_Get(index); }
  int IndexOf(const FtpItem* item) const { return _items.IndexOf(item); }

  // Posts the list's ChangeMessenger.
  void Notify() override { ChangeMessenger.Post(); }

  // Appends item (the list takes its own reference) and makes the owner its parent.
  void Add(FtpItem* item);
  void RemoveAt(int index);
  void Move(int from, int to);

private:
  void Changed();
  AutoPtrList<FtpItem> _items;
  FtpGroup* _owner;
};

class FtpGroup : public FtpItem {
public:
  FtpGroup();
  ~FtpGroup() override;

  // A new group or site with that name appended.
  FtpGroup* AddGroup(const String& name);
  FtpSite* AddSite(const String& name);

  // The first child of exactly that name other than skip; null when none.
  FtpItem* FindByName(const wchar_t* name, const FtpItem* skip = nullptr) const;
  FtpItem* FindChildById(const GUID& id) const;
  // This group or any item below it with that id.
  FtpItem* FindById(const GUID& id);
  // Backslash-separated names from this group down; every piece but the last names a group. An
  // empty text gives this group; null on any miss. A site and a group may share a name: the
  // pieces on the way take the group, the last one the first item of the asked sort.
  enum { AnySort, SiteSort, GroupSort };
  FtpItem* FindByPath(const wchar_t* path, int sort = AnySort);
  // The base name, else the base name followed by 1, 2, 3...: the first that no child's name
  // equals, ignoring case.
  String UniqueName_Get(const wchar_t* baseName) const;

  // Takes the other group's items over, keeping the objects whose ids match (to any depth).
  void Assign(const FtpItem& other) override;

  FtpItemList Items;
};
