#include "tools/SearchOptions.h"

#include <cstring>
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

namespace {

// The target of the content test's copy: every kind of file hands its data over through a copy
// (a RAR entry in no other way), piece by piece. Each piece is searched behind the last pattern's
// worth of bytes of the one before, so a text across two pieces is found. A match or a stop ends
// the copy through a failed write.
class MatchingSink : public InStream {
public:
  MatchingSink(const SearchTextMatcher& matcher, bool wide, uint32_t piece, const std::atomic<bool>* stop)
      : _matcher(matcher), _wide(wide), _carryMax(static_cast<uint32_t>(matcher.PatternBytes_Get())), _stop(stop) {
    CopyBufferSize = piece;
    _buffer.resize(static_cast<size_t>(piece) + _carryMax + 1);
  }

  bool Found = false;

  void Write(Result& out, const void* data, uint32_t length) override {
    const unsigned char* bytes = static_cast<const unsigned char*>(data);
    uint32_t room = static_cast<uint32_t>(_buffer.size()) - _carryMax - 1;
    while (length > 0) {
      uint32_t n = length < room ? length : room;
      std::memcpy(_buffer.data() + _carried, bytes, n);
      bytes += n;
      length -= n;
      _total += n;
      uint32_t filled = _carried + n;
      if (_matcher.Find(_buffer.data(), filled)) {
        Found = true;
        out = Result::Cancelled();
        return;
      }
      if (_stop && _stop->load(std::memory_order_relaxed)) {
        out = Result::Cancelled();
        return;
      }
      // Wide text lies at even offsets of the file: the carried part starts at one, so a piece of
      // odd length carries one byte more.
      uint32_t carry = _carryMax + (_wide ? static_cast<uint32_t>(_total & 1) : 0);
      if (carry > filled) carry = filled;
      std::memmove(_buffer.data(), _buffer.data() + filled - carry, carry);
      _carried = carry;
    }
    out = Result::Success();
  }
  void Read(Result& out, void*, uint32_t) override { out = Result::Error(); }
  uint64_t Position_Get() override { return _total; }
  void Position_Set(uint64_t) override {}
  uint64_t Size_Get() override { return _total; }
  void Size_Set(uint64_t) override {}

private:
  const SearchTextMatcher& _matcher;
  bool _wide;
  uint32_t _carryMax;
  const std::atomic<bool>* _stop;
  std::vector<unsigned char> _buffer;
  uint32_t _carried = 0;
  uint64_t _total = 0;
};

}  // namespace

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
  stream->Open(result, FILE_GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, OPEN_EXISTING);
  if (result.status != Result::StatusSuccess) {
    Result ignored;
    stream->Close(ignored);
    return false;
  }
  // Sizes are 64-bit throughout: a file past 4 GiB is read to its end like any other.
  uint64_t size = stream->Size_Get();
  bool found = false;
  if (size >= pattern) {
    uint64_t piece = pattern * 10 > MinPieceSize ? pattern * 10 : MinPieceSize;
    if (piece > size) piece = size;
    if (piece <= 0x7FFFFFFF) {
      MatchingSink sink(matcher, Unicode != 0, static_cast<uint32_t>(piece), stop);
      stream->CopyBufferSize = static_cast<uint32_t>(piece);
      stream->CopyTo(result, sink, size, nullptr);
      found = sink.Found;
    }
  }
  Result ignored;
  stream->Close(ignored);
  return found;
}
