#pragma once
// The program's own registry key, "SOFTWARE\<product>" below HKEY_LOCAL_MACHINE, and the named
// texts kept there: each is the default value of a subkey of that name. A user who may not write
// there simply has no stored texts, so writing reports nothing.
#include "foundation/Result.h"
#include "foundation/Singleton.h"
#include "foundation/String.h"

class RegistryManager : public ObjectSingleton<RegistryManager> {
public:
  // The application class that owns the product's identity creates the manager with its name.
  explicit RegistryManager(const wchar_t* productName);

  // Stores text as the named entry, creating the program key and the entry when missing. Failures
  // are swallowed.
  void WriteValue(const wchar_t* name, const wchar_t* text);
  // Reads the named entry; a missing key or entry fails with the system's text for it.
  void ReadValue(Result& out, const wchar_t* name, String& text);

  // Removes the program key with everything below it; failures are ignored (the uninstaller's
  // clean-up).
  void DeleteProductKey();

  // Relative to HKEY_LOCAL_MACHINE.
  const String& ProgramKeyPath_Get() const { return _programKeyPath; }

private:
  String _productName;
  String _programKeyPath;
};
