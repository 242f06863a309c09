#include "tools/SearchOptions.h"

#include <vector>

#include "folders/FolderFile.h"
#include "tools/SearchTextMatcher.h"

void SearchOptions::Assign(const SearchOptions& other) {
  Filter.Assign(other.Filter);
  AssignFolderPaths(StartFolders, other.StartFolders);
  SearchSubfolders = other.SearchSubfolders;
  ContainingText = other.ContainingText;
  CaseSensitive = other.CaseSensitive;
  Unicode = other.Unicode;
  _text = other._text;
  _textA = other._textA;
  _textAExact = other._textAExact;
}

void SearchOptions::Text_Set(const wchar_t* text) {
  if (_text.Equals(text ? text : L"")) return;
  _text.Assign(text);
  _textA.Clear();
  _textAExact = true;
  int length = _text.Length_Get();
  if (length == 0) return;
  // The whole output of the conversion, whatever its length; without best-fit mapping, so that a
  // character the code page lacks is reported instead of turned into a look-alike.
  BOOL usedDefault = FALSE;
  int bytes = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, _text.Ptr(), length, nullptr, 0, nullptr, &usedDefault);
  if (bytes <= 0 || usedDefault) {
    _textAExact = false;
    return;
  }
  _textA.Length_Set(bytes);
  WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, _text.Ptr(), length, _textA.Buffer(), bytes, nullptr, &usedDefault);
  if (usedDefault) {
    _textA.Clear();
    _textAExact = false;
  }
}

bool SearchOptions::Matches(FolderBase* item, const std::atomic<bool>* stop) const {
  if (!Filter.Matches(item)) return false;
  if (!ContainingText || _text.IsEmpty()) return true;
  return ContentMatches(item, stop);
}

bool SearchOptions::ContentMatches(FolderBase* item, const std::atomic<bool>* stop) const {
  FolderFileFd* file = dynamic_cast<FolderFileFd*>(item);
  if (!file) return false;
  if (!Unicode && !_textAExact) return false;
  SearchTextMatcher matcher(Unicode ? static_cast<const void*>(_text.Ptr()) : _textA.Ptr(),
                            Unicode ? _text.Length_Get() * 2u : static_cast<size_t>(_textA.Length_Get()), Unicode != 0,
                            CaseSensitive != 0);
  uint64_t pattern = matcher.PatternBytes_Get();
  if (pattern == 0) return false;

  Result result;
  RefPtr<FolderFileStream> stream;
  file->GetStream(result, stream);
  if (result.status != Result::StatusSuccess || stream.IsNull()) return false;
  struct Closer {
    FolderFileStream* stream;
    ~Closer() {
      Result ignored;
      stream->Close(ignored);
    }
  };
  stream->Open(result, FILE_GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, OPEN_EXISTING);
  if (result.status != Result::StatusSuccess) return false;
  Closer closer{stream.Get()};

  // Sizes and offsets are 64-bit throughout: a file past 4 GiB is read to its end like any other.
  uint64_t size = stream->Size_Get();
  if (size < pattern) return false;
  uint64_t piece = pattern * 10 > MinPieceSize ? pattern * 10 : MinPieceSize;
  if (piece > size) piece = size;
  if (piece > 0x7FFFFFFF) return false;
  std::vector<unsigned char> buffer(static_cast<size_t>(piece));

  uint32_t filled = static_cast<uint32_t>(piece);
  stream->Read(result, buffer.data(), filled);
  if (result.status != Result::StatusSuccess) return false;
  uint64_t done = filled;
  uint32_t carry = static_cast<uint32_t>(pattern);
  for (;;) {
    if (matcher.Find(buffer.data(), filled)) return true;
    if (stop && stop->load(std::memory_order_relaxed)) return false;
    if (done >= size) return false;
    // The last pattern's worth of bytes moves to the front, so a text across two pieces is found;
    // the piece and the carry are even in wide mode, keeping every unit at an even file offset.
    std::memmove(buffer.data(), buffer.data() + filled - carry, carry);
    uint64_t left = size - done;
    uint32_t next = static_cast<uint32_t>(left < piece - carry ? left : piece - carry);
    stream->Read(result, buffer.data() + carry, next);
    if (result.status != Result::StatusSuccess) return false;
    done += next;
    filled = carry + next;
  }
}
