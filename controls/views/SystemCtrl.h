#pragma once
// The base of the owner-drawn scrollable controls and of the system list view: one in-place label
// editor laid over the control, and the rules that end its edit.
#include "controls/views/LabelEditCtrl.h"
#include "foundation/Holder.h"
#include "gui/Control.h"

class SystemCtrl : public Control {
public:
  SystemCtrl();
  ~SystemCtrl() override;

  LRESULT OnMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;
  bool CanClose(int resultCode) override;

  // 97: the result of an edit; the text is the editor's in both cases.
  virtual int OnLabelEditEnded(const String& text, bool cancelled);

  // Starts an edit of text in rect (client coordinates); a running edit is committed first.
  void BeginLabelEdit(const wchar_t* text, bool multiline, const RECT& rect);
  // Ends the running edit; 0 when none runs.
  int EndLabelEdit(bool cancelled);
  bool IsEditing() const { return !LabelEditor.IsEmpty(); }

  // The editor of the running edit; empty while none runs.
  AutoHolder<LabelEditCtrl> LabelEditor;

protected:
  void Dispose() override;

private:
  void OnEditorAccepted(Object*& sender, EventArgs& args);
  void OnEditorCancelled(Object*& sender, EventArgs& args);
};
