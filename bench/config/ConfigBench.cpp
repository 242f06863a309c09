// Loading and saving a configuration file of about 1 MB (parse, hand the sections to their owner,
// build the tree again, write it through the durable path) against moving the same bytes raw
// through the same durable path: read them, write a temporary file, flush it, replace the file.
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "BenchSandbox.h"
#include "BenchTimer.h"
#include "foundation/ConfigStorage.h"
#include "foundation/FileSystem.h"
#include "foundation/RegistryManager.h"

namespace {

// A section of many small records, the shape of histories, hotlists and the GUI configuration.
class History : public Object, public IXmlSerializeable {
public:
  std::vector<std::wstring> paths;
  std::vector<int> counts;
  void WriteXml(XmlNode* element) override {
    XmlNode::ClearChildren(element->children);
    for (size_t i = 0; i < paths.size(); ++i) {
      XmlNode* item = XmlNode::AddNode(element->children, L"Path");
      XmlNode::SetAttribute(item->attributes, L"Value", paths[i].c_str());
      XmlNode::AddAttribute(item->attributes, L"Count")->IntValue_Set(counts[i]);
      XmlNode::AddAttribute(item->attributes, L"Pinned")->BoolValue_Set(i % 3 == 0);
    }
  }
  void ReadXml(XmlNode* element) override {
    paths.clear();
    counts.clear();
    for (int i = 0; i < element->children.Count_Get(); ++i) {
      XmlNode* item = element->children[i];
      XmlAttribute* value = XmlNode::FindItem(item->attributes, L"Value");
      XmlAttribute* count = XmlNode::FindItem(item->attributes, L"Count");
      if (!value || value->value.IsEmpty()) continue;
      paths.push_back(value->value.Text());
      counts.push_back(count ? count->IntValue_Get() : 0);
    }
  }
};

std::string ReadRaw(const std::wstring& path) {
  std::string bytes;
  HANDLE h = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (h == INVALID_HANDLE_VALUE) return bytes;
  DWORD size = GetFileSize(h, nullptr), got = 0;
  bytes.resize(size);
  if (size) ReadFile(h, &bytes[0], size, &got, nullptr);
  CloseHandle(h);
  return bytes;
}

bool WriteDurable(const std::wstring& path, const std::string& bytes) {
  std::wstring temp = path + L"#";
  HANDLE h = CreateFileW(temp.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS, 0, nullptr);
  if (h == INVALID_HANDLE_VALUE) return false;
  DWORD done = 0;
  bool ok = WriteFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &done, nullptr) && done == bytes.size() &&
            FlushFileBuffers(h);
  CloseHandle(h);
  return ok && ReplaceFileW(path.c_str(), temp.c_str(), nullptr, REPLACEFILE_WRITE_THROUGH, nullptr, nullptr);
}

// The bench runs no message loop, so the load guard's tick is given by hand after each load; the
// question would only come if that went wrong, and then it must not wait for a user.
class NoQuestion : public IConfigDiscardQuestion {
public:
  bool AskDiscard(const wchar_t*, const wchar_t*) override {
    ++asked;
    return false;
  }
  int asked = 0;
};

}  // namespace

int main() {
  const std::wstring folder = bench::SandboxRoot() + L"\\bench-config-" + std::to_wstring(GetCurrentProcessId());
  const std::wstring product = L"KorvaneBench-" + std::to_wstring(GetCurrentProcessId());

  FileSystem* fs = new FileSystem();
  RegistryManager* registry = new RegistryManager(product.c_str());
  ConfigStorage* storage = new ConfigStorage(product.c_str(), folder.c_str());
  NoQuestion question;
  storage->DiscardQuestion_Set(&question);
  History* history = new History();
  storage->Section_Set(L"SearchInHistory", history);
  for (int i = 0; i < 9000; ++i) {
    history->paths.push_back(L"C:\\Users\\someone\\Documents\\Projects\\Folder " + std::to_wstring(i) +
                             L"\\Sub folder with a longer name\\\x00c4rger & <Zeichen>");
    history->counts.push_back(i * 7);
  }
  Result r;
  storage->Save(r);
  std::wstring path = storage->FilePath_Get().Text();
  size_t size = ReadRaw(path).size();
  if (r.status != Result::StatusSuccess || size < 900000) {
    std::fprintf(stderr, "setup failed: %u bytes\n", static_cast<unsigned>(size));
    return 1;
  }

  const int rounds = 5;
  bool ok = true;
  double project = bench::Time([&] {
    for (int i = 0; i < rounds; ++i) {
      Result load, save;
      storage->Load(load);
      Object* sender = nullptr;
      EventArgs args;
      storage->OnLoadTimer(sender, args);
      storage->Save(save);
      ok = ok && load.status == Result::StatusSuccess && save.status == Result::StatusSuccess &&
           history->paths.size() == 9000;
    }
  });
  double baseline = bench::Time([&] {
    for (int i = 0; i < rounds; ++i) {
      std::string bytes = ReadRaw(path);
      ok = ok && bytes.size() == size && WriteDurable(path, bytes);
    }
  });

  history->ReleaseRef();
  storage->ReleaseRef();
  registry->ReleaseRef();
  fs->ReleaseRef();
  bench::RemoveConfigTraces(path, folder, product);
  if (!ok || question.asked) {
    std::fprintf(stderr, "a load or save failed\n");
    return 1;
  }
  bench::Report(project, baseline);
  return 0;
}
