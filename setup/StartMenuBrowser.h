#pragma once
// The dialog of "Browse..." on the Start Menu page: the folders below the Start Menu's Programs
// folder as a tree, and the name of the folder the setup will make. Choosing a folder proposes
// the product's folder inside it.
#include "controls/Button.h"
#include "controls/Label.h"
#include "controls/TextBox.h"
#include "controls/TreeView.h"
#include "setup/GuiViewStyle.h"

namespace setup {

class StartMenuBrowser : public BaseDialog {
public:
  StartMenuBrowser();
  ~StartMenuBrowser() override;

  // The chosen folder's full path below programsFolder; empty when cancelled.
  String ShowModal(Widget* owner, const String& programsFolder, const String& name);

  void OnCreate() override;
  void OnLayout() override;
  bool OnOk() override;

  void FillTree();
  void OnTreeSelChanged(Object*& sender, EventArgs& args);

  Holder<Label> Prompt;
  Holder<Button> Ok;
  Holder<Button> Cancel;
  Holder<TextBox> Name;
  Holder<TreeView> Tree;
  String ProgramsFolder;
  String PassedName;
  // What follows the passed name's last backslash, and what precedes it.
  String LastComponent;
  String ParentPart;
  String ResultPath;
  TreeViewNode* RootNode = nullptr;

private:
  void OnOkClick(Object*& sender, EventArgs& args);
  void OnCancelClick(Object*& sender, EventArgs& args);
  void AddSubfolders(TreeViewNode* node, const String& folder);
  void AddNode(TreeViewNode* parent, const wchar_t* text);
};

}  // namespace setup
