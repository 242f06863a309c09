#pragma once
// Helpers of the settings item tests: elements built from attribute lists, attributes read back,
// and a listener that records the events and messengers it receives.
#include <string>
#include <utility>
#include <vector>

#include "settings/items/ConfigItem.h"
#include "foundation/Holder.h"

namespace configtest {

typedef std::vector<std::pair<const wchar_t*, const wchar_t*>> Attributes;

// Holds the creation reference of a new counted object.
template <class T> RefPtr<T> Own(T* object) {
  RefPtr<T> p;
  p.Attach(object);
  return p;
}

// A new element named name with the given attributes, in order.
inline RefPtr<XmlNode> MakeElement(const wchar_t* name, const Attributes& attributes = {}) {
  RefPtr<XmlNode> node = Own(new XmlNode());
  node->name = name;
  for (const auto& a : attributes) XmlNode::SetAttribute(node->attributes, a.first, a.second);
  return node;
}

// The value of an attribute, "<missing>" when the element has none of that name.
inline std::wstring Attr(const XmlNode* node, const wchar_t* name) {
  const XmlAttribute* a = node ? XmlNode::FindItem(node->attributes, name) : nullptr;
  return a ? std::wstring(a->value.Text()) : std::wstring(L"<missing>");
}

// Records, in order, "<label>:<kind>" for each delivery; kinds are "changed" (the synchronous
// event), "own" (the item's own messenger) and "below" (its messenger for changes below it).
class Recorder : public Object {
public:
  void Watch(ConfigItem* item, const std::wstring& label) {
    _labels.push_back({item, label});
    item->Changed.Bind(this, &Recorder::OnChanged);
    item->OwnChangeMessenger.Listeners.Bind(this, &Recorder::OnOwn);
    item->ChangeMessenger.Listeners.Bind(this, &Recorder::OnBelow);
  }
  void OnChanged(Object*& sender, EventArgs&) { Record(sender, L"changed"); }
  void OnOwn(Object*& sender, EventArgs&) { Record(sender, L"own"); }
  void OnBelow(Object*& sender, EventArgs&) { Record(sender, L"below"); }

  std::vector<std::wstring> events;

private:
  void Record(Object* sender, const wchar_t* kind) {
    std::wstring label = L"?";
    for (const auto& l : _labels)
      if (l.first == sender) label = l.second;
    events.push_back(label + L":" + kind);
  }
  std::vector<std::pair<Object*, std::wstring>> _labels;
};

}  // namespace configtest
