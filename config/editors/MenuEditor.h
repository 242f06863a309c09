#pragma once
// The editor of the configured menus. Until it is built it opens no window: showing it notes the
// owner and the menu it was made for, and answers as if the user had cancelled.
#include <cstdint>

#include "foundation/HeapedObject.h"

class Widget;

class MenuEditor : public HeapedObject {
public:
  // The menu edited: 0 the folder items' popup menu, 1 the main menu.
  enum Mode : uint8_t { ModePopupMenu = 0, ModeMainMenu = 1 };

  explicit MenuEditor(uint8_t mode) : Mode_(mode) {}
  // Modal over owner; IDOK or IDCANCEL.
  int ShowModal(Widget* owner);

  uint8_t Mode_;

  static inline Widget* LastOwner = nullptr;
  static inline int LastMode = -1;
  static inline int Shown = 0;
};
