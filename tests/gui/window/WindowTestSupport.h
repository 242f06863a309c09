/*
 * Widgets of three kinds, a child window, a form and a glyph, override the toolkit's event methods
 * and record what reaches them, in counters or as "name.event" entries in a log the test owns.
 * Widgets given the same log write to it in turn, so its order shows how a message was routed, and
 * Join turns it into one string to compare. The log is held by bare pointer and must outlive the
 * events that write to it.
 */
#pragma once
// Widgets that log what reaches them, for the window runtime's tests.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gui/Form.h"
#include "gui/Glyph.h"
#include "gui/Window.h"
#include "support/PumpUntilIdle.h"

namespace wintest {

typedef std::vector<std::string> Log;

// A child window of the toolkit's own class.
class LogWindow : public Window {
public:
  LogWindow(const char* name, Log* log) : _name(name), _log(log) { SetStyle(WS_CHILD | WS_VISIBLE); }
  void OnUpdate(uint32_t flags) override {
    ++updates;
    // Overwritten, not merged: posts of 4 and 8 read as 12 here only if they arrive in one call.
    updateFlags = flags;
  }
  void OnCreate() override {
    Window::OnCreate();
    ++creates;
    Add("create");
  }
  void UpdateSkin() override { ++skins; }
  void OnPreviewKeyDown(KeyArgs& args) override { Add("preview", args, handleAt == "preview"); }
  void OnKeyDown(KeyArgs& args) override { Add("key", args, handleAt == "key"); }
  void OnMouseWheel(MouseArgs& args) override {
    // Recorded whether or not the wheel is taken, so an empty vector means the message never came
    // here.
    wheel.push_back(args.Delta);
    args.Handled = handleWheel;
  }
  void OnMouseDown(MouseArgs& args) override { Add("down@" + std::to_string(args.X) + "," + std::to_string(args.Y)); }
  void OnMouseMove(MouseArgs& args) override { Add("move@" + std::to_string(args.X) + "," + std::to_string(args.Y)); }
  void OnActiveChanged() override { ++activeChanges; }
  void OnFocusWithinChanged() override { ++focusWithinChanges; }
  void OnShownChanged() override {
    Window::OnShownChanged();
    ++shownChanges;
  }
  void OnEnabledChanged(bool enabled) override {
    Window::OnEnabledChanged(enabled);
    Add(enabled ? "enabled" : "disabled");
  }

  void Add(const std::string& what) {
    // A null log drops the entry, while the counters still work.
    if (_log) _log->push_back(_name + "." + what);
  }
  void Add(const std::string& what, KeyArgs& args, bool handle) {
    Add(what);
    // Only ever sets Handled, so a key already taken stays taken.
    if (handle) args.Handled = true;
  }

  // "preview" or "key" names the step that takes the key; empty lets it pass both.
  std::string handleAt;
  bool handleWheel = false;
  std::vector<int> wheel;
  int updates = 0;
  uint32_t updateFlags = 0;
  int creates = 0;
  int skins = 0;
  int activeChanges = 0;
  int focusWithinChanges = 0;
  int shownChanges = 0;

private:
  std::string _name;
  Log* _log;
};

// Its entries carry the fixed name "form", while wheel and close calls go to fields only.
class LogForm : public Form {
public:
  // Filled like a dialog, so screenshots show the controls on the face colour, not on black.
  explicit LogForm(Log* log = nullptr) : _log(log) {
    SetStyle(WS_POPUP);
    BackgroundFill = true;
  }
  void OnPreviewKeyDown(KeyArgs& args) override { Add("preview", args, handleAt == "preview"); }
  void OnKeyDown(KeyArgs& args) override { Add("key", args, handleAt == "key"); }
  void OnMouseWheel(MouseArgs& args) override {
    wheel.push_back(args.Delta);
    args.Handled = handleWheel;
  }
  void OnClosing(bool& cancel) override {
    // Counted before the answer, so one refused and one accepted close give 2.
    ++closings;
    cancel = cancelClose;
  }
  void OnCreate() override {
    Form::OnCreate();
    if (_log) _log->push_back("form.create");
  }
  void Add(const std::string& what, KeyArgs& args, bool handle) {
    if (_log) _log->push_back("form." + what);
    if (handle) args.Handled = true;
  }

  std::string handleAt;
  bool handleWheel = false;
  bool cancelClose = false;
  int closings = 0;
  std::vector<int> wheel;

private:
  Log* _log;
};

class LogGlyph : public Glyph {
public:
  // Made visible here because the hit test passes over a hidden glyph.
  LogGlyph(const char* name, Log* log) : _name(name), _log(log) { SetVisible(true); }
  // The point is relative to the glyph: 30,30 in the window is logged as 5,5 by a glyph placed at
  // 25,25.
  void OnMouseDown(MouseArgs& args) override { Add("down@" + std::to_string(args.X) + "," + std::to_string(args.Y)); }
  void OnMouseMove(MouseArgs& args) override { Add("move@" + std::to_string(args.X) + "," + std::to_string(args.Y)); }
  void OnMouseEnter() override { Add("enter"); }
  void OnMouseLeave() override { Add("leave"); }
  // Needs a log, as there is no null check here.
  void Add(const std::string& what) { _log->push_back(_name + "." + what); }

private:
  std::string _name;
  Log* _log;
};

inline std::string Join(const Log& log) {
  std::string s;
  // The space goes before each entry but the first, so an empty log gives an empty string.
  for (const std::string& e : log) s += (s.empty() ? "" : " ") + e;
  return s;
}

}  // namespace wintest
