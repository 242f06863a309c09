#pragma once
// "FTP Sites Configuration": the site book edited on a copy of its root group, which OK assigns
// back. The tree follows the copy in a posted refresh, sorted by name; the fields show the selected
// site and are written back into it when the selection moves, a button is pressed or OK ends the
// dialog. A name that is empty, holds "\" or is taken in its group is refused with a message, and
// the user is taken back to the item.
#include "controls/GroupBox.h"
#include "controls/GuiDialog.h"
#include "controls/Label.h"
#include "controls/NumUpDown.h"
#include "controls/TextBox.h"
#include "controls/views/UserTreeView.h"
#include "folders/ftp/FtpItem.h"
#include "gui/CheckBox.h"

class FtpEditor : public GuiDialog {
public:
  // How the editor starts.
  enum StartMode { StartNone = 0, StartNewGroup = 1, StartNewSite = 2 };
  // The port box's range: what a connection can dial.
  static const int MinPort = 1;
  static const int MaxPort = 65535;

  FtpEditor();
  ~FtpEditor() override;

  // Runs the editor modally over owner on the whole book, with group (a group of the book, or
  // none) selected at the start and a new group or site made in it as mode asks. IDOK or IDCANCEL.
  static int ShowDialog(Widget* owner, FtpGroup* group, int mode);
  // How a refused name is told: a box with the warning icon and OK, owned by the editor.
  static void (*ShowMessage)(Window* owner, const wchar_t* text);
  // What the port box shows for a stored port: 0 is what WinINet dials as 21, and a larger number
  // than a port can be shows as the largest.
  static int ShownPort(int stored);

  void OnCreate() override;
  void OnLayout() override;
  void OnUpdate(uint32_t flags) override;
  bool OnOk() override;

  // The fields written back into the shown item; false (after the message) for a refused name.
  bool CommitFields();
  void OnNewFolder();
  void OnNewSite();
  void OnDelete();

  // The item of the selected node; null for the root node or no selection.
  FtpItem* SelectedItem();
  // The node that shows item, null when none does.
  UserTreeViewNode* NodeOf(const FtpItem* item);

  Holder<FtpGroup> Copy;
  Holder<UserTreeView> Tree;
  RefPtr<UserTreeViewNode> RootNode;
  Holder<GroupBox> SiteBox;
  int TreeWidth = 200;
  Holder<Label> NameLabel, HostLabel, UserLabel, PasswordLabel, FolderLabel, PortLabel;
  Holder<TextBox> NameBox, HostBox, UserBox, PasswordBox, FolderBox;
  Holder<NumUpDown> PortBox;
  Holder<CheckBox> AnonymousBox;
  Holder<CheckBox> SavePasswordBox;
  Holder<Button> NewFolderButton, NewSiteButton, DeleteButton;
  ObjectId ShownItem;
  int StartAction = StartNone;
  // A group of the real book; its counterpart in the copy is selected at the start.
  FtpGroup* StartGroup = nullptr;

private:
  // Brings the node's children in step with group's items, sorted by name.
  void SyncNode(UserTreeViewNode* node, FtpGroup* group);
  // The group a new item goes into: the selected group, the group of a selected site, the root
  // group for the root node; null with nothing selected.
  FtpGroup* TargetGroup();
  void AddItem(bool group);
  void SelectNodeOf(FtpItem* item);
  // Shows text and takes the user back to the shown item.
  void RefuseName(const String& text, FtpItem* item);

  void OnPostRefresh(Object*& sender, EventArgs& args);
  void OnEditRequested(Object*& sender, UserTreeView::NodeArgs& args);
  void OnRenamed(Object*& sender, UserTreeView::NodeArgs& args);
  void OnButtonClick(Object*& sender, EventArgs& args);

  // Set while a name message is open: a refresh that runs under it commits nothing.
  bool _telling = false;
};
