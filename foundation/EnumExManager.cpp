// Parsing of enumeration descriptions and the conversions between values and names.
#include "foundation/EnumExManager.h"
#include "foundation/EnumKnownText.h"

#include <cwchar>

namespace {

bool IsBlank(wchar_t c) { return c == L' ' || c == L'\t'; }

// The characters [begin, end) of text without blanks and tabs at either end.
StringT<wchar_t> Trimmed(const wchar_t* begin, const wchar_t* end) {
  while (begin < end && IsBlank(*begin)) ++begin;
  while (end > begin && IsBlank(end[-1])) --end;
  StringT<wchar_t> s;
  s.Assign(static_cast<int>(end - begin), begin);
  return s;
}

bool HookValueToText(const wchar_t* description, uint32_t value, int mode, StringT<wchar_t>& text) {
  EnumExManager* manager = EnumTextHooks::Manager;
  if (!manager) return false;
  return manager->ValueToText(value, description, mode, text);
}

bool HookTextToValue(const wchar_t* description, const wchar_t* text, uint32_t& value) {
  EnumExManager* manager = EnumTextHooks::Manager;
  if (!manager) return false;
  return manager->TextToValue(description, text, value);
}

// A name, or names joined by "|" where every piece is a name.
bool NamesToValue(EnumExManager* manager, const wchar_t* description, const wchar_t* text, uint32_t& value) {
  EnumExManager::EnumExData* data = manager->GetData(description);
  const AutoPtrList<EnumExManager::EnumExField>& fields = data->fields;
  int n = fields.Count_Get();
  for (int i = 0; i < n; ++i) {
    if (fields[i]->name.Equals(text)) {
      value = fields[i]->value;
      return true;
    }
  }

  // Flags joined by "|": every piece must be a name.
  uint32_t combined = 0;
  bool allNames = true;
  for (const wchar_t* piece = text; allNames;) {
    const wchar_t* end = piece;
    while (*end && *end != L'|') ++end;
    int length = static_cast<int>(end - piece);
    bool found = false;
    for (int i = 0; i < n && length > 0 && !found; ++i) {
      const StringT<wchar_t>& name = fields[i]->name;
      if (name.Length_Get() == length && std::wmemcmp(name.Text(), piece, static_cast<size_t>(length)) == 0) {
        combined |= fields[i]->value;
        found = true;
      }
    }
    allNames = found;
    if (!*end) break;
    piece = end + 1;
  }
  if (!allNames) return false;
  value = combined;
  return true;
}

}  // namespace

// The hooks always point at callable functions, so a conversion before the manager exists or
// after it is gone answers false instead of calling through a null pointer.
EnumTextHooks::ValueToTextHook EnumTextHooks::ValueToText = &HookValueToText;
EnumTextHooks::TextToValueHook EnumTextHooks::TextToValue = &HookTextToValue;
EnumExManager* EnumTextHooks::Manager = nullptr;

EnumExManager::EnumExManager() { EnumTextHooks::Manager = this; }

EnumExManager::~EnumExManager() {
  if (EnumTextHooks::Manager == this) EnumTextHooks::Manager = nullptr;
}

EnumExManager::EnumExData* EnumExManager::GetData(const wchar_t* description) {
  CriticalSectionLock lock(_lock);
  uintptr_t key = reinterpret_cast<uintptr_t>(description);
  EnumExData* data = _index.Find(key);
  if (data) return data;
  data = Parse(description);
  _tables.Add(data);
  data->ReleaseRef();  // the list holds its only reference
  _index.Set(key, data);
  return data;
}

