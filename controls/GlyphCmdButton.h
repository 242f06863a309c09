#pragma once
// A tool button bound to a command of the main command list: the command's image, its hint as the
// tip, and a click that runs the command by id after the click handling has returned.
#include "controls/GlyphButtons.h"
#include "controls/commands/CmdType.h"
#include "foundation/Localizable.h"

class Command;

class GlyphCmdButton : public GlyphToolButton, public Localizable {
public:
  GlyphCmdButton() = default;
  ~GlyphCmdButton() override;

  void OnClick() override;
  void ApplyTexts() override;

  void CmdType_Set(CmdType id);
  CmdType CmdType_Get() const { return _cmdType; }
  Command* Command_Get() const { return _command; }

private:
  void Unbind();
  void OnCommandChanged(Object*& sender, EventArgs& args);
  // The deferred call: one pending per button, a second click replaces its id.
  void RunCommand(CmdType id);

  CmdType _cmdType = CmdType::None;
  // Owned by the command list; not counted.
  Command* _command = nullptr;
};
