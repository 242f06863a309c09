#pragma once
// The uninstaller's application object: asks, removes what the setup recorded in its manifest
// beside this program, the product's settings and registry entries, and says what stayed.
#include <vector>

#include "foundation/String.h"
#include "shell/app/InstallBaseApp.h"
#include "shell/app/InstallManifest.h"
#include "uninstall/RemovalRules.h"

class UninstallerApp : public virtual InstallBaseApp, public virtual KorvaneBaseApp, public virtual ControlsApp, public virtual InfraApp {
public:
  UninstallerApp();
  ~UninstallerApp() override;

  // The whole run; the exit code: 1 after a refusal or when something that should have gone
  // stays, 0 when all is gone (items that are not the installation's left alone) or the user
  // said No.
  int Run();
  void Init();
  void Exit();
  // The removal that Yes starts; what stays is in Remaining, what the record names that is not
  // the installation's in LeftAlone, and why nothing was removed at all in Refusal.
  void Remove();

  // The checks and the program's own file; tests put theirs in place.
  static bool (*AdminCheck)();
  static String (*OwnFile)();
  static const wchar_t* (*CommandLineText)();
  // The user's application-data folder, which holds the product's settings folder.
  static String (*AppDataFolder)();

  // The arguments after the quoted program path, quotes removed.
  static String ArgumentsOf(const wchar_t* commandLine);

  String Arguments;
  // What the removal meant to remove and could not.
  std::vector<String> Remaining;
  // Items the record names that the removal rules refuse and that lie outside the installation's
  // places: another's, never touched, and dropped from the record so that they never hold the
  // removal back.
  std::vector<String> LeftAlone;
  String Refusal;

private:
  String _settingsFolder;

  // The product's folder under the user's application data; empty without an absolute one.
  String SettingsFolder();
  void RemoveSettingsFolder(const RemovalRules& rules);
  void RemoveUninstallEntry();
  // Removes what the record names and the rules allow; returns the record of what is left.
  InstallManifest RemoveRecorded(const String& folder, const InstallManifest& manifest, RemovalRules& rules);
  // True when the item is gone.
  bool DeleteItem(const String& path, bool folder);
  void KeepRecord(const String& manifestPath, const InstallManifest& left);
  void ListInstalledPlaces(const String& folder);
  void AddRemaining(const String& path);
  void AddLeftAlone(const String& path);
  // The closing lines that name what was left alone.
  void AppendLeftAlone(String& text) const;
};
