#pragma once
// Guards of the tests that install and remove: under Wine drive Z: is the host's root and the
// programs run as root, so a faulty removal or rollback could delete host files. Every folder the
// programs may touch must be a real folder of the prefix or the sandbox (no link on its way), and
// the sentinel trees beside them must be the same, by names and bytes, after each test.
#include <map>
#include <string>

namespace setuptest {

// A path of the prefix or the sandbox with no link on its way to the root, and not on Z:.
bool IsSafeFolder(const std::wstring& path, std::string& why);

// Every name below root with a hash of its bytes ("" for folders).
std::map<std::wstring, std::string> Snapshot(const std::wstring& root);

// S:\sentinel and C:\sentinel, made with a few files when missing.
class Sentinels {
public:
  Sentinels();
  // Empty when both trees are as they were at construction.
  std::string Changes() const;

private:
  std::map<std::wstring, std::string> _before;
};

// The FNV-1a hash of the file's bytes as hexadecimal text, "missing" when it cannot be read.
std::string FileHash(const std::wstring& path);

}  // namespace setuptest
