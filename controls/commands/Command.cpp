/*
 * Holds the state of one command and ties it to its texts, its stored hotkey and its listeners.
 * The id is the key to all of these: it gives the settings item its name, selects caption and hint
 * in the text tables, and decides whether a stored element belongs to this command. Changes of the
 * checked and enabled states are announced through the two events, whose sender is the command
 * itself.
 */
#include "controls/commands/Command.h"

#include "settings/texts/LangGui.h"

namespace {

const wchar_t* const HotkeyAttribute = L"Hotkey";

String TextOf(const LangItem* item) { return item ? item->Text_Get() : String(); }

}  // namespace

Command::Command(CmdType id, const Hotkey& hotkey) : ConfigItem(CmdTypeName(id).Text()), _id(id), _hotkey(hotkey) {
  CheckedChanged.Sender_Set(this);
  EnabledChanged.Sender_Set(this);
}

void Command::Checked_Set(bool checked) {
  if (_checked == checked) return;
  _checked = checked;
  CheckedChanged.Invoke();
}

void Command::Enabled_Set(bool enabled) {
  // Setting the present value again raises nothing, so the state can be recomputed often without
  // disturbing listeners.
  if (_enabled == enabled) return;
  _enabled = enabled;
  EnabledChanged.Invoke();
}

void Command::Image_Set(const SharedImage* image) {
  // Assigning an empty image clears; a promised picture stays a promise until it is shown.
  if (!image) _image.Clear();
  else _image.Assign(*image);
}

String Command::Caption_Get() const {
  LangGui* texts = LangGui::Instance();
  return texts ? TextOf(texts->Commands.Name_Get(static_cast<int>(_id))) : String();
}

String Command::Hint_Get() const {
  LangGui* texts = LangGui::Instance();
  return texts ? TextOf(texts->Commands.Description_Get(static_cast<int>(_id))) : String();
}

void Command::Assign(const ConfigItem& other) {
  const Command* source = dynamic_cast<const Command*>(&other);
  if (!source) return;
  // The id and the hotkey go through SetValue and count as changes of the item; the flags are
  // copied silently.
  SetValue(_id, source->_id);
  Hotkey_Set(source->_hotkey);
  Image_Set(&source->_image);
  _flags = source->_flags;
}

void Command::WriteXml(XmlNode* element) {
  XmlNode::SetAttribute(element->attributes, HotkeyAttribute, _hotkey.ToText().Text());
}

void Command::ReadXml(XmlNode* element) {
  if (!element->name.Equals(CmdTypeName(_id).Text())) return;
  if (const XmlAttribute* stored = XmlNode::FindItem(element->attributes, HotkeyAttribute))
    Hotkey::FromText(_hotkey, stored->value.Text());
}

int Command::CompareTo(IComparable* other) {
  Command* command = dynamic_cast<Command*>(other);
  if (!command) return -1;
  String mine = Caption_Get();
  String theirs = command->Caption_Get();
  // The mark is removed on both sides, so "&Copy" sorts as "Copy" and not among the symbols.
  mine.RemoveAll(L'&');
  theirs.RemoveAll(L'&');
  return CompareText(mine.Ptr(), theirs.Ptr());
}
