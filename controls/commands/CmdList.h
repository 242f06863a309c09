#pragma once
// The command list: one Command per command id, made at start with the defaults, held in caption
// order (the order the key handler walks) and in six categories for the editors' command choosers.
// It finds and raises commands but never performs one: the listeners of CommandInvoked do. The
// enabled and checked changes of all commands reach StatesChanged's listeners once per pass of the
// thread that made the list.
#include "settings/items/ConfigItem.h"
#include "controls/commands/Command.h"
#include "controls/commands/CommandArgs.h"
#include "foundation/ArrayList.h"
#include "foundation/AutoPtrList.h"
#include "foundation/Messenger.h"
#include "foundation/Singleton.h"

class CmdList;

// A group of commands in registration order; its name is the text of its place in the list's
// categories.
class CmdCategory {
public:
  explicit CmdCategory(CmdList* owner) : _owner(owner) {}
  CmdCategory(const CmdCategory&) = delete;
  CmdCategory& operator=(const CmdCategory&) = delete;

  int Count_Get() const { return _commands.Count_Get(); }
  Command* Item_Get(int index) const { return _commands[index]; }
  String Name_Get() const;
  void Add(Command* command) { _commands.Add(command); }

private:
  CmdList* _owner;
  AutoPtrList<Command> _commands;
};

class CmdList : public ConfigItem, public ObjectMainInstanced<CmdList> {
public:
  CmdList();
  ~CmdList() override;

  // The main instance (the first list made), null when there is none.
  static CmdList* Instance() { return MainInstance(); }

  // The first command of the item list with that id, null when none.
  Command* FindById(CmdType id) const;
  // The first command of the item list whose hotkey is key with exactly these modifier states;
  // null when none. Enabled is not consulted: the command manager decides.
  Command* FindByKey(uint32_t key, bool ctrl, bool alt, bool shift) const;
  // Raises FindByKey's command without arguments; true when there was one (the key is handled).
  bool ExecuteByKey(uint32_t key, bool ctrl, bool alt, bool shift);

  // Invokes CommandInvoked with a copy of args (defaults when null) naming command; nothing at
  // all without listeners.
  void Raise(const CommandArgs* args, Command* command);
  // Raises the main instance's command of that id; 0 when there is none (nothing is raised).
  static int ExecuteById(CmdType id, const CommandArgs* args = nullptr);

  const ArrayList<CmdCategory>& Categories_Get() const { return _categories; }
  int CategoryIndex(const CmdCategory* category) const { return _categories.IndexOf(category); }

  MultiDelegate<CommandArgs> CommandInvoked;
  // Posted on any change of a command's Enabled or Checked; its listeners run once per pass.
  MultiMessenger StatesChanged;

  CmdCategory All;
  CmdCategory FileOperations;
  CmdCategory Selection;
  CmdCategory Edit;
  CmdCategory Navigation;
  CmdCategory Settings;

private:
  void AddCommand(CmdType id, const Hotkey& hotkey, unsigned image, CmdCategory* category, bool listed);
  void OnCommandStateChanged(Object*& sender, EventArgs& args);

  ArrayList<CmdCategory> _categories;
};
