// The viewer tab: following the other side's focus, choosing the viewer control, and its button
// row.
#include "tools/ViewerTool.h"

#include "settings/texts/LangGui.h"
#include "controls/FolderSelectionManager.h"
#include "controls/commands/CmdList.h"
#include "controls/commands/Command.h"
#include "folders/FolderBase.h"
#include "folders/FolderFd.h"
#include "folders/FolderFileLocal.h"
#include "foundation/FileFormatManager.h"
#include "gui/draw/DC.h"
#include "gui/resources/GuiResourceManager.h"
#include "tools/viewer/HexViewer.h"
#include "tools/viewer/ImageViewer.h"
#include "tools/viewer/TextViewer.h"

namespace {

// The mode buttons in their order, with their commands and the modes they stand for.
const CmdType ModeCommands[4] = {CmdType::ViewerAuto, CmdType::ViewerText, CmdType::ViewerHex, CmdType::ViewerImage};
// Runs parallel to ModeCommands: OnCreate gives button i its command and OnUpdate checks it by
// this table, so both must keep the same order.
const int ModeOfButton[4] = {ViewerAuto, ViewerText, ViewerHex, ViewerImage};

constexpr unsigned LockedImageId = 211;
constexpr unsigned UnlockedImageId = 212;

const wchar_t* ViewerCaption() {
  LangGui* texts = LangGui::Instance();
  return texts ? texts->GuiTools.Viewer.Text_Get().Text() : L"Viewer";
}

}  // namespace

ViewerTool::ViewerTool() : GuiTool(ToolTypeViewer) {
  _emptyLabel->SetExStyle(_emptyLabel->ExStyle_Get() | WS_EX_CLIENTEDGE);
  if (FolderSelectableManager* lists = FolderSelectableManager::Instance())
    lists->ActiveChanged.Listeners.Bind(this, &ViewerTool::OnSelectionChanged);
  _lockButton->Click.Bind(this, &ViewerTool::OnLockClicked);
  ApplyTexts();
}

ViewerTool::~ViewerTool() { DisposeOnce(); }

// The listener goes first, so no selection change posts an update to a tab being taken down. The
// viewer stops loading before it is detached and released, and the base is disposed last.
void ViewerTool::Dispose() {
  if (FolderSelectableManager* lists = FolderSelectableManager::Instance()) lists->ActiveChanged.Listeners.Unbind(this);
  if (_viewer) {
    _viewer->StopLoading();
    _viewer->Parent_Set(nullptr);
    _viewer.Release();
  }
  GuiTool::Dispose();
}

void ViewerTool::ApplyTexts() {
  LangGui* texts = LangGui::Instance();
  _lockButton->ToolTip_Set(texts ? texts->GuiTools.LockUnlockSource.Text_Get().Text() : L"Lock/unlock source");
  // With a file the caption is that file's name, which OnUpdate sets; new texts must not overwrite
  // it.
  if (!File_Get()) UserInfo->Caption_Set(ViewerCaption());
}

FolderBase* ViewerTool::File_Get() const {
  FolderBase* file = ObjectIndex::Find<FolderBase>(_file);
  // A file taken out of its folder is gone, though a handle may keep its object.
  return file && file->Parent_Get() ? file : nullptr;
}

void ViewerTool::File_Set(FolderBase* item) {
  FolderFileLocal* local = dynamic_cast<FolderFileLocal*>(item);
  // Null is not always a repeat: when the shown file has gone, File_Get is already null while
  // _file still holds its id. Then the call goes on, so that the stale id is cleared.
  if (local == File_Get() && (local || _file.IsEmpty())) return;
  _file = local ? local->ObjectId_Get() : ObjectId();
  // The copy source is dropped with the old file, so a caller showing a temporary copy must call
  // CopySource_Set after File_Set, not before.
  _copySource = ViewerCopySource();
  PostUpdate(1);
}

bool ViewerTool::Shows(FolderBase* item) {
  if (!item) return false;
  FolderBase* file = File_Get();
  if (item == file) return true;
  // A copy whose file went shows nothing any more; while the file is none the copy is on its way.
  if (_copySource.IsEmpty() || (!file && !_file.IsEmpty())) return false;
  return item->Path_Get().Equals(_copySource.Path);
}

