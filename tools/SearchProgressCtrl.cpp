/*
 * Shows a caption and, in the room left beside it, the current path, which is also kept in _path
 * so that setting the same text again does nothing.
 */
#include "tools/SearchProgressCtrl.h"

#include "settings/texts/LangGui.h"

SearchProgressCtrl::SearchProgressCtrl() {
  BackgroundFill = true;
  _caption->AutoSize = true;
  _pathLabel->SetStyle(_pathLabel->Style_Get() | SS_PATHELLIPSIS);
}

void SearchProgressCtrl::OnCreate() {
  GuiCtrl::OnCreate();
  LangGui* texts = LangGui::Instance();
  _caption->SetText(texts ? texts->GuiTools.Searching.Text_Get().Text() : L"Searching:");
  for (Control* child : {static_cast<Control*>(_caption.Get()), static_cast<Control*>(_pathLabel.Get())}) {
    child->Parent_Set(this);
    child->SetVisible(true);
  }
  // Brings in a path set before the window was created.
  _pathLabel->SetText(_path.Text());
}

void SearchProgressCtrl::Path_Set(const wchar_t* text) {
  if (_path.Equals(text ? text : L"")) return;
  _path.Assign(text ? text : L"");
  _pathLabel->SetText(_path.Text());
}

void SearchProgressCtrl::OnLayout() {
  RECT c = GetClientRect();
  int l = LabelHeight, s = Spacing;
  int top = c.top + (c.bottom - c.top - l) / 2;
  _caption->SetBounds(c.left + s, top, c.left + s + 200, top + l);
  // The caption sizes itself to its text, so its real right edge is read back instead of relying
  // on the 200 above.
  int captionRight = _caption->GetBounds().right;
  _pathLabel->SetBounds(captionRight + s, top, c.right - s, top + l);
  GuiCtrl::OnLayout();
}
