#include "shell/KorvaneForm.h"

#include "foundation/ConfigStorage.h"
#include "foundation/ProgramInfo.h"
#include "foundation/String.h"

const wchar_t KorvaneForm::WindowClassName[] = L"Quellmark_KorvaneForm";

namespace {
bool NoTasks() { return false; }

void SetInt(XmlNode* node, const wchar_t* name, long value) {
  XmlNode::SetAttribute(node->attributes, name, IntToString(static_cast<int>(value)).Text());
}

long GetInt(XmlNode* node, const wchar_t* name) {
  XmlAttribute* a = node ? XmlNode::FindItem(node->attributes, name) : nullptr;
  return a ? a->IntValue_Get() : 0;
}

XmlNode* Child(XmlNode* node, const wchar_t* name) {
  XmlNode* child = XmlNode::FindItem(node->children, name);
  return child ? child : XmlNode::AddNode(node->children, name);
}
}  // namespace

bool (*KorvaneForm::HasRunningTasks)() = NoTasks;

KorvaneForm::KorvaneForm() {
  SetClassName(WindowClassName);
  SetStyle(WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN);
  SetBounds(0, 0, 800, 600);
  BackgroundFill = true;
}

KorvaneForm::~KorvaneForm() { DisposeOnce(); }

void KorvaneForm::OnCreate() {
  ObjectId self = ObjectId_Get();
  GuiForm::OnCreate();
  if (!ObjectIndex::Find(self)) return;
  if (ConfigStorage* storage = ConfigStorage::Instance()) {
    storage->Section_Set(L"MainForm", this);
    Result loaded;
    storage->Load(loaded);
  }
  if (!ObjectIndex::Find(self)) return;
  UpdateCaption();
  ShowWindow(Handle_Get(), SW_SHOW);
  ActivateFromOtherInstance();
}

void KorvaneForm::OnDestroy() {
  if (ConfigStorage* storage = ConfigStorage::Instance()) {
    Result saved;
    storage->Save(saved);
    storage->Section_Set(L"MainForm", nullptr);
  }
  PostQuitMessage(0);
  GuiForm::OnDestroy();
}

void KorvaneForm::OnClosing(bool& cancel) { cancel = HasRunningTasks(); }

void KorvaneForm::UpdateCaption() {
  ProgramInfo* info = ProgramInfo::MainInstance();
  SetText(info ? info->productName.Text() : L"");
}

void KorvaneForm::ActivateFromOtherInstance() {
  HWND h = Handle_Get();
  if (!h) return;
  if (IsMinimized()) SetMinimized(false);
  else if (!IsWindowVisible(h)) ShowWindow(h, SW_SHOW);
  BringWindowToTop(h);
  SetForegroundWindow(h);
}

LRESULT KorvaneForm::WndProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_ACTIVATEINSTANCE:
      ActivateFromOtherInstance();
      break;
    case WM_QUERYENDSESSION: {
      bool cancel = false;
      OnClosing(cancel);
      // While a copy or move runs the session must wait: ending the process now would cut it.
      if (cancel) {
        ShutdownBlockReasonCreate(Handle_Get(), L"File operations are running");
        return FALSE;
      }
      DestroyHandle();
      return TRUE;
    }
    case WM_ENDSESSION:
      if (wParam) TryClose();
      return 0;
  }
  return GuiForm::WndProc(msg, wParam, lParam);
}

void KorvaneForm::WriteXml(XmlNode* element) {
  WINDOWPLACEMENT wp = {};
  wp.length = sizeof(wp);
  if (Handle_Get() && GetWindowPlacement(Handle_Get(), &wp)) {
    XmlNode* position = Child(element, L"Position");
    SetInt(position, L"Flags", static_cast<long>(wp.flags));
    SetInt(position, L"ShowCmd", static_cast<long>(wp.showCmd));
    XmlNode* minPos = Child(position, L"MinPos");
    SetInt(minPos, L"X", wp.ptMinPosition.x);
    SetInt(minPos, L"Y", wp.ptMinPosition.y);
    XmlNode* maxPos = Child(position, L"MaxPos");
    SetInt(maxPos, L"X", wp.ptMaxPosition.x);
    SetInt(maxPos, L"Y", wp.ptMaxPosition.y);
    XmlNode* normal = Child(position, L"NormalPos");
    SetInt(normal, L"Left", wp.rcNormalPosition.left);
    SetInt(normal, L"Top", wp.rcNormalPosition.top);
    SetInt(normal, L"Right", wp.rcNormalPosition.right);
    SetInt(normal, L"Bottom", wp.rcNormalPosition.bottom);
  }
  XmlNode::RemoveItems(element->children, L"Docking");
  if (_docking) element->children.Add(_docking.Get());
}

void KorvaneForm::ReadXml(XmlNode* element) {
  _docking.Assign(XmlNode::FindItem(element->children, L"Docking"));
  XmlNode* position = XmlNode::FindItem(element->children, L"Position");
  if (!position) return;
  WINDOWPLACEMENT wp = {};
  wp.length = sizeof(wp);
  wp.flags = static_cast<UINT>(GetInt(position, L"Flags"));
  wp.showCmd = static_cast<UINT>(GetInt(position, L"ShowCmd"));
  XmlNode* minPos = XmlNode::FindItem(position->children, L"MinPos");
  wp.ptMinPosition = POINT{GetInt(minPos, L"X"), GetInt(minPos, L"Y")};
  XmlNode* maxPos = XmlNode::FindItem(position->children, L"MaxPos");
  wp.ptMaxPosition = POINT{GetInt(maxPos, L"X"), GetInt(maxPos, L"Y")};
  XmlNode* normal = XmlNode::FindItem(position->children, L"NormalPos");
  wp.rcNormalPosition = RECT{GetInt(normal, L"Left"), GetInt(normal, L"Top"), GetInt(normal, L"Right"),
                             GetInt(normal, L"Bottom")};
  if (!Handle_Get()) return;
  SetWindowPlacement(Handle_Get(), &wp);
  RECT r;
  GetWindowRect(Handle_Get(), &r);
  RECT fitted = FitToMonitor(r);
  if (fitted.left != r.left || fitted.top != r.top)
    SetWindowPos(Handle_Get(), nullptr, fitted.left, fitted.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}
