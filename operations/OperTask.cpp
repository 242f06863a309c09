// The task's threads, its end and its cancel. The owner thread never sleeps while it waits for
// the window or the worker: it dispatches its messages, so the main window keeps painting.
#include "operations/OperTask.h"

#include "config/dialogs/ShowMessageBox.h"
#include "settings/texts/LangGui.h"
#include "folders/FolderDesktop.h"
#include "folders/FolderDirFd.h"
#include "folders/FolderDirLocal.h"
#include "folders/FolderDirectory.h"
#include "folders/FolderExactLookup.h"
#include "folders/FolderFd.h"
#include "folders/FolderFile.h"
#include "folders/FolderManager.h"
#include "folders/RootFolders.h"
#include "foundation/FileSystem.h"
#include "foundation/Path.h"

std::atomic<long> OperTask::AnswerWaits{0};

namespace {

const LangOperate& Texts() { return LangGui::Instance()->Operate; }

String WithText(const LangFolderItem& item, const wchar_t* text) {
  String result = item.Text_Get();
  result.ReplaceFirstS(text);
  return result;
}

}  // namespace

// The default policy: questions through the progress window's boxes, messages over the main
// window. A question with no window to go through, or asked after the task ended or was
// cancelled, answers Cancel at once instead of waiting for an answer that cannot come.
class OperTask::WindowPolicy : public IOperQuestionPolicy {
public:
  uint32_t Ask(OperTask& task, const wchar_t* text, uint32_t mask) override {
    OperProgressForm* window = task.ProgressWindow_Get();
    if (!window || !task.ShouldGoOn()) return OperAnswerCancel;
    window->PostQuestion(mask, text);
    if (!task.WaitFor(window, [window] { return window->Answered_Get(); })) return OperAnswerCancel;
    return window->Answer_Get();
  }
  bool AskPassword(OperTask& task, const wchar_t* name, String& password) override {
    password.Clear();
    OperProgressForm* window = task.ProgressWindow_Get();
    if (!window || !task.ShouldGoOn()) return false;
    window->PostPasswordRequest(name);
    if (!task.WaitFor(window, [window] { return window->PasswordDone_Get(); })) return false;
    if (!window->PasswordConfirmed_Get()) return false;
    password = window->PasswordText_Get();
    return true;
  }
  void ShowMessage(OperTask&, const wchar_t* text, UINT flags) override {
    ShowMessageBoxOver(GetActiveWindow(), text, flags);
  }
};

OperTask::OperTask() {
  Started.Sender_Set(this);
  Finished.Sender_Set(this);
  WorkerThread->Execute.Bind(this, &OperTask::OnWorkerBody);
  ProgressThread->Execute.Bind(this, &OperTask::OnProgressBody);
  WorkerDoneMessenger.Bind(this, &OperTask::OnWorkerDone);
  CancelMessenger.Bind(this, &OperTask::OnCancel);
  ReleaseMessenger.Bind(this, &OperTask::OnReleasedElsewhere);
  _ownerThreadId = GetCurrentThreadId();
}

OperTask::~OperTask() { DisposeOnce(); }

void OperTask::Dispose() { Finish(); }

void OperTask::LastReleased() {
  // An owner thread without a message manager any more can take nothing: the task dies here.
  if (GetCurrentThreadId() == _ownerThreadId || !ReleaseMessenger.Post()) delete this;
}

void OperTask::OnReleasedElsewhere(Object*&, EventArgs&) {
  // A weak lookup may have taken the task up again meanwhile; its own last release decides then.
  if (RefCount_Get() == 0) delete this;
}

IOperQuestionPolicy& OperTask::Policy() {
  static WindowPolicy windows;
  return _policy ? *_policy : windows;
}

template <class F> void OperTask::PumpUntil(F done) {
  while (!done()) {
    // A WM_QUIT met here is posted again for the thread's own loop; the wait goes on regardless.
    DispatchWaitingMessages();
    if (done()) return;
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
  }
}

