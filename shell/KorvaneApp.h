#pragma once
// The file manager's application object: the whole chain of bases, the main form and the
// program's life from the first service to the last.
#include "foundation/Holder.h"
#include "shell/GuiApp.h"

class KorvaneForm;

class KorvaneApp : public virtual ApiApp, public virtual GuiApp {
public:
  KorvaneApp();
  ~KorvaneApp() override;

  static KorvaneApp* Instance() { return _instance; }

  // Init, the main form and its message loop, Exit.
  void Run();
  // The bases' services in the fixed order, then the log's age and the application icons.
  void Init();
  void Exit();
  // Drops a main form already held and makes a new one.
  void CreateMainForm();
  KorvaneForm* MainForm_Get() const { return _mainForm; }

private:
  static KorvaneApp* _instance;
  RefPtr<KorvaneForm> _mainForm;
};
