#pragma once
// The search form: the file filter, the folders to search in (typed, or ticked in a folder
// picker), the subfolders switch and the text to find with its case and UTF-16 switches. The two
// boxes offer what the user typed before; taking the options at a start adds to those histories.
#include "controls/Button.h"
#include "controls/ComboBox.h"
#include "controls/GuiCtrl.h"
#include "controls/Label.h"
#include "foundation/Holder.h"
#include "foundation/Localizable.h"
#include "foundation/Strings.h"
#include "gui/CheckBox.h"
#include "panels/FileFilterCtrl.h"
#include "tools/SearchOptions.h"

class RecentEntryHistory;

class SearchOptionsCtrl : public GuiCtrl, public Localizable {
public:
  static const int BrowseWidth = 24;
  static const int PickerWidth = 300;
  static const int PickerHeight = 350;

  SearchOptionsCtrl();
  ~SearchOptionsCtrl() override;

  // Adds the typed texts to their histories and returns the options the form describes; the
  // start folders are the pieces of the search-in text that resolve, in order.
  SearchOptions Options_Get();
  // The pieces of a search-in text: split at every ";" (empty pieces kept), each trimmed at both
  // ends of backslashes, blanks and tabs.
  static void SplitSearchIn(const wchar_t* text, Strings& pieces);

  void FillSearchIn();
  void FillText();

  void OnCreate() override;
  void OnUpdate(uint32_t flags) override;
  void OnLayout() override;
  void ApplyTexts() override;

  FileFilterCtrl& Filter_Get() { return *_filter; }
  ComboBox& SearchInBox_Get() { return *_searchIn; }
  ButtonBrowse& BrowseButton_Get() { return *_browse; }
  CheckBox& SubfoldersBox_Get() { return *_subfolders; }
  CheckBox& TextSwitch_Get() { return *_textSwitch; }
  ComboBox& TextBox_Get() { return *_text; }
  CheckBox& CaseBox_Get() { return *_case; }
  CheckBox& UnicodeBox_Get() { return *_unicode; }

  // The folder picker's choice put into the search-in box as a ";"-joined list of paths.
  void ApplyPickedFolders(const IList<FolderBase*>& folders);

private:
  void OnBrowse(Object*& sender, EventArgs& args);
  void OnSwitchChanged(Object*& sender, EventArgs& args);
  void OnSearchInHistoryChanged(Object*& sender, EventArgs& args);
  void OnTextHistoryChanged(Object*& sender, EventArgs& args);
  static void Fill(ComboBox& box, RecentEntryHistory* history);
  static bool IsOn(CheckBox& box);

  Holder<Label> _filterLabel;
  Holder<FileFilterCtrl> _filter;
  Holder<Label> _searchInLabel;
  Holder<ComboBox> _searchIn;
  Holder<ButtonBrowse> _browse;
  Holder<CheckBox> _subfolders;
  Holder<CheckBox> _textSwitch;
  Holder<ComboBox> _text;
  Holder<CheckBox> _case;
  Holder<CheckBox> _unicode;
  SearchOptions _options;
};
