#pragma once
// The editable drop-down of a size in bytes: the sizes of common media as presets, or a size typed
// with a unit ("2 mb", "1.5GB", "700"). It keeps one 64-bit value, shows a preset when one matches
// it exactly and the formatted size otherwise, and raises ValueChanged when the user changes it.
#include "controls/ComboBox.h"
#include "foundation/FileSize.h"
#include "foundation/Strings.h"
#include "foundation/ValueArray.h"

class FileSizeComboBox : public ComboBox {
public:
  FileSizeComboBox();
  ~FileSizeComboBox() override;

  void AddPreset(uint32_t bytes, const wchar_t* text);
  // Shows the value on the next update; raises nothing.
  void Value_Set(const FileSize& value);
  const FileSize& Value_Get() const { return Value; }
  // The preset that holds exactly value; -1 for none.
  int PresetIndexOf(uint64_t value) const;

  void OnUpdate(uint32_t flags) override;
  void OnCreate() override;
  void OnSelectedIndexChanged() override;
  void OnEditChange() override;

  MultiDelegate<EventArgs> ValueChanged;
  ValueArray<unsigned int> PresetValues;
  Strings PresetTexts;
  FileSize Value;

private:
  // The value the selection or the typed text stands for; a change is raised.
  void ReadValue();
};
