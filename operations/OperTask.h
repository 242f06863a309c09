#pragma once
// The base of every file operation. Prepare (checks and dialog) runs on the owner thread (the GUI
// thread that called Start); Run does the work on a worker thread of its own, or on the owner
// thread for rename and create folder; the progress window lives on a third thread with its own
// message loop.
//
// Cancelling is cooperative: Cancel sets the progress record's cancel flag at once, on whatever
// thread calls it, so a running copy stops at its next block even while the owner thread is busy;
// the owner then finishes the task, and Finish waits, pumping the owner's messages, until the
// worker has returned from its cleanup before it closes the window and raises Finished. Nothing
// is left writing after a task reports its end.
//
// Folder items belong to the thread whose tree holds them. Start looks the sources and the
// target up from their stored paths in the owner's tree (a path that no longer leads to its item
// is dropped); the worker works on copies in its own tree and lets them go before it returns,
// while Snapshot keeps the owner's items for the listeners of Finished.
//
// Every question, password prompt and message before the work goes through one policy: by
// default the progress window's question box and the message boxes; a test puts a scripted one.
//
// References to a task are taken and dropped on all three threads, so its count is atomic; the
// task dies on the owner thread whichever thread lets it go last, because what it still holds
// (Snapshot, the owner's handles) are items of the owner's folder tree.
#include <atomic>
#include <cstdint>
#include <string>
#include <unordered_map>

#include "foundation/CriticalSection.h"
#include "foundation/FileIdentity.h"
#include "foundation/Holder.h"
#include "foundation/Messenger.h"
#include "foundation/MultiDelegate.h"
#include "operations/RemovalWay.h"
#include "foundation/Object.h"
#include "foundation/String.h"
#include "foundation/Thread.h"
#include "foundation/ThreadList.h"
#include "foundation/ThreadShared.h"
#include "folders/FolderBase.h"
#include "folders/FolderFileStream.h"
#include "folders/FolderPtr.h"
#include "foundation/FileDirInfo.h"
#include "operations/OperProgressForm.h"
#include "operations/OperProgressInfo.h"
#include "operations/OperTaskParams.h"

class OperTask;
class FolderDirFd;
class FolderFd;
class FolderFileFd;

class OperTaskArgs : public EventArgs {
public:
  OperTask* Task = nullptr;
};

// Answer bits of the questions; a question offers a mask of them and answers the pressed one.
enum OperAnswer : uint32_t {
  OperAnswerOK = 1,
  OperAnswerYes = 2,
  OperAnswerNo = 4,
  OperAnswerDelete = 8,
  OperAnswerDeleteAll = 16,
  OperAnswerOverwrite = 32,
  OperAnswerOverwriteAll = 64,
  OperAnswerOverwriteAllOlder = 128,
  OperAnswerSkip = 256,
  OperAnswerSkipAll = 512,
  OperAnswerRetry = 1024,
  OperAnswerRename = 2048,
  OperAnswerContinue = 4096,
  OperAnswerCancel = 8192,
  // Not a button: the item has no stream to open.
  OperAnswerNoStream = 16384,
  OperAnswerYesToAll = 32768,
};

// The masks the questions use.
constexpr uint32_t OperMaskDelete = 0x2318;
constexpr uint32_t OperMaskError = 0x2700;
constexpr uint32_t OperMaskOverwrite = 0x2360;
constexpr uint32_t OperMaskDeletePermanently = OperAnswerYes | OperAnswerYesToAll | OperAnswerNo | OperAnswerCancel;

// Where a task's questions and messages go.
class IOperQuestionPolicy {
public:
  // Any thread of the task; the pressed bit, 8192 when closed or when nobody can answer.
  virtual uint32_t Ask(OperTask& task, const wchar_t* text, uint32_t mask) = 0;
  // False when cancelled (password left empty).
  virtual bool AskPassword(OperTask& task, const wchar_t* name, String& password) = 0;
  // A message before the work starts, over the main window; flags as MessageBox's.
  virtual void ShowMessage(OperTask& task, const wchar_t* text, UINT flags) = 0;

protected:
  ~IOperQuestionPolicy() = default;
};

// Where the copying tasks get their streams: the folder model's own. A test wraps it to make a source or a
// target fail where it wants.
class CopyStreamFactory {
public:
  virtual ~CopyStreamFactory() = default;
  // The source's stream, not yet opened.
  virtual void SourceStream(Result& out, FolderFileFd* source, RefPtr<FolderFileStream>& stream);
  // The new file described by info in folder, open for writing.
  virtual void TargetStream(Result& out, FolderDirFd* folder, const FileDirInfo& info,
                            RefPtr<FolderFileStream>& stream);
};