bool ViewerTool::ShowsCopyOfUnchanged(FolderBase* item) {
  return item && item != File_Get() && Shows(item) && _copySource.Unchanged(item);
}

void ViewerTool::ViewMode_Set(int mode) {
  if (mode == _mode) return;
  _mode = mode;
  PostUpdate(1);
}

void ViewerTool::Locked_Set(bool locked) {
  if (_locked == locked) return;
  _locked = locked;
  PostUpdate(1);
}

void ViewerTool::OnSelectionChanged(Object*&, EventArgs&) { PostUpdate(1); }

void ViewerTool::OnLockClicked(Object*&, EventArgs&) {
  _locked = !_locked;
  PostUpdate(1);
}

void ViewerTool::OnCreate() {
  GuiTool::OnCreate();
  if (CmdList* commands = CmdList::Instance())
    if (Command* view = commands->FindById(CmdType::View)) UserInfo->Image_Set(&view->Image_Get());
  _lockButton->Parent_Set(this);
  _lockButton->SetVisible(true);
  for (int i = 0; i < 4; ++i) {
    _modeButtons[i]->FocusOnClick = true;
    _modeButtons[i]->CmdType_Set(ModeCommands[i]);
    _modeButtons[i]->Parent_Set(this);
    _modeButtons[i]->SetVisible(true);
  }
  _emptyLabel->SetStyle(_emptyLabel->Style_Get() | WS_CHILD);
  _emptyLabel->Parent_Set(this);
  PostUpdate(1);
}

// Style value 1 follows side 2, any other value side 1. A focused item that is not a local file
// becomes null through the cast.
FolderFileLocal* ViewerTool::FollowedFile() {
  uint32_t side = StyleValue() == 1 ? 2 : 1;
  FolderSelectableManager* lists = FolderSelectableManager::Instance();
  IFolderSelectable* list = lists ? lists->GetBySide(side) : nullptr;
  return list ? dynamic_cast<FolderFileLocal*>(list->FocusedFolder_Get()) : nullptr;
}

// ViewerNone only removes the present control, whose loading is stopped before the reference is
// dropped.
void ViewerTool::ReplaceViewer(int kind) {
  if (_viewer) {
    _viewer->StopLoading();
    _viewer->SetVisible(false);
    _viewer->Parent_Set(nullptr);
    _viewer.Release();
  }
  switch (kind) {
    case ViewerImage: _viewer.Attach(new ImageViewer()); break;
    case ViewerText: _viewer.Attach(new TextViewer()); break;
    case ViewerHex: _viewer.Attach(new HexViewer()); break;
    default: break;
  }
  if (_viewer) {
    _viewer->SetStyle(_viewer->Style_Get() | WS_CHILD);
    _viewer->Parent_Set(this);
    _viewer->SetVisible(true);
  }
  RequestLayout();
  Invalidate();
}

