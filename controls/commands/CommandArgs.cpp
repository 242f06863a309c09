/*
 * Copies the record field by field; the copy constructor runs through this too, so a new field
 * must be added here.
 */
#include "controls/commands/CommandArgs.h"

#include "controls/commands/Command.h"

CommandArgs& CommandArgs::operator=(const CommandArgs& other) {
  if (this == &other) return *this;
  Command = other.Command;
  Params = other.Params;
  Source = other.Source;
  Items.Assign(other.Items);
  Target = other.Target;
  Value = other.Value;
  Explicit = other.Explicit;
  Sender = other.Sender;
  return *this;
}
