/*
 * Joins files end to end into one output file, taking a numbered series such as .001, .002, .003
 * from a selection of any one of its parts. Prepare turns the selection into a complete, ordered
 * and plausible list in Request.Sources, asks for the output name and refuses an output that is
 * itself a source. Run then appends the parts in list order to a single stream, through
 * AppendPart, and keeps the result only if it closes whole. The stream's position is the shared
 * measure: it marks where a part began, whether it arrived complete and how long the output must
 * be.
 */
#include "operations/OperTaskCombine.h"

#include <cwchar>

#include "settings/texts/LangGui.h"
#include "folders/FolderDirFd.h"
#include "folders/FolderFile.h"
#include "folders/FolderIdentity.h"
#include "folders/FolderPath.h"
#include "foundation/Path.h"
#include "foundation/Sorter.h"
#include "operations/OperAskDlgCombine.h"
#include "panels/FolderSortSettings.h"
#include "panels/GuiFolderComparer.h"

namespace {

const uint32_t SourceAccess = 0x120089;  // FILE_GENERIC_READ

bool Succeeded(const Result& result) { return result.status == Result::StatusSuccess; }

// The size comes from the folder listing, without opening the file; an item that is no file counts
// as 0.
uint64_t SizeOf(FolderBase* part) {
  FolderFileFd* file = dynamic_cast<FolderFileFd*>(part);
  return file ? file->Info_Get().Size.Value : 0;
}

}  // namespace

OperTaskCombine::OperTaskCombine() = default;

OperTaskCombine::~OperTaskCombine() { DisposeOnce(); }

// Yields 0 to 999 for a name ending in a dot and exactly three digits, else -1. At least one
// character must precede the dot, hence the minimum of 5: "a.001" gives 1, while ".001", "a.01"
// and a null name give -1.
int OperTaskCombine::PartNumber(const wchar_t* name) {
  size_t length = name ? wcslen(name) : 0;
  if (length < 5 || name[length - 4] != L'.') return -1;
  int number = 0;
  for (size_t i = length - 3; i < length; ++i) {
    if (name[i] < L'0' || name[i] > L'9') return -1;
    number = number * 10 + (name[i] - L'0');
  }
  return number;
}

void OperTaskCombine::Prepare() {
  // Whatever is not a file is dropped from the selection first, so the later steps can rely on
  // file items.
  FolderPtrList files;
  for (int i = 0; i < Request.Sources.Count_Get(); ++i)
    if (dynamic_cast<FolderFileFd*>(Request.Sources.Item_Get(i))) files.Add(Request.Sources.Item_Get(i));
  Request.Sources.Assign(files);
  // This has to come before the count check: one selected part may grow here into the whole
  // series, and would otherwise be turned away as too few.
  if (!CollectSeries()) {
    Finish();
    return;
  }
  if (Request.Sources.Count_Get() < 2) {
    ShowNoFilesSelected();
    Finish();
    return;
  }
  if (!dynamic_cast<FolderDirFd*>(Request.Target.Folder_Get())) {
    ShowNoDestination();
    Finish();
    return;
  }
  const String& first = Request.Sources.Item_Get(0)->Caption_Get();
  String name;
  // The proposed name is the first part's without its last extension: "film.avi.001" gives
  // "film.avi". Files that are not numbered parts get the extension "out" instead, so "a.txt"
  // gives "a.out".
  ExtractFileTitle(name, first.Ptr());
  if (PartNumber(first.Ptr()) < 0) AppendExtension(name, L"out");
  Request.Name = name;
  if (ShowDialog() != IDOK) {
    Finish();
    return;
  }
  // Checked again because the dialog holds this task and so can change the target and the name
  // after the first check.
  if (!dynamic_cast<FolderDirFd*>(Request.Target.Folder_Get()) || Request.Name.IsEmpty()) {
    ShowNoDestination();
    Finish();
    return;
  }
  // Reading a file while writing it over would lose it.
  if (OutputIsSource()) {
    ShowCannotCopyToFolder();
    Finish();
  }
}

