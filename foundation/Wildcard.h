#pragma once
// Wildcard match of file name masks and of the command chooser: "*" any run, "?" one character,
// "#" one digit, "[...]" / "[!...]" one character of a set or ranges.

// True when the whole text matches the whole pattern. Both are zero-terminated and never null.
bool MatchWildcard(const wchar_t* text, const wchar_t* pattern, bool caseSensitive);
