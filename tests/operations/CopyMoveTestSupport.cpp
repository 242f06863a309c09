/*
 * Runs copy, move, pack and unpack tasks without their dialogs, with scripted answers and
 * deliberate stream faults, and lists the trees they leave. RunTask turns paths into folder items
 * and hands them to RunTaskOn, which fills the task's record, connects the script and the stream
 * factory, starts the task and pumps messages until it has finished. During the run questions go
 * to Script and streams come from the factory, where FaultyFactory slips in one wrapped stream.
 * Script and factory belong to the caller and must outlive the run. Bytes makes repeatable
 * contents, and Tree with Sha256 makes results comparable.
 */
#include "CopyMoveTestSupport.h"

#include <wincrypt.h>

#include "folders/FolderDesktop.h"
#include "folders/FolderMyComp.h"
#include "folders/FolderPath.h"
#include "folders/RootFolders.h"
#include "operations/OperTaskPack.h"
#include "operations/OperTaskUnpack.h"
#include "support/Pump.h"
#include "support/Sandbox.h"

namespace copytest {

const wchar_t kOverwrite[] = L"Overwrite?";
const wchar_t kReadOnly[] = L"read-only file";
const wchar_t kHidden[] = L"system or hidden";
const wchar_t kCopyError[] = L"Error copying file";

// The question is recorded before it is matched, so asked also holds the unexpected ones. The
// first line whose text is found wins, so a specific text must stand before a general one. Lines
// aren't used up: one line answers every repeat of its question.
uint32_t Script::Ask(OperTask&, const wchar_t* text, uint32_t) {
  asked.push_back(text);
  for (const auto& line : answers)
    if (std::wstring(text).find(line.first) != std::wstring::npos) return line.second;
  std::string shown;
  for (const wchar_t* c = text; *c; ++c) shown += *c < 128 ? static_cast<char>(*c) : '?';
  ADD_FAILURE() << "unexpected question: " << shown;
  return OperAnswerCancel;
}

// The prompt is recorded first, so prompt n takes password n - 1 of the list. With one password
// the first prompt gets it and the second returns false. An empty entry cancels the prompt at its
// place.
bool Script::AskPassword(OperTask&, const wchar_t* name, String& password) {
  passwordPrompts.push_back(name ? name : L"");
  password.Clear();
  if (passwordPrompts.size() > passwords.size()) return false;
  password.Assign(passwords[passwordPrompts.size() - 1].c_str());
  return !password.IsEmpty();
}

// Returns 64 lower-case hex digits, two for each of the 32 bytes. Without a provider the text says
// so; if the hash can't be created or read, the result is empty. CRYPT_VERIFYCONTEXT avoids the
// need for a stored key container.
std::string Sha256(const std::string& bytes) {
  HCRYPTPROV provider = 0;
  HCRYPTHASH hash = 0;
  std::string hex;
  if (!CryptAcquireContextW(&provider, nullptr, nullptr, PROV_RSA_AES, CRYPT_VERIFYCONTEXT)) return "no provider";
  if (CryptCreateHash(provider, CALG_SHA_256, 0, 0, &hash)) {
    CryptHashData(hash, reinterpret_cast<const BYTE*>(bytes.data()), static_cast<DWORD>(bytes.size()), 0);
    BYTE value[32];
    DWORD length = sizeof value;
    if (CryptGetHashParam(hash, HP_HASHVAL, value, &length, 0))
      for (DWORD i = 0; i < length; ++i) {
        char digits[3];
        wsprintfA(digits, "%02x", value[i]);
        hex += digits;
      }
    CryptDestroyHash(hash);
  }
  CryptReleaseContext(provider, 0);
  return hex;
}

// A missing folder and an empty one both give an empty map.
std::map<std::wstring, std::string> Tree(const std::wstring& dir, const std::wstring& prefix, TreeFiles files) {
  std::map<std::wstring, std::string> result;
  WIN32_FIND_DATAW data;
  HANDLE find = FindFirstFileW((dir + L"\\*").c_str(), &data);
  if (find == INVALID_HANDLE_VALUE) return result;
  do {
    std::wstring name = data.cFileName;
    if (name == L"." || name == L"..") continue;
    if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
      result[prefix + name] = "dir";
      // The prefix grows with each level, so keys stay relative to the first folder: c.txt in a\b
      // is listed as a\b\c.txt.
      for (const auto& entry : Tree(dir + L"\\" + name, prefix + name + L"\\", files)) result.insert(entry);
    } else {
      std::string bytes = testsupport::ReadFileBytes(dir + L"\\" + name);
      result[prefix + name] = files == TreeFiles::Bytes ? bytes : Sha256(bytes);
    }
  } while (FindNextFileW(find, &data));
  FindClose(find);
  return result;
}

// A linear congruential generator whose unsigned arithmetic wraps by definition, so a seed gives
// the same bytes on each run. The low bits of such a generator repeat quickly, hence the shift.
// Seed 1 steps to 1103527590; shifted by 16 that is 16838, whose low byte is 198.
std::string Bytes(size_t size, unsigned seed) {
  std::string bytes(size, '\0');
  for (size_t i = 0; i < size; ++i) {
    seed = seed * 1103515245u + 12345u;
    bytes[i] = static_cast<char>(seed >> 16);
  }
  return bytes;
}

