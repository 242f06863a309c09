#pragma once
// A top-level window: it answers the close request, reports minimising, places itself on a
// monitor, and recomputes the logical state of all its widgets (active, shown, focus-within) in
// posted passes, one pass for any number of requests.
#include "gui/Window.h"
#include "gui/resources/Icon.h"

class Form : public Window {
public:
  Form();
  ~Form() override;

  Form* AsForm() override { return this; }

  // 97-99.
  virtual void OnClosing(bool& cancel);
  virtual void OnClose();
  // True when the minimise was handled here (the window is then not minimised).
  virtual bool OnMinimize();

  void RequestActiveUpdate() override { _activeMessenger.Post(); }
  void RequestShownUpdate() override { _shownMessenger.Post(); }
  void RequestFocusUpdate() override { _focusMessenger.Post(); }
  bool IsMinimized() override;
  void SetMinimized(bool minimized) override;
  LRESULT WndProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
  bool OnSysCommand(WPARAM command, unsigned x, unsigned y) override;
  void OnCreate() override;

  void SetBigIcon(const Icon& icon);
  void SetSmallIcon(const Icon& icon);
  const Icon& BigIcon_Get() const { return _bigIcon; }
  const Icon& SmallIcon_Get() const { return _smallIcon; }

  void CenterOnMonitor();
  // rect fitted into the monitor that holds its centre (else the first one).
  static RECT FitToMonitor(const RECT& rect);
  void EnsureOnScreen();
  // Closes without WM_CLOSE, unless OnClosing cancels.
  void TryClose();

  // The passes, run by the posted messengers; public for callers that need the state at once.
  void UpdateActive();
  void UpdateShown();
  void UpdateFocus();

private:
  void OnActiveMessenger(Object*&, EventArgs&) { UpdateActive(); }
  void OnShownMessenger(Object*&, EventArgs&) { UpdateShown(); }
  void OnFocusMessenger(Object*&, EventArgs&) { UpdateFocus(); }
  void OnSkinChanged(Object*& sender, EventArgs& args);

  void SetIcon(Icon& slot, const Icon& icon, WPARAM kind);

  Icon _smallIcon;
  Icon _bigIcon;
  Messenger _activeMessenger;
  Messenger _shownMessenger;
  Messenger _focusMessenger;
  bool _wasMaximized = false;
};
