/*
 * Ties a tool button to a command found by id in the command list. Setting the id moves the two
 * bindings from the old command to the new one and takes over its image and hint. A click queues
 * RunCommand with the id, so the command is looked up again when it runs.
 */
#include "controls/GlyphCmdButton.h"

#include "controls/commands/CmdList.h"
#include "controls/commands/Command.h"
#include "foundation/MsgrManager.h"

GlyphCmdButton::~GlyphCmdButton() { Unbind(); }

// Leaves _command set, so the caller must replace it or be going away.
void GlyphCmdButton::Unbind() {
  if (!_command) return;
  _command->CheckedChanged.Unbind(this);
  _command->EnabledChanged.Unbind(this);
}

// The button does not follow its command's enabled or checked state; the bindings are kept for
// that purpose.
void GlyphCmdButton::OnCommandChanged(Object*&, EventArgs&) {}

void GlyphCmdButton::CmdType_Set(CmdType id) {
  if (id == _cmdType) return;
  // Must come before _command is overwritten, as it needs the old pointer.
  Unbind();
  _cmdType = id;
  CmdList* list = CmdList::Instance();
  _command = list ? list->FindById(id) : nullptr;
  if (_command) {
    _command->CheckedChanged.Bind(this, &GlyphCmdButton::OnCommandChanged);
    _command->EnabledChanged.Bind(this, &GlyphCmdButton::OnCommandChanged);
    Image_Set(&_command->Image_Get());
  } else if (!Image_Get().IsEmpty()) {
    Image_Set(nullptr);
  }
  ApplyTexts();
  Invalidate();
}

void GlyphCmdButton::ApplyTexts() {
  ToolTip_Set(_command ? _command->Hint_Get().Text() : L"");
}

void GlyphCmdButton::RunCommand(CmdType id) { CmdList::ExecuteById(id); }

void GlyphCmdButton::OnClick() {
  // The command is queued before the base raises Click, yet runs after the Click handlers.
  if (_cmdType != CmdType::None)
    if (MsgrManager* manager = MsgrManager::Current())
      MsgrManager::TimerCall(manager, this, &GlyphCmdButton::RunCommand, _cmdType, 0);
  GlyphToolButton::OnClick();
}
