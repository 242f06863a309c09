/*
 * Gives one item two ways in: typed access through a section's member, and general access through
 * the section's child list. SectionItem ties the two together while the members are being
 * initialised, so the order of declaration becomes the order of the children. By the time a
 * section's constructor body runs, all its items exist and can take their defaults. A new setting
 * therefore needs a member here and a default value in the section's constructor or SetDefaults.
 */
#pragma once
// The plain sections of the settings tree: each keeps its items in fixed members, adds them to its
// child list in order and puts their defaults in place when it is made.
#include "settings/guiitems/ConfigItemFont.h"
#include "settings/items/ConfigItemBool.h"
#include "settings/items/ConfigItemChar.h"
#include "settings/items/ConfigItemColor.h"
#include "settings/items/ConfigItemEnumEx.h"
#include "settings/items/ConfigItemInt.h"
#include "settings/items/ListViewType.h"
#include "foundation/Holder.h"

// A section's item: made with its name, held by the section and listed as its child.
template <class T> class SectionItem {
public:
  // Passing this from a member initialiser works because the ConfigItem base is built before any
  // member. The arguments are taken by value, so a name literal arrives as a plain pointer. The
  // reference that comes with new stays with this holder, while the child list keeps its own.
  template <class... A> SectionItem(ConfigItem* section, A... args) : _item(new T(args...)) {
    section->AddChild(_item);
  }
  // A copied holder would release the same reference a second time.
  SectionItem(const SectionItem&) = delete;
  SectionItem& operator=(const SectionItem&) = delete;
  // Members are destroyed before the base class, so the child list may still refer to the item
  // here. Releasing one reference, rather than deleting the item, keeps that entry valid until the
  // base lets go of it.
  ~SectionItem() { _item->ReleaseRef(); }
  // Constness covers the holder and not the item: code with a const section can still change the
  // values of its items.
  T* operator->() const { return _item; }
  T* Get() const { return _item; }

private:
  // Set once in the constructor and never replaced, so it can be used without a null check.
  T* _item;
};

// The one section here without its own SetDefaults: its defaults are set in the constructor alone.
class ConfigGeneral : public ConfigItem {
public:
  ConfigGeneral();
  SectionItem<ConfigItemBool> AllowOnlyOneInstance{this, L"AllowOnlyOneInstance"};
  SectionItem<ConfigItemBool> MinimizeToSystemTray{this, L"MinimizeToSystemTray"};
  SectionItem<ConfigItemBool> SaveSettingsOnExit{this, L"SaveSettingsOnExit"};
};

class ConfigFileView : public ConfigItem {
public:
  ConfigFileView();
  // The constructor calls this too. A call made there runs this class's version, even when a
  // derived class overrides it.
  void SetDefaults() override;
  SectionItem<ConfigItemBool> ShowSysFiles{this, L"ShowSysFiles"};
  SectionItem<ConfigItemBool> ShowHidFiles{this, L"ShowHidFiles"};
  SectionItem<ConfigItemBool> SelectWithRightButton{this, L"SelectWithRightButton"};
  SectionItem<ConfigItemBool> CustomPopupMenu{this, L"CustomPopupMenu"};
  SectionItem<ConfigItemBool> UseDefaultsColors{this, L"UseDefaultsColors"};
  SectionItem<ConfigItemColor> TextColor{this, L"TextColor"};
  SectionItem<ConfigItemColor> ActiveSelTextColor{this, L"ActiveSelTextColor"};
  SectionItem<ConfigItemColor> InactiveSelTextColor{this, L"InactiveSelTextColor"};
  SectionItem<ConfigItemColor> BkColor{this, L"BkColor"};
  SectionItem<ConfigItemColor> ActiveSelBkColor{this, L"ActiveSelBkColor"};
  SectionItem<ConfigItemColor> InactiveSelBkColor{this, L"InactiveSelBkColor"};
  // Takes no name argument, unlike the other items of this section.
  SectionItem<ConfigItemFont> FileListFont{this};
  SectionItem<ConfigItemBool> ShowToolTipsAlways{this, L"ShowToolTipsAlways"};
  SectionItem<ConfigItemBool> ShowToolTipsIfTruncated{this, L"ShowToolTipsIfTruncated"};
  SectionItem<ConfigItemBool> ShowToolTipsIfNotDetails{this, L"ShowToolTipsIfNotDetails"};
  SectionItem<ConfigItemBool> RefreshOnActivate{this, L"RefreshOnActivate"};
  SectionItem<ConfigItemEnumEx<ListViewType>> DefaultListViewType{this, L"DefaultListViewType"};
  SectionItem<ConfigItemBool> RememberListViewType{this, L"RememberListViewType"};
};

class ConfigConfirm : public ConfigItem {
public:
  ConfigConfirm();
  void SetDefaults() override;
  SectionItem<ConfigItemBool> ConfirmOverwriteFiles{this, L"ConfirmOverwriteFiles"};
  SectionItem<ConfigItemBool> ConfirmOverwriteDelReadOnly{this, L"ConfirmOverwriteDelReadOnly"};
  SectionItem<ConfigItemBool> ConfirmOverwriteDelSystemHidden{this, L"ConfirmOverwriteDelSystemHidden"};
  SectionItem<ConfigItemBool> ConfirmDelNonEmptyDir{this, L"ConfirmDelNonEmptyDir"};
};

class ConfigDisplay : public ConfigItem {
public:
  ConfigDisplay();
  void SetDefaults() override;
  SectionItem<ConfigItemBool> FlatToolbar{this, L"FlatToolbar"};
  SectionItem<ConfigItemBool> ShowDriveBar{this, L"ShowDriveBar"};
  SectionItem<ConfigItemBool> FlatDriveButtons{this, L"FlatDriveButtons"};
  SectionItem<ConfigItemBool> ShowStatusBar{this, L"ShowStatusBar"};
  SectionItem<ConfigItemBool> ShowCommandLine{this, L"ShowCommandLine"};
  SectionItem<ConfigItemBool> ShowTabGroups{this, L"ShowTabGroups"};
  SectionItem<ConfigItemBool> ShowLayoutTab{this, L"ShowLayoutTab"};
  SectionItem<ConfigItemBool> SplitHorizontal{this, L"SplitHorizontal"};
};

class ConfigToolTabs : public ConfigItem {
public:
  ConfigToolTabs();
  void SetDefaults() override;
  SectionItem<ConfigItemBool> LimitTabTitle{this, L"LimitTabTitle"};
  SectionItem<ConfigItemInt> MaxTabTitleLength{this, L"MaxTabTitleLength"};
  SectionItem<ConfigItemBool> CloseTabOnDblClick{this, L"CloseTabOnDblClick"};
  SectionItem<ConfigItemBool> TabsMultiLine{this, L"TabsMultiLine"};
  SectionItem<ConfigItemChar> TabLockMarker{this, L"TabLockMarker"};
};

class ConfigArchives : public ConfigItem {
public:
  ConfigArchives();
  void SetDefaults() override;
  SectionItem<ConfigItemBool> ConfirmToRunPackedFile{this, L"ConfirmToRunPackedFile"};
};