template <class F> bool OperTask::WaitFor(OperProgressForm* window, F answered) {
  Thread* self = ThreadList::Instance() ? ThreadList::Instance()->CurrentThread() : nullptr;
  bool onOwner = GetCurrentThreadId() == _ownerThreadId;
  while (!answered()) {
    // The window goes only when the task ends; then nobody answers any more.
    if (ProgressWindow_Get() != window || IsFinished.load()) return false;
    ++AnswerWaits;
    if (onOwner) {
      DispatchWaitingMessages();
      MsgWaitForMultipleObjects(0, nullptr, FALSE, AnswerPollMs, QS_ALLINPUT);
    } else if (self && self->IsRunning()) {
      self->Sleep(AnswerPollMs);
    } else {
      return false;  // a stopped thread's Sleep returns at once: never spin
    }
  }
  return true;
}

OperProgressForm* OperTask::ProgressWindow_Get() {
  CriticalSectionLock lock(Lock);
  return ProgressWindow;
}

void OperTask::Start(const OperTaskParams& params) {
  IsFinished = false;
  Request = params;
  Request.RunOnCaller = OperTaskParams::RunsOnCaller(Request.Code);
  ResolveFolders();
  Snapshot = Request;
  OperTaskArgs args;
  args.Task = this;
  Started.Invoke(args);
  ObjectId self = ObjectId_Get();
  Prepare();
  if (!ObjectIndex::Find(self) || IsFinished.load()) return;
  WindowReady = false;
  if (!ProgressThread->Start()) {
    Finish();
    return;
  }
  PumpUntil([this] { return WindowReady.load(); });
  if (Request.RunOnCaller) {
    RunWorker();
    return;
  }
  HandOverFolders();
  if (!WorkerThread->Start()) Finish();
}

void OperTask::ResolveFolders() {
  FolderDesktop* desktop = RootFolders::ThreadDesktop_Get();
  Desktop.Assign(desktop);
  Request.Sources.Count_Set(0);
  // New names pair with the sources by position: a source left out takes its name along, so no
  // later name moves onto the next file.
  bool paired = Request.NewNames.Count_Get() == Request.SourcePaths.Count_Get();
  int kept = 0;
  for (int i = 0; i < Request.SourcePaths.Count_Get(); ++i) {
    FolderPtr found = FindFolderExactly(desktop, Request.SourcePaths[i]);
    if (found.IsEmpty()) {
      if (paired) Request.NewNames.Items.RemoveAt(kept);
      continue;
    }
    Request.Sources.Add(found.Folder_Get());
    ++kept;
  }
  Request.Target = FindFolderExactly(desktop, Request.TargetPath);
  TakeSeenIdentities();
}

void OperTask::TakeSeenIdentities() {
  _seenFolders.clear();
  if (Request.Code != OperCodeDelete && Request.Code != OperCodeMove) return;
  auto known = [this](const String& path) { return _seenFolders.count(path.Ptr()) != 0; };
  for (int i = 0; i < Request.Sources.Count_Get(); ++i) {
    FolderBase* source = Request.Sources.Item_Get(i);
    // The folder the user saw the source in: as its listing found it while a panel shows it
    // (the panel's listing follows the folder's changes), else as it stands now.
    if (FolderDirLocal* parent = dynamic_cast<FolderDirLocal*>(source->Parent_Get())) {
      String path = FolderFd::FilePath_Get(parent);
      if (!known(path)) {
        if (parent->OpenCount_Get() == 0 || !parent->Identity_Get().IsKnown()) parent->ReadIdentity();
        _seenFolders.emplace(path.Ptr(), parent->Identity_Get());
      }
    }
    // A chosen folder is known as an entry of that listing, which tells nothing of which folder it
    // is: it is taken as it stands now, before the task's dialog.
    if (FolderBase::IsPlainDirectoryFolder(source) && (source->Kind_Get() & FolderKind::Local)) {
      String path = FolderFd::FilePath_Get(source);
      if (!known(path)) _seenFolders.emplace(path.Ptr(), FileIdentity::Of(path.Ptr()));
    }
  }
}

