#pragma once
// Links inside folder trees (junctions, symbolic links): recursive work never descends into them
// and removes only the link itself, never what it points to. Where the system cannot remove a
// link without harming its target, the link stays and the result says so.
#include <windows.h>

#include <cstdint>

#include "foundation/Result.h"
#include "foundation/String.h"

// True for the attributes of a link of any kind (FILE_ATTRIBUTE_REPARSE_POINT).
inline bool IsLinkAttributes(uint32_t attributes) {
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
}

// What is found at a path: a plain entry, a link, nothing, or no answer (Unknown: the check
// could not tell a plain entry from a link, and the reason it gives says why).
enum class EntryKind { Plain, Link, Missing, Unknown };

// The kind of the entry at path. A link by its attributes anywhere; where links are unsafe to
// remove also a link the system lists as a plain file: an entry counts as plain only when where it
// really lies is, letter for letter, its folder's final path joined with the name it was given.
// A path any of whose names ends in a dot or a blank is Unknown (HasNameTheSystemTrims); beyond
// that, the folders above path are taken as they are: only the last component is examined. why
// holds the reason for Unknown and Missing.
EntryKind KindOfEntryAt(Result& why, const wchar_t* path);

// True when a name in path other than "." and ".." ends in a dot or a blank. The system drops those
// from every name of a path, a folder's in the middle as well, so such a path reaches another
// entry than the one named.
bool HasNameTheSystemTrims(const wchar_t* path);

// True, with a reason that says so in out, where links are unsafe to remove and path has a name
// the system trims: what the path reaches cannot be told. False, out untouched, otherwise.
bool RefuseTrimmedNames(Result& out, const wchar_t* path);

// What a caller is about to do to an entry, for the wording of a refusal.
enum class LinkAction { Remove, Move, Replace };

// True, with the refusal in out, when the entry at path must not be acted on: a link (for a
// replace everywhere, otherwise where links are unsafe to remove) or an entry the check cannot
// tell from one. False, out untouched, for a plain entry or none at all.
bool RefuseUnlessPlain(Result& out, const wchar_t* path, LinkAction action);

// True for a link to a file that the system lists as a plain file (no reparse attribute), which
// happens only where links cannot be removed safely. False where the check cannot tell: callers
// that act on the entry use RefuseUnlessPlain instead.
bool IsDisguisedFileLink(const wchar_t* path);

// True for a link of any kind at path: by its attributes, or a disguised file link.
bool IsLinkAt(const wchar_t* path);

// A replace never overwrites a link: it would reach the file the link leads to (Wine moves that
// file aside and deletes it), and the link is no file of the folder's own. True, with
// LinkNotReplaced's error in out, when path is a link, and with the check's reason when it cannot
// tell; false, out untouched, otherwise.
bool RefuseReplacingLink(Result& out, const wchar_t* path);

// For a writer that means the file behind a link (a settings file kept in a synced folder): the
// final path of the file the link at path leads to; path itself when it is no link to a file or
// the link cannot be followed (which a replace then refuses).
String FileBehindLink(const wchar_t* path);

// Where links are unsafe to remove: deletes the file at path through one handle, on which it is
// first checked to be a plain file (a link, or a file the check cannot tell from one, stays, with
// the refusal in out); a handle a FileLinksAhead of this thread prepared for path is taken instead
// of opening it again. False, with out untouched, when the file cannot be opened that way (a
// folder, a file in use, nothing there): the caller then goes the path-based way
// (RefuseUnlessPlain, then DeleteFileW), which answers those cases.
bool DeleteFileUnlessLink(Result& out, const wchar_t* path);

// Where links are unsafe to remove: a handle to the file at path, opened for deletion (DELETE,
// every share mode) and checked on that handle to be no disguised file link; INVALID_HANDLE_VALUE
// for a link, a directory, or a file that does not open. Marking it for deletion is the caller's.
HANDLE OpenPlainFileForDeletion(const wchar_t* path);

// Removes the link at path without touching its target: RemoveDirectoryW for a directory link,
// DeleteFileW for a file link. attributes are the link's own.
void RemoveLink(Result& out, const wchar_t* path, uint32_t attributes);

// True where removing or renaming a link would reach its target instead.
bool LinksUnsafeToRemove();

// Makes at target a link of the same kind to the same place as the link at source: a junction,
// or a symbolic link that stays relative when it was. Fails, leaving nothing at target, where
// target exists, the source's link cannot be read or the target's volume cannot hold the link;
// the link made is read back, since a system may answer success and make nothing.
void CopyLink(Result& out, const wchar_t* source, const wchar_t* target);

// The error of a link that is left in place because removing it would harm its target.
void LinkNotRemoved(Result& out, const wchar_t* path);
// The same for a file that a replace would overwrite through its link.
void LinkNotReplaced(Result& out, const wchar_t* path);
// The same for a link that renaming would take its target away from under it.
void LinkNotMoved(Result& out, const wchar_t* path);
