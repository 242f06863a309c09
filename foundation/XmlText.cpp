/*
 * Builds the entity table once per process and answers lookups in both directions: an array
 * indexed by character code for encoding, the ordered list for decoding. Both accessors go through
 * Ensure, so the first caller fills the table and later reads need no lock.
 */
#include "foundation/XmlText.h"

#include <atomic>

#include "foundation/CriticalSection.h"
#include "foundation/NumberText.h"

namespace {

CriticalSection g_tableLock;
std::atomic<bool> g_tableReady{false};
// Never destroyed: readers and writers may run while the process exits.
XmlEntityTable::Entries* g_entries = nullptr;
const StringT<wchar_t>* g_byChar[256];

void Fill() {
  XmlEntityTable::Entries* entries = new XmlEntityTable::Entries();
  for (int c = 0; c < 32; ++c) {
    wchar_t text[8] = {L'&', L'#', L'x'};
    int n = 3;
    // Only codes from 16 up get a first digit: 10 becomes "&#xA;", 31 becomes "&#x1F;".
    if (c >= 16) text[n++] = HexDigit(static_cast<unsigned>(c) >> 4);
    text[n++] = HexDigit(static_cast<unsigned>(c));
    text[n++] = L';';
    text[n] = 0;
    entries->Add(static_cast<wchar_t>(c), StringT<wchar_t>(text));
  }
  entries->Add(L'&', StringT<wchar_t>(L"&amp;"));
  entries->Add(L'<', StringT<wchar_t>(L"&lt;"));
  entries->Add(L'>', StringT<wchar_t>(L"&gt;"));
  entries->Add(L'"', StringT<wchar_t>(L"&quot;"));
  // Runs after the last Add, as the array keeps pointers into the list's pairs.
  for (int i = 0; i < entries->Count_Get(); ++i) {
    XmlEntityTable::Entries::Pair* pair = (*entries)[i];
    g_byChar[static_cast<unsigned>(pair->key) & 0xFF] = &pair->value;
  }
  g_entries = entries;
}

}  // namespace

void XmlEntityTable::Ensure() {
  if (g_tableReady.load(std::memory_order_acquire)) return;
  CriticalSectionLock lock(g_tableLock);
  // Checked again because another thread may have filled the table while this one waited.
  if (!g_tableReady.load(std::memory_order_relaxed)) {
    Fill();
    g_tableReady.store(true, std::memory_order_release);
  }
}

const StringT<wchar_t>* XmlEntityTable::Find(wchar_t ch) {
  Ensure();
  return static_cast<unsigned>(ch) < 256 ? g_byChar[static_cast<unsigned>(ch)] : nullptr;
}

const XmlEntityTable::Entries& XmlEntityTable::Entries_Get() {
  Ensure();
  return *g_entries;
}
