/*
 * Cuts one source file into consecutive byte ranges and writes each range as a numbered file in
 * the target folder. Run opens the source once, settles the part size and passes that one stream
 * to WritePart for part after part, in order. WritePart relies on the base class: WhereToWrite
 * picks the name to write under, CloseWhole checks the finished part, and PutInPlace swaps it in
 * where an older file stood. Its outcome tells Run whether to go on, and at the end whether
 * RemoveOlderParts may run.
 */
#include "operations/OperTaskSplit.h"

#include "settings/texts/LangGui.h"
#include "folders/FolderDirFd.h"
#include "folders/FolderFile.h"
#include "folders/FolderPath.h"
#include "foundation/Path.h"
#include "operations/OperAskDlgDelete.h"
#include "operations/OperAskDlgSplit.h"
#include "operations/OperTaskCombine.h"

namespace {

// FILE_GENERIC_READ, shared with every other reader and writer: the source is only read.
const uint32_t SourceAccess = 0x120089;
const uint32_t ShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

bool Succeeded(const Result& result) { return result.status == Result::StatusSuccess; }

}  // namespace

OperTaskSplit::OperTaskSplit() = default;

OperTaskSplit::~OperTaskSplit() { DisposeOnce(); }

String OperTaskSplit::PartName(const String& caption, int number) {
  String name = caption;
  name.Append(L".");
  // Padded to three digits: part 7 of data.bin is data.bin.007.
  name.Append(IntToString(number, 3));
  return name;
}

void OperTaskSplit::Prepare() {
  // An empty selection is refused like a first source that is not a file.
  if (RefusedBeforeDialog(!dynamic_cast<FolderFileFd*>(Request.Sources.Count_Get() ? Request.Sources.Item_Get(0) : nullptr)))
    return;
  if (ShowDialog() != IDOK) Finish();
}

int OperTaskSplit::ShowDialog() {
  RefPtr<OperAskDlgSplit> dialog;
  dialog.Attach(new OperAskDlgSplit());
  dialog->Task = this;
  return dialog->ShowModal(nullptr);
}

void OperTaskSplit::Run() {
  FolderFileFd* source = dynamic_cast<FolderFileFd*>(Request.Sources.Count_Get() ? Request.Sources.Item_Get(0) : nullptr);
  FolderDirFd* target = dynamic_cast<FolderDirFd*>(Request.Target.Folder_Get());
  if (!source || !target) {
    ShowUnexpectedError();
    return;
  }
  if (dynamic_cast<FolderDirFd*>(source->Parent_Get())) Progress.FromText_Set(GetFolderFdPath(source->Parent_Get()).Ptr());
  Progress.ToText_Set(GetFolderFdPath(target).Ptr());
  Progress.CurrentName_Set(source->Caption_Get().Ptr());
  target->Refresh(false);
  if (!ShouldGoOn()) return;

  RefPtr<FolderFileStream> in;
  for (;;) {
    Result got;
    Factory().SourceStream(got, source, in);
    if (!Succeeded(got) || !in) {
      ShowUnexpectedError();
      return;
    }
    Result opened;
    in->Open(opened, SourceAccess, ShareAll, OPEN_EXISTING);
    if (Succeeded(opened)) break;
    in.Release();
    uint32_t answer = AskCannotOpenFile(GetFolderFdPath(source).Ptr());
    if (answer == OperAnswerRetry) continue;
    if (answer == OperAnswerCancel) Cancel();
    return;
  }
  uint64_t size = in->Size_Get();
  Progress.OverallSize_Set(size);
  int32_t count = Request.PartCount < 1 ? 1 : (Request.PartCount > MaxParts ? MaxParts : Request.PartCount);
  // A size of 0 leaves it to the count, rounded up so that nothing is left over: 10 bytes in 3
  // parts give (10 + 2) / 3 = 4, so parts of 4, 4 and 2.
  uint64_t partSize = Request.PartSize.Value;
  // The file may have grown since the dialog: the parts cover what it holds now.
  if (partSize == 0 || partSize * static_cast<uint64_t>(count) < size)
    partSize = (size + static_cast<uint64_t>(count) - 1) / static_cast<uint64_t>(count);
  // Stays Stop if the loop ends before its first part, and then no older part is touched.
  Outcome last = Outcome::Stop;
  for (int n = 1; n <= count && ShouldGoOn(); ++n) {
    uint64_t start = partSize * static_cast<uint64_t>(n - 1);
    // The test against size comes first because the subtraction is unsigned and would wrap. 5
    // bytes in 4 parts of 2 start at 0, 2, 4 and 6: the third holds 1 byte, the fourth is written
    // empty.
    uint64_t length = start >= size ? 0 : (size - start < partSize ? size - start : partSize);
    last = WritePart(source, *in, target, n, start, length);
    if (last == Outcome::Stop) break;
  }
  Result ignored;
  in->Close(ignored);
  if (last == Outcome::Done && ShouldGoOn()) RemoveOlderParts(source->Caption_Get(), target, count);
}

