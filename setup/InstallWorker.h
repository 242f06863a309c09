#pragma once
// The installation itself, run on page 7's worker thread: the carried files, GDI+ when the system
// has none, the chosen shortcuts, Windows' uninstall entry and the record of what was made. All
// or nothing: files are written under temporary names beside their targets and put in place at
// the end, and whatever they replace is kept aside until the run has succeeded; a failure or a
// cancel puts back what was kept and removes what the run made.
#include <windows.h>

#include <vector>

#include "foundation/String.h"
#include "foundation/ValueBuffer.h"
#include "shell/app/InstallManifest.h"

namespace setup {

class StepInstall;

class InstallWorker {
public:
  // Where a test makes the run fail as the system would there.
  enum class Fault { None, Folder, Resource, Open, Write, Close, StartMenuFolder, Shortcut, Registry, Commit };
  static Fault FailAt;
  // GDI+ is in the system folder; tests stand in for a system without it.
  static bool (*SystemHasGdiplus)();
  // The administrator message a failed installation folder adds on Windows 6.0, where a folder
  // under Program Files fails for want of elevation; tests count it instead of showing a box.
  static void (*ShowAdminMessage)();
  static const wchar_t UninstallKey[];

  explicit InstallWorker(StepInstall& step);
  // The page's worker body.
  static void Body(StepInstall& step);
  void Run();

private:
  struct Undo {
    enum Kind { RemoveFolder, DeleteFile, Move, RestoreRegistry } kind;
    String from;
    String to;
  };
  struct RegValue {
    String name;
    DWORD type;
    std::vector<unsigned char> data;
  };
  struct RegTree {
    String name;
    std::vector<RegValue> values;
    std::vector<RegTree> keys;
  };

  bool Stop(const String& text);
  bool Stopped();
  // Makes path with its missing parents, each undone by a stop; recorded for the uninstaller
  // when record is set.
  bool MakeFolder(const String& path, bool record = true);
  bool WriteFiles();
  void WriteGdiplus();
  bool WriteBytes(const String& path, const void* bytes, uint32_t size, DWORD creation, bool faults);
  bool PlaceShortcut(const String& link, const String& target, bool required);
  bool WriteRegistry();
  bool PutInPlace(const String& temp, const String& target);
  bool WriteManifest();
  void Rollback();
  void RestoreRegistry();
  static void ReadTree(HKEY key, RegTree& tree);
  static void WriteTree(HKEY key, const RegTree& tree);
  void Finish();

  StepInstall& _step;
  String _dest;
  String _product;
  String _startMenu;
  String _desktopLink;
  String _quickLaunchLink;
  std::vector<Undo> _undo;
  std::vector<String> _keptAside;
  std::vector<String> _temps;
  std::vector<String> _targets;
  bool _hadKey = false;
  RegTree _oldEntry;
  InstallManifest _manifest;
  // One buffer for every carried file: the largest comes first, the rest fit into it.
  ValueBuffer<unsigned char, uint32_t> _data;
};

}  // namespace setup
