#pragma once
// The viewer tab: shows the file focused in a list of the other side as text, as a hex dump or as
// a picture, chosen by its mode or, in the automatic mode, by the file's extension. A row of
// buttons at the top locks it to its file and switches the mode.
#include "controls/GlyphCmdButton.h"
#include "controls/Label.h"
#include "controls/commands/GuiTool.h"
#include "foundation/Holder.h"
#include "foundation/Localizable.h"
#include "tools/ViewerCopySource.h"
#include "tools/viewer/ViewerCtrlBase.h"
#include "tools/viewer/ViewerMode.h"

class FolderBase;
class FolderFileLocal;

class ViewerTool : public GuiTool, public Localizable {
public:
  enum ViewMode { ModeAutomatic = ViewerAuto, ModeImage = ViewerImage, ModeText = ViewerText, ModeHex = ViewerHex };
  static constexpr int ButtonSize = 22;
  static constexpr int ButtonGap = 8;

  ViewerTool();
  ~ViewerTool() override;

  // The shown file; null when none or when it has gone (out of its folder as well).
  FolderBase* File_Get() const;
  // Takes item when it is a local file (else none); a change posts an update and ends what the tab
  // stood for as a copy.
  void File_Set(FolderBase* item);
  // The archive entry or site's file whose temporary copy the tab shows, or waits for while its
  // file is none; kept until the tab's file changes.
  void CopySource_Set(const ViewerCopySource& source) { _copySource = source; }
  // The tab shows item: its own file, or a copy of it that is shown or on its way.
  bool Shows(FolderBase* item);
  // The tab shows a copy of item, or waits for one, made while item was as it is now.
  bool ShowsCopyOfUnchanged(FolderBase* item);
  int ViewMode_Get() const { return _mode; }
  void ViewMode_Set(int mode);
  // A locked viewer keeps its file when another is focused. A change posts an update.
  bool Locked_Get() const { return _locked; }
  void Locked_Set(bool locked);

  // The kind the last update asked for (0 for none), and the viewer control it shows.
  int ChosenKind_Get() const { return _chosenKind; }
  ViewerCtrlBase* Viewer_Get() const { return _viewer.Get(); }
  Label* EmptyLabel_Get() const { return _emptyLabel.Get(); }
  GlyphToolButton* LockButton_Get() const { return _lockButton.Get(); }
  GlyphCmdButton* ModeButton_Get(int index) const { return _modeButtons[index].Get(); }

  void OnCreate() override;
  void OnUpdate(uint32_t flags) override;
  void OnLayout() override;
  void Paint(DC& dc, const RECT& updateRect) override;
  void UpdateState(bool immediate) override;
  void ApplyTexts() override;

protected:
  void Dispose() override;

private:
  void OnSelectionChanged(Object*& sender, EventArgs& args);
  void OnLockClicked(Object*& sender, EventArgs& args);
  // The focused local file of the list of the other side that was active last, or null.
  FolderFileLocal* FollowedFile();
  void ReplaceViewer(int kind);

  // The focused file the last update found on the followed side, by id: the object of a file
  // that went may be reused for another.
  ObjectId _lastSeen;
  ObjectId _file;
  ViewerCopySource _copySource;
  String _filePath;
  String _extension;
  int _chosenKind = ViewerNone;
  int _mode = ViewerAuto;
  bool _locked = false;
  RefPtr<ViewerCtrlBase> _viewer;
  Holder<GlyphToolButton> _lockButton;
  Holder<GlyphCmdButton> _modeButtons[4];
  Holder<Label> _emptyLabel;
  RECT _headerRect{0, 0, 0, 0};
  RECT _buttonsRect{0, 0, 0, 0};
};
