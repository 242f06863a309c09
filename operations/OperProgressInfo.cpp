/*
 * Carries text changes from the writing thread to a listener and copies a whole record into
 * another, taking the texts only when their count differs.
 */
#include "operations/OperProgressInfo.h"

void OperProgressInfo::OnChange() {
  if (IOperProgressListener* listener = _listener.load(std::memory_order_acquire)) listener->ProgressChanged();
}

void OperProgressInfo::StoreText(String& field, const wchar_t* text) {
  {
    CriticalSectionLock lock(_textLock);
    if (field.Equals(text)) return;
    field.Assign(text);
    _textVersion.fetch_add(1, std::memory_order_release);
  }
  // Runs after the lock is released, so the listener's work holds up no reader of the texts.
  OnChange();
}

String OperProgressInfo::CurrentName_Get() const {
  CriticalSectionLock lock(_textLock);
  return _currentName;
}

String OperProgressInfo::FromText_Get() const {
  CriticalSectionLock lock(_textLock);
  return _fromText;
}

String OperProgressInfo::ToText_Get() const {
  CriticalSectionLock lock(_textLock);
  return _toText;
}

void OperProgressInfo::Assign(const OperProgressInfo& other) {
  StreamProgressCallback::Assign(other);
  uint32_t version = other.TextVersion_Get();
  if (version == _textVersion.load(std::memory_order_relaxed)) return;
  CriticalSectionLock source(other._textLock);
  CriticalSectionLock own(_textLock);
  _currentName = other._currentName;
  _fromText = other._fromText;
  _toText = other._toText;
  // Read again under the lock: if the count went from 5 to 6 after the check, the texts copied are
  // those of 6, and storing 5 would copy them once more.
  _textVersion.store(other._textVersion.load(std::memory_order_relaxed), std::memory_order_release);
}
