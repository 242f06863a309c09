#pragma once
// The probe's view of the toolbars and their editor: "toolbars" answers, per configured bar,
// "bar.NAME=shown" and "bar.NAME.commands=id,id,..." (the commands of its buttons, 0 for a
// separator) with "bar.NAME.rect" on screen; "toolbars editor" answers the screen points to click
// in a running toolbar editor ("row.N.check" and "row.N.text" of the toolbar rows, "add", "ok") and
// in a running command chooser ("filter", "first"); "editors" answers the same and "menu.add" and
// "menu.ok" of a running menu editor, the rows ("hotlist.rows" as "a|b", "hotlist.row.N" of each
// name cell), "hotlist.editing" and the buttons ("hotlist.add", ".remove", ".rename", ".ok",
// ".cancel") of a running hotlist editor, and of a running site book editor its selected item
// ("ftp.selected"), its boxes ("ftp.name", ".host", ".user", ".password", ".port"), "ftp.ok" and
// whether the name box has the keyboard focus ("ftp.namefocus"). "menus" answers the menu bar's
// entries ("bar.N.text" without access marks, "bar.N.point" on screen) and those of a shown popup
// menu ("popup.N..."). "ftp site NAME HOST PORT USER PASSWORD" adds a site to the site book, as
// the site book's editor does. True when the request is one of them.
#include <string>

bool EditorProbeAnswer(const std::wstring& request, std::wstring& answer);
