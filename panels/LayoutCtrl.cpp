/*
 * Places two tool groups in a CtrlsLayout, either as two columns of one row or as two rows of one
 * column. OnCreate builds the columns, and SetSplitHorizontal converts between the two forms while
 * carrying the split ratio across. The ratio is not stored in a field but worked out from the
 * weights of the two cells, so the split flag must match the arrangement whenever it is read or
 * set. WriteXml and ReadXml carry the name, both groups and the ratio.
 */
#include "panels/LayoutCtrl.h"

#include <cmath>
#include <cwchar>

#include "panels/DisplaySettings.h"
#include "panels/LayoutCtrlManager.h"

namespace {

// Looks the object up by id, because a pointer to a control that may be destroyed cannot be asked.
bool Alive(const ObjectId& id) { return ObjectIndex::Find(id) != nullptr; }

// Weights 3 and 1 give 0.75; when the sum is not positive the split counts as even, which also
// avoids dividing by zero.
double Share(double first, double second) { return first + second > 0 ? first / (first + second) : 0.5; }

}  // namespace

LayoutCtrl::LayoutCtrl() {
  _left->Side_Set(1);
  _right->Side_Set(2);
}

LayoutCtrl::~LayoutCtrl() {
  DisposeOnce();
}

void LayoutCtrl::Dispose() {
  if (LayoutCtrlManager* layouts = LayoutCtrlManager::Instance()) layouts->RemoveControl(this);
  GuiCtrl::Dispose();
}

void LayoutCtrl::OnCreate() {
  // The id is copied to a local first: once a call below has destroyed the control, its members
  // can no longer be read.
  ObjectId self = ObjectId_Get();
  GuiCtrl::OnCreate();
  if (!Alive(self)) return;
  CtrlsLayout* arrangement = _arrangement.Get();
  arrangement->SetOwner(this);
  CtrlsLayout::Row* row = arrangement->AddRow();
  CtrlsLayout::Column* first = arrangement->AddColumn(row);
  CtrlsLayout::Column* second = arrangement->AddColumn(row);
  arrangement->SetControl(first, _left.Get());
  arrangement->SetControl(second, _right.Get());
  if (!Alive(self)) return;
  _left->SetVisible(true);
  _right->SetVisible(true);
  // A direction taken before the window existed is built now.
  if (_splitHorizontal) {
    // SetSplitHorizontal returns at once when the flag already has the wanted value, so the flag
    // is reset to match the columns just built and the call then really rearranges them.
    _splitHorizontal = false;
    SetSplitHorizontal(true);
  }
  if (LayoutCtrlManager* layouts = LayoutCtrlManager::Instance()) layouts->AddControl(this);
}

void LayoutCtrl::OnLayout() { GuiCtrl::OnLayout(); }

void LayoutCtrl::ApplyConfig() { SetSplitHorizontal(DisplaySetting(&ConfigDisplay::SplitHorizontal, false)); }

ToolsCtrl* LayoutCtrl::CurrentToolsCtrl_Get(uint32_t side) {
  if (side == 1) return _left->SelectedGroup_Get();
  if (side == 2) return _right->SelectedGroup_Get();
  return nullptr;
}

double LayoutCtrl::SplitRatio_Get() const {
  const CtrlsLayout* a = _arrangement.Get();
  if (_splitHorizontal) {
    if (a->Rows.Count_Get() < 2) return 0.5;
    return Share(a->Rows[0]->Weight_Get(), a->Rows[1]->Weight_Get());
  }
  if (a->Rows.Count_Get() < 1 || a->Rows[0]->Count_Get() < 2) return 0.5;
  return Share(a->Rows[0]->Column_Get(0)->Weight_Get(), a->Rows[0]->Column_Get(1)->Weight_Get());
}

void LayoutCtrl::SplitRatio_Set(double ratio) {
  if (!(ratio <= MaxSplitRatio)) ratio = MaxSplitRatio;  // NaN too
  if (ratio < MinSplitRatio) ratio = MinSplitRatio;
  // An unchanged ratio leaves the weights alone.
  if (ratio == SplitRatio_Get()) return;
  CtrlsLayout* a = _arrangement.Get();
  if (_splitHorizontal) {
    if (a->Rows.Count_Get() < 2) return;
    a->SetRowWeight(a->Rows[0], ratio);
    // The two weights add up to 1, so 0.3 is kept as 0.3 and 0.7 and SplitRatio_Get reads the same
    // share back.
    a->SetRowWeight(a->Rows[1], 1 - ratio);
  } else {
    if (a->Rows.Count_Get() < 1 || a->Rows[0]->Count_Get() < 2) return;
    a->SetColumnWeight(a->Rows[0]->Column_Get(0), ratio);
    a->SetColumnWeight(a->Rows[0]->Column_Get(1), 1 - ratio);
  }
}

