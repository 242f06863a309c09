/*
 * Stores a window placement as XML attributes and child elements and reads it back. Writing reuses
 * elements that are present. Reading is lenient and turns missing or odd numbers into some value,
 * so NormalPosUsable checks the text of the normal rectangle strictly on its own. ReadPlacementXml
 * does not call that check; a caller that wants it must ask for it.
 */
#include "gui/FormPlacement.h"

#include <cwchar>

#include "foundation/NumberText.h"
#include "foundation/XmlNode.h"

namespace {

void SetSigned(XmlNode* node, const wchar_t* name, long value) {
  XmlNode::SetAttribute(node->attributes, name, L"")->IntValue_Set(static_cast<int>(value));
}

void SetUnsigned(XmlNode* node, const wchar_t* name, UINT value) {
  // Written as text rather than through an int, so that values above 0x7FFFFFFF do not turn
  // negative.
  XmlNode::SetAttribute(node->attributes, name, UIntToText(value, 0, 10, false).Text());
}

// Searches before adding, so writing twice into the same element leaves one child of each name.
XmlNode* Child(XmlNode* node, const wchar_t* name) {
  XmlNode* child = XmlNode::FindItem(node->children, name);
  return child ? child : XmlNode::AddNode(node->children, name);
}

LONG GetSigned(XmlNode* node, const wchar_t* name) {
  // The node may be null: ReadPlacementXml passes on the result of its search unchecked, and a
  // missing element then gives zeros.
  XmlAttribute* a = node ? XmlNode::FindItem(node->attributes, name) : nullptr;
  return a ? a->IntValue_Get() : 0;
}

UINT GetUnsigned(XmlNode* node, const wchar_t* name) {
  XmlAttribute* a = node ? XmlNode::FindItem(node->attributes, name) : nullptr;
  // Reading stops at the first character that is no digit: "12px" gives 12, and text without a
  // leading number gives 0.
  return a ? static_cast<UINT>(std::wcstoul(a->value.Text(), nullptr, 10)) : 0;
}

// A plain decimal number (an optional minus sign, then digits only) that fits 32 bits.
bool ReadStrictSigned(XmlNode* node, const wchar_t* name, LONG& value) {
  XmlAttribute* a = node ? XmlNode::FindItem(node->attributes, name) : nullptr;
  if (!a || a->value.IsEmpty()) return false;
  const wchar_t* p = a->value.Text();
  bool negative = *p == L'-';
  if (negative) ++p;
  // Refuses a lone minus sign.
  if (!*p) return false;
  long long number = 0;
  for (; *p; ++p) {
    if (*p < L'0' || *p > L'9') return false;
    number = number * 10 + (*p - L'0');
    // Tested after each digit, so a long row of digits cannot overflow the 64-bit number.
    // 0x80000000 itself must pass here, because it is valid after a minus sign: "-2147483648" is
    // accepted, while "2147483648" fails at the upper limit below.
    if (number > 0x80000000LL) return false;
  }
  if (negative) number = -number;
  if (number > 0x7FFFFFFFLL) return false;
  value = static_cast<LONG>(number);
  return true;
}

}  // namespace

void WritePlacementXml(XmlNode* element, const WINDOWPLACEMENT& placement) {
  SetUnsigned(element, L"Flags", placement.flags);
  SetUnsigned(element, L"ShowCmd", placement.showCmd);
  XmlNode* minPos = Child(element, L"MinPos");
  SetSigned(minPos, L"X", placement.ptMinPosition.x);
  SetSigned(minPos, L"Y", placement.ptMinPosition.y);
  XmlNode* maxPos = Child(element, L"MaxPos");
  SetSigned(maxPos, L"X", placement.ptMaxPosition.x);
  SetSigned(maxPos, L"Y", placement.ptMaxPosition.y);
  XmlNode* normal = Child(element, L"NormalPos");
  SetSigned(normal, L"Left", placement.rcNormalPosition.left);
  SetSigned(normal, L"Top", placement.rcNormalPosition.top);
  SetSigned(normal, L"Right", placement.rcNormalPosition.right);
  SetSigned(normal, L"Bottom", placement.rcNormalPosition.bottom);
}

WINDOWPLACEMENT ReadPlacementXml(XmlNode* element) {
  WINDOWPLACEMENT p{};
  // SetWindowPlacement fails unless length holds the size of the structure.
  p.length = sizeof(p);
  p.flags = GetUnsigned(element, L"Flags");
  p.showCmd = GetUnsigned(element, L"ShowCmd");
  XmlNode* minPos = XmlNode::FindItem(element->children, L"MinPos");
  XmlNode* maxPos = XmlNode::FindItem(element->children, L"MaxPos");
  XmlNode* normal = XmlNode::FindItem(element->children, L"NormalPos");
  p.ptMinPosition = POINT{GetSigned(minPos, L"X"), GetSigned(minPos, L"Y")};
  p.ptMaxPosition = POINT{GetSigned(maxPos, L"X"), GetSigned(maxPos, L"Y")};
  p.rcNormalPosition = RECT{GetSigned(normal, L"Left"), GetSigned(normal, L"Top"), GetSigned(normal, L"Right"),
                            GetSigned(normal, L"Bottom")};
  return p;
}

bool NormalPosUsable(XmlNode* element) {
  // A null element or a missing "NormalPos" stays null here, and ReadStrictSigned answers false
  // for it.
  XmlNode* normal = element ? XmlNode::FindItem(element->children, L"NormalPos") : nullptr;
  RECT r;
  if (!ReadStrictSigned(normal, L"Left", r.left) || !ReadStrictSigned(normal, L"Top", r.top) ||
      !ReadStrictSigned(normal, L"Right", r.right) || !ReadStrictSigned(normal, L"Bottom", r.bottom))
    return false;
  // In 64 bits: the span of two 32-bit extremes does not fit 32.
  long long width = static_cast<long long>(r.right) - r.left;
  // Swapped edges give a negative size and so fail the test below: Top 300 with Bottom 100 makes
  // -200.
  long long height = static_cast<long long>(r.bottom) - r.top;
  // The system would raise a smaller window to its smallest size, a bare title bar in a corner.
  if (width < GetSystemMetrics(SM_CXMINTRACK) || height < GetSystemMetrics(SM_CYMINTRACK)) return false;
  // The answer is null only if the rectangle touches no monitor; a partial overlap is enough to
  // pass.
  return MonitorFromRect(&r, MONITOR_DEFAULTTONULL) != nullptr;
}
