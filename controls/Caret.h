#pragma once
// An inverted, half-toned bar drawn straight onto the screen while the desktop's window updates
// are locked. Drawing is its own inverse: a second draw at the same place erases the bar.
#include <windows.h>

class Caret {
public:
  Caret() = default;
  Caret(const Caret&) = delete;
  Caret& operator=(const Caret&) = delete;
  virtual ~Caret() { Hide(); }

  // Erases a shown bar first, then locks the desktop and draws the bar at rect (screen coordinates).
  void Show(const RECT& rect);
  // Erases the bar and gives back the desktop lock this caret took; a lock it never obtained (some
  // other window held it) is left alone.
  void Hide();

  bool Shown_Get() const { return _shown; }
  const RECT& Rect_Get() const { return _rect; }

private:
  void Draw();

  RECT _rect{};
  bool _shown = false;
  bool _locked = false;
  HWND _window = nullptr;
};