class OperTask : public ThreadShared<Object>, public IOperProgressOwner {
public:
  // How often a worker waiting for an answer looks again.
  static constexpr DWORD AnswerPollMs = 50;

  OperTask();
  ~OperTask() override;
  void Dispose() override;

  // Owner thread: takes the record, raises Started, runs Prepare and, unless that ended the
  // task, starts the progress window and the work.
  void Start(const OperTaskParams& params);
  // Ends the task once: waits for a running worker, closes the window, raises Finished.
  void Finish();
  // Any thread: stops the work at its next block or item and finishes the task on the owner.
  void Cancel() override;

  // The questions; on the worker thread (or the owner for rename and create folder).
  uint32_t Ask(const wchar_t* text, uint32_t mask);
  // How many questions were asked so far: a walk that waited on one checks its way down again.
  int QuestionsAsked_Get() const { return _questionsAsked; }
  bool AskPassword(const wchar_t* name, String& password);
  void ShowMessage(const wchar_t* text, UINT flags);
  uint32_t AskDeleteReadOnly(const wchar_t* path);
  uint32_t AskDeleteSystemHidden(const wchar_t* path);
  // why, when given, names the cause under the question (a folder on the way that changed, an
  // entry that could not be told from a link).
  uint32_t AskCannotDeleteFile(const wchar_t* path, const Result* why = nullptr);
  uint32_t AskCannotDeleteDirectory(const wchar_t* path, const Result* why = nullptr);
  uint32_t AskCannotOpenFile(const wchar_t* text);
  uint32_t AskCannotCreateFile(const wchar_t* text);
  uint32_t AskCannotCreateDirectory(const wchar_t* text, bool okOnly);
  uint32_t AskCannotRename(const wchar_t* text);
  uint32_t AskOverwrite(const wchar_t* folder, const wchar_t* name);
  // why, when given, names the cause under the question (a link that is not overwritten, say).
  uint32_t AskCopyError(const wchar_t* name, const Result* why = nullptr);
  // The recycle bin cannot take the item at path: Yes (also after "Yes to all" of this task)
  // removes it for good, No keeps it; Cancel as it is.
  uint32_t AskDeletePermanently(const wchar_t* path);
  void ShowUnexpectedError();

  // The item operations of the worker. DeleteFile answers 1 (deleted), 256 (skipped) or 8192
  // (cancelled); it asks every question before it changes anything, so a file that stays keeps
  // its attributes. DeleteDirectory the same for an empty directory. listedNow: the item comes
  // from a listing of its folder made for this deletion, whose attributes stand for the file's.
  uint32_t DeleteFile(FolderBase* item, bool listedNow = false);
  // The questions DeleteFile asks about item before it deletes it: 1 when it may go, else the
  // answer (Cancel already called on 8192); path and attributes are those the questions named.
  uint32_t ConfirmDeleteItem(FolderBase* item, bool listedNow, String& path, uint32_t& attributes);
  // The questions DeleteFile asks before it deletes a file of these attributes, alone: 1 when
  // the file may go, else the answer (Cancel already called on 8192).
  uint32_t ConfirmDeleteFile(const wchar_t* path, uint32_t attributes);
  // The item's attributes for the delete questions: from its medium, else from its listing.
  static uint32_t AttributesOf(FolderFd* fd);
  uint32_t DeleteDirectory(FolderBase* item);
  // Removes item (at path) through its parent, to the recycle bin (a folder with its tree) or
  // for good, asking "Cannot delete file" or "Cannot delete directory" while it fails: 1, 256
  // (skipped) or 8192 (cancelled, Cancel called). Nothing is asked before. What the bin cannot
  // take goes for good only after Yes to AskDeletePermanently, through RemoveForGood;
  // readOnlyLetGo tells that the user let the file go with its read-only bit, which still stands.
  // Nothing is removed while WayDownStands answers false: the removal fails and asks, naming
  // the cause; a failure of the removal itself names the system's.
  uint32_t RemoveItem(FolderBase* item, const String& path, bool directory, bool toRecycleBin,
                      bool readOnlyLetGo = false);
  // RemoveItem for a file whose read-only bit the user let go (readOnlyLetGo): the bit is cleared
  // first and set again when the file stays.
  uint32_t RemoveFile(FolderBase* item, const String& path, bool readOnlyLetGo, bool toRecycleBin);
  // Creates the file that info describes in folder: 1, or the answer to "Cannot create file"
  // (the caller repeats on Retry and cancels on Cancel).
  uint32_t CreateTargetFile(FolderBase* folder, const FileDirInfo& info);
  // Gets item's stream into stream and opens it with CreateFileW's three values: 1, 16384 when
  // the item has no stream, else the answer to "Cannot open file" (stream then left empty).
  uint32_t OpenItemStream(FolderBase* item, FolderBase* folder, RefPtr<FolderFileStream>& stream, uint32_t access,
                          uint32_t shareMode, uint32_t disposition);
  void ShowNoFilesSelected();
  // Before a dialog: "No files selected!" without sources (or with noFiles), else "No destination
  // directory specified!" without a target; true once the task has finished after the message.
  bool RefusedBeforeDialog(bool noFiles = false);
  void ShowNoDestination();
  void ShowCannotCopyToFolder();
  void ShowNotSupported();

