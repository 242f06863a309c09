#pragma once
// The base of the wizard's pages: a title for the header and the question asked before the
// wizard moves forward from the page.
#include "foundation/String.h"
#include "gui/LabelEx.h"
#include "setup/GuiViewStyle.h"

namespace setup {

class StepClrl : public BaseCtrl {
public:
  StepClrl();
  ~StepClrl() override;

  // Asked before Next or Install leaves the page; a veto keeps it. The page stores its values
  // into the installation choices here.
  virtual void CanLeave(bool& veto);

  void SetTitle(const wchar_t* title) { Title.Assign(title); }
  const String& Title_Get() const { return Title; }
  // The client area less the page inset.
  RECT GetBodyRect();

  String Title;

protected:
  // Makes label a child with text: multi-line and word-wrapped, shown.
  void AddWrappedLabel(LabelEx& label, const wchar_t* text);
  // Places a label at (left, top) as wide as right allows and as high as its text; returns its
  // bottom edge.
  int PlaceLabel(LabelEx& label, int left, int top, int right);
  // A message box owned by the page's window.
  int ShowBox(const wchar_t* text, const wchar_t* caption, UINT flags);
};

// "Korvane version 2.14", the product as the pages name it.
String ProductAndVersion();
const wchar_t* ProductName();

}  // namespace setup
