#pragma once
// The preferences dialog. Until its pages are built it opens no window: showing it notes the
// owner and answers as if the user had cancelled.
#include "foundation/HeapedObject.h"

class Widget;

class PreferencesDlg : public HeapedObject {
public:
  // Modal over owner; IDOK or IDCANCEL.
  int ShowModal(Widget* owner);

  static inline Widget* LastOwner = nullptr;
  static inline int Shown = 0;
};
