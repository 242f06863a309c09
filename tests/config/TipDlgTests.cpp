// The tip dialog and the tips manager for real: the box starts as the caller sets it and is read
// back however the dialog ends, a long tip wraps and pushes the box down, a tip released meanwhile
// changes nothing; the manager's section of the settings file.
#include <gtest/gtest.h>
#include <windows.h>

#include "../controls/ControlShots.h"
#include "config/dialogs/TipDlg.h"
#include "config/dialogs/TipInfo.h"
#include "foundation/EnumExManager.h"
#include "foundation/XmlNode.h"
#include "support/PumpUntilIdle.h"
#include "services/TipsManager.h"

namespace {

// Runs inside the dialog's modal loop.
class Closer : public Object {
public:
  Closer(TipDlg* dialog, bool clear, const wchar_t* shot) : _dialog(dialog), _clear(clear), _shot(shot), _next(this) {
    _next.Bind(this, &Closer::Step);
    _next.Post();
  }
  RECT text{}, check{}, client{};
  bool checkedAtStart = false;
  std::wstring caption;

private:
  void Step(Object*&, EventArgs&) {
    checkedAtStart = _dialog->Check->SendMessage(BM_GETCHECK, 0, 0) == BST_CHECKED;
    text = _dialog->Text->GetBounds();
    check = _dialog->Check->GetBounds();
    client = _dialog->GetClientRect();
    caption = _dialog->GetText().Text();
    if (_shot) {
      DibMemDc picture;
      controltest::ShootClient(_dialog->Handle_Get(), picture, _shot);
    }
    if (_clear) _dialog->Check->SendMessage(BM_SETCHECK, BST_UNCHECKED, 0);
    // The close box, not OK: the state is taken all the same.
    _dialog->SendMessage(WM_CLOSE, 0, 0);
  }
  TipDlg* _dialog;
  bool _clear;
  const wchar_t* _shot;
  Messenger _next;
};

TEST(TipDlg, TheBoxIsReadBackHoweverItEndsAndALongTipPushesItDown) {
  RefPtr<TipInfo> tip;
  tip.Attach(new TipInfo());
  tip->Type = TipOpenDirCurPanel;
  tip->TextId = 13001;
  struct Case {
    bool clear;
    bool expected;
  } cases[] = {{false, true}, {true, false}};
  for (const Case& c : cases) {
    RefPtr<TipDlg> dialog;
    dialog.Attach(new TipDlg());
    dialog->Tip_Set(tip.Get());
    dialog->DoNotShowChecked = true;
    RefPtr<Closer> closer;
    closer.Attach(new Closer(dialog.Get(), c.clear, c.clear ? nullptr : L"config-tip.png"));
    dialog->ShowModal(nullptr);
    EXPECT_TRUE(closer->checkedAtStart);
    EXPECT_EQ(dialog->DoNotShowChecked, c.expected) << c.clear;
    EXPECT_EQ(closer->caption, L"Did you know...");
    // The text wraps into more than one line beside the icon, and the box stands below it.
    EXPECT_GT(closer->text.bottom - closer->text.top, 20);
    EXPECT_GE(closer->check.top, closer->text.bottom + 8);
    EXPECT_LE(closer->check.bottom, closer->client.bottom);
  }

  // A dialog made for a tip that no longer exists shows no text.
  RefPtr<TipDlg> dialog;
  dialog.Attach(new TipDlg());
  dialog->Tip_Set(tip.Get());
  tip.Release();
  RefPtr<Closer> closer;
  closer.Attach(new Closer(dialog.Get(), false, nullptr));
  dialog->ShowModal(nullptr);
  EXPECT_STREQ(dialog->Text->GetText().Text(), L"");
}

TEST(TipsManager, ReadsAndWritesItsSection) {
  RefPtr<EnumExManager> enums;
  if (!EnumTextHooks::Manager) enums.Attach(new EnumExManager());
  RefPtr<TipsManager> tips;
  tips.Attach(new TipsManager());
  TipInfo* tip = tips->FindTip(TipOpenDirCurPanel);
  ASSERT_NE(tip, nullptr);
  EXPECT_EQ(tips->FindTip(TipNone), nullptr);
  struct Row {
    const wchar_t* element;
    const wchar_t* type;
    const wchar_t* value;
    bool expected;
  } rows[] = {
      {L"Tip", L"OpenDirCurPanel", L"tRuE", true},  {L"Tip", L"OpenDirCurPanel", L"1", false},
      {L"Tip", L"OpenDirCurPanel", L"True", true},  {L"tip", L"OpenDirCurPanel", L"False", true},
      {L"Tip", L"None", L"False", true},            {L"Tip", L"Nothing", L"False", true},
      {L"Tip", L"OpenDirCurPanel", nullptr, true},
  };
  for (const Row& row : rows) {
    RefPtr<XmlNode> node;
    node.Attach(new XmlNode());
    XmlNode* element = XmlNode::AddNode(XmlNode::AddNode(node->children, L"Tips")->children, row.element);
    XmlNode::SetAttribute(element->attributes, L"Type", row.type);
    if (row.value) XmlNode::SetAttribute(element->attributes, L"DoNotShow", row.value);
    tips->ReadXml(node.Get());
    EXPECT_EQ(tip->DoNotShow, row.expected) << testing::PrintToString(std::wstring(row.element)) << " " << row.value;
  }
  RefPtr<XmlNode> empty;
  empty.Attach(new XmlNode());
  tips->ReadXml(empty.Get());
  EXPECT_TRUE(tip->DoNotShow) << "no section: kept";

  // Saved twice: one element per tip.
  tip->DoNotShow = false;
  RefPtr<XmlNode> saved;
  saved.Attach(new XmlNode());
  tips->WriteXml(saved.Get());
  tips->WriteXml(saved.Get());
  XmlNode* list = XmlNode::FindItem(saved->children, L"Tips");
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->children.Count_Get(), 1);
  EXPECT_STREQ(XmlNode::FindItem(list->children[0]->attributes, L"Type")->value.Text(), L"OpenDirCurPanel");
  EXPECT_STREQ(XmlNode::FindItem(list->children[0]->attributes, L"DoNotShow")->value.Text(), L"False");
}

}  // namespace
