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
  void ReadXml(XmlNode* element) override { LoadGroup(element, _root.Get()); }

  static void SaveGroup(XmlNode* element, FtpGroup* group);
  // Groups nested deeper than ConfigStorage::MaxGroupDepth below group are left out.
  static void LoadGroup(XmlNode* element, FtpGroup* group) { LoadGroup(element, group, 1); }

  // The book's change, posted on the GUI thread after any change below the root.
  MultiMessenger ChangeMessenger;

  // The root group's change: posts ChangeMessenger.
  void OnRootChanged(Object*& sender, EventArgs& args);

private:
  // depth is that of the group's items: 1 for the items of the group given to the public call.
  static void LoadGroup(XmlNode* element, FtpGroup* group, int depth);

  Holder<FtpGroup> _root;
};
