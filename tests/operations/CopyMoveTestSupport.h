#pragma once
// What the copy and move tests share: a scripted question policy, SHA-256 listings of trees, the
// tests' extra drive letters made known, the task run to its end on this thread's folders, and
// streams that pass everything to the real ones until the fault a test wants.
#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "folders/FolderFileStream.h"
#include "tests/operations/RelayStream.h"
#include "operations/OperTaskCopyMove.h"

namespace copytest {

extern const wchar_t kOverwrite[];
extern const wchar_t kReadOnly[];
extern const wchar_t kHidden[];
extern const wchar_t kCopyError[];

// Answers each question by the first line whose text part it holds; anything else fails the
// test and cancels. Passwords are handed out in order; when they run out the prompt is cancelled.
class Script : public IOperQuestionPolicy {
public:
  std::vector<std::pair<std::wstring, uint32_t>> answers;
  std::vector<std::wstring> asked;
  std::vector<std::wstring> messages;
  std::vector<std::wstring> passwords;
  std::vector<std::wstring> passwordPrompts;
  uint32_t Ask(OperTask&, const wchar_t* text, uint32_t) override;
  bool AskPassword(OperTask&, const wchar_t* name, String& password) override;
  void ShowMessage(OperTask&, const wchar_t* text, UINT) override { messages.push_back(text); }
};

std::string Sha256(const std::string& bytes);
// Every file below dir by its relative path, with its hash (or, with TreeFiles::Bytes, its bytes
// themselves, for small files a test names); folders as "dir".
enum class TreeFiles { Hashes, Bytes };
std::map<std::wstring, std::string> Tree(const std::wstring& dir, const std::wstring& prefix = L"",
                                         TreeFiles files = TreeFiles::Hashes);
// Deterministic bytes of a seed.
std::string Bytes(size_t size, unsigned seed);
// Makes a letter that the tests' drive script added after the prefix's server started a drive
// of the folder model (empty root: nothing).
void MakeDriveKnown(const std::wstring& root);

// Runs the task of code (copy, move, unpack or pack) to its end on this thread's folders; the task for a look at its state. before
// sees the task and its record just before it starts.
RefPtr<OperTaskCopyMove> RunTaskOn(int32_t code, const std::vector<FolderBase*>& sources, FolderBase* target,
                                   Script& script, CopyStreamFactory* factory = nullptr,
                                   const wchar_t* name = nullptr,
                                   const std::function<void(OperTaskCopyMove&, OperTaskParams&)>& before = nullptr);
// The same with the sources and the target named by local paths.
RefPtr<OperTaskCopyMove> RunTask(int32_t code, const std::vector<std::wstring>& sources, const std::wstring& target,
                                 Script& script, CopyStreamFactory* factory = nullptr, const wchar_t* name = nullptr);

// After limit bytes a read fails (a source going away) or a write fails with ERROR_DISK_FULL.
class FaultyStream : public RelayStream {
public:
  FaultyStream(FolderFileStream* inner, uint64_t limit, bool failWrites)
      : RelayStream(inner), limit(limit), failWrites(failWrites) {}
  void Read(Result& out, void* data, uint32_t length) override;
  void Write(Result& out, const void* data, uint32_t length) override;

  uint64_t limit;
  bool failWrites;
  uint64_t passed = 0;
};

// Wraps the first source stream (target false) or the first target stream in what wrap makes;
// later ones are real. By default a FaultyStream failing after limit bytes.
class FaultyFactory : public CopyStreamFactory {
public:
  using Wrapper = std::function<FolderFileStream*(FolderFileStream* inner)>;
  FaultyFactory(bool target, uint64_t limit);
  FaultyFactory(bool target, Wrapper wrap) : target(target), wrap(std::move(wrap)) {}
  void SourceStream(Result& out, FolderFileFd* source, RefPtr<FolderFileStream>& stream) override;
  void TargetStream(Result& out, FolderDirFd* folder, const FileDirInfo& info,
                    RefPtr<FolderFileStream>& stream) override;
  void Wrap(RefPtr<FolderFileStream>& stream);

  bool target;
  Wrapper wrap;
  bool used = false;
};

}  // namespace copytest
