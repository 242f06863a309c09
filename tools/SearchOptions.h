#pragma once
// The record of one search: where to look, which items qualify by name, size and time, and
// optionally a text their contents must hold. A plain value: the form fills one, the tool keeps
// the one of its last start, and each run of the search task reads its own copy on its worker.
#include <windows.h>

#include <atomic>
#include <cstdint>

#include "folders/FolderPath.h"
#include "foundation/HeapedBox.h"
#include "foundation/String.h"
#include "panels/FileFilter.h"

class FolderBase;

class SearchOptions {
public:
  // The smallest piece a content test reads: every read costs a system call, and under Wine one
  // of 64 KB costs nearly what one of 1 MB does.
  static const uint32_t MinPieceSize = 0x100000;

  SearchOptions() = default;
  SearchOptions(const SearchOptions& other) { Assign(other); }
  SearchOptions& operator=(const SearchOptions& other) {
    if (this != &other) Assign(other);
    return *this;
  }
  virtual ~SearchOptions() = default;

  void Assign(const SearchOptions& other);

  // Stores the text and rebuilds its 8-bit form; nothing when it is the same text.
  void Text_Set(const wchar_t* text);
  const String& Text_Get() const { return _text; }
  const StringA& TextA_Get() const { return _textA; }
  // Whether the ANSI code page holds every character of the text: a text it cannot hold has no
  // 8-bit form, and 8-bit mode then finds it nowhere.
  bool TextAExact_Get() const { return _textAExact; }

  // The filter, then (with the text switch on and a text) the content: only files take part, and
  // a file that cannot be opened or read does not match. stop, when given, is looked at after
  // every piece read: a set flag ends the test with false.
  bool Matches(FolderBase* item, const std::atomic<bool>* stop = nullptr) const;
  // The content test alone, on a file item.
  bool ContentMatches(FolderBase* item, const std::atomic<bool>* stop) const;

  FileFilter Filter;
  HeapedBoxList<FolderPath> StartFolders;
  uint8_t SearchSubfolders = 1;
  uint8_t ContainingText = 0;
  uint8_t CaseSensitive = 0;
  uint8_t Unicode = 0;

private:
  String _text;
  StringA _textA;
  bool _textAExact = true;
};
