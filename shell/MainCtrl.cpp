#include "shell/MainCtrl.h"

#include "panels/DisplaySettings.h"

namespace {
bool Alive(const ObjectId& id) { return ObjectIndex::Find(id) != nullptr; }
}  // namespace

MainCtrl::MainCtrl() { SetClassName(L"MainCtrl"); }

MainCtrl::~MainCtrl() {
  DisposeOnce();
}

void MainCtrl::OnCreate() {
  ObjectId self = ObjectId_Get();
  Control::OnCreate();
  if (!Alive(self)) return;
  _layouts->Parent_Set(this);
  if (!Alive(self)) return;
  _layouts->SetVisible(true);
  _commandLine->Parent_Set(this);
}

void MainCtrl::OnLayout() {
  // A layout posted before the window went would only make it anew.
  if (!Handle_Get()) return;
  ObjectId self = ObjectId_Get();
  RECT client = GetClientRect();
  bool showLine = DisplaySetting(&ConfigDisplay::ShowCommandLine, true);
  if (_commandLine->IsVisible() != showLine) {
    _commandLine->SetVisible(showLine);
    if (!Alive(self)) return;
  }
  int end = client.bottom;
  if (showLine) {
    // Given its own height when it has one, the box stands in one move instead of fixing it in a second.
    int height = _commandLine->Height_Get();
    if (height <= 0) height = CommandLineHeight;
    _commandLine->SetBounds(client.left, client.bottom - height, client.right, client.bottom);
    // The box fixes its own height: its bounds as it reports them stand.
    RECT box = _commandLine->GetBounds();
    _commandLine->SetBounds(box.left, box.top, box.right, box.bottom);
    end = box.top;
  }
  _layouts->SetBounds(client.left, client.top, client.right, end);
  Control::OnLayout();
}

void MainCtrl::OnPreviewKeyDown(KeyArgs& args) {
  if (args.Key == VK_RETURN && _commandLine->IsVisible() && GetKeyState(VK_CONTROL) >= 0 &&
      GetKeyState(VK_SHIFT) >= 0 && GetKeyState(VK_MENU) >= 0 && _commandLine->RunLine()) {
    args.Handled = true;
    return;
  }
  Control::OnPreviewKeyDown(args);
}

void MainCtrl::ApplyConfig() {
  if (Handle_Get() && !IsMinimized()) RequestLayout();
}

void MainCtrl::WriteXml(XmlNode* element) {
  if (!element) return;
  XmlNode* layouts = XmlNode::FindItem(element->children, L"Layouts");
  _layouts->WriteXml(layouts ? layouts : XmlNode::AddNode(element->children, L"Layouts"));
  XmlNode* line = XmlNode::FindItem(element->children, L"CmdLine");
  _commandLine->WriteXml(line ? line : XmlNode::AddNode(element->children, L"CmdLine"));
}

void MainCtrl::ReadXml(XmlNode* element) {
  if (!element) return;
  ObjectId self = ObjectId_Get();
  if (XmlNode* layouts = XmlNode::FindItem(element->children, L"Layouts")) _layouts->ReadXml(layouts);
  if (!Alive(self)) return;
  if (XmlNode* line = XmlNode::FindItem(element->children, L"CmdLine")) _commandLine->ReadXml(line);
}
