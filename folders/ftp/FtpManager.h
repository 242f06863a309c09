#pragma once
// FtpManager: the user's FTP site book, once in the program, kept in the section "Ftp" of the
// configuration file. Saved passwords are written protected for the current user; the old
// scrambled form is still read (and written protected at the next save).
#include "folders/ftp/FtpItem.h"
#include "foundation/Holder.h"
#include "foundation/Messenger.h"
#include "foundation/Singleton.h"
#include "foundation/XmlNode.h"

class FtpManager : public ObjectSingleton<FtpManager>, public IXmlSerializeable {
public:
  FtpManager();
  ~FtpManager() override;

  FtpGroup* Root_Get() const { return _root.Get(); }

  // The configuration storage's calls with the section element.
  void WriteXml(XmlNode* element) override { SaveGroup(element, _root.Get()); }
  // Groups nested deeper than ConfigStorage::MaxGroupDepth are left out, and a box says how many
  // groups and sites went with them.
  void ReadXml(XmlNode* element) override;
  // The box's text in the text tables, and the built-in one: the depth, the groups and the sites
  // left out.
  static const int LeftOutTextId = 4198;
  static constexpr const wchar_t* LeftOutText =
      L"The saved FTP sites nest deeper than %s groups: %s groups and %s sites below that depth were left out.";

  static void SaveGroup(XmlNode* element, FtpGroup* group);
  // Groups nested deeper than ConfigStorage::MaxGroupDepth below group are left out.
  static void LoadGroup(XmlNode* element, FtpGroup* group);

  // The book's change, posted on the GUI thread after any change below the root.
  MultiMessenger ChangeMessenger;

  // The root group's change: posts ChangeMessenger.
  void OnRootChanged(Object*& sender, EventArgs& args);

private:
  struct LeftOut {
    int groups = 0;
    int sites = 0;
  };
  // depth is that of the group's items: 1 for the items of the group given to the public call.
  static void LoadGroup(XmlNode* element, FtpGroup* group, int depth, LeftOut& leftOut);

  Holder<FtpGroup> _root;
};