void LayoutCtrl::SetSplitHorizontal(bool horizontal) {
  if (horizontal == _splitHorizontal) return;
  CtrlsLayout* a = _arrangement.Get();
  if (a->Rows.Count_Get() < 1) {
    // Before the window exists there is no arrangement yet: the flag alone is taken.
    _splitHorizontal = horizontal;
    return;
  }
  // Must be read before the flag changes, since the flag decides whether row or column weights are
  // looked at.
  double ratio = SplitRatio_Get();
  _splitHorizontal = horizontal;
  CtrlsLayout::Row* top = a->Rows[0];
  if (horizontal) {
    // The right group takes its new place before it leaves the old one, so it never loses its
    // parent on the way.
    CtrlsLayout::Row* bottom = a->AddRow();
    a->SetControl(a->AddColumn(bottom), _right.Get());
    a->RemoveColumn(top, 1);
    a->SetControl(top->Column_Get(0), _left.Get());
  } else {
    // Here too the right group gets its new column before its old row goes.
    a->SetControl(a->AddColumn(top), _right.Get());
    a->Rows.RemoveAt(1);
    // The row was removed directly from Rows, so the row splitters are fitted here to one fewer
    // than the rows: one row left, no splitter.
    a->FitSplitters(a->RowSplitters, a->Rows.Count_Get() - 1);
    a->SetControl(top->Column_Get(0), _left.Get());
  }
  // The flag is already the new one, so the old ratio lands on the cells of the new form.
  SplitRatio_Set(ratio);
  if (Handle_Get()) {
    RequestLayout();
    Invalidate();
  }
}

String LayoutCtrl::RatioText(double ratio) {
  double v = ratio * 100;
  double up = std::ceil(v);
  // Rounds to whole hundredths with halves going up: 0.125 gives 12.5 and becomes 13, while 0.124
  // gives 12.4 and becomes 12.
  long hundredths = static_cast<long>(up - v <= 0.5 ? up : std::floor(v));
  String text(IntToString(static_cast<int>(hundredths / 100)).Text());
  long rest = hundredths % 100;
  if (rest != 0) {
    wchar_t digits[4] = {L'.', static_cast<wchar_t>(L'0' + rest / 10), static_cast<wchar_t>(L'0' + rest % 10), 0};
    // A trailing zero is dropped: 50 hundredths give 0.5, 5 give 0.05, and 100 give 1 with no dot
    // at all.
    if (digits[2] == L'0') digits[2] = 0;
    text.Append(digits);
  }
  return text;
}

void LayoutCtrl::WriteXml(XmlNode* element) {
  if (!element) return;
  XmlNode::SetAttribute(element->attributes, L"Name", _info->Name_Get().Text());
  XmlNode* left = XmlNode::FindItem(element->children, L"LeftToolLayout");
  // An existing child element is reused, so writing into the same element again adds no second
  // one.
  _left->WriteXml(left ? left : XmlNode::AddNode(element->children, L"LeftToolLayout"));
  XmlNode* right = XmlNode::FindItem(element->children, L"RightToolLayout");
  _right->WriteXml(right ? right : XmlNode::AddNode(element->children, L"RightToolLayout"));
  XmlNode::SetAttribute(element->attributes, L"SplitRatio", RatioText(SplitRatio_Get()).Text());
}

// Whatever the element lacks keeps its current value. Reading a group may destroy this control,
// hence the check after each one.
void LayoutCtrl::ReadXml(XmlNode* element) {
  if (!element) return;
  ObjectId self = ObjectId_Get();
  if (XmlAttribute* name = XmlNode::FindItem(element->attributes, L"Name")) _info->Name_Set(name->value.Text());
  if (XmlNode* left = XmlNode::FindItem(element->children, L"LeftToolLayout")) _left->ReadXml(left);
  if (!Alive(self)) return;
  if (XmlNode* right = XmlNode::FindItem(element->children, L"RightToolLayout")) _right->ReadXml(right);
  if (!Alive(self)) return;
  // Empty text, or text that does not start with a number, reads as 0, which SplitRatio_Set then
  // brings into its range.
  if (XmlAttribute* ratio = XmlNode::FindItem(element->attributes, L"SplitRatio"))
    SplitRatio_Set(ratio->value.IsEmpty() ? 0 : std::wcstod(ratio->value.Text(), nullptr));
}