  // Null puts back the folder model's streams; not owned.
  void StreamFactory_Set(CopyStreamFactory* factory) { _factory = factory; }
  // Null puts back the default: the progress window's boxes.
  void QuestionPolicy_Set(IOperQuestionPolicy* policy) { _policy = policy; }

  int32_t Code_Get() const override { return Request.Code; }
  OperProgressInfo& Progress_Get() override { return Progress; }
  // The window while it exists; its thread's object, so only to post to or look at.
  OperProgressForm* ProgressWindow_Get();
  bool IsFinished_Get() const { return IsFinished.load(); }
  bool IsCancelled_Get() const { return IsCancelled.load(); }
  // Whether the work may go on: neither finished nor cancelled.
  bool ShouldGoOn() const { return !IsFinished.load() && !Progress.IsCancelled(); }

  // Counts every pause of a worker waiting for an answer; tests read it.
  static std::atomic<long> AnswerWaits;

  OperTaskParams Request;
  OperTaskParams Snapshot;
  MultiDelegate<OperTaskArgs> Started;
  MultiDelegate<OperTaskArgs> Finished;

protected:
  virtual void Prepare() {}
  virtual void Run() {}
  // Removes item for good once the user let it go there instead of the recycle bin; answers as
  // RemoveItem. Here a file (its read-only bit cleared when readOnlyLetGo), or a folder that is
  // empty; the delete task walks a tree.
  virtual uint32_t RemoveForGood(FolderBase* item, const String& path, bool directory, bool readOnlyLetGo);
  // Whether the folders a walk went down through to reach its items by path are still those the
  // user saw and the walk listed (RemovalWay); RemoveItem asks before every removal. A task that
  // answers false puts the cause in WayRefusal.
  virtual bool WayDownStands() const { return true; }
  // Before a removal that goes by another road than RemoveItem (a move's rename): 1 while the way
  // stands, else the answer to "Cannot delete file" (or directory) with the cause, repeated on
  // Retry; Cancel called on 8192.
  uint32_t WayStandsOrAsk(const String& path, bool directory);
  // The identity on the disk of the local folder at path as the user saw it, for the tasks that
  // remove their sources (delete, move): the folder holding a source as its listing found it, a
  // chosen folder as it stood when the task started (unknown where it could not be read then).
  // False, and out unknown, for any other path.
  bool SeenIdentity(const String& path, FileIdentity& out) const;
  FileIdentity SeenIdentity(const String& path) const {
    FileIdentity out;
    SeenIdentity(path, out);
    return out;
  }
  // The way to a source removed by its path: the local folder holding it, with its identity as
  // the user saw it (SeenIdentity); empty where the source lies in no local folder.
  RemovalWay SourceWay(FolderBase* source) const;
  // Why WayDownStands last answered false.
  mutable Result WayRefusal;
  // Off the owner thread the task is handed to the owner to die there.
  void LastReleased() override;

