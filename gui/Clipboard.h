#pragma once
// Text on the clipboard.

// Puts text on the clipboard as Unicode text and as text of the ANSI code page; false when the
// clipboard cannot be opened or the memory cannot be had.
bool CopyTextToClipboard(const wchar_t* text);
