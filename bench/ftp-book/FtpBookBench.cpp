// The exit's part of a site book of 100,000 sites: the settings file saved with the book's section
// and the book released, against the same save with a plain section of 100,000 records that carry
// the same seven attributes, and those records released.
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "BenchSandbox.h"
#include "BenchTimer.h"
#include "FolderServices.h"
#include "folders/ftp/FtpManager.h"
#include "foundation/ConfigStorage.h"
#include "foundation/RegistryManager.h"

namespace {

const int Sites = 100000;

// What a site saves, as plain records.
struct Record {
  std::wstring name, host, user, port;
};

class PlainSection : public Object, public IXmlSerializeable {
public:
  std::vector<Record> records;
  void WriteXml(XmlNode* element) override {
    XmlNode::ClearChildren(element->children);
    for (const Record& r : records) {
      XmlNode* node = XmlNode::AddNode(element->children, L"Site");
      XmlNode::SetAttribute(node->attributes, L"Name", r.name.c_str());
      XmlNode::SetAttribute(node->attributes, L"Host", r.host.c_str());
      XmlNode::SetAttribute(node->attributes, L"UserName", r.user.c_str());
      XmlNode::SetAttribute(node->attributes, L"Port", r.port.c_str());
      XmlNode::SetAttribute(node->attributes, L"Anonymous", L"False");
      XmlNode::SetAttribute(node->attributes, L"SavePassword", L"False");
      XmlNode::SetAttribute(node->attributes, L"Pinned", L"False");
    }
  }
  void ReadXml(XmlNode*) override {}
};

class NoQuestion : public IConfigDiscardQuestion {
public:
  bool AskDiscard(const wchar_t*, const wchar_t*) override { return false; }
};

std::wstring SiteName(int i) { return L"Site " + std::to_wstring(i); }

}  // namespace

int main() {
  const std::wstring folder = bench::SandboxRoot() + L"\\bench-ftp-book-" + std::to_wstring(GetCurrentProcessId());
  const std::wstring product = L"KorvaneBench-" + std::to_wstring(GetCurrentProcessId());
  bool ok = true;
  double project = 0, baseline = 0;
  {
    FolderServices services;
    RegistryManager* registry = new RegistryManager(product.c_str());
    ConfigStorage* storage = new ConfigStorage(product.c_str(), folder.c_str());
    NoQuestion question;
    storage->DiscardQuestion_Set(&question);
    FtpManager* book = FtpManager::Instance();

    // Every hundredth site with a password the user chose to keep.
    FtpGroup* root = book->Root_Get();
    for (int i = 0; i < Sites; ++i) {
      FtpSite* site = root->AddSite(String(SiteName(i).c_str()));
      site->Host_Set(String(L"127.0.0.1"));
      site->Port_Set(2100 + i % 100);
      if (i % 100 == 0) site->Password_Set(String(L"secret"));
    }
    storage->Section_Set(L"Ftp", book);
    // The save of the last exit: what a start reads back carries its passwords' saved forms.
    Result first;
    storage->Save(first);
    ok = first.status == Result::StatusSuccess;
    project = bench::Time([&] {
      Result saved;
      storage->Save(saved);
      ok = ok && saved.status == Result::StatusSuccess;
      while (root->Items.Count_Get() > 0) root->Items.RemoveAt(root->Items.Count_Get() - 1);
    });
    storage->Section_Set(L"Ftp", nullptr);

    PlainSection* plain = new PlainSection();
    for (int i = 0; i < Sites; ++i) plain->records.push_back({SiteName(i), L"127.0.0.1", L"anonymous", std::to_wstring(2100 + i % 100)});
    storage->Section_Set(L"Ftp", plain);
    baseline = bench::Time([&] {
      Result saved;
      storage->Save(saved);
      ok = ok && saved.status == Result::StatusSuccess;
      plain->records.clear();
      plain->records.shrink_to_fit();
    });
    storage->Section_Set(L"Ftp", nullptr);
    plain->ReleaseRef();

    std::wstring path = storage->FilePath_Get().Text();
    storage->ReleaseRef();
    registry->ReleaseRef();
    bench::RemoveConfigTraces(path, folder, product);
  }
  if (!ok) {
    std::fprintf(stderr, "a save failed\n");
    return 1;
  }
  bench::Report(project, baseline);
  return 0;
}