// The folder model's My Computer reads the drive list again once a letter is added.
void MakeDriveKnown(const std::wstring& root) {
  if (testsupport::DefineDriveLetter(root)) RootFolders::ThreadDesktop_Get()->MyComp_Get()->Refresh(true);
}

RefPtr<OperTaskCopyMove> RunTaskOn(int32_t code, const std::vector<FolderBase*>& sources, FolderBase* target,
                                   Script& script, CopyStreamFactory* factory, const wchar_t* name,
                                   const std::function<void(OperTaskCopyMove&, OperTaskParams&)>& before) {
  OperTaskParams params;
  params.Code = code;
  params.Flags = OperFlagNoDialog;
  for (FolderBase* source : sources) AddFolderPath(params.SourcePaths, source);
  if (target) params.TargetPath = target->Path_Get();
  if (name) params.Name.Assign(name);
  RefPtr<OperTaskCopyMove> task;
  if (code == OperCodeUnpack) task.Attach(new OperTaskUnpack());
  else if (code == OperCodePack) task.Attach(new OperTaskPack());
  else task.Attach(new OperTaskCopyMove());
  task->QuestionPolicy_Set(&script);
  task->StreamFactory_Set(factory);
  // Called last before the start, so it can override anything set above.
  if (before) before(*task, params);
  task->Start(params);
  // EXPECT rather than ASSERT: after a timeout the script still has to be detached.
  EXPECT_TRUE(testsupport::PumpUntil([&] { return task->IsFinished_Get(); }));
  // The caller keeps the task, perhaps longer than the script, so the task must not go on pointing
  // to it.
  task->QuestionPolicy_Set(nullptr);
  return task;
}

RefPtr<OperTaskCopyMove> RunTask(int32_t code, const std::vector<std::wstring>& sources, const std::wstring& target,
                                 Script& script, CopyStreamFactory* factory, const wchar_t* name) {
  FolderDesktop* desktop = RootFolders::ThreadDesktop_Get();
  // Keeps the sources' items referenced during the run; items holds only plain pointers to them.
  std::vector<FolderPtr> held;
  std::vector<FolderBase*> items;
  for (const std::wstring& source : sources) {
    held.push_back(desktop->LocalFolderFromText(source.c_str()));
    EXPECT_FALSE(held.back().IsEmpty()) << "no item for the source";
    if (!held.back().IsEmpty()) items.push_back(held.back().Folder_Get());
  }
  FolderPtr folder = desktop->LocalFolderFromText(target.c_str());
  EXPECT_FALSE(folder.IsEmpty()) << "no item for the target";
  return RunTaskOn(code, items, folder.Folder_Get(), script, factory, name);
}

// The check comes before the call, so a read that would cross the limit fails whole. With limit
// 100 and blocks of 64, the first passes and the second fails, since 128 is over 100. Reaching the
// limit exactly is allowed. The requested length is counted, not what the inner stream delivered.
void FaultyStream::Read(Result& out, void* data, uint32_t length) {
  if (!failWrites && passed + length > limit) {
    out = Result(L"the source went away");
    return;
  }
  inner->Read(out, data, length);
  passed += length;
}

void FaultyStream::Write(Result& out, const void* data, uint32_t length) {
  if (failWrites && passed + length > limit) {
    // Set by hand because FromLastErrorOr takes the thread's last error, which may be left over
    // from some other call.
    SetLastError(ERROR_DISK_FULL);
    out.FromLastErrorOr(ERROR_DISK_FULL);
    return;
  }
  inner->Write(out, data, length);
  passed += length;
}

// The lambda captures the parameters by value, because it is called long after the constructor has
// returned.
FaultyFactory::FaultyFactory(bool target, uint64_t limit)
    : target(target), wrap([target, limit](FolderFileStream* inner) -> FolderFileStream* {
        return new FaultyStream(inner, limit, target);
      }) {}

void FaultyFactory::SourceStream(Result& out, FolderFileFd* source, RefPtr<FolderFileStream>& stream) {
  CopyStreamFactory::SourceStream(out, source, stream);
  if (!target) Wrap(stream);
}

void FaultyFactory::TargetStream(Result& out, FolderDirFd* folder, const FileDirInfo& info,
                                 RefPtr<FolderFileStream>& stream) {
  CopyStreamFactory::TargetStream(out, folder, info, stream);
  if (target) Wrap(stream);
}

void FaultyFactory::Wrap(RefPtr<FolderFileStream>& stream) {
  // An empty stream doesn't use up the single wrap, so the fault waits for the first stream that
  // really exists.
  if (!stream || used) return;
  used = true;
  RefPtr<FolderFileStream> wrapped;
  wrapped.Attach(wrap(stream.Get()));
  stream = wrapped;
}

}  // namespace copytest