// Replaces the selection with the full series of the first numbered file in it; other selected
// files are then left out. True without any change when nothing is numbered or the parent is no
// FolderDirFd, so the files are joined as selected. False once a message has named the missing or
// unfitting part.
bool OperTaskCombine::CollectSeries() {
  FolderBase* numbered = nullptr;
  for (int i = 0; i < Request.Sources.Count_Get() && !numbered; ++i)
    if (PartNumber(Request.Sources.Item_Get(i)->Name_Get().Ptr()) >= 0) numbered = Request.Sources.Item_Get(i);
  if (!numbered) return true;
  String caption = numbered->Caption_Get();
  String base;
  // Cuts the dot and three digits that PartNumber has just vouched for, so the length cannot go
  // below zero.
  base.Assign(caption.Length_Get() - 4, caption.Ptr());
  FolderDirFd* folder = dynamic_cast<FolderDirFd*>(numbered->Parent_Get());
  if (!folder) return true;
  folder->Refresh(false);
  FolderPtrList parts;
  for (FolderBase* child = folder->Children.First_Get(); child; child = child->Next_Get()) {
    if (!child->Exists_Get() || !dynamic_cast<FolderFileFd*>(child) || PartNumber(child->Name_Get().Ptr()) < 0) continue;
    String title;
    ExtractFileTitle(title, child->Caption_Get().Ptr());
    if (wcscmp(title.Ptr(), base.Ptr()) == 0) parts.Add(child);
  }
  // The gap check below walks the list once and Run writes in list order, so the parts must stand
  // in rising order here.
  RefPtr<FolderSortSettings> settings;
  FolderSortSettings::Create(settings);
  RefPtr<GuiFolderComparer> comparer;
  GuiFolderComparer::Create(comparer, &parts, settings.Get());
  Sorter::Sort(&parts, comparer.Get());
  // The series runs from .000 or .001 without a gap: a missing part would make a short file.
  int expected = parts.Count_Get() > 0 && PartNumber(parts.Item_Get(0)->Name_Get().Ptr()) == 0 ? 0 : 1;
  // With .001, .002 and .004 found, the third pass expects 3, meets 4 and reports the .003 path. A
  // series whose lowest part is .002 fails at once, with .001 reported.
  for (int i = 0; i < parts.Count_Get(); ++i, ++expected) {
    if (PartNumber(parts.Item_Get(i)->Name_Get().Ptr()) == expected) continue;
    String missing = CombinePath(GetFolderFdPath(folder).Ptr(), base.Ptr());
    missing.Append(L".");
    missing.Append(IntToString(expected, 3));
    String text = LangGui::Instance()->Operate.CannotOpenFile.Text_Get();
    text.ReplaceFirstS(missing.Ptr());
    ShowMessage(text.Ptr(), MB_ICONEXCLAMATION);
    return false;
  }
  if (FolderBase* odd = OddPart(parts)) {
    String text = LangGui::Instance()->Operate.SeriesPartDoesNotFit.Text_Get();
    text.ReplaceFirstS(GetFolderFdPath(odd).Ptr());
    ShowMessage(text.Ptr(), MB_ICONEXCLAMATION);
    return false;
  }
  Request.Sources.Assign(parts);
  return true;
}

// Returns the first part whose size breaks the pattern, or null. Sizes 100, 100, 40, 0 fit; 100,
// 120 returns the second part for being larger than the first; 100, 40, 100 returns the 40, since
// data follows it.
FolderBase* OperTaskCombine::OddPart(const FolderPtrList& parts) {
  // A split writes parts of one size, then at most one shorter part, then empty ones when it made
  // more parts than the file had bytes. Anything else is a part left over from an earlier split
  // of the same name, and joining it would make a file that never was.
  if (parts.Count_Get() < 2) return nullptr;
  uint64_t full = SizeOf(parts.Item_Get(0));
  int shortPart = -1;
  for (int i = 1; i < parts.Count_Get(); ++i) {
    uint64_t size = SizeOf(parts.Item_Get(i));
    if (shortPart >= 0) {
      // The short part was not the last with data: it is where the series stops fitting.
      if (size != 0) return parts.Item_Get(shortPart);
    } else if (size > full) {
      return parts.Item_Get(i);
    } else if (size < full) {
      shortPart = i;
    }
  }
  return nullptr;
}

