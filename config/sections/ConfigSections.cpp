/*
 * Puts the default values into the items of the plain sections. The items are members and exist
 * before a constructor body runs, so the constructors can call SetDefaults at once, and a later
 * call resets the same items in place.
 */
#include "config/sections/ConfigSections.h"

#include <windows.h>

#include "gui/draw/Font.h"

ConfigGeneral::ConfigGeneral() : ConfigItem(L"General") {
  AllowOnlyOneInstance->Value_Set(false);
  MinimizeToSystemTray->Value_Set(false);
  SaveSettingsOnExit->Value_Set(true);
}

ConfigFileView::ConfigFileView() : ConfigItem(L"FileView") { SetDefaults(); }

void ConfigFileView::SetDefaults() {
  ShowSysFiles->Value_Set(false);
  ShowHidFiles->Value_Set(false);
  SelectWithRightButton->Value_Set(false);
  CustomPopupMenu->Value_Set(true);
  UseDefaultsColors->Value_Set(true);
  // The system colours are taken as plain numbers at this moment; a later change of the Windows
  // colours does not alter the stored values by itself.
  TextColor->Value_Set(GetSysColor(COLOR_WINDOWTEXT));
  ActiveSelTextColor->Value_Set(GetSysColor(COLOR_WINDOW));
  InactiveSelTextColor->Value_Set(GetSysColor(COLOR_WINDOWTEXT));
  BkColor->Value_Set(GetSysColor(COLOR_WINDOW));
  // Both selection backgrounds are fixed colours, a dark blue and a light grey, and do not depend
  // on the system colours.
  ActiveSelBkColor->Value_Set(RGB(0x0A, 0x24, 0x6A));
  InactiveSelBkColor->Value_Set(RGB(0xD4, 0xD0, 0xC8));
  {
    Font font(static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)));
    // The default is the bold form of the stock GUI font. Only the weight is changed, on a copy of
    // its description, so face and size stay those of the system; a font that is bold already is
    // used as it is.
    if (font.LogFont_Get().lf.lfWeight != FW_BOLD) {
      LogFont bold = font.LogFont_Get();
      bold.lf.lfWeight = FW_BOLD;
      font.SetLogFont(bold);
    }
    FileListFont->Value_Set(font);
  }
  ShowToolTipsAlways->Value_Set(true);
  ShowToolTipsIfTruncated->Value_Set(true);
  ShowToolTipsIfNotDetails->Value_Set(true);
  RefreshOnActivate->Value_Set(true);
  DefaultListViewType->Value_Set(ListViewType::Details);
  RememberListViewType->Value_Set(false);
}

ConfigConfirm::ConfigConfirm() : ConfigItem(L"Confirmation") { SetDefaults(); }

void ConfigConfirm::SetDefaults() {
  ConfirmOverwriteFiles->Value_Set(true);
  ConfirmOverwriteDelReadOnly->Value_Set(true);
  ConfirmOverwriteDelSystemHidden->Value_Set(true);
  ConfirmDelNonEmptyDir->Value_Set(true);
}

ConfigDisplay::ConfigDisplay() : ConfigItem(L"Display") { SetDefaults(); }

void ConfigDisplay::SetDefaults() {
  FlatToolbar->Value_Set(true);
  ShowDriveBar->Value_Set(true);
  FlatDriveButtons->Value_Set(true);
  ShowStatusBar->Value_Set(true);
  ShowCommandLine->Value_Set(true);
  ShowTabGroups->Value_Set(true);
  ShowLayoutTab->Value_Set(true);
  SplitHorizontal->Value_Set(false);
}

ConfigToolTabs::ConfigToolTabs() : ConfigItem(L"ToolTabs") { SetDefaults(); }

void ConfigToolTabs::SetDefaults() {
  LimitTabTitle->Value_Set(false);
  MaxTabTitleLength->Value_Set(24);
  CloseTabOnDblClick->Value_Set(true);
  TabsMultiLine->Value_Set(false);
  TabLockMarker->Value_Set('#');
}

ConfigArchives::ConfigArchives() : ConfigItem(L"Archives") { SetDefaults(); }

void ConfigArchives::SetDefaults() { ConfirmToRunPackedFile->Value_Set(true); }
