/*
 * Holds the texts of the preferences and settings editors as one table object. Each member pairs a
 * number with its English text and is handed the table itself through this, so an item is tied to
 * the table it is declared in. The numbers run without a gap from 4001 to 4076 and go on at 4190
 * to 4192 for three longer messages. A new item needs a number that no other item here has. The
 * member names only matter to the code that uses them, while number and text belong together.
 */
#pragma once
// Texts of the preferences and the settings editors.
#include "settings/texts/LangFolder.h"

// Preferences dialog and pages, the toolbar, menu and FTP site editors, and the load question of the
// configuration storage.
class LangPref : public LangFolder {
public:
  // The LangFolder base is complete before the members are built, so an item can already be given
  // this. The items are then built in the order in which they are declared.
  LangFolderItem Preferences{this, 4001, L"Preferences"};
  LangFolderItem General{this, 4002, L"General"};
  LangFolderItem FileView{this, 4003, L"File View"};
  // In the text of a Windows control the ampersand is not shown: it underlines the next letter,
  // here A, and makes Alt with that letter reach the control. Two controls of one page need
  // different letters.
  LangFolderItem AllowOnlyOneInstance{this, 4004, L"&Allow only one instance at a time"};
  LangFolderItem ShowSystemFiles{this, 4005, L"Show &system files"};
  LangFolderItem ShowHiddenFiles{this, 4006, L"Show &hidden files"};
  LangFolderItem SelectWithRightButton{this, 4007, L"Select with &right mouse button (NC mode)"};
  LangFolderItem CustomizablePopupMenu{this, 4008, L"Customizable &popup menu"};
  LangFolderItem FontsAndColors{this, 4009, L"Fonts and Colors"};
  LangFolderItem Colors{this, 4010, L"Colors"};
  LangFolderItem UseDefaults{this, 4011, L"&Use Defaults"};
  LangFolderItem Text{this, 4012, L"&Text:"};
  LangFolderItem ActiveSelectedText{this, 4013, L"&Active selected text:"};
  LangFolderItem InactiveSelectedText{this, 4014, L"&Inactive selected text:"};
  LangFolderItem Background{this, 4015, L"&Background:"};
  // The letter is l and not A, because the label of the active selected text has already taken A.
  LangFolderItem ActiveSelectedBackground{this, 4016, L"Active se&lected background:"};
  LangFolderItem InactiveSelectedBackground{this, 4017, L"Inactive se&le&cted background:"};
  LangFolderItem Font{this, 4018, L"&Font:"};
  LangFolderItem Confirmation{this, 4019, L"Confirmation"};
  // Reads on into the four texts after it, as in "Get confirmation before" and then "Overwriting
  // files". A reworded heading must still fit all four.
  LangFolderItem GetConfirmationBefore{this, 4020, L"Get confirmation before"};
  LangFolderItem OverwritingFiles{this, 4021, L"Overwriting files"};
  LangFolderItem OverwritingDeletingReadOnly{this, 4022, L"Overwriting/deleting read-only files"};
  LangFolderItem OverwritingDeletingSystemHidden{this, 4023, L"Overwriting/deleting system or hidden files"};
  LangFolderItem DeletingNonEmptyDirectories{this, 4024, L"Deleting non-empty directories"};
  LangFolderItem MinimizeToSystemTray{this, 4025, L"Minimize to system tray"};
  LangFolderItem Hotkeys{this, 4026, L"Hotkeys"};
  LangFolderItem Command{this, 4027, L"Command:"};
  LangFolderItem Hotkey{this, 4028, L"Hotkey:"};
  LangFolderItem Display{this, 4029, L"Display"};
  LangFolderItem FlatToolbar{this, 4030, L"Flat toolbar"};
  LangFolderItem ShowDrivesBar{this, 4031, L"Show &Drives Bar"};
  LangFolderItem FlatDriveButtons{this, 4032, L"&Flat drive buttons"};
  LangFolderItem ShowStatusBar{this, 4033, L"Show &Status Bar"};
  LangFolderItem ShowTooltips{this, 4034, L"Show tooltips"};
  LangFolderItem Always{this, 4035, L"&Always"};
  LangFolderItem IfTextTruncated{this, 4036, L"If text is &truncated"};
  LangFolderItem IfViewNotDetails{this, 4037, L"If view is not &details"};
  LangFolderItem MaximumTabTitleLength{this, 4038, L"Maximum &length of tab title:"};
  LangFolderItem CloseTabOnDoubleClick{this, 4039, L"Close tab on &double click"};
  LangFolderItem ToolTabs{this, 4040, L"Tool Tabs"};
  LangFolderItem AllowTabsOnMultipleLines{this, 4041, L"Allow tabs on &multiple lines"};
  LangFolderItem Archives{this, 4042, L"Archives"};
  LangFolderItem ConfirmRunningPacked{this, 4043, L"Get confirmation before &running packed file"};
  LangFolderItem RefreshOnActivate{this, 4044, L"Refresh On Activate"};
  // The question names its price, the loss of all settings, in the text itself. A reworded text
  // must keep that part, or the user would agree without knowing it.
  LangFolderItem DiscardDamagedConfig{this, 4045, L"Preferences wasn't loaded corrently last time. The file can be damaged. Do you want to discard this file (all settings will be lost)?"};
  LangFolderItem Toolbars{this, 4046, L"Toolbars:"};
  LangFolderItem ItemsLabel{this, 4047, L"Items:"};
  LangFolderItem AddToolbar{this, 4048, L"Add toolbar"};
  LangFolderItem AddCommand{this, 4049, L"Add command"};
  LangFolderItem AddSubmenu{this, 4050, L"Add submenu"};
  LangFolderItem User{this, 4051, L"User"};
  LangFolderItem Defined{this, 4052, L"Defined"};
  LangFolderItem AutoFill{this, 4053, L"AutoFill"};
  LangFolderItem AddSeparator{this, 4054, L"Add separator"};
  LangFolderItem Parameters{this, 4055, L"Parameters:"};
  LangFolderItem Tooltip{this, 4056, L"Tooltip:"};
  LangFolderItem UserText{this, 4057, L"User text:"};
  LangFolderItem CustomizeToolbars{this, 4058, L"Customize Toolbars"};
  LangFolderItem SaveSettingsOnExit{this, 4059, L"Save settings on exit"};
  LangFolderItem FtpSitesConfiguration{this, 4060, L"FTP Sites Configuration"};
  LangFolderItem FtpSite{this, 4061, L"FTP Site"};
  LangFolderItem Name{this, 4062, L"Name"};
  LangFolderItem Host{this, 4063, L"Host"};
  LangFolderItem UserName{this, 4064, L"User Name"};
  LangFolderItem Password{this, 4065, L"Password"};
  LangFolderItem InitialFolder{this, 4066, L"Initial Folder"};
  LangFolderItem Port{this, 4067, L"Port"};
  LangFolderItem Anonymous{this, 4068, L"Anonymous"};
  LangFolderItem SavePassword{this, 4069, L"Save password"};
  // The letters of the three site editor texts differ: F for the folder, S for the site and D for
  // deleting.
  LangFolderItem NewFolder{this, 4070, L"New &Folder"};
  LangFolderItem NewSite{this, 4071, L"New &Site"};
  LangFolderItem Delete{this, 4072, L"&Delete"};
  LangFolderItem EditPopupMenu{this, 4073, L"Edit Popup Menu"};
  LangFolderItem EditMainMenu{this, 4074, L"Edit Main Menu"};
  LangFolderItem PopupMenu{this, 4075, L"Popup Menu"};
  LangFolderItem MainMenu{this, 4076, L"Main Menu"};
  // Three placeholders in a fixed order: the key, the command that has it now and the command that
  // is to get it. Swapping the last two would turn the question round. The backslashes only escape
  // the quotes in the source.
  LangFolderItem HotkeyTaken{this, 4190, L"%s is the hotkey of \"%s\". Move it to \"%s\"?"};
  // The one placeholder is the key. The text gives the reason as well, since no other choice in
  // the program could free such a key.
  LangFolderItem HotkeyKeptByWindows{this, 4191, L"%s is kept by Windows and cannot be a hotkey."};
  // The placeholder is the place of the settings, set in quotes so that a path with blanks still
  // reads as one name.
  LangFolderItem SettingsNotSaved{this, 4192, L"The settings could not be saved to \"%s\"."};
};
