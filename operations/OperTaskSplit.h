#pragma once
// Split (code 8): one file cut into numbered parts of equal size in a target folder, name.ext.001
// and on, at most 999 of them. Each part is written whole and checked before the next begins; a
// part that exists already is replaced only by a complete new one, and the higher parts of an
// earlier split of the same name do not outlive a complete new series.
#include "operations/OperTask.h"

class OperTaskSplit : public OperTask {
public:
  OperTaskSplit();
  ~OperTaskSplit() override;

  static constexpr int32_t MaxParts = 999;
  // The name of part number of the file named caption: caption.001 and on.
  static String PartName(const String& caption, int number);

protected:
  void Prepare() override;
  void Run() override;
  // The confirmation dialog: IDOK once the user chose the parts and the target.
  virtual int ShowDialog();

private:
  enum class Outcome { Done, Skipped, Stop };
  // Writes part number n (bytes from start on, length of them) from in into target.
  Outcome WritePart(FolderFileFd* source, InStream& in, FolderDirFd* target, int n, uint64_t start, uint64_t length);
  // Once the last of count parts is written: the parts of caption numbered above count that
  // target still holds go, to the recycle bin, or for good once the user agreed.
  void RemoveOlderParts(const String& caption, FolderDirFd* target, int count);
};
