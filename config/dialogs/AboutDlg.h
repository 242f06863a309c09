#pragma once
// The About box. Until it is built it opens no window: showing it notes the owner and answers as
// if the user had closed it.
#include "foundation/HeapedObject.h"

class Widget;

class AboutDlg : public HeapedObject {
public:
  // Modal over owner; IDCANCEL.
  int ShowModal(Widget* owner);

  static inline Widget* LastOwner = nullptr;
  static inline int Shown = 0;
};
