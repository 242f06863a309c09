/*
 * Carries a settings section through load and save as a bare XML tree, copied deeply on reading
 * and again on writing.
 */
#include "config/sections/ConfigKeptSection.h"

namespace {
// A deep copy, so the kept element never shares nodes with a document that goes on changing.
void CopyInto(const XmlNode* from, XmlNode* to) {
  for (int i = 0; i < from->attributes.Count_Get(); ++i) {
    const XmlAttribute* a = from->attributes[i];
    XmlNode::AddAttribute(to->attributes, a->name.Text())->value = a->value;
  }
  for (int i = 0; i < from->children.Count_Get(); ++i) {
    const XmlNode* child = from->children[i];
    CopyInto(child, XmlNode::AddNode(to->children, child->name.Text()));
  }
}
}  // namespace

void ConfigKeptSection::Assign(const ConfigItem& other) {
  // Both sections may share one tree, because it is not changed once ReadXml has built it; a later
  // read puts a new tree in its place.
  if (const ConfigKeptSection* kept = dynamic_cast<const ConfigKeptSection*>(&other)) _kept = kept->_kept;
}

void ConfigKeptSection::WriteXml(XmlNode* element) {
  // A section that was never read adds nothing to the element.
  if (_kept) CopyInto(_kept.Get(), element);
}

void ConfigKeptSection::ReadXml(XmlNode* element) {
  RefPtr<XmlNode> copy;
  copy.Attach(new XmlNode());
  copy->name = element->name;
  CopyInto(element, copy.Get());
  _kept = copy;
}
