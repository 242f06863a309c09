#pragma once
// The file manager's main window: its class and caption are what a second start looks for, it
// wakes on that start's message, loads the settings when it is created and saves them when it is
// destroyed, and keeps its placement in the "MainForm" section.
#include "foundation/Holder.h"
#include "foundation/Singleton.h"
#include "foundation/XmlNode.h"
#include "gui/GuiForm.h"

class KorvaneForm : public GuiForm, public IXmlSerializeable, public ObjectMainInstanced<KorvaneForm> {
public:
  static const wchar_t WindowClassName[];
  // Posted by a second start to the running window.
  static const UINT WM_ACTIVATEINSTANCE = WM_USER + 2;

  KorvaneForm();
  ~KorvaneForm() override;

  void OnCreate() override;
  void OnDestroy() override;
  LRESULT WndProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
  void OnClosing(bool& cancel) override;

  // Brings the window back from minimised or hidden and to the front.
  void ActivateFromOtherInstance();
  void UpdateCaption();

  void WriteXml(XmlNode* element) override;
  void ReadXml(XmlNode* element) override;

  // Whether posted file operations run; while they do the window refuses to close. The task
  // manager answers it once it exists.
  static bool (*HasRunningTasks)();

private:
  // The docking layout as the file held it: its panes are not built yet, so it goes back unchanged.
  RefPtr<XmlNode> _docking;
};
