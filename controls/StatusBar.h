#pragma once
// The status bar control with its panels; the last panel reaches the right border.
#include "foundation/AutoPtrList.h"
#include "foundation/ValueArray.h"
#include "gui/Control.h"

class StatusBar : public Control {
public:
  // The control takes at most this many parts.
  static constexpr int MaxParts = 256;

  class Panel : public HeapedObject {
  public:
    void Text_Set(const wchar_t* text);
    const String& Text_Get() const { return _text; }

    int Width = 80;
    int Index = -1;
    StatusBar* Owner = nullptr;

  private:
    String _text;
  };

  StatusBar();
  ~StatusBar() override;

  Panel* AddPanel(int width);
  // Sends the panels' edges and texts to the window.
  void UpdateParts();
  void OnCreate() override;

  int PanelCount_Get() const { return _panels.Count_Get(); }
  Panel* Panel_Get(int index) const { return _panels[index]; }
  // The edges last sent, one per part.
  const ValueArray<int>& PartEdges_Get() const { return _partEdges; }

private:
  void SendText(Panel* panel);

  AutoPtrList<Panel> _panels;
  // Grows with the panels.
  ValueArray<int> _partEdges;
};
