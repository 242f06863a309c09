/*
 * Builds, copies, joins and sorts a list of boxed texts: new entries from Split and Assign go
 * through Insert, and Sort hands the list to Sorter both as the data to reorder and as the
 * comparer.
 */
#include "foundation/Strings.h"

#include <cwchar>

#include "foundation/Sorter.h"

int Strings::Compare(int a, int b) {
  if (a == b) return 0;
  return CompareText(Items[a]->value.Text(), Items[b]->value.Text());
}

String& Strings::Insert(int index, const wchar_t* text, int length) {
  HeapedBox<String>* box = Items.InsertNew(index);
  if (length < 0) box->value.Assign(text);
  else box->value.Assign(length, text);
  return box->value;
}

bool Strings::Contains(const wchar_t* text) const {
  int n = Items.Count_Get();
  for (int i = 0; i < n; ++i)
    if (Items[i]->value.Equals(text)) return true;
  return false;
}

void Strings::Assign(const Strings& other) {
  if (this == &other) return;
  int n = other.Count_Get();
  for (int i = 0; i < n; ++i) {
    if (i < Items.Count_Get()) Items[i]->value = other[i];
    else Insert(i, other[i].Text(), -1);
  }
  while (Items.Count_Get() > n) Items.RemoveAt(Items.Count_Get() - 1);
}

void Strings::Split(const wchar_t* text, wchar_t separator) {
  Items.Clear();
  if (!text || !*text) return;
  const wchar_t* start = text;
  for (const wchar_t* p = text; *p; ++p) {
    if (*p == separator) {
      Insert(Count_Get(), start, static_cast<int>(p - start));
      start = p + 1;
    }
  }
  // The last piece has no separator to end it, so it is added here: "a," gives "a" and then an
  // empty entry.
  Insert(Count_Get(), start, static_cast<int>(wcslen(start)));
}

void Strings::Join(String& out, const wchar_t* separator) const {
  out.Clear();
  int n = Items.Count_Get();
  int room = 0;
  // Two spare characters per entry leave room for a separator of up to two: entries of 3 and 4
  // characters reserve 11.
  for (int i = 0; i < n; ++i) room += Items[i]->value.Length_Get() + 2;
  out.Reserve(room);
  for (int i = 0; i < n; ++i) {
    if (i > 0 && separator) out.Append(separator);
    out.Append(Items[i]->value);
  }
}

void Strings::Sort() {
  if (Count_Get() < 2) return;
  Sorter::Sort(this, this);
}
