// The second process of the configuration tests:
//   save FOLDER MARKER COUNT   saves the configuration COUNT times, every value of it MARKER;
//                              exits with 0 when every save succeeded.
#include <windows.h>

#include <cwchar>
#include <string>

#include "foundation/ConfigStorage.h"
#include "foundation/FileSystem.h"

namespace {

class MarkedSection : public Object, public IXmlSerializeable {
public:
  std::wstring marker;
  void WriteXml(XmlNode* element) override {
    for (int i = 0; i < 400; ++i)
      XmlNode::SetAttribute(XmlNode::AddNode(element->children, L"Item")->attributes, L"Value", marker.c_str());
  }
  void ReadXml(XmlNode*) override {}
};

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc != 5 || std::wcscmp(argv[1], L"save") != 0) return 2;
  FileSystem* fs = new FileSystem();
  ConfigStorage* storage = new ConfigStorage(L"KorvaneConfigHelper", argv[2]);
  MarkedSection* section = new MarkedSection();
  section->marker = argv[3];
  storage->Section_Set(L"Configuration", section);
  int count = _wtoi(argv[4]);
  int failures = 0;
  for (int i = 0; i < count; ++i) {
    Result r;
    storage->Save(r);
    if (r.status != Result::StatusSuccess) ++failures;
  }
  section->ReleaseRef();
  storage->ReleaseRef();
  fs->ReleaseRef();
  return failures == 0 ? 0 : 1;
}
