/*
 * Lets the user pick a folder below a given Programs folder and returns the full path of the
 * folder to make in it. ShowModal splits the passed name into parent part and last component, then
 * runs the dialog; OnCreate builds the controls and FillTree loads the folders from disk and
 * selects the parent part. A change of selection rewrites the name box as the selected folder's
 * relative path plus the last component. OnOk joins the text of that box, not the selection, to
 * the Programs folder, so a name edited by hand counts.
 */
#include "setup/StartMenuBrowser.h"

#include "foundation/CommandLine.h"
#include "foundation/FileDirInfo.h"
#include "foundation/FileEnumerator.h"
#include "foundation/Path.h"
#include "gui/draw/ImageList.h"
#include "gui/resources/ImageManager.h"

namespace setup {

namespace {

// The folder icon the tree's nodes show: an image list and its index, or none.
bool FolderImage(HIMAGELIST& list, int& index) {
  ImageManager* images = ImageManager::Instance();
  // On false the callers leave the image list and the nodes' icons unset, and the tree shows plain
  // text.
  if (!images || images->FolderClosedSmall.IsEmpty()) return false;
  list = images->FolderClosedSmall.List_Get()->Handle_Get();
  index = images->FolderClosedSmall.Index_Get();
  return list != nullptr;
}

}  // namespace

StartMenuBrowser::StartMenuBrowser() {
  Ok->Click.Bind(this, &StartMenuBrowser::OnOkClick);
  Cancel->Click.Bind(this, &StartMenuBrowser::OnCancelClick);
  Tree->SelectionChanged.Bind(this, &StartMenuBrowser::OnTreeSelChanged);
  // Made right after the label, before the name and the tree, yet Tab reaches them last, as in
  // any dialog.
  TabLast.Add(Ok.Get());
  TabLast.Add(Cancel.Get());
}

// Disposal runs in the destructor's body because the holders and strings are destroyed right after
// it.
StartMenuBrowser::~StartMenuBrowser() { DisposeOnce(); }

String StartMenuBrowser::ShowModal(Widget* owner, const String& programsFolder, const String& name) {
  // The fields are filled before the modal call because OnCreate and FillTree read them while it
  // runs. For "Games\Korvane" LastComponent is "Korvane" and ParentPart "Games"; a name without a
  // backslash leaves ParentPart empty and the selection at the root node.
  ProgramsFolder = programsFolder;
  PassedName = name;
  LastComponent = CommandLine::FileNameOf(name.Text());
  const wchar_t* slash = wcsrchr(name.Text(), L'\\');
  ParentPart = slash ? String::Left(name.Text(), static_cast<int>(slash - name.Text())) : String();
  // Cleared so that a second run cannot return the path of the first.
  ResultPath.Clear();
  int code = Dialog::ShowModal(owner);
  return code == IDOK ? ResultPath : String();
}

void StartMenuBrowser::OnCreate() {
  // The id is taken before the base call and looked up after it: if the object has gone in
  // between, no member may be touched.
  ObjectId self = ObjectId_Get();
  BaseDialog::OnCreate();
  if (!ObjectIndex::Find(self)) return;
  SetText(L"Browse For Folder");
  Prompt->Parent_Set(this);
  Prompt->SetText(L"Select a folder in the list below, then click OK.");
  Prompt->SetVisible(true);
  Ok->Parent_Set(this);
  Ok->SetText(L"OK");
  Ok->SetVisible(true);
  Cancel->Parent_Set(this);
  Cancel->SetText(L"Cancel");
  Cancel->SetVisible(true);
  Name->Parent_Set(this);
  Name->SetText(LastComponent.Text());
  Name->SetVisible(true);
  Tree->SetExStyle(Tree->ExStyle_Get() | WS_EX_CLIENTEDGE);
  Tree->HasButtons_Set(true);
  Tree->HasLines_Set(true);
  Tree->LinesAtRoot_Set(true);
  Tree->ShowSelAlways_Set(true);
  Tree->Parent_Set(this);
  Tree->SetVisible(true);
  RECT b = GetBounds();
  // The size comes first, since the centred position depends on it.
  SetBounds(b.left, b.top, b.left + 355, b.top + 360);
  CenterOnMonitor();
  SetVisible(true);
  FillTree();
  // The window activates as it shows, and the system then gives the focus to its first child, the
  // label: the tree, where the folder is chosen, takes it instead.
  Tree->SetFocus(true);
  RequestLayout();
}

void StartMenuBrowser::AddNode(TreeViewNode* parent, const wchar_t* text) {
  // Appends at the end; FillTree and AddSubfolders rely on this when they fetch the new node as
  // the parent's last child.
  TreeViewNode* node = parent->Insert(parent->Count_Get());
  node->Text_Set(text);
  HIMAGELIST list = nullptr;
  int index = 0;
  if (!node->Handle || !FolderImage(list, index)) return;
  TVITEMW item{};
  item.mask = TVIF_IMAGE | TVIF_SELECTEDIMAGE;
  item.hItem = node->Handle;
  item.iImage = index;
  // The selected image is set as well, so that the icon stays the same when the node is selected.
  item.iSelectedImage = index;
  Tree->SendMessage(TVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&item));
}

