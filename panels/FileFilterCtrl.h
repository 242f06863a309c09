#pragma once
// The controls in which the user sets up a file filter, on three tabs: a name mask with its
// history ("General"), date and time-of-day bounds ("Date") and size bounds ("Size"). The search
// takes the filter they describe when it starts (BuildFilter).
#include "controls/ComboBox.h"
#include "controls/GuiCtrl.h"
#include "controls/Label.h"
#include "foundation/Holder.h"
#include "foundation/Localizable.h"
#include "gui/CheckBox.h"
#include "gui/TabCtrl.h"
#include "gui/resources/DateTimePicker.h"
#include "panels/FileFilter.h"
#include "panels/FileSizeEditor.h"

class FileFilterCtrl : public GuiCtrl, public Localizable {
public:
  enum Page { PageGeneral, PageDate, PageSize };

  FileFilterCtrl();
  ~FileFilterCtrl() override;

  void OnCreate() override;
  void OnUpdate(uint32_t flags) override;
  void OnLayout() override;
  void ApplyTexts() override;

  // Adds the mask text to the name-filter history and returns a copy of the filter the controls
  // describe; the pickers' wall-clock readings are taken as they stand. Bounds are inclusive.
  FileFilter BuildFilter();
  // Refills the mask box's list from the history, keeping the typed text.
  void RefreshMaskHistory();

  TabCtrl& Tabs_Get() { return *_tabs; }
  ComboBox& MaskBox_Get() { return *_mask; }
  CheckBox& AfterDateBox_Get() { return *_afterDateBox; }
  CheckBox& AfterTimeBox_Get() { return *_afterTimeBox; }
  CheckBox& BeforeDateBox_Get() { return *_beforeDateBox; }
  CheckBox& BeforeTimeBox_Get() { return *_beforeTimeBox; }
  CheckBox& MinBox_Get() { return *_minBox; }
  CheckBox& MaxBox_Get() { return *_maxBox; }
  DateTimePicker& AfterDate_Get() { return *_afterDate; }
  DateTimePicker& AfterTime_Get() { return *_afterTime; }
  DateTimePicker& BeforeDate_Get() { return *_beforeDate; }
  DateTimePicker& BeforeTime_Get() { return *_beforeTime; }
  FileSizeEditor& MinEditor_Get() { return *_minEditor; }
  FileSizeEditor& MaxEditor_Get() { return *_maxEditor; }
  // The tab shown: one of Page; -1 before the window exists.
  int SelectedPage_Get();

  int32_t ColumnWidth = 100;
  int32_t PickerHeight = 22;

private:
  void OnRequestUpdate(Object*& sender, EventArgs& args);
  void OnHistoryChanged(Object*& sender, EventArgs& args);
  static bool IsOn(CheckBox& box);

  Holder<TabCtrl> _tabs;
  Holder<Label> _maskLabel;
  Holder<ComboBox> _mask;
  Holder<CheckBox> _afterDateBox;
  Holder<DateTimePicker> _afterDate;
  Holder<CheckBox> _afterTimeBox;
  Holder<DateTimePicker> _afterTime;
  Holder<CheckBox> _beforeDateBox;
  Holder<DateTimePicker> _beforeDate;
  Holder<CheckBox> _beforeTimeBox;
  Holder<DateTimePicker> _beforeTime;
  Holder<CheckBox> _minBox;
  Holder<FileSizeEditor> _minEditor;
  Holder<CheckBox> _maxBox;
  Holder<FileSizeEditor> _maxEditor;
  FileFilter _filter;
  int _tabIds[3] = {-1, -1, -1};
};
