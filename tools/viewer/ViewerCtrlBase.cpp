// The loading of the viewers: one job per load, the delayed "Loading..." panel and its Cancel.
#include "tools/viewer/ViewerCtrlBase.h"

#include "folders/FolderBase.h"
#include "folders/FolderFileLocal.h"
#include "foundation/MsgrManager.h"
#include "gui/draw/DC.h"

namespace {

constexpr uint32_t ReadAccess = 0x120089;  // FILE_GENERIC_READ
// Read, write and delete sharing (1 | 2 | 4), so an open viewer does not lock the file against
// other programs.
constexpr uint32_t ShareAll = 7;
constexpr uint32_t OpenExisting = 3;

}  // namespace

ViewerCtrlBase::ViewerCtrlBase(ViewerMode kind) : _kind(kind) {}

ViewerCtrlBase::~ViewerCtrlBase() { DisposeOnce(); }

void ViewerCtrlBase::Dispose() {
  StopLoading();
  _openStream.Release();
  _file.Assign(nullptr);
  GuiCtrl::Dispose();
}

void ViewerCtrlBase::File_Set(FolderBase* file) {
  if (file == _file.Folder_Get()) return;
  StopLoading();
  _openStream.Release();
  _file.Assign(file);
  if (file) {
    // Only local files are read: their stream needs nothing but the path, so the load's thread
    // never touches the folder objects of this thread.
    FolderFileLocal* local = dynamic_cast<FolderFileLocal*>(file);
    RefPtr<FolderFileStream> stream;
    Result out;
    if (local) local->GetStream(out, stream);
    // A direct viewer opens the stream here and keeps it, without a job; if the open fails,
    // _openStream stays empty.
    if (IsDirect()) {
      if (stream) {
        stream->Open(out, ReadAccess, ShareAll, OpenExisting);
        if (out.status == Result::StatusSuccess) _openStream.Assign(stream.Get());
      }
    } else {
      DropContent();
      _loading = true;
      RepaintAll();
      // Each load gets its own number, by which OnLoadDone tells its job from an earlier one.
      ++_generation;
      if (MsgrManager* manager = MsgrManager::Current())
        MsgrManager::TimerCall(manager, this, &ViewerCtrlBase::ShowProgress, _generation, ProgressDelay);
      RequestLayout();
      // The stream is null for a file that is not local; the job is started all the same.
      _job.Attach(new ViewerLoadJob(this, stream.Get(), Decoder_Get(), UsesGdiPlus(), _generation));
      // No thread means no OnLoadDone, so the load is ended here, with null content.
      if (!_job->Start()) {
        _job->Detach();
        _job.Release();
        _loading = false;
        ReleaseProgress();
        CommitContent(nullptr);
      }
    }
  }
  OnFileSet();
}

void ViewerCtrlBase::StopLoading() {
  // With _job empty, a late OnLoadDone returns at its first test.
  if (_job) {
    _job->Cancel();
    _job->Detach();
    _job.Release();
  }
  if (_loading) RepaintAll();
  _loading = false;
  ReleaseProgress();
}

void ViewerCtrlBase::OnLoadDone(uint64_t generation) {
  // When load 5 has been replaced by load 6, a late call for 5 fails the comparison and leaves
  // load 6 alone.
  if (!_job || _job->Generation_Get() != generation || !_job->Done_Get()) return;
  // Taken before the job is released; this reference keeps the content alive until CommitContent
  // has it.
  RefPtr<Object> content = _job->TakeContent();
  _job->Detach();
  _job.Release();
  _loading = false;
  ReleaseProgress();
  RepaintAll();
  CommitContent(content.Get());
}

void ViewerCtrlBase::ShowProgress(uint64_t) {
  // A load that ended before the delay was up has cleared _loading, and no panel is made.
  if (!_loading || _progress) {
    ReleaseProgress();
    return;
  }
  // The panel is drawn over the window's own background: the canvas goes while it shows.
  if (Widget* painter = Painter_Get()) painter->SetVisible(false);
  _progress.Attach(new ProgressCtrl());
  _progress->CancelClicked.Listeners.Bind(this, &ViewerCtrlBase::OnCancelClicked);
  _progress->Parent_Set(this);
  _progress->SetVisible(true);
  RequestLayout();
}

void ViewerCtrlBase::OnCancelClicked(Object*&, EventArgs&) {
  // Only asks the job to stop: _loading and the panel stay until OnLoadDone or StopLoading clears
  // them.
  if (_loading && _job) _job->Cancel();
}

void ViewerCtrlBase::ReleaseProgress() {
  if (!_progress) return;
  _progress->CancelClicked.Listeners.Unbind(this);
  _progress->SetVisible(false);
  _progress->Parent_Set(nullptr);
  _progress.Release();
  // Undoes the hiding in ShowProgress; without a panel the early return leaves the canvas as it
  // is.
  if (Widget* painter = Painter_Get()) painter->SetVisible(true);
  RepaintAll();
}

void ViewerCtrlBase::PaintBackground(DC& dc, const RECT& updateRect) {
  dc.FillSolidRect(updateRect, GetSysColor(COLOR_WINDOW));
}

void ViewerCtrlBase::Paint(DC& dc, const RECT& updateRect) {
  PaintBackground(dc, updateRect);
  GuiCtrl::Paint(dc, updateRect);
}

void ViewerCtrlBase::RepaintAll() {
  // Only marks the window and its children for painting; they are drawn later.
  if (HWND window = Handle_Get()) RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
}

void ViewerCtrlBase::OnLayout() {
  // The panel sizes itself and centres itself in this control.
  if (_progress) _progress->DoLayout();
  GuiCtrl::OnLayout();
}

void ViewerCtrlBase::UpdateState(bool immediate) {
  Widget* painter = Painter_Get();
  // The focus goes on to the canvas, so that keys such as the text canvas's Ctrl+C reach it.
  if (painter) painter->SetFocus(true);
  else GuiCtrl::UpdateState(immediate);
}
