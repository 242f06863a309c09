#pragma once
// The lines of a folder item's information tooltip: caption, location, time and size, or a
// drive's disk space.
class FolderBase;
class Strings;

// Clears lines; with no item they stay empty.
void FolderInfoLines(FolderBase* item, Strings& lines);
