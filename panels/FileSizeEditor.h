#pragma once
// A byte count as a number and a unit ("B", "KB", "MB", "GB"): the size bounds of the filter
// editor, a captioned editor row whose caption the filter editor leaves empty.
#include <cstdint>

#include "controls/ComboBox.h"
#include "controls/EditorCtrl.h"
#include "controls/NumUpDown.h"
#include "foundation/FileSize.h"
#include "foundation/Holder.h"

class FileSizeEditor : public EditorCtrl {
public:
  static const int MaxNumber = 1000000000;

  FileSizeEditor();
  ~FileSizeEditor() override { DisposeOnce(); }

  void OnCreate() override;
  void OnLayout() override;

  // The number times 1024 to the power of the unit's index; 0 while no unit is chosen.
  FileSize Value_Get();

  NumUpDown& Number_Get() { return *_number; }
  ComboBox& Unit_Get() { return *_unit; }

  int32_t UnitWidth = 44;

private:
  Holder<NumUpDown> _number;
  Holder<ComboBox> _unit;
};