RemovalWay OperTask::SourceWay(FolderBase* source) const {
  RemovalWay way;
  FolderBase* parent = source->Parent_Get();
  if (dynamic_cast<FolderDirLocal*>(parent)) {
    String path = FolderFd::FilePath_Get(parent);
    way.Push(path, SeenIdentity(path));
  }
  return way;
}

bool OperTask::SeenIdentity(const String& path, FileIdentity& out) const {
  auto found = _seenFolders.find(path.Ptr());
  out = found != _seenFolders.end() ? found->second : FileIdentity();
  return found != _seenFolders.end();
}

void OperTask::HandOverFolders() {
  _ownerSources.Assign(Request.Sources);
  _ownerTarget.Count_Set(0);
  if (!Request.Target.IsEmpty()) _ownerTarget.Add(Request.Target.Folder_Get());
  Request.Sources.Count_Set(0);
  Request.Target.Assign(nullptr);
  Desktop.Assign(nullptr);
}

void OperTask::TakeOverFolders() {
  Desktop.Assign(RootFolders::ThreadDesktop_Get());
  FolderManager* folders = FolderManager::Instance();
  if (!folders) return;
  // The owner's lists are read only while the owner thread is held inside the transfer.
  folders->TransferFolders(_ownerSources, Request.Sources);
  FolderPtrList target;
  folders->TransferFolders(_ownerTarget, target);
  if (target.Count_Get() == 1) Request.Target.Assign(target[0].Folder_Get());
}

void OperTask::DropWorkerFolders() {
  Request.Sources.Count_Set(0);
  Request.Target.Assign(nullptr);
  Desktop.Assign(nullptr);
}

void OperTask::OnWorkerBody(Object*&, EventArgs&) {
  RefPtr<OperTask> keep(this);  // the task outlives its worker's body
  RunWorker();
}

void OperTask::RunWorker() {
  WorkerStarted = true;
  bool ownTree = !Request.RunOnCaller;
  if (ownTree) TakeOverFolders();
  Run();
  if (ownTree) DropWorkerFolders();
  WorkerDone = true;
  WorkerDoneMessenger.Post();
}

void OperTask::OnWorkerDone(Object*&, EventArgs&) {
  // Finish pumps the owner's messages, the last release from another thread among them: the task
  // must outlive it.
  RefPtr<OperTask> keep(this);
  Finish();
}

