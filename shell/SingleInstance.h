#pragma once
// The check a start makes before anything else exists: whether the settings forbid a second
// running copy. It reads the settings file as plain text, without any service.
#include "foundation/String.h"

class SingleInstance {
public:
  // The exact form in which the settings write the option when it is on.
  static const char SettingLiteral[];

  // True when the settings file exists, can be read and holds SettingLiteral.
  static bool IsOnlyOneInstanceAllowed();
  // The settings file of a program in programFolder, by the settings' own rule.
  static String SettingsFile(const wchar_t* programFolder);
  // True when the file at path holds SettingLiteral; a missing, locked or oversized file: false.
  static bool FileAllowsOnlyOne(const wchar_t* path);
};
