#pragma once
// An ordered list of texts, each in its own counted box: the pieces of a split text, lists of
// names and paths, the texts of failed results joined into one message. It sorts itself in
// ordinal order.
#include "foundation/AutoPtrList.h"
#include "foundation/HeapedBox.h"
#include "foundation/ISortable.h"
#include "foundation/String.h"

class Strings : public ISortable, public IComparator {
public:
  Strings() = default;
  Strings(const Strings&) = delete;
  Strings& operator=(const Strings&) = delete;
  ~Strings() override = default;

  int Count_Get() const override { return Items.Count_Get(); }
  void Swap(int i, int j) override { Items.Swap(i, j); }
  // Ordinal order (code units), empty texts first; an entry equals itself.
  int Compare(int a, int b) override;

  // The text at index; an index outside the list throws ExceptionOutOfRange.
  String& operator[](int index) const { return Items[index]->value; }
  HeapedBox<String>* Box_Get(int index) const { return Items[index]; }

  // A new entry at index holding length characters of text (all of it when length < 0).
  String& Insert(int index, const wchar_t* text, int length);
  String& Add(const wchar_t* text) { return Insert(Count_Get(), text, -1); }
  // Some entry equals text exactly (case-sensitive; an empty text matches an empty entry).
  bool Contains(const wchar_t* text) const;
  // Makes this list an equal copy, reusing the boxes it already has.
  void Assign(const Strings& other);
  // Replaces the content by the pieces of text between separators: k separators give k + 1
  // entries; an empty text gives none.
  void Split(const wchar_t* text, wchar_t separator);
  // All entries in one text, the separator (when not null) between them.
  void Join(String& out, const wchar_t* separator) const;
  void Sort();
  void Clear() { Items.Clear(); }

  AutoPtrList<HeapedBox<String>> Items;
};