EnumExManager::EnumExData* EnumExManager::Parse(const wchar_t* description) {
  EnumExData* data = new EnumExData();
  data->description = description;
  AutoPtrList<EnumExField>& fields = data->fields;
  if (!description) description = L"";

  uint32_t next = 0;
  const wchar_t* piece = description;
  for (;;) {
    const wchar_t* end = piece;
    while (*end && *end != L',') ++end;
    StringT<wchar_t> text = Trimmed(piece, end);

    EnumExField* field = new EnumExField();
    int eq = text.Find(L"=");
    if (eq >= 1) {
      const wchar_t* chars = text.Text();
      field->name = Trimmed(chars, chars + eq);
      StringT<wchar_t> valueText = Trimmed(chars + eq + 1, chars + text.Length_Get());
      const wchar_t* v = valueText.Text();
      if (v[0] == L'0' && v[1] == L'x') field->value = static_cast<uint32_t>(std::wcstoul(v + 2, nullptr, 16));
      else field->value = static_cast<uint32_t>(std::wcstol(v, nullptr, 10));
      next = field->value + 1;
    } else {
      field->name = text;
      field->value = next++;
    }
    fields.Add(field);
    field->ReleaseRef();

    if (!*end) break;
    piece = end + 1;
  }

  // Greatest value first: each position takes the first field of the greatest value among the
  // remaining ones; a position whose remaining fields all hold 0 keeps its field.
  int n = fields.Count_Get();
  for (int p = 0; p + 1 < n; ++p) {
    uint32_t greatest = 0;
    int chosen = -1;
    for (int j = p; j < n; ++j) {
      if (fields[j]->value > greatest) {
        greatest = fields[j]->value;
        chosen = j;
      }
    }
    if (chosen >= 0) fields.Swap(p, chosen);
  }
  return data;
}

bool EnumExManager::ValueToText(uint32_t value, const wchar_t* description, int mode, StringT<wchar_t>& text) {
  text.Clear();
  EnumExData* data = GetData(description);
  const AutoPtrList<EnumExField>& fields = data->fields;
  int n = fields.Count_Get();
  for (int i = 0; i < n; ++i) {
    if (fields[i]->value == value) {
      text = fields[i]->name;
      return true;
    }
  }
  if (value == 0) return false;
  if (mode & 1) {
    StringT<wchar_t> digits;
    digits.AssignUInt64(value, 16);
    text.Assign(L"0x");
    text.Append(digits);
    return true;
  }
  uint32_t rest = value;
  for (int i = 0; i < n; ++i) {
    uint32_t v = fields[i]->value;
    if (v == 0 || (v & rest) != v) continue;
    if (!text.IsEmpty()) text.Append(L"|");
    text.Append(fields[i]->name);
    rest &= ~v;
  }
  if (rest == 0) return true;
  text.Clear();
  return false;
}

bool EnumExManager::TextToValue(const wchar_t* description, const wchar_t* text, uint32_t& value) {
  value = 0;
  if (!text || !*text) return false;
  if (NamesToValue(this, description, text, value)) return true;

  // Otherwise a number, read as far as it goes.
  const wchar_t* hex = std::wcsstr(text, L"0x");
  if (hex) value = static_cast<uint32_t>(std::wcstoul(hex + 2, nullptr, 16));
  else value = static_cast<uint32_t>(std::wcstoul(text, nullptr, 10));
  return true;
}

bool EnumKnownTextToValue(const wchar_t* description, const wchar_t* text, uint32_t& value) {
  value = 0;
  EnumExManager* manager = EnumTextHooks::Manager;
  if (!manager || !text || !*text) return false;
  if (NamesToValue(manager, description, text, value)) return true;
  // A number only in the forms the writer gives one: "0x" and hexadecimal digits, or decimal
  // digits alone.
  bool hex = text[0] == L'0' && text[1] == L'x';
  const wchar_t* digits = hex ? text + 2 : text;
  if (!*digits) return false;
  for (const wchar_t* p = digits; *p; ++p)
    if (!(*p >= L'0' && *p <= L'9') && !(hex && ((*p >= L'a' && *p <= L'f') || (*p >= L'A' && *p <= L'F'))))
      return false;
  value = static_cast<uint32_t>(std::wcstoul(digits, nullptr, hex ? 16 : 10));
  return true;
}
