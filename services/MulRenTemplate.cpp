/*
 * Turns rename patterns into lists of typed parts and writes those parts out for one item at a
 * time. Patterns_Set passes a changed pattern to Parse, which looks up placeholders in
 * MulRenManager::Table; BuildNewName splits the old caption and runs Expand over both lists. The
 * two runs share the counter _current, which begins at 0, so ResetCounter must be called before a
 * batch that is to begin at _start.
 */
#include "services/MulRenTemplate.h"

#include <cwchar>

#include "folders/FolderBase.h"
#include "folders/FolderFd.h"
#include "foundation/Path.h"

namespace {

bool SameUnits(const String& a, const String& b) {
  int length = a.Length_Get();
  return length == b.Length_Get() && (length == 0 || wmemcmp(a.Ptr(), b.Ptr(), length) == 0);
}

// Letters A to Z compare without case, every other character by value.
bool StartsWithPlaceholder(const wchar_t* text, int length, const String& placeholder) {
  int n = placeholder.Length_Get();
  // An empty placeholder must not match: Parse would advance by nothing and loop forever.
  if (n == 0 || n > length) return false;
  const wchar_t* p = placeholder.Ptr();
  for (int k = 0; k < n; ++k) {
    wchar_t a = text[k], b = p[k];
    if (a >= L'A' && a <= L'Z') a = static_cast<wchar_t>(a - L'A' + L'a');
    if (b >= L'A' && b <= L'Z') b = static_cast<wchar_t>(b - L'A' + L'a');
    if (a != b) return false;
  }
  return true;
}

String Slice(const wchar_t* text, int length) {
  String out;
  out.Assign(length, text);
  return out;
}

String FormatTime(DateTime value, const String& format) {
  String out;
  DateTime::FormatPattern(value, out, format);
  return out;
}

}  // namespace

void MulRenParam::Text_Set(const String& text) {
  if (SameUnits(_text, text)) return;
  _text = text;
  Changed_Commit();
}

MulRenParamList::MulRenParamList(MulRenTemplate* owner) : VersionObjectList<MulRenParam>(owner) {}

MulRenParam* MulRenParamList::AddNew(int32_t type) {
  // The base's AddNew is hidden by this overload, so it has to be called by its qualified name.
  MulRenParam* param = VersionObjectList<MulRenParam>::AddNew();
  param->Type_Set(type);
  return param;
}

void MulRenParamList::Parse(const String& text) {
  Clear();
  const auto& table = MulRenManager::Table();
  const wchar_t* rest = text.Text();
  int length = text.Length_Get();
  int i = 0;
  while (i < length) {
    // The first matching row wins; the closing bracket keeps "[d]" from matching the start of
    // "[dc]". A bracketed text that is not in the table, such as "[x]", stays literal.
    const MulRenManager::ParamInfo* found = nullptr;
    for (int t = 0; t < table.Count_Get() && !found; ++t)
      if (StartsWithPlaceholder(rest + i, length - i, table[t]->Placeholder)) found = table[t];
    if (!found) {
      ++i;
      continue;
    }
    // With "a[n]b" the match comes at i = 1: "a" becomes a text part and "[n]" a name part, then
    // rest moves on by 4 and length falls from 5 to 1. The "b" that remains becomes a text part
    // after the loop.
    if (i > 0) AddNew(MulRenText)->Text_Set(Slice(rest, i));
    AddNew(found->Type);
    rest += i + found->Placeholder.Length_Get();
    length -= i + found->Placeholder.Length_Get();
    i = 0;
  }
  if (length > 0) AddNew(MulRenText)->Text_Set(Slice(rest, length));
}

MulRenTemplate::MulRenTemplate() : _nameParts(this), _extensionParts(this) { ResetParts(); }

void MulRenTemplate::ResetParts() {
  _nameParts.Clear();
  _extensionParts.Clear();
  _nameParts.AddNew(MulRenCounter);
  _extensionParts.AddNew(MulRenExtension);
  // The lists no longer match the stored patterns, so the next Patterns_Set must parse both, even
  // if their texts are unchanged.
  _patternsParsed = false;
}

void MulRenTemplate::Patterns_Set(const String& namePattern, const String& extensionPattern) {
  if (!_patternsParsed || !SameUnits(_namePattern, namePattern)) {
    _nameParts.Parse(namePattern);
    _namePattern = namePattern;
  }
  if (!_patternsParsed || !SameUnits(_extensionPattern, extensionPattern)) {
    _extensionParts.Parse(extensionPattern);
    _extensionPattern = extensionPattern;
  }
  _patternsParsed = true;
}

void MulRenTemplate::DateFormat_Set(const String& format) {
  if (SameUnits(_dateFormat, format)) return;
  _dateFormat = format;
  Changed_Commit();
}

String MulRenTemplate::Expand(const MulRenParamList& parts, FolderBase* item, const String& title,
                              const String& extension) {
  String out;
  for (int i = 0; i < parts.Count_Get(); ++i) {
    const MulRenParam* part = parts[i];
    switch (part->Type_Get()) {
      case MulRenName: out.Append(title.Text()); break;
      case MulRenExtension: out.Append(extension.Text()); break;
      case MulRenText: out.Append(part->Text_Get().Text()); break;
      case MulRenCounter: {
        wchar_t digits[32];
        // Limited to 0 to 20 places, where 0 means no padding. With _digits 3, 7 gives "007" and
        // 1234 is written in full. A 64-bit number needs at most 20 characters with its sign, so
        // the buffer suffices.
        int width = _digits > 0 ? (_digits < 20 ? _digits : 20) : 0;
        swprintf(digits, 32, L"%0*lld", width, static_cast<long long>(_current));
        out.Append(digits);
        // Expanding changes the template: with a step of 1, a counter in both the name and the
        // extension gives 1 and 2 for the first file and 3 and 4 for the next.
        _current += _step;
        break;
      }
      case MulRenNow: out.Append(FormatTime(Now(), _dateFormat).Text()); break;
      // An item that is not a FolderFd has no times to offer here, and the part adds nothing.
      case MulRenCreated:
      case MulRenModified:
        // Times as the folder model keeps them: UTC for files on disk.
        if (auto* fd = dynamic_cast<FolderFd*>(item)) {
          const FileDirInfo& info = fd->Info_Get();
          DateTime time = part->Type_Get() == MulRenCreated ? info.CreationTime : info.LastWriteTime;
          out.Append(FormatTime(time, _dateFormat).Text());
        }
        break;
      default: break;
    }
  }
  return out;
}

String MulRenTemplate::BuildNewName(FolderBase* item) {
  if (!item) return String();
  const String& caption = item->Caption_Get();
  String title, extension;
  ExtractFileTitle(title, caption.Text());
  ExtractExtension(caption.Text(), extension);
  String name = Expand(_nameParts, item, title, extension);
  String newExtension = Expand(_extensionParts, item, title, extension);
  // Tested after both expansions, so counter parts have advanced even when no name comes out.
  if (name.IsEmpty()) return String();
  AppendExtension(name, newExtension.Text());
  return name;
}
