#pragma once
// A multi-rename template: a name pattern and an extension pattern, each parsed into parts
// (literal text and placeholders), and the counter and date/time settings; it expands the parts
// into a file's new name. Every change of a part, a list, a counter field or the format reaches
// the template's ChangeMessenger, posted and coalesced. GUI thread only.
#include <cstdint>

#include "foundation/DateTime.h"
#include "foundation/VersionObject.h"
#include "services/MulRenManager.h"

class FolderBase;
class MulRenTemplate;

class MulRenParam : public VersionObject {
public:
  int32_t Type_Get() const { return _type; }
  void Type_Set(int32_t type) { SetValue(_type, type); }
  const String& Text_Get() const { return _text; }
  // Stored (and reported) only when the code units differ.
  void Text_Set(const String& text);

private:
  int32_t _type = 0;
  String _text;
};

class MulRenParamList : public VersionObjectList<MulRenParam> {
public:
  explicit MulRenParamList(MulRenTemplate* owner);
  MulRenParam* AddNew(int32_t type);
  // Rebuilds the list from a pattern: the placeholders of the table (letters in any case) become
  // their parts, everything between them literal parts; an empty pattern gives no parts.
  void Parse(const String& text);
};

class MulRenTemplate : public VersionObject {
public:
  MulRenTemplate();

  MulRenParamList& NameParts_Get() { return _nameParts; }
  MulRenParamList& ExtensionParts_Get() { return _extensionParts; }

  // Parses both patterns; a pattern equal to the one last parsed into its list is left alone.
  void Patterns_Set(const String& namePattern, const String& extensionPattern);
  const String& DateFormat_Get() const { return _dateFormat; }
  void DateFormat_Set(const String& format);
  int32_t Start_Get() const { return _start; }
  void Start_Set(int32_t value) { SetValue(_start, value); }
  int32_t Step_Get() const { return _step; }
  void Step_Set(int32_t value) { SetValue(_step, value); }
  int32_t Digits_Get() const { return _digits; }
  void Digits_Set(int32_t value) { SetValue(_digits, value); }
  // The counter's next value; 64 bits, so a large start over many files never wraps.
  int64_t Current_Get() const { return _current; }
  void Current_Set(int64_t value) { _current = value; }
  void ResetCounter() { _current = _start; }

  // One counter part in the name, one extension part in the extension.
  void ResetParts();
  // The parts written out for item, whose old name splits into title and extension; counter
  // parts advance the counter.
  String Expand(const MulRenParamList& parts, FolderBase* item, const String& title, const String& extension);
  // The new name of item: the expanded name, a dot and the expanded extension when both are not
  // empty; empty when the name expands to nothing or there is no item.
  String BuildNewName(FolderBase* item);

  // The current time for "[d]", in UTC; tests put their own clock here.
  static inline DateTime (*Now)() = &DateTime::UtcNow;

private:
  MulRenParamList _nameParts;
  MulRenParamList _extensionParts;
  int32_t _start = 1;
  int32_t _step = 1;
  int32_t _digits = 3;
  int64_t _current = 0;
  String _dateFormat;
  String _namePattern;       // as last parsed
  String _extensionPattern;  // as last parsed
  bool _patternsParsed = false;
};