// Relies on Prepare having checked that the target is a FolderDirFd. Items are compared by
// identity rather than by name, as a source of the same name may lie in another folder.
bool OperTaskCombine::OutputIsSource() {
  FolderDirFd* target = dynamic_cast<FolderDirFd*>(Request.Target.Folder_Get());
  target->Refresh(true);
  FolderFileFd* output = target->Children.FindFile(false, Request.Name.Ptr());
  if (!output || !output->Exists_Get()) return false;
  for (int i = 0; i < Request.Sources.Count_Get(); ++i)
    if (IsSameItem(output, Request.Sources.Item_Get(i))) return true;
  return false;
}

int OperTaskCombine::ShowDialog() {
  RefPtr<OperAskDlgCombine> dialog;
  dialog.Attach(new OperAskDlgCombine());
  dialog->Task = this;
  return dialog->ShowModal(nullptr);
}

void OperTaskCombine::Run() {
  FolderDirFd* target = dynamic_cast<FolderDirFd*>(Request.Target.Folder_Get());
  if (!target || Request.Sources.Count_Get() == 0) {
    ShowUnexpectedError();
    return;
  }
  target->Refresh(false);
  if (!ShouldGoOn()) return;
  Progress.FromText_Set(GetFolderFdPath(Request.Sources.Item_Get(0)->Parent_Get()).Ptr());
  Progress.ToText_Set(GetFolderFdPath(target).Ptr());
  // The total from the listing serves the progress display only; AppendPart measures each part
  // again once it is open.
  uint64_t total = 0;
  for (int i = 0; i < Request.Sources.Count_Get(); ++i)
    if (FolderFileFd* part = dynamic_cast<FolderFileFd*>(Request.Sources.Item_Get(i))) total += part->Info_Get().Size.Value;
  Progress.OverallSize_Set(total);

  String name = Request.Name;
  FolderFileFd* existing = target->Children.FindFile(false, name.Ptr());
  // An entry can stay in the listing after its file is gone; such a one is treated as no file at
  // all.
  if (existing && !existing->Exists_Get()) existing = nullptr;
  String writeName;
  bool replacing = false;
  if (!WhereToWrite(target, existing, name, writeName, replacing)) return;
  FileDirInfo info;
  info.Name_Set(writeName.Ptr());
  // Each pass writes the whole output anew from the first part; only a retry after a failed close
  // comes back here.
  for (;;) {
    RefPtr<FolderFileStream> out;
    for (;;) {
      Result created;
      Factory().TargetStream(created, target, info, out);
      if (Succeeded(created) && out) break;
      out.Release();
      uint32_t answer = AskCannotCreateFile(CombinePath(GetFolderFdPath(target).Ptr(), writeName.Ptr()).Ptr());
      // There is just one output, so any answer but Retry leaves nothing to do and cancels the
      // task.
      if (answer == OperAnswerRetry) continue;
      Cancel();
      return;
    }
    // An upload whose server stops reading ends its wait on Cancel.
    out->ProgressCallback = &Progress;
    Progress.ToText_Set(CombinePath(GetFolderFdPath(target).Ptr(), name.Ptr()).Ptr());
    bool stopped = false;
    // A part left out of a replacement: the old output is whole, the new one would not be.
    bool partLeftOut = false;
    for (int i = 0; i < Request.Sources.Count_Get() && !stopped; ++i) {
      if (!ShouldGoOn()) {
        stopped = true;
      } else if (FolderFileFd* part = dynamic_cast<FolderFileFd*>(Request.Sources.Item_Get(i))) {
        Outcome outcome = AppendPart(part, *out);
        // A skipped part ends the run only when an old file would be replaced. For a new output
        // the loop goes on and the file is written without that part.
        partLeftOut = replacing && outcome == Outcome::Skipped;
        stopped = outcome == Outcome::Stop || partLeftOut;
      } else {
        stopped = true;
      }
    }
    // Taken before the close, because the position is the number of bytes appended and the closed
    // file must hold exactly that many.
    uint64_t expected = out->Position_Get();
    // Asked once more after the loop, since a cancel during the last part may leave stopped unset.
    bool finished = !stopped && ShouldGoOn();
    bool whole = CloseWhole(target, *out, writeName, expected, finished);
    out.Release();
    if (finished) {
      if (whole) {
        if (!replacing) return;
        bool keepTemp = false;
        if (PutInPlace(target, writeName, name, info, keepTemp)) return;
        if (!keepTemp) DeleteTarget(target, writeName);
        return;
      }
      // The output could not be closed whole (a full disk): it is no combined file.
      DeleteTarget(target, writeName);
      if (AskRetryCopy(name)) continue;
      return;
    }
    // A stopped run leaves no partial output. When replacing, writeName is the temporary name, so
    // the old file is untouched.
    DeleteTarget(target, writeName);
    if (partLeftOut) {
      String text = LangGui::Instance()->Operate.CombinedFileNotWritten.Text_Get();
      text.ReplaceFirstS(CombinePath(GetFolderFdPath(target).Ptr(), name.Ptr()).Ptr());
      Ask(text.Ptr(), OperAnswerOK);
    }
    return;
  }
}

