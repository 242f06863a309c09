#pragma once
// The one-line command box under the panels: the active panel's folder at its left, an editable
// combo box with the lines run before. Enter runs the line in that folder: a file or folder named
// by the line opens, else the line is split into a program and its parameters and the program is
// looked for in the panel's folder, then in the system and Windows folders.
//
// The process's current folder is never used or changed: other threads depend on it, and it is
// wherever the program happened to start. Relative names are resolved against the panel's folder
// and the started program gets that folder as its working folder.
#include "controls/ComboBox.h"
#include "controls/GuiCtrl.h"
#include "foundation/HeapedBox.h"
#include "foundation/KeyArgs.h"
#include "foundation/Result.h"
#include "foundation/Singleton.h"
#include "foundation/XmlNode.h"

class FolderBase;

class CommandLineCtrl : public GuiCtrl, public IXmlSerializeable, public ObjectMainInstanced<CommandLineCtrl> {
public:
  CommandLineCtrl();
  ~CommandLineCtrl() override;

  // The active panel's folder: shown and used when it is a file-system directory, else none.
  void UpdateFolderText(FolderBase* folder);
  // The folder browser registry's active panel or its folder changed.
  void OnActivePanelChanged(Object*& sender, EventArgs& args);
  // Runs the line in the edit field and empties it; false for an empty line.
  bool RunLine();
  // Appends a blank and the text to the trimmed line.
  void AddText(const wchar_t* text);
  void Clear();
  // The text goes first; an equal entry (same letters, same case) goes; at most HistoryLimit + 1
  // entries stay.
  void AddToHistory(const String& text);
  void RefreshHistoryList();
  // Enter in the edit field, while the box shows, runs the line.
  void OnHookKey(Object*& sender, KeyArgs& args);
  // The height the box gives itself: its combo box's, which follows the font (0 before the box
  // has its window).
  int Height_Get();

  void Paint(DC& dc, const RECT& updateRect) override;
  void OnLayout() override;
  void OnCreate() override;
  void WriteXml(XmlNode* element) override;
  void ReadXml(XmlNode* element) override;

  ComboBox& Combo_Get() { return *_combo; }
  const String& FolderText_Get() const { return _folderText; }
  const String& ShownFolderText_Get() const { return _shownFolderText; }
  const RECT& FolderArea_Get() const { return _folderArea; }
  HeapedBoxList<String>& History_Get() { return _history; }
  // The edit field's window, or null.
  HWND EditWindow();

  int32_t HistoryLimit = 24;

protected:
  // Starts what the line names.
  virtual void RunFile(Result& out, const String& path, const wchar_t* parameters, const String& workingFolder);
  // The line names nothing that can run.
  virtual void ShowNotFound();

private:
  // Exists, for absolute paths only: a relative one would be looked for in the process's folder.
  static bool ExistsAbsolute(const String& path, bool fileOnly);
  void ShowNotFoundNow(int);
  // RunFile, and a failure it did not report itself reported once.
  void Start(const String& path, const wchar_t* parameters, const String& workingFolder);

  Holder<ComboBox> _combo;
  String _folderText;
  String _shownFolderText;
  RECT _folderArea{0, 0, 0, 0};
  SIZE _shownTextSize{0, 0};
  HeapedBoxList<String> _history;
};