void OperTaskSplit::RemoveOlderParts(const String& caption, FolderDirFd* target, int count) {
  // Parts numbered past the new last one are left from an earlier split of the same name into
  // more parts; combined from any part, the series would take them in.
  target->Refresh(true);
  // Gathered first and deleted afterwards, so that the walk over the children does not run while
  // they are being removed.
  FolderPtrList older;
  for (FolderBase* child = target->Children.First_Get(); child; child = child->Next_Get()) {
    if (!child->Exists_Get() || !dynamic_cast<FolderFileFd*>(child)) continue;
    // With 3 new parts, number 3 is passed over and number 4 is a candidate, if its title matches
    // the caption as well.
    if (OperTaskCombine::PartNumber(child->Name_Get().Ptr()) <= count) continue;
    String title;
    ExtractFileTitle(title, child->Caption_Get().Ptr());
    if (title.Equals(caption.Text())) older.Add(child);
  }
  if (older.Count_Get() == 0) return;
  // They go to the recycle bin, as a deletion sends them; where there is none (a server) they
  // go for good, so the user decides.
  bool recycle = OperAskDlgDelete::CanRecycle(older);
  if (!recycle) {
    String text = LangGui::Instance()->Operate.AskDeleteOlderParts.Text_Get();
    text.ReplaceFirstS(GetFolderFdPath(target).Ptr());
    text.ReplaceFirstS(older.Item_Get(0)->Name_Get().Ptr());
    if (Ask(text.Ptr(), OperAnswerYes | OperAnswerNo) != OperAnswerYes) return;
  }
  bool toBin = Request.ToRecycleBin;
  // The request's own setting is borrowed for these deletions and put back below, also when the
  // loop breaks off.
  Request.ToRecycleBin = recycle;
  for (int i = 0; i < older.Count_Get() && ShouldGoOn(); ++i)
    if (DeleteFile(older.Item_Get(i)) == OperAnswerCancel) break;
  Request.ToRecycleBin = toBin;
}

OperTaskSplit::Outcome OperTaskSplit::WritePart(FolderFileFd* source, InStream& in, FolderDirFd* target, int n,
                                                uint64_t start, uint64_t length) {
  if (Progress.ItemDone_Get() != 0) Progress.ItemDone_Set(0);
  String name = PartName(source->Caption_Get(), n);
  FolderFileFd* existing = target->Children.FindFile(false, name.Ptr());
  if (existing && !existing->Exists_Get()) existing = nullptr;
  String writeName;
  bool replacing = false;
  // False covers both a refusal and a cancel; ShouldGoOn tells them apart, so a refused part is
  // skipped and the next one still gets its turn.
  if (!WhereToWrite(target, existing, name, writeName, replacing))
    return ShouldGoOn() ? Outcome::Skipped : Outcome::Stop;
  FileDirInfo info(source->Info_Get());
  // The part takes the source's times but not its attributes, so a read-only source does not make
  // read-only parts.
  info.Attributes = 0;
  info.Size.Value = length;
  info.Name_Set(writeName.Ptr());
  for (;;) {
    RefPtr<FolderFileStream> out;
    Result created;
    Factory().TargetStream(created, target, info, out);
    if (!Succeeded(created) || !out) {
      uint32_t answer = AskCannotCreateFile(CombinePath(GetFolderFdPath(target).Ptr(), writeName.Ptr()).Ptr());
      if (answer == OperAnswerRetry) continue;
      if (answer == OperAnswerCancel) Cancel();
      return answer == OperAnswerCancel ? Outcome::Stop : Outcome::Skipped;
    }
    // An upload whose server stops reading ends its wait on Cancel.
    out->ProgressCallback = &Progress;
    // A stream that cannot seek (an archive entry's) keeps its place: read back, it tells.
    if (in.Position_Get() != start) in.Position_Set(start);
    if (in.Position_Get() != start) {
      out.Release();
      DeleteTarget(target, writeName);
      ShowUnexpectedError();
      return Outcome::Stop;
    }
    Progress.ItemSize_Set(length);
    Result copied;
    in.CopyTo(copied, *out, length, &Progress);
    Result ignored;
    // Set while the stream is still open, since CloseWhole closes it.
    if (Succeeded(copied)) out->SetFileTimes(ignored, &info.CreationTime, &info.LastAccessTime, &info.LastWriteTime);
    // A part that ends short or whose close failed is no part.
    bool whole = CloseWhole(target, *out, writeName, length, Succeeded(copied));
    out.Release();
    if (whole) {
      // With nothing to replace, writeName is the final name and the part is already in its place.
      if (!replacing) return Outcome::Done;
      bool keepTemp = false;
      if (PutInPlace(target, writeName, name, info, keepTemp)) return Outcome::Done;
      // After a half-done replace the temporary file can be the only copy left; keepTemp then
      // spares it.
      if (!keepTemp) DeleteTarget(target, writeName);
      return ShouldGoOn() ? Outcome::Skipped : Outcome::Stop;
    }
    DeleteTarget(target, writeName);
    if (!ShouldGoOn()) return Outcome::Stop;
    uint32_t answer = AskCopyError(name.Ptr());
    // A retry writes the whole part again into a new stream, with the source taken back to start.
    if (answer == OperAnswerRetry) continue;
    if (answer == OperAnswerCancel) {
      Cancel();
      return Outcome::Stop;
    }
    return Outcome::Skipped;
  }
}
