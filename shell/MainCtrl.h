#pragma once
// The main window's client control: the layout tabs above, the command-line box below. Enter
// without modifiers, wherever the focus is in the window, runs the box's line when it has one.
#include "foundation/Configurable.h"
#include "foundation/Holder.h"
#include "foundation/Singleton.h"
#include "foundation/XmlNode.h"
#include "gui/Control.h"
#include "panels/CommandLineCtrl.h"
#include "panels/LayoutListCtrl.h"

class MainCtrl : public Control, public ObjectMainInstanced<MainCtrl>, public IXmlSerializeable, public Configurable {
public:
  static constexpr int CommandLineHeight = 24;

  MainCtrl();
  ~MainCtrl() override;

  LayoutListCtrl* Layouts_Get() const { return _layouts.Get(); }
  CommandLineCtrl* CommandLine_Get() const { return _commandLine.Get(); }

  void OnLayout() override;
  void OnPreviewKeyDown(KeyArgs& args) override;
  void OnCreate() override;
  void ApplyConfig() override;
  // The "MainCtrl" element: "Layouts" and "CmdLine".
  void WriteXml(XmlNode* element) override;
  void ReadXml(XmlNode* element) override;

private:
  Holder<LayoutListCtrl> _layouts;
  Holder<CommandLineCtrl> _commandLine;
};