  // Replacing a file that exists: the new content is written under TempName and put in its place
  // only once complete, so a failed, skipped or cancelled write leaves the old file as it was.
  CopyStreamFactory& Factory();
  // The questions before an existing file is replaced: overwrite, then read-only and
  // system/hidden. True when the user let it go.
  // existing may be null: a file the listing did not show but the medium holds all the same.
  bool ConfirmReplace(FolderDirFd* target, FolderFileFd* existing, const String& name);
  // Where new content for name goes in target: name itself when no file of that name is there,
  // else, once the user let the old file go (ConfirmReplace), a temporary name beside it, and
  // replacing is set. existing is the listed file of that name (or null); where the listing may
  // leave names out (a server), the medium is asked for the name as well. False when nothing is
  // to be written: the user kept the old file, or the medium could not tell whether one is there
  // and the user did not try again.
  bool WhereToWrite(FolderDirFd* target, FolderFileFd* existing, const String& name, String& writeName,
                    bool& replacing);
  // Puts the finished temporary file in place of name, with the times and attributes of info.
  // False when that did not happen; keepTemp then tells that the temporary file holds the only
  // copy of the data and must stay.
  bool PutInPlace(FolderDirFd* target, const String& tempName, const String& name, const FileDirInfo& info,
                  bool& keepTemp);
  // Clears the read-only bit of the local file at path, which the user let go at the questions,
  // for its replace; true when it was set: the caller sets it again should the replace fail.
  static bool LetGoReadOnly(const String& path);
  // Whether the closed file name in target holds size bytes as the medium reports it; false when
  // it does not or the medium cannot tell.
  bool ClosedWhole(FolderDirFd* target, const String& name, uint64_t size);
  // Closes out, the new file name in target, and answers whether it was closed holding exactly
  // size bytes; a file whose writing did not end (written false) is closed all the same and is not
  // whole. A local file's size is read on its own handle just before the close, which the disk
  // reports alike after it, so no lookup of its path is needed; elsewhere (a server) the medium
  // is asked once the file is closed.
  bool CloseWhole(FolderDirFd* target, FolderFileStream& out, const String& name, uint64_t size, bool written);
  // A free name for the new content beside name in target; short whatever name's length, so a
  // long but legal name still has room for it. Empty when the medium claims every name tried.
  String TempName(FolderDirFd* target, const String& name);
  void DeleteTarget(FolderDirFd* target, const String& name);
  // "Error copying file": true when the user asked to try again; cancels on Cancel.
  bool AskRetryCopy(const String& name, const Result* why = nullptr);
  // After the walk's Refresh of directory: true when its listing was read whole. A listing that
  // failed, that the server cut off or that holds entries it could not read tells nothing sure of
  // what the folder holds, so its children
  // must not pass for all of it: the copy's or the delete's error question (with path, then the
  // listing's reasons) offers Retry, which lists it again; false on Skip or Cancel.
  bool ListedWhole(FolderDirectory* directory, const wchar_t* path, bool deleting);

  OperProgressInfo Progress;
  // The desktop of the folder tree of the thread that uses Request's folders.
  FolderPtr Desktop;

private:
  int _questionsAsked = 0;
  class WindowPolicy;
  void RunWorker();
  // Owner thread: Request's sources and target from their stored paths, in this thread's tree.
  void ResolveFolders();
  // Owner thread, at the start of a task that removes its sources: the identities of the folders
  // holding them and of the chosen folders (see SeenIdentity).
  void TakeSeenIdentities();
  // Owner thread, before the worker starts: the owner's handles leave Request for the worker's.
  void HandOverFolders();
  // Worker thread: copies of the handed-over folders in its own tree, into Request.
  void TakeOverFolders();
  // Worker thread, after Run: its handles go while its tree still stands.
  void DropWorkerFolders();
  void OnWorkerBody(Object*& sender, EventArgs& args);
  void OnProgressBody(Object*& sender, EventArgs& args);
  void OnWorkerDone(Object*& sender, EventArgs& args);
  void OnCancel(Object*& sender, EventArgs& args);
  void OnReleasedElsewhere(Object*& sender, EventArgs& args);
  IOperQuestionPolicy& Policy();
  // On the owner thread: dispatches its messages until done() holds.
  template <class F> static void PumpUntil(F done);
  // The asking thread's wait for an answer from window; false when none can come any more.
  template <class F> bool WaitFor(OperProgressForm* window, F answered);

  std::atomic<bool> IsFinished{false};
  std::atomic<bool> IsCancelled{false};
  Holder<Thread> WorkerThread;
  Holder<Thread> ProgressThread;
  Messenger WorkerDoneMessenger;
  Messenger CancelMessenger;
  // Carries the last release of a worker or the progress thread to the owner thread.
  Messenger ReleaseMessenger;
  CriticalSection Lock;  // guards ProgressWindow
  OperProgressForm* ProgressWindow = nullptr;
  std::atomic<bool> WorkerStarted{false};
  std::atomic<bool> WorkerDone{false};
  std::atomic<bool> WindowReady{false};
  std::atomic<bool> ProgressDone{false};
  IOperQuestionPolicy* _policy = nullptr;
  // "Yes to all" to AskDeletePermanently, for the rest of the task.
  bool _deletePermanentlyAll = false;
  CopyStreamFactory* _factory = nullptr;
  DWORD _ownerThreadId = 0;
  // The owner thread's handles on the sources and the target while the worker uses its copies;
  // only the owner thread touches them.
  FolderPtrList _ownerSources;
  FolderPtrList _ownerTarget;
  // SeenIdentity's record by path: written on the owner thread before the worker starts, read by
  // it. A selection of many thousand folders looks each up once.
  std::unordered_map<std::wstring, FileIdentity> _seenFolders;
};
