#pragma once
// The texts the user typed into a box of the search form or the filter editor, newest first, so
// that the box can offer them again and the configuration file keeps them between runs. The three
// histories behave alike and differ only in their section and entry element names.
#include "foundation/Messenger.h"
#include "foundation/Singleton.h"
#include "foundation/Strings.h"
#include "foundation/XmlNode.h"

class RecentEntryHistory : public virtual Object, public IXmlSerializeable {
public:
  static const int MaxCount = 16;

  // Brings text to the front: an equal entry (same code units, case counts) moves there, a new one
  // is inserted and the oldest beyond MaxCount drop. An empty text, or one that is the newest
  // already, changes nothing. A change posts Changed.
  void Add(const wchar_t* text);

  // Replaces the element's children by one entry element per entry, in list order.
  void WriteXml(XmlNode* element) override;
  // Takes the entry elements with a non-empty "Value", in document order; no cut to MaxCount and
  // no change event: the file is what it is until the user adds.
  void ReadXml(XmlNode* element) override;

  const Strings& Entries_Get() const { return _entries; }
  const wchar_t* EntryElementName_Get() const { return _entryName; }

  // Raised on the creating (GUI) thread, once for any number of changes since the last delivery.
  MultiMessenger Changed;

protected:
  // Registers the history as the owner of its section when the configuration storage exists.
  RecentEntryHistory(const wchar_t* sectionName, const wchar_t* entryName);
  ~RecentEntryHistory() override;

private:
  const wchar_t* _sectionName;
  const wchar_t* _entryName;
  Strings _entries;
};

// The "search in" texts of the search form.
class SearchInHistory : public ObjectSingleton<SearchInHistory>, public RecentEntryHistory {
public:
  SearchInHistory() : RecentEntryHistory(L"SearchInHistory", L"Path") {}
};

// The texts to find of the search form.
class SearchTextHistory : public ObjectSingleton<SearchTextHistory>, public RecentEntryHistory {
public:
  SearchTextHistory() : RecentEntryHistory(L"SearchTextHistory", L"Text") {}
};

// The name filters of the file filter editor.
class FileNameFilterHistory : public ObjectSingleton<FileNameFilterHistory>, public RecentEntryHistory {
public:
  FileNameFilterHistory() : RecentEntryHistory(L"FileFilters", L"Filter") {}
};
