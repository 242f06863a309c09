#pragma once
// ViewerCtrlBase: the common base of the text, hex and picture viewers. It owns the file the viewer
// shows and runs its load: the text and picture viewers have the file copied into memory and
// decoded by a ViewerLoadJob, with "Loading..." and Cancel shown when the load outlasts half a
// second; the hex viewer opens the file and reads what it paints ("direct").
#include <cstdint>

#include "controls/GuiCtrl.h"
#include "controls/ProgressCtrl.h"
#include "folders/FolderPtr.h"
#include "foundation/Holder.h"
#include "tools/viewer/ViewerLoadJob.h"
#include "tools/viewer/ViewerMode.h"

class FolderBase;

class ViewerCtrlBase : public GuiCtrl {
public:
  // Milliseconds from the start of a load to the "Loading..." panel.
  static constexpr int ProgressDelay = 500;

  explicit ViewerCtrlBase(ViewerMode kind);
  ~ViewerCtrlBase() override;

  ViewerMode Kind_Get() const { return _kind; }
  // The file shown, or null.
  FolderBase* File_Get() const { return _file.Folder_Get(); }
  // Shows file (or nothing); the same object again loads nothing.
  void File_Set(FolderBase* file);
  // Lets the running load go: it ends on its own and is never waited for.
  void StopLoading();

  bool Loading_Get() const { return _loading; }
  ProgressCtrl* Progress_Get() const { return _progress.Get(); }
  // The load that runs, or null; for tests.
  ViewerLoadJob* Job_Get() const { return _job.Get(); }

  // Completion of the load of the given generation; posted by the job, on the GUI thread.
  void OnLoadDone(uint64_t generation);

  void OnLayout() override;
  void Paint(DC& dc, const RECT& updateRect) override;
  void UpdateState(bool immediate) override;

protected:
  void Dispose() override;

  // The hex viewer reads the file directly.
  virtual bool IsDirect() { return false; }
  // The decode of the loaded viewers, run on the load's thread.
  virtual ViewerDecodeFn Decoder_Get() { return nullptr; }
  virtual bool UsesGdiPlus() { return false; }
  // Forgets what the viewer shows, before a load.
  virtual void DropContent() {}
  // The outcome of a load: the content decoded, or null after a failure or a cancel.
  virtual void CommitContent(Object*) {}
  // After every File_Set; the direct viewer takes the open stream here.
  virtual void OnFileSet() {}
  // The canvas that takes the focus for the viewer.
  virtual Widget* Painter_Get() { return nullptr; }

  // What lies under the children where the canvas leaves room (the "Loading..." panel's ground).
  virtual void PaintBackground(DC& dc, const RECT& updateRect);

  // The file opened for direct reading, or null.
  InStream* OpenStream_Get() const { return _openStream.Get(); }

private:
  void ShowProgress(uint64_t generation);
  void OnCancelClicked(Object*& sender, EventArgs& args);
  void ReleaseProgress();
  // The control and its canvas: what they show depends on whether a load runs.
  void RepaintAll();

  ViewerMode _kind;
  FolderPtr _file;
  RefPtr<ViewerLoadJob> _job;
  uint64_t _generation = 0;
  RefPtr<ProgressCtrl> _progress;
  bool _loading = false;
  RefPtr<InStream> _openStream;
};
