#pragma once
// The lowest application base: the program's identity, its command line, OLE on the main thread
// and the foundation's services. Every program of the product (the file manager, the setup and
// the uninstaller) is built on it; the process reaches it through Instance.
#include "foundation/CommandLine.h"
#include "foundation/Object.h"
#include "foundation/ProgramInfo.h"
#include "shell/app/ServiceSlots.h"

class InfraApp : public virtual Object {
public:
  InfraApp();
  ~InfraApp() override;

  // The application's InfraApp part; null outside its life.
  static InfraApp* Instance() { return _instance; }

  // Makes the foundation's services in their fixed order.
  void Init();
  // Releases them, last made first.
  void Exit();

  ProgramInfo* ProgramInfo_Get() const { return _programInfo; }
  const CommandLine& CommandLine_Get() const { return _commandLine; }
  const ServiceSlots& InfraSlots_Get() const { return _slots; }

private:
  static InfraApp* _instance;
  ProgramInfo* _programInfo;
  CommandLine _commandLine;
  ServiceSlots _slots;
};