void ViewerTool::OnUpdate(uint32_t flags) {
  GuiTool::OnUpdate(flags);
  for (int i = 0; i < 4; ++i) _modeButtons[i]->Checked_Set(_mode == ModeOfButton[i]);
  _lockButton->Checked_Set(_locked);
  if (SharedImage* picture = LoadGuiImage(_locked ? LockedImageId : UnlockedImageId)) _lockButton->Image_Set(picture);
  // In automatic mode nothing is chosen until a file's extension decides below; a fixed mode keeps
  // its control even while there is no file.
  int chosen = _mode == ViewerAuto ? ViewerNone : _mode;
  FolderBase* file = File_Get();
  // A locked tab follows the focus too once its file has gone, since there is nothing left to
  // hold.
  if (!_locked || !file) {
    FolderFileLocal* followed = FollowedFile();
    ObjectId seen = followed ? followed->ObjectId_Get() : ObjectId();
    // The focus is compared with what the last update saw, not with _file. If A was seen focused
    // and File_Set then put B, the next update sees A again and changes nothing, so B stays until
    // the focus moves to another file.
    if (seen != _lastSeen) {
      _lastSeen = seen;
      if (seen != _file) _copySource = ViewerCopySource();
      _file = seen;
      file = File_Get();
    }
  }
  if (file) {
    _filePath = FolderFd::FilePath_Get(file);
    int slash = _filePath.FindLastChar(L'\\', _filePath.Length_Get() - 1);
    int dot = _filePath.FindLastChar(L'.', _filePath.Length_Get() - 1);
    _extension.Clear();
    // A dot counts only after the last backslash. In C:\x\photo.JPG the dot is at index 10 of 14
    // characters, so 14 - 10 - 1 = 3 are taken from index 11 and lowered to jpg. C:\a.b\readme has
    // its dot at 4 and its slash at 6, and gets no extension.
    if (dot > slash) _extension.Assign(_filePath.Length_Get() - dot - 1, _filePath.Text() + dot + 1);
    CharLowerBuffW(_extension.Buffer(), static_cast<DWORD>(_extension.Length_Get()));
    if (_mode == ViewerAuto) {
      FileFormatManager* formats = FileFormatManager::Instance();
      if (_extension.IsEmpty() || !formats) chosen = ViewerHex;
      else if (formats->Images.FindByName(_extension.Text())) chosen = ViewerImage;
      else if (formats->Texts.FindByName(_extension.Text())) chosen = ViewerText;
      else chosen = ViewerHex;
    }
  }
  _chosenKind = chosen;
  // A control of the right kind is kept and only given the file; one of another kind is removed
  // first, because the next line creates a control only when none is left.
  if (_viewer && _viewer->Kind_Get() != chosen) ReplaceViewer(ViewerNone);
  if (chosen != ViewerNone && !_viewer) ReplaceViewer(chosen);
  if (_viewer) _viewer->File_Set(file);
  // A copy of an archive entry or a site's file is titled with the entry's name, not the copy's.
  const String* caption = file ? (_copySource.IsEmpty() ? &file->Caption_Get() : &_copySource.Caption) : nullptr;
  UserInfo->Caption_Set(caption ? caption->Text() : ViewerCaption());
}

void ViewerTool::OnLayout() {
  RECT c = GetClientRect();
  _headerRect = RECT{c.left, c.top, c.right, c.top + ButtonSize};
  int width = 5 * ButtonSize + ButtonGap;
  // f is how much wider the row is than the client. The row takes 5 * 22 + 8 = 118: in a client
  // from 0 to 300, f is -182 and the row runs from 91 to 209. In one 100 wide, f is 18 and it runs
  // from -9 to 109, cut at both sides.
  int f = width + c.left - c.right;
  _buttonsRect = RECT{c.left - f / 2, c.top, c.right + f - f / 2, c.top + ButtonSize};
  int x = _buttonsRect.left;
  _lockButton->SetBounds(x, c.top, x + ButtonSize, c.top + ButtonSize);
  x += ButtonSize + ButtonGap;
  for (int i = 0; i < 4; ++i, x += ButtonSize) _modeButtons[i]->SetBounds(x, c.top, x + ButtonSize, c.top + ButtonSize);
  RECT below{c.left, c.top + ButtonSize, c.right, c.bottom};
  if (_viewer) {
    _emptyLabel->SetVisible(false);
    _viewer->SetBoundsAndLayout(below);
  } else {
    _emptyLabel->SetBoundsAndLayout(below);
    _emptyLabel->SetVisible(true);
  }
  GuiTool::OnLayout();
}

void ViewerTool::Paint(DC& dc, const RECT& update) {
  RECT part = update;
  // Without a viewer the first test ends the condition, so part is still the whole update area.
  // With one, just the header is filled, as the viewer covers the rest.
  if (!_viewer || IntersectRect(&part, &_headerRect, &update)) dc.FillSolidRect(part, GetSysColor(COLOR_BTNFACE));
  GuiTool::Paint(dc, update);
}

void ViewerTool::UpdateState(bool immediate) {
  if (!_viewer) {
    SetFocus(true);
    return;
  }
  if (immediate) _viewer->UpdateState(true);
  else _viewer->PostStateUpdate();
}