// Drops everything written from start on. Both the position and the final size are read back, so
// true means the stream stands at start and ends there.
bool OperTaskCombine::CutBackTo(FolderFileStream& out, uint64_t start) {
  out.Position_Set(start);
  if (out.Position_Get() != start) return false;
  Result cut;
  out.EndAtPosition(cut);
  return Succeeded(cut) && out.Size_Get() == start;
}

// Appends one part at the current position of out. Done means all its bytes are there, Skipped
// that none are and out stands where it did, Stop that the output must not be kept.
OperTaskCombine::Outcome OperTaskCombine::AppendPart(FolderFileFd* part, FolderFileStream& out) {
  uint64_t start = out.Position_Get();
  Progress.CurrentName_Set(part->Caption_Get().Ptr());
  Progress.ItemDone_Set(0);
  Progress.ItemSize_Set(part->Info_Get().Size.Value);
  for (;;) {
    RefPtr<FolderFileStream> in;
    Result got;
    Factory().SourceStream(got, part, in);
    if (!Succeeded(got) || !in) {
      ShowUnexpectedError();
      return Outcome::Stop;
    }
    Result opened;
    in->Open(opened, SourceAccess, FILE_SHARE_READ | FILE_SHARE_WRITE, OPEN_EXISTING);
    if (!Succeeded(opened)) {
      uint32_t answer = AskCannotOpenFile(GetFolderFdPath(part).Ptr());
      if (answer == OperAnswerRetry) continue;
      if (answer == OperAnswerCancel) {
        Cancel();
        return Outcome::Stop;
      }
      return Outcome::Skipped;  // nothing of it was written
    }
    if (!ShouldGoOn()) return Outcome::Stop;
    // The size of the opened file counts, not the listed one, which may be out of date.
    uint64_t size = in->Size_Get();
    Result copied;
    // With start 100 and a part of 50 bytes, only position 150 afterwards counts as success; a
    // copy ending at 120 is cut back to 100 before the part is retried or skipped.
    in->CopyTo(copied, out, size, &Progress);
    Result ignored;
    in->Close(ignored);
    // A part that ends short is a failed copy, never a short output.
    if (Succeeded(copied) && out.Position_Get() == start + size) return Outcome::Done;
    // A cancel also ends the copy early, and then no error question should appear.
    if (!ShouldGoOn()) return Outcome::Stop;
    uint32_t answer = AskCopyError(part->Caption_Get().Ptr());
    if (answer == OperAnswerCancel) {
      Cancel();
      return Outcome::Stop;
    }
    // Retried or skipped, the part's bytes go: the next try, or the next part, is written where
    // this part began. Where they cannot go the output is no combined file, and the run stops.
    if (!CutBackTo(out, start)) {
      ShowUnexpectedError();
      return Outcome::Stop;
    }
    if (answer != OperAnswerRetry) return Outcome::Skipped;
  }
}
