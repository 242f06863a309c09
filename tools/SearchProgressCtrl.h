#pragma once
// The strip under a running search: "Searching:" and the folder being searched, a long path
// shortened in its middle.
#include "controls/GuiCtrl.h"
#include "controls/Label.h"
#include "foundation/Holder.h"
#include "gui/LabelEx.h"

class SearchProgressCtrl : public GuiCtrl {
public:
  SearchProgressCtrl();
  ~SearchProgressCtrl() override { DisposeOnce(); }

  // Shows text; nothing when it is the one shown.
  void Path_Set(const wchar_t* text);
  const String& Path_Get() const { return _path; }

  void OnCreate() override;
  void OnLayout() override;

private:
  String _path;
  Holder<LabelEx> _caption;
  Holder<Label> _pathLabel;
};
