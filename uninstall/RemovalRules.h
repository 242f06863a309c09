#pragma once
// Which recorded items the uninstaller may remove. The manifest and the registry are files anyone
// with rights could have edited, so a path is taken only when it is exactly one the setup makes:
// a carried file in the installation folder, a product shortcut in a Start Menu folder strictly
// below a Programs folder, on a desktop or in Quick Launch, a folder the setup made. No path that
// passes through a link is taken.
#include <vector>

#include "foundation/String.h"
#include "shell/app/InstallManifest.h"

class RemovalRules {
public:
  // The settings file the program keeps in its settings folders.
  static constexpr const wchar_t* SettingsFile = L"Default.cfg";

  // folder: the uninstaller's own folder; product and shortName: the product's names.
  RemovalRules(const String& folder, const String& product, const String& shortName);

  bool MayRemove(const InstallManifest::Entry& entry) const;
  // True when a folder on path's way, or path itself, is a link. Folders found plain are
  // remembered, so the items of one folder cost one look at the item each.
  bool ReachedThroughLink(const String& path) const;

  // The places the installation writes: its folder, its settings folder, the Start Menu groups
  // that hold the product's shortcuts in manifest, and its shortcuts on the desktop and in Quick
  // Launch. A record line outside all of them is another's; one inside them that may not be
  // removed is still the product's.
  void TakePlaces(const InstallManifest& manifest, const String& settingsFolder);
  bool IsInPlaces(const String& path) const;

  // An absolute "X:\..." path of plain names, no part "." or "..", no link on its way.
  static bool IsPlainAbsolute(const String& path);
  // path is folder or lies below it (without regard to case).
  static bool IsAtOrBelow(const String& path, const String& folder);
  // The folders a removal must never touch: roots, the system's and the shell's folders.
  bool IsProtectedFolder(const String& path) const;

private:
  bool IsCarriedFile(const String& path) const;
  bool IsProductLink(const String& path) const;
  bool IsRemovableFolder(const String& path) const;

  String _folder;
  String _product;
  String _shortName;
  String _quickLaunch;
  String _settings;
  std::vector<String> _groups;
  mutable std::vector<String> _plainFolders;
};
