#pragma once
// How the operation dialogs show a target folder as text and write a typed one back into the
// operation's parameters.
#include "foundation/String.h"

class FolderBase;
class OperTaskParams;

// The text shown for a target folder, ending with a backslash: the file-system path for the
// Desktop, drives and file-system items below a drive, else the captions path (shell folders,
// network, FTP sites). Empty for no folder.
String FolderPathText(FolderBase* folder);

enum class TargetTextResult {
  Set,            // the target (and name) now follow the text
  NoDestination,  // the text names no folder: nothing was changed
};

// Writes the typed text into params' Target, TargetPath and, with withName (one file is copied,
// or combined), Name. Calling thread: its own folder tree resolves the text.
//  - A folder part equal to what FolderPathText shows for the present Target (or no folder part
//    at all) keeps the Target: a site or a shell folder has no local path to resolve.
//  - Otherwise the folder part must be an existing local folder; when it is not, nothing changes
//    and NoDestination says so, so the dialog can stay open instead of copying somewhere else.
//  - withName: a text that names a folder as a whole (an existing local one such as D:\Out or
//    D:\Out\, or the shown folder alone) means that folder, and the file keeps its own name
//    (Name empty). A text ending in a backslash always names a folder: when it is none, that is
//    NoDestination, never a file of that name in the folder above.
TargetTextResult SetTargetFromText(OperTaskParams& params, const wchar_t* text, bool withName);