void StartMenuBrowser::FillTree() {
  TreeViewNode* top = Tree->Root_Get();
  HIMAGELIST list = nullptr;
  int index = 0;
  // The image manager keeps the list: a tree view does not destroy the normal image list it is
  // given.
  if (FolderImage(list, index)) Tree->SendMessage(TVM_SETIMAGELIST, TVSIL_NORMAL, reinterpret_cast<LPARAM>(list));
  AddNode(top, CommandLine::FileNameOf(ProgramsFolder.Text()).Text());
  RootNode = top->Child_Get(top->Count_Get() - 1);
  AddSubfolders(RootNode, ProgramsFolder);
  // Expanded only now, as an item without children has nothing to expand.
  if (RootNode->Handle) Tree->SendMessage(TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(RootNode->Handle));

  // Walks ParentPart down the tree one component at a time. For "Games\Retro" it looks for "Games"
  // under the root node, then for "Retro" under that match. A component without a node ends the
  // walk, and the deepest folder found so far stays selected.
  TreeViewNode* node = RootNode;
  if (!ParentPart.IsEmpty()) {
    const wchar_t* p = ParentPart.Text();
    while (*p) {
      const wchar_t* end = wcschr(p, L'\\');
      int length = end ? static_cast<int>(end - p) : static_cast<int>(wcslen(p));
      String part = String::Left(p, length);
      TreeViewNode* match = nullptr;
      for (int i = 0; i < node->Count_Get() && !match; ++i)
        if (node->Child_Get(i)->Text_Get().Equals(part.Text())) match = node->Child_Get(i);
      if (!match) break;
      node = match;
      if (!end) break;
      p = end + 1;
    }
  }
  if (Tree->SelectedNode_Get() != node) Tree->SelectedNode_Set(node);
  // Called directly because the selection may already be right and then raises no change here; the
  // name box still holds just the last component from OnCreate.
  Object* sender = this;
  EventArgs args;
  OnTreeSelChanged(sender, args);
}

void StartMenuBrowser::AddSubfolders(TreeViewNode* node, const String& folder) {
  FileEnumerator files;
  Result r;
  files.Open(r, folder.Text(), L"*");
  // A folder that cannot be opened simply has no children in the tree.
  if (r.status != Result::StatusSuccess) return;
  for (;;) {
    FileDirInfo entry;
    files.Next(r, &entry);
    if (r.status != Result::StatusSuccess) break;
    // "." and ".." must be skipped, or the recursion would come back to the same folder or its
    // parent without end.
    if (!entry.IsDirectory() || entry.Name.Equals(L".") || entry.Name.Equals(L"..")) continue;
    // A link may point at one of its own ancestors: following it would never end.
    if (entry.Attributes & FILE_ATTRIBUTE_REPARSE_POINT) continue;
    AddNode(node, entry.Name.Text());
    AddSubfolders(node->Child_Get(node->Count_Get() - 1), CombinePath(folder.Text(), entry.Name.Text()));
  }
}

void StartMenuBrowser::OnTreeSelChanged(Object*&, EventArgs&) {
  String path;
  // Climbs from the selected node and puts each name in front, stopping below the root node
  // because OnOk adds ProgramsFolder itself. With "Retro" selected inside "Games" and the last
  // component "Korvane", path grows from "Retro" to "Games\Retro" and ends as
  // "Games\Retro\Korvane". With the root node or nothing selected it is just "Korvane".
  for (TreeViewNode* n = Tree->SelectedNode_Get(); n && n != RootNode && n != Tree->Root_Get(); n = n->Parent) {
    String above(n->Text_Get());
    if (!path.IsEmpty()) {
      above.Append(L"\\");
      above.Append(path);
    }
    path = above;
  }
  if (!path.IsEmpty()) path.Append(L"\\");
  path.Append(LastComponent);
  Name->SetText(path.Text());
}

void StartMenuBrowser::OnOkClick(Object*&, EventArgs&) { SendMessage(WM_COMMAND, IDOK, 0); }
void StartMenuBrowser::OnCancelClick(Object*&, EventArgs&) { SendMessage(WM_COMMAND, IDCANCEL, 0); }

bool StartMenuBrowser::OnOk() {
  ResultPath = CombinePath(ProgramsFolder.Text(), Name->GetText().Text());
  return true;
}

void StartMenuBrowser::OnLayout() {
  RECT c = GetClientRect();
  // Negative amounts shrink the rectangle by a margin on each side.
  InflateRect(&c, -Margin(), -Margin());
  Prompt->SetBounds(c.left, c.top, c.right, c.top + LabelHeight());
  Cancel->SetBounds(c.right - ButtonWidth(), c.bottom - ButtonHeight(), c.right, c.bottom);
  int okRight = c.right - ButtonWidth() - Margin();
  Ok->SetBounds(okRight - ButtonWidth(), c.bottom - ButtonHeight(), okRight, c.bottom);
  int y = c.top + LabelHeight() + Margin();
  Name->SetBounds(c.left, y, c.right, y + BrowseRowHeight());
  // The tree takes the height left between the name box and the buttons, so it alone grows with
  // the window.
  Tree->SetBounds(c.left, y + BrowseRowHeight() + Margin(), c.right, c.bottom - ButtonHeight() - Margin());
  BaseDialog::OnLayout();
}

}  // namespace setup