void OperTask::OnProgressBody(Object*&, EventArgs&) {
  RefPtr<OperTask> keep(this);
  RefPtr<OperProgressForm> window;
  window.Attach(OperProgressForm::CreateFor(this));
  window->EnsureHandle();
  {
    CriticalSectionLock lock(Lock);
    ProgressWindow = window.Get();
  }
  if (!Request.RunOnCaller) window->SetVisible(true);
  WindowReady = true;
  MSG msg;
  while (!IsFinished.load() || window->Handle_Get()) {
    BOOL r = GetMessageW(&msg, nullptr, 0, 0);
    if (r == 0 || r == -1) break;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  {
    CriticalSectionLock lock(Lock);
    if (window->Handle_Get()) window->DestroyHandle();
    ProgressWindow = nullptr;
  }
  ProgressDone = true;
}

void OperTask::Finish() {
  if (IsFinished.exchange(true)) return;
  // The worker may still be in its cleanup after a cancel: it ends before anything else does.
  if (GetCurrentThreadId() == _ownerThreadId && WorkerStarted.load() && !Request.RunOnCaller)
    PumpUntil([this] { return WorkerDone.load(); });
  {
    CriticalSectionLock lock(Lock);
    if (ProgressWindow) ProgressWindow->RequestClose();
  }
  if (WindowReady.load()) PumpUntil([this] { return ProgressDone.load(); });
  WorkerThread->Stop();
  ProgressThread->Stop();
  if (GetCurrentThreadId() == _ownerThreadId) {
    _ownerSources.Count_Set(0);
    _ownerTarget.Count_Set(0);
  }
  OperTaskArgs args;
  args.Task = this;
  Finished.Invoke(args);
}

void OperTask::Cancel() {
  // At once on the calling thread: a running copy sees it at its next block. Only the first
  // cancel of a running task posts to the owner.
  bool already = Progress.IsCancelled();
  Progress.Cancelled_Set(true);
  if (!already && !IsFinished.load()) CancelMessenger.Post();
}

void OperTask::OnCancel(Object*&, EventArgs&) {
  if (IsFinished.load()) return;
  RefPtr<OperTask> keep(this);
  IsCancelled = true;
  Progress.Cancelled_Set(true);
  Finish();
}

uint32_t OperTask::Ask(const wchar_t* text, uint32_t mask) {
  ++_questionsAsked;
  return Policy().Ask(*this, text, mask);
}

bool OperTask::AskPassword(const wchar_t* name, String& password) {
  return Policy().AskPassword(*this, name, password);
}

void OperTask::ShowMessage(const wchar_t* text, UINT flags) { Policy().ShowMessage(*this, text, flags); }

namespace {

// The common answer handling: Skip All remembered as skip, Delete All and Overwrite All as yes.
uint32_t Remember(uint32_t answer, bool* skipAll, bool* all, uint32_t allAnswer) {
  if (answer == OperAnswerSkipAll && skipAll) {
    *skipAll = true;
    return OperAnswerSkip;
  }
  if (all && answer == allAnswer) {
    *all = true;
    return OperAnswerOK;
  }
  return answer;
}

// The reasons of a failure, one a line under the question.
void AppendReasons(String& text, const Result& result) {
  for (int i = 0; i < result.reasons.Count_Get(); ++i) {
    if (result.reasons[i]->text.IsEmpty()) continue;
    text.Append(L"\r\n");
    text.Append(result.reasons[i]->text.Text());
  }
}

}  // namespace

uint32_t OperTask::AskDeleteReadOnly(const wchar_t* path) {
  if (!Request.ConfirmOverwriteDelReadOnly || Request.ReadOnlyDeleteAll) return OperAnswerOK;
  if (Request.ReadOnlySkipAll) return OperAnswerSkip;
  uint32_t answer = Ask(WithText(Texts().ReadOnlyDeleteAnyway, path).Ptr(), OperMaskDelete);
  if (answer == OperAnswerDelete) return OperAnswerOK;
  return Remember(answer, &Request.ReadOnlySkipAll, &Request.ReadOnlyDeleteAll, OperAnswerDeleteAll);
}

uint32_t OperTask::AskDeleteSystemHidden(const wchar_t* path) {
  if (!Request.ConfirmOverwriteDelSystemHidden || Request.SystemHiddenDeleteAll) return OperAnswerOK;
  if (Request.SystemHiddenSkipAll) return OperAnswerSkip;
  uint32_t answer = Ask(WithText(Texts().SystemHiddenDeleteAnyway, path).Ptr(), OperMaskDelete);
  if (answer == OperAnswerDelete) return OperAnswerOK;
  return Remember(answer, &Request.SystemHiddenSkipAll, &Request.SystemHiddenDeleteAll, OperAnswerDeleteAll);
}

uint32_t OperTask::AskCannotDeleteFile(const wchar_t* path, const Result* why) {
  if (Request.DeleteFileSkipAll) return OperAnswerSkip;
  String text = WithText(Texts().CannotDeleteFile, path);
  if (why) AppendReasons(text, *why);
  return Remember(Ask(text.Ptr(), OperMaskError), &Request.DeleteFileSkipAll, nullptr, 0);
}

uint32_t OperTask::AskCannotDeleteDirectory(const wchar_t* path, const Result* why) {
  if (Request.DeleteDirSkipAll) return OperAnswerSkip;
  String text = WithText(Texts().CannotDeleteDirectory, path);
  if (why) AppendReasons(text, *why);
  return Remember(Ask(text.Ptr(), OperMaskError), &Request.DeleteDirSkipAll, nullptr, 0);
}

uint32_t OperTask::WayStandsOrAsk(const String& path, bool directory) {
  for (;;) {
    if (WayDownStands()) return OperAnswerOK;
    Progress.FromText_Set(path.Ptr());
    Result why = WayRefusal;
    uint32_t answer = directory ? AskCannotDeleteDirectory(path.Ptr(), &why) : AskCannotDeleteFile(path.Ptr(), &why);
    if (answer == OperAnswerRetry) continue;
    if (answer == OperAnswerCancel) {
      Cancel();
      return OperAnswerCancel;
    }
    return OperAnswerSkip;
  }
}

bool OperTask::ListedWhole(FolderDirectory* directory, const wchar_t* path, bool deleting) {
  bool& skipAll = deleting ? Request.DeleteDirSkipAll : Request.CopyErrorSkipAll;
  // A listing that read only some of its entries shows them (its ListingOk stands) and keeps why
  // in its result.
  while (!directory->ListingOk_Get() || directory->ListingResult_Get().status != Result::StatusSuccess) {
    if (skipAll || !ShouldGoOn()) return false;
    String text = WithText(deleting ? Texts().CannotDeleteDirectory : Texts().ErrorCopyingFile, path);
    AppendReasons(text, directory->ListingResult_Get());
    uint32_t answer = Remember(Ask(text.Ptr(), OperMaskError), &skipAll, nullptr, 0);
    if (answer == OperAnswerCancel) Cancel();
    if (answer != OperAnswerRetry) return false;
    directory->Refresh(true);
  }
  return true;
}

uint32_t OperTask::AskCannotOpenFile(const wchar_t* text) {
  if (Request.OpenFileSkipAll) return OperAnswerSkip;
  return Remember(Ask(WithText(Texts().CannotOpenFile, text).Ptr(), OperMaskError), &Request.OpenFileSkipAll,
                  nullptr, 0);
}

uint32_t OperTask::AskCannotCreateFile(const wchar_t* text) {
  if (Request.OpenFileSkipAll) return OperAnswerSkip;
  return Remember(Ask(WithText(Texts().CannotCreateFile, text).Ptr(), OperMaskError), &Request.OpenFileSkipAll,
                  nullptr, 0);
}

uint32_t OperTask::AskCannotCreateDirectory(const wchar_t* text, bool okOnly) {
  uint32_t answer = Ask(WithText(Texts().CannotCreateDirectory, text).Ptr(), okOnly ? OperAnswerOK : OperMaskError);
  return Remember(answer, &Request.CreateDirSkipAll, nullptr, 0);
}

uint32_t OperTask::AskCannotRename(const wchar_t* text) {
  return Ask(WithText(Texts().CannotRename, text).Ptr(), OperAnswerOK);
}

uint32_t OperTask::AskOverwrite(const wchar_t* folder, const wchar_t* name) {
  // The user who switched off the confirmation of overwriting has answered for every file.
  if (Request.OverwriteAll || !Request.ConfirmOverwriteFiles) return OperAnswerOverwrite;
  if (Request.OverwriteSkipAll) return OperAnswerSkip;
  String text = Texts().AskOverwrite.Text_Get();
  text.ReplaceFirstS(folder);
  text.ReplaceFirstS(name);
  return Remember(Ask(text.Ptr(), OperMaskOverwrite), &Request.OverwriteSkipAll, &Request.OverwriteAll,
                  OperAnswerOverwriteAll);
}

uint32_t OperTask::AskCopyError(const wchar_t* name, const Result* why) {
  if (Request.CopyErrorSkipAll) return OperAnswerSkip;
  String text = WithText(Texts().ErrorCopyingFile, name);
  if (why) AppendReasons(text, *why);
  return Remember(Ask(text.Ptr(), OperMaskError), &Request.CopyErrorSkipAll, nullptr, 0);
}

uint32_t OperTask::AskDeletePermanently(const wchar_t* path) {
  if (_deletePermanentlyAll) return OperAnswerYes;
  uint32_t answer = Ask(WithText(Texts().AskDeletePermanently, path).Ptr(), OperMaskDeletePermanently);
  if (answer == OperAnswerYesToAll) {
    _deletePermanentlyAll = true;
    return OperAnswerYes;
  }
  return answer;
}

void OperTask::ShowUnexpectedError() {
  Ask(Texts().UnexpectedError.Text_Get().Ptr(), OperAnswerOK);
  Cancel();
}

bool OperTask::RefusedBeforeDialog(bool noFiles) {
  if (noFiles || Request.Sources.Count_Get() == 0) ShowNoFilesSelected();
  else if (Request.Target.IsEmpty()) ShowNoDestination();
  else return false;
  Finish();
  return true;
}

void OperTask::ShowNoFilesSelected() { ShowMessage(Texts().NoFilesSelected.Text_Get().Ptr(), 0); }
void OperTask::ShowNoDestination() { ShowMessage(Texts().NoDestinationFolder.Text_Get().Ptr(), 0); }
void OperTask::ShowCannotCopyToFolder() { ShowMessage(Texts().CantCopyToFolder.Text_Get().Ptr(), MB_ICONEXCLAMATION); }
void OperTask::ShowNotSupported() { ShowMessage(Texts().OperationNotSupported.Text_Get().Ptr(), MB_ICONEXCLAMATION); }

uint32_t OperTask::AttributesOf(FolderFd* fd) {
  uint32_t attributes = 0;
  Result read;
  fd->GetAttributes(read, &attributes);
  // A kind that cannot read attributes from its medium (an FTP item) answers all bits set: its
  // listing's attributes stand in, so such files do not all count as read-only, system and hidden.
  if (read.status != Result::StatusSuccess) {
    attributes = fd->Info_Get().Attributes;
    if (attributes == INVALID_FILE_ATTRIBUTES) attributes = 0;
  }
  return attributes;
}

uint32_t OperTask::ConfirmDeleteFile(const wchar_t* path, uint32_t attributes) {
  // Both questions come first: skipping at the second must not leave the file unprotected.
  if (attributes & FILE_ATTRIBUTE_READONLY) {
    uint32_t answer = AskDeleteReadOnly(path);
    if (answer == OperAnswerCancel) Cancel();
    if (answer != OperAnswerOK) return answer;
  }
  if (attributes & (FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_HIDDEN)) {
    uint32_t answer = AskDeleteSystemHidden(path);
    if (answer == OperAnswerCancel) Cancel();
    if (answer != OperAnswerOK) return answer;
  }
  return OperAnswerOK;
}

uint32_t OperTask::ConfirmDeleteItem(FolderBase* item, bool listedNow, String& path, uint32_t& attributes) {
  FolderFd* fd = item->Fd_Get();
  attributes = 0;
  if (!fd || !item->Parent_Get()) return OperAnswerSkip;
  path = fd->FilePath_Get();
  // Reading every file's attributes again costs a lookup of its path per file, a tenth of a tree's
  // deletion. A read-only bit set since the listing still stops the deletion: the system refuses
  // to delete such a file, which asks "Cannot delete file".
  attributes = listedNow ? fd->Info_Get().Attributes : INVALID_FILE_ATTRIBUTES;
  if (attributes == INVALID_FILE_ATTRIBUTES) attributes = AttributesOf(fd);
  return ConfirmDeleteFile(path.Ptr(), attributes);
}

uint32_t OperTask::DeleteFile(FolderBase* item, bool listedNow) {
  String path;
  uint32_t attributes = 0;
  uint32_t confirmed = ConfirmDeleteItem(item, listedNow, path, attributes);
  if (confirmed != OperAnswerOK) return confirmed;
  return RemoveFile(item, path, (attributes & FILE_ATTRIBUTE_READONLY) != 0, Request.ToRecycleBin);
}

uint32_t OperTask::RemoveFile(FolderBase* item, const String& path, bool readOnlyLetGo, bool toRecycleBin) {
  FolderFd* fd = item->Fd_Get();
  bool cleared = false;
  // The bit is cleared through the path: a folder swapped for a link on the way would clear
  // another file's. RemoveItem then refuses the removal and asks.
  if (readOnlyLetGo && fd && WayDownStands()) {
    Result clear;
    fd->ModifyAttributes(clear, 0, FILE_ATTRIBUTE_READONLY);
    cleared = clear.status == Result::StatusSuccess;
  }
  uint32_t answer = RemoveItem(item, path, false, toRecycleBin, readOnlyLetGo && !cleared);
  if (answer != OperAnswerOK && cleared) {
    Result restore;
    fd->ModifyAttributes(restore, FILE_ATTRIBUTE_READONLY, 0);
  }
  return answer;
}

uint32_t OperTask::DeleteDirectory(FolderBase* item) { return RemoveItem(item, GetFolderFdPath(item), true, false); }

uint32_t OperTask::RemoveItem(FolderBase* item, const String& path, bool directory, bool toRecycleBin,
                              bool readOnlyLetGo) {
  FolderDirectory* parent = item->Parent_Get();
  if (!parent) return OperAnswerSkip;
  String name = item->Name_Get();
  for (;;) {
    Result removed;
    // Checked before every try, Retry included: the question before it may have been open for long.
    if (!WayDownStands()) removed = WayRefusal;
    else if (directory && !toRecycleBin) parent->DeleteDir(removed, name.Ptr());
    else parent->DeleteFile(removed, name.Ptr(), toRecycleBin, false);
    if (removed.status == Result::StatusSuccess) return OperAnswerOK;
    // The window shows the item asked about: a folder is removed after its last child was shown.
    Progress.FromText_Set(path.Ptr());
    if (toRecycleBin && removed.status == Result::StatusCancelled) {
      // The bin cannot take it and nothing was deleted: for good only on the user's word.
      uint32_t answer = AskDeletePermanently(path.Ptr());
      // The question may have been open for long: where the item's name reaches another entry
      // now (its case twin, once the item went), the removal goes round again and refuses there.
      if (answer == OperAnswerYes && ReachesAnotherSpelling(path.Ptr())) continue;
      if (answer == OperAnswerYes) return RemoveForGood(item, path, directory, readOnlyLetGo);
      if (answer == OperAnswerCancel) {
        Cancel();
        return OperAnswerCancel;
      }
      return OperAnswerSkip;
    }
    uint32_t answer =
        directory ? AskCannotDeleteDirectory(path.Ptr(), &removed) : AskCannotDeleteFile(path.Ptr(), &removed);
    if (answer == OperAnswerRetry) continue;
    if (answer == OperAnswerCancel) {
      Cancel();
      return OperAnswerCancel;
    }
    return OperAnswerSkip;
  }
}

uint32_t OperTask::RemoveForGood(FolderBase* item, const String& path, bool directory, bool readOnlyLetGo) {
  if (directory) return RemoveItem(item, path, true, false);
  // Deleted for good, a file keeps no read-only bit the user let go: the system would refuse it,
  // and Retry could never succeed.
  return RemoveFile(item, path, readOnlyLetGo, false);
}

uint32_t OperTask::CreateTargetFile(FolderBase* folder, const FileDirInfo& info) {
  Result created;
  if (FolderDirFd* directory = dynamic_cast<FolderDirFd*>(folder)) directory->CreateFile(created, info);
  else created = Result::Error();
  if (created.status == Result::StatusSuccess) return OperAnswerOK;
  return AskCannotCreateFile(CombinePath(GetFolderFdPath(folder).Ptr(), info.Name.Ptr()).Ptr());
}

uint32_t OperTask::OpenItemStream(FolderBase* item, FolderBase* folder, RefPtr<FolderFileStream>& stream,
                                  uint32_t access, uint32_t shareMode, uint32_t disposition) {
  stream.Release();
  FolderFileFd* file = dynamic_cast<FolderFileFd*>(item);
  Result got;
  if (file) file->GetStream(got, stream);
  if (!file || got.status != Result::StatusSuccess || !stream) {
    stream.Release();
    return OperAnswerNoStream;
  }
  Result opened;
  stream->Open(opened, access, shareMode, disposition);
  if (opened.status == Result::StatusSuccess) return OperAnswerOK;
  stream.Release();
  return AskCannotOpenFile(CombinePath(GetFolderFdPath(folder).Ptr(), item->Name_Get().Ptr()).Ptr());
}
