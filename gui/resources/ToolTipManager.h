#pragma once
// The tool-tip service as widgets call it: show a text for an owner window at a screen point, and
// hide it. This is the least the widget tree needs until the tool-tip window itself exists; it
// remembers what it was asked to show.
#include "foundation/Singleton.h"
#include "foundation/String.h"

class Window;

class ToolTipManager : public ObjectSingleton<ToolTipManager> {
public:
  ToolTipManager() = default;

  void Show(Window* owner, int x, int y, const wchar_t* text, int toolId);
  void Hide();

  bool Visible_Get() const { return _visible; }
  const String& Text_Get() const { return _text; }

private:
  bool _visible = false;
  String _text;
};
