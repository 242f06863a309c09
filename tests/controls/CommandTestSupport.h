#pragma once
// Helpers of the command tests: a fresh command list, wide texts for messages, and a listener that
// records the commands it was raised with.
#include <string>
#include <vector>

#include "controls/commands/CmdList.h"
#include "foundation/Holder.h"

namespace commandtest {

inline std::string Narrow(const std::wstring& text) { return std::string(text.begin(), text.end()); }
inline std::string Narrow(const String& text) { return Narrow(std::wstring(text.Text())); }

// Holds the creation reference of a new counted object.
template <class T> RefPtr<T> Own(T* object) {
  RefPtr<T> p;
  p.Attach(object);
  return p;
}

inline RefPtr<CmdList> NewList() {
  RefPtr<CmdList> list;
  list.Attach(new CmdList());
  return list;
}

// Counts deliveries of an event.
class Counter : public Object {
public:
  void On(Object*&, EventArgs&) { ++count; }
  int count = 0;
};

// Records every raised command with its parameter text.
class Raised : public Object {
public:
  explicit Raised(CmdList* list) { list->CommandInvoked.Bind(this, &Raised::OnCommand); }
  void OnCommand(Object*&, CommandArgs& args) {
    ids.push_back(args.Command ? args.Command->Id_Get() : CmdType::None);
    params.push_back(args.Params.Text());
  }
  std::vector<CmdType> ids;
  std::vector<std::wstring> params;
};

}  // namespace commandtest
