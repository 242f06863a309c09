#pragma once
// One action of the user: its id, its hotkey, the enabled and checked state that the command
// manager computes and menus and toolbars show, and its picture. A command is a settings item of
// the command list; only its hotkey is stored.
#include <cstdint>

#include "settings/items/ConfigItem.h"
#include "controls/commands/CmdType.h"
#include "controls/commands/Hotkey.h"
#include "foundation/ISortable.h"
#include "gui/resources/SharedImage.h"

class Command : public ConfigItem, public IComparable {
public:
  // Bit of Flags set for Execute.
  static constexpr uint32_t FlagExecute = 1;

  Command(CmdType id, const Hotkey& hotkey);

  CmdType Id_Get() const { return _id; }
  const Hotkey& Hotkey_Get() const { return _hotkey; }
  // A different hotkey is stored and counted as a change of the settings item.
  void Hotkey_Set(const Hotkey& hotkey) { SetValue(_hotkey, hotkey); }

  bool Checked_Get() const { return _checked; }
  bool Enabled_Get() const { return _enabled; }
  // A different value is stored and raises CheckedChanged or EnabledChanged.
  void Checked_Set(bool checked);
  void Enabled_Set(bool enabled);

  bool Listed_Get() const { return _listed; }
  void Listed_Set(bool listed) { _listed = listed; }
  uint32_t Flags_Get() const { return _flags; }
  void Flags_Set(uint32_t flags) { _flags = flags; }

  const SharedImage& Image_Get() const { return _image; }
  // Null or an empty image clears the picture; the same picture changes nothing.
  void Image_Set(const SharedImage* image);

  // The caption ("&" before the mnemonic) and the hint from the text tables; empty where the
  // command has none or no tables exist.
  String Caption_Get() const;
  String Hint_Get() const;

  // From another Command: its id (counted as a change), hotkey, image and flags; the states and
  // Listed stay. Any other item changes nothing.
  void Assign(const ConfigItem& other) override;
  // "Hotkey" in its text form, nothing else.
  void WriteXml(XmlNode* element) override;
  // Reads "Hotkey" when the element is named after the command's id; a missing attribute keeps
  // the hotkey. Not counted as a change.
  void ReadXml(XmlNode* element) override;
  // By caption with the "&" marks removed, code unit by code unit; an empty caption first; -1
  // against anything that is not a Command.
  int CompareTo(IComparable* other) override;

  MultiDelegate<EventArgs> CheckedChanged;
  MultiDelegate<EventArgs> EnabledChanged;

private:
  CmdType _id;
  Hotkey _hotkey;
  bool _checked = false;
  bool _enabled = true;
  bool _listed = true;
  SharedImage _image;
  uint32_t _flags = 0;
};
