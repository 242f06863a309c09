#pragma once
// The form of a multi-rename tab: the name and extension patterns with their "Add part" menus, the
// date/time format and the counter settings. The boxes are the working copy of what the user
// edits; a posted update copies them into the template, whose change recomputes the new names.
#include "controls/ComboBox.h"
#include "controls/GlyphButtons.h"
#include "controls/GroupBox.h"
#include "controls/GuiCtrl.h"
#include "controls/NumUpDown.h"
#include "foundation/Holder.h"
#include "foundation/Localizable.h"
#include "foundation/Messenger.h"
#include "gui/LabelEx.h"
#include "services/MulRenTemplate.h"

class MulRenOptionsCtrl : public GuiCtrl, public Localizable {
public:
  MulRenOptionsCtrl();
  ~MulRenOptionsCtrl() override;

  MulRenTemplate* Template_Get() const { return Template.Get(); }
  // The height the form needs: both rows of groups and the gap below them.
  int Height_Get() const;
  // Copies the boxes into the template; posted after every change of a box.
  void UpdateTemplate();
  // The placeholder of the table row goes into the button's pattern box: over its selection, or
  // at its end; the caret follows it.
  void InsertPart(GlyphButton* button, int row);
  // Shows the menu of placeholders at the cursor; a pick goes into the button's box.
  void OnAddPart(Object*& sender, EventArgs& args);

  void OnCreate() override;
  void OnLayout() override;
  void ApplyTexts() override;

  Holder<MulRenTemplate> Template;
  Holder<GroupBox> NameGroup;
  Holder<ComboBox> NamePattern;
  Holder<GroupBox> ExtensionGroup;
  Holder<ComboBox> ExtensionPattern;
  Holder<GroupBox> FormatGroup;
  Holder<ComboBox> Format;
  Holder<GlyphButton> NamePart;
  Holder<GlyphButton> ExtensionPart;
  int32_t ExtensionGroupHeight = 80;
  Holder<GroupBox> CounterGroup;
  Holder<LabelEx> StartLabel;
  Holder<LabelEx> StepLabel;
  Holder<LabelEx> DigitsLabel;
  Holder<NumUpDown> Start;
  Holder<NumUpDown> Step;
  Holder<ComboBox> Digits;

protected:
  void Dispose() override;

private:
  void RequestUpdate(Object*&, EventArgs&) { _update.Post(); }
  void OnUpdateTemplate(Object*&, EventArgs&) { UpdateTemplate(); }
  // The item's index in a combo box's list, or -1.
  static int SelectionOf(ComboBox& box);
  // The group's frame, its box inside the insets and its part button below the box.
  void PlacePatternGroup(GroupBox& group, ComboBox& box, GlyphButton* button, int left, int top, int right, int height);

  Messenger _update;
};
