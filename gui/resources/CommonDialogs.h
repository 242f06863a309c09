#pragma once
// Thin wrappers of three common dialogs: saving a file (with a list of filters), choosing a colour
// and choosing a font. Each is made for one call and keeps nothing between calls; cancelling and
// a failure of the dialog are the same to the caller (a dialog library that cannot be loaded is
// reported to the user first).
#include <windows.h>

#include "foundation/AutoPtrList.h"
#include "foundation/Strings.h"
#include "gui/draw/Font.h"

class Window;

class FileDialogBase : public Object {
public:
  class FileFilter : public HeapedObject {
  public:
    String Name;
    Strings Patterns;
  };

  // Holds "All files" with the one pattern "*.*".
  FileDialogBase();

  // patterns separated by ";".
  FileFilter* AddFilter(const wchar_t* name, const wchar_t* patterns);
  // The filter string of OPENFILENAMEW: the filters from the last added to the first, each its
  // display text and its patterns, zero-terminated, with one more zero at the end. As long as its
  // filters make it.
  String FilterText();

  AutoPtrList<FileFilter> Filters;
};

class SaveFileDialog : public FileDialogBase {
public:
  // The chosen path; empty when the user cancels.
  String Execute(Window* owner, const wchar_t* initialPath);
};

class ColorDialog {
public:
  // True and the chosen colour when confirmed; color is not to be used otherwise.
  bool Execute(Window* owner, COLORREF& color, COLORREF initial);
};

class FontDialog {
public:
  // True and the whole chosen LOGFONTW in out when confirmed; out unchanged otherwise.
  bool Execute(const LogFont& initial, Window* owner, LogFont& out);
};
