#pragma once
// Combine (code 9): files joined one after the other into one output file. A selected part of a
// split file (name.ext.001 and on) stands for the whole series in its folder, which must run from
// .000 or .001 without a gap, its parts of the sizes a split gives; the output is never one of
// the files it reads. An output that exists already is replaced only by a complete new one: a part
// left out of it keeps the old one.
#include "operations/OperTask.h"

class OperTaskCombine : public OperTask {
public:
  OperTaskCombine();
  ~OperTaskCombine() override;

  // The number of a name's three-digit extension (report.txt.002 gives 2); -1 for any other name.
  static int PartNumber(const wchar_t* name);

protected:
  void Prepare() override;
  void Run() override;
  // The confirmation dialog: IDOK once the user confirmed the output.
  virtual int ShowDialog();

private:
  // Sources becomes the whole series of the first numbered source; false (after the message)
  // when the series has a gap.
  bool CollectSeries();
  // The first part of a sorted series that no split of one file would have written, null when
  // they all fit.
  static FolderBase* OddPart(const FolderPtrList& parts);
  // Whether the output named Name in Target is one of the sources.
  bool OutputIsSource();
  enum class Outcome { Done, Skipped, Stop };
  // Appends the part to out at its end; the output ends where it began again on Skipped.
  Outcome AppendPart(FolderFileFd* part, FolderFileStream& out);
  // Takes out back to start and drops what lay beyond, so that a part written in part leaves
  // none of its bytes; false when the medium cannot drop them.
  static bool CutBackTo(FolderFileStream& out, uint64_t start);
};
