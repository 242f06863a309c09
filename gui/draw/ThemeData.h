#pragma once
// One theme handle per kind of control, reopened on every system setting change: reopening picks
// up a new visual style, and the classic look leaves the handle null, which sends every painter to
// its classic path.
#include <windows.h>
#include <uxtheme.h>

#include "foundation/AutoPtrList.h"
#include "foundation/Singleton.h"
#include "foundation/SystemWatcher.h"

// The kind's name is the UxTheme class opened for it.
enum ThemeKind {
  ThemeNone = 0, ThemeScrollbar = 1, ThemeToolbar = 2, ThemeMenu = 3, ThemeListView = 4, ThemeRebar = 5,
  ThemeTreeView = 6, ThemeToolTip = 7, ThemeTab = 8, ThemeScrollBarPainter = 9, ThemeButton = 10, ThemeStatus = 11
};
extern const wchar_t* const ThemeKindEnumText;
// The UxTheme class name of a kind; null for kinds outside 1 .. 11.
const wchar_t* ThemeKindName(int kind);

class ThemeData : public SystemWatcher {
public:
  explicit ThemeData(int kind);
  ~ThemeData() override;

  // Closes the handle and opens it again when themes are available and on.
  virtual void Open();
  void Close();
  void OnSystemChange() override { Open(); }

  int Kind_Get() const { return _kind; }
  HTHEME Handle_Get() const { return _handle; }

private:
  int _kind;
  HTHEME _handle = nullptr;
};

class ThemeDataList : public ObjectSingleton<ThemeDataList> {
public:
  // One entry per kind 1 .. 11, in that order.
  ThemeDataList();
  ~ThemeDataList() override = default;

  ThemeData* Find(int kind) const;
  HTHEME GetThemeHandle(int kind) const;

  AutoPtrList<ThemeData> items;
};
