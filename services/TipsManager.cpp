/*
 * Holds the tips and remembers which of them the user no longer wants to see. The constructor
 * creates the tips and registers the manager for its configuration section; the destructor
 * withdraws it. ShowTip turns the dialog's check box into the tip's DoNotShow flag, which WriteXml
 * and ReadXml carry. Reading only sets flags on tips that already exist and creates none.
 */
#include "services/TipsManager.h"

#include "config/dialogs/TipDlg.h"
#include "settings/texts/LangGui.h"
#include "foundation/ConfigStorage.h"
#include "foundation/EnumExManager.h"

TipsManager::TipsManager() {
  TipInfo* tip = _tips.InsertNew(0);
  tip->Type = TipOpenDirCurPanel;
  LangGui* texts = LangGui::Instance();
  // Taken once; the fixed id serves when there is no LangGui at this moment.
  tip->TextId = texts ? texts->Tips.TipOpenDirCurPanel.Id_Get() : 13001;
  if (ConfigStorage* storage = ConfigStorage::Instance()) storage->Section_Set(L"TipsManager", this);
}

TipsManager::~TipsManager() {
  if (ConfigStorage* storage = ConfigStorage::Instance()) storage->Section_Set(L"TipsManager", nullptr);
}

TipInfo* TipsManager::FindTip(int32_t type) const {
  for (int i = 0; i < _tips.Count_Get(); ++i)
    if (_tips[i]->Type == type) return _tips[i];
  return nullptr;
}

void TipsManager::ShowTip(int32_t type) {
  TipInfo* tip = FindTip(type);
  if (!tip || tip->DoNotShow) return;
  // Keeps the tip alive while the modal dialog runs its message loop, because the tip is written
  // to afterwards.
  RefPtr<TipInfo> keep(tip);
  RefPtr<TipDlg> dialog;
  dialog.Attach(new TipDlg());
  dialog->Tip_Set(tip);
  // The box starts ticked, so unless the dialog clears it, this showing is the last.
  dialog->DoNotShowChecked = true;
  dialog->ShowModal(MainForm ? MainForm() : nullptr);
  if (dialog->DoNotShowChecked) tip->DoNotShow = true;
}

void TipsManager::WriteXml(XmlNode* node) {
  if (!node) return;
  XmlNode* tips = XmlNode::FindItem(node->children, L"Tips");
  if (!tips) tips = XmlNode::AddNode(node->children, L"Tips");
  XmlNode::ClearChildren(tips->children);
  for (int i = 0; i < _tips.Count_Get(); ++i) {
    XmlNode* element = XmlNode::AddNode(tips->children, L"Tip");
    String name;
    if (EnumTextHooks::ValueToText) EnumTextHooks::ValueToText(TipTypeDescription, static_cast<uint32_t>(_tips[i]->Type), 1, name);
    XmlNode::SetAttribute(element->attributes, L"Type", name.Text());
    XmlNode::SetAttribute(element->attributes, L"DoNotShow", _tips[i]->DoNotShow ? L"True" : L"False");
  }
}

void TipsManager::ReadXml(XmlNode* node) {
  XmlNode* tips = node ? XmlNode::FindItem(node->children, L"Tips") : nullptr;
  if (!tips) return;
  for (int i = 0; i < tips->children.Count_Get(); ++i) {
    XmlNode* element = tips->children[i];
    if (!element->name.Equals(L"Tip")) continue;
    XmlAttribute* type = XmlNode::FindItem(element->attributes, L"Type");
    uint32_t value = 0;
    // An element whose type is missing or cannot be converted is skipped, and the flags stay as
    // they are.
    if (!type || !EnumTextHooks::TextToValue || !EnumTextHooks::TextToValue(TipTypeDescription, type->value.Text(), value))
      continue;
    TipInfo* tip = value != TipNone ? FindTip(static_cast<int32_t>(value)) : nullptr;
    XmlAttribute* doNotShow = XmlNode::FindItem(element->attributes, L"DoNotShow");
    // A missing attribute leaves the flag alone, whereas a text other than "True" clears it.
    if (tip && doNotShow) tip->DoNotShow = doNotShow->value.EqualsNoCase(L"True");
  }
}
