/*
 * Keeps a size in bytes in step with a combo box, in both directions. Value_Set stores a value and
 * posts an update, and OnUpdate later puts it in the control; a selection or typed text goes
 * through ReadValue, which stores it and raises ValueChanged. A preset's index is the same in
 * PresetValues, PresetTexts and the list, so the three must keep one order.
 */
#include "operations/FileSizeComboBox.h"

#include <windows.h>

namespace {

// The 1.2 MB and 1.44 MB floppies in bytes: the decimal sizes times 1048576, truncated.
const struct {
  const wchar_t* text;
  uint32_t bytes;
} Presets[] = {
    {L"360 KB", 368640},       {L"720 KB", 737280},       {L"1.2 MB", 1258291},
    {L"1.44 MB", 1509949},     {L"100 MB", 104857600},    {L"120 MB", 125829120},
    {L"250 MB", 262144000},    {L"650 MB", 681574400},    {L"700 MB", 734003200},
};

}  // namespace

FileSizeComboBox::FileSizeComboBox() : ValueChanged(this) {
  // An editable drop-down: a size can be typed.
  SetStyle((Style_Get() & ~static_cast<DWORD>(CBS_DROPDOWNLIST)) | CBS_DROPDOWN);
  for (const auto& preset : Presets) AddPreset(preset.bytes, preset.text);
}

FileSizeComboBox::~FileSizeComboBox() { DisposeOnce(); }

void FileSizeComboBox::AddPreset(uint32_t bytes, const wchar_t* text) {
  *PresetValues.Add() = bytes;
  PresetTexts.Add(text);
}

void FileSizeComboBox::Value_Set(const FileSize& value) {
  Value = value;
  PostUpdate(1);
}

int FileSizeComboBox::PresetIndexOf(uint64_t value) const {
  // Presets are 32-bit, so a value of 4294967296 or more matches none.
  if (value >> 32) return -1;
  for (int i = 0; i < PresetValues.Count_Get(); ++i)
    if (*PresetValues[i] == value) return i;
  return -1;
}

void FileSizeComboBox::OnCreate() {
  ComboBox::OnCreate();
  for (int i = 0; i < PresetTexts.Count_Get(); ++i) Items.Insert(Items.Count_Get(), PresetTexts[i].Ptr());
  PostUpdate(1);
}

void FileSizeComboBox::OnUpdate(uint32_t flags) {
  ComboBox::OnUpdate(flags);
  if (!Handle_Get()) return;
  int index = PresetIndexOf(Value.Value);
  // Index -1 removes the selection and clears the edit field, so the formatted size must be set
  // after this.
  SendMessage(CB_SETCURSEL, static_cast<WPARAM>(index), 0);
  if (index < 0) SetText(Value.ToText(2, 0).Ptr());
}

void FileSizeComboBox::ReadValue() {
  if (!Handle_Get()) return;
  // With no list item selected this is -1, and the typed text is parsed instead.
  int index = static_cast<int>(SendMessage(CB_GETCURSEL, 0, 0));
  FileSize read = index >= 0 && index < PresetValues.Count_Get() ? FileSize(*PresetValues[index])
                                                                  : FileSize::Parse(GetText().Ptr());
  if (read.Value == Value.Value) return;
  Value = read;
  ValueChanged.Invoke();
}

void FileSizeComboBox::OnSelectedIndexChanged() {
  // A ValueChanged handler may destroy this box, so the id is checked before the base class is
  // called.
  ObjectId self = ObjectId_Get();
  ReadValue();
  if (ObjectIndex::Find(self)) ComboBox::OnSelectedIndexChanged();
}

void FileSizeComboBox::OnEditChange() { ReadValue(); }
