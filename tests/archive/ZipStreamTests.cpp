// The entry streams over memory: what goes through the deflate stream comes back through the
// inflate stream, and damage, wrong passwords and misuse end in clear errors.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstring>
#include <string>
#include <vector>

#include "folders/archive/ZipDeflateStream.h"
#include "folders/archive/ZipInflateStream.h"
#include "folders/archive/ZipKeys.h"
#include "folders/archive/ZipNames.h"
#include "foundation/MemoryStream.h"
#include "support/Texts.h"

namespace {

using testsupport::ReasonsText;

// Repeatable test data: the same size and seed give the same bytes, so a failure can be rerun.
// Bytes 0 to 4095 are letters from 'a' to 'g', 4096 to 8191 are raw noise, and so on in turn, so a
// sample of up to 4096 bytes holds letters only.
std::string Sample(size_t size, unsigned seed) {
  std::string data(size, '\0');
  unsigned x = seed;
  for (size_t i = 0; i < size; ++i) {
    x = x * 1103515245u + 12345u;
    // Half text-like, half noise, so deflate has work of both kinds.
    data[i] = (i / 4096) % 2 ? static_cast<char>(x >> 16) : static_cast<char>('a' + (x >> 16) % 7);
  }
  return data;
}

// The crc and size describe the data before compression, as a zip record keeps them; the
// compressed size is the length of the string itself.
struct Packed {
  std::string compressed;
  uint32_t crc = 0;
  uint32_t size = 0;
};

// Compresses data in writes of at most chunk bytes, which must not be 0 or the loop would not
// advance. Empty data makes no Write call, only Begin and Close. The checks are EXPECT because
// gtest's ASSERT macros cannot be used in a function that returns a value.
Packed Deflate(const std::string& data, uint32_t chunk) {
  RefPtr<MemoryStream> target;
  target.Attach(new MemoryStream());
  RefPtr<ZipDeflateStream> deflater;
  deflater.Attach(new ZipDeflateStream());
  Result r;
  deflater->Begin(r, target.Get(), 0);
  EXPECT_EQ(r.status, Result::StatusSuccess);
  for (size_t at = 0; at < data.size(); at += chunk) {
    // The last write takes what is left: 1000 bytes in chunks of 7 make 142 full writes and one of
    // 6.
    uint32_t n = static_cast<uint32_t>(std::min<size_t>(chunk, data.size() - at));
    deflater->Write(r, data.data() + at, n);
    EXPECT_EQ(r.status, Result::StatusSuccess);
  }
  // Deflate holds output back until it is finished, so the target and the Result fields are read
  // only after Close.
  deflater->Close(r);
  EXPECT_EQ(r.status, Result::StatusSuccess) << ReasonsText(r);
  Packed p;
  p.compressed.assign(reinterpret_cast<const char*>(target->Data_Get()), static_cast<size_t>(target->Size));
  p.crc = deflater->ResultCrc;
  p.size = deflater->ResultSize;
  EXPECT_EQ(deflater->ResultCompressedSize, p.compressed.size());
  return p;
}

RefPtr<MemoryStream> MemoryOf(const std::string& bytes) {
  RefPtr<MemoryStream> m;
  m.Attach(new MemoryStream());
  Result r;
  if (!bytes.empty()) m->Write(r, bytes.data(), static_cast<uint32_t>(bytes.size()));
  // Writing leaves the position at the end; the inflate stream has to find the bytes from the
  // start.
  m->Position_Set(0);
  return m;
}

// Reads the whole entry the way the copy engine does; the first failure ends it.
Result ReadAll(ZipInflateStream& in, std::string& data, uint32_t chunk) {
  Result r;
  data.clear();
  std::vector<char> buf(chunk);
  while (in.Position_Get() < in.Size_Get()) {
    uint32_t got = 0;
    // A read may give fewer bytes than asked for, so only got bytes are appended. On a failure,
    // data keeps what the earlier reads delivered.
    in.ReadAvailable(r, buf.data(), chunk, got);
    if (r.status != Result::StatusSuccess) return r;
    data.append(buf.data(), got);
  }
  return r;
}

// Traditional encryption as the zip tools write it: a 12-byte header whose last byte is the
// check byte, then the data.
std::string Encrypt(const std::string& data, const char* password, unsigned char check) {
  ZipKeys keys;
  keys.Init(password, static_cast<int>(strlen(password)));
  // A fixed filler stands where a real tool puts random bytes, which keeps the tests repeatable.
  // The result is 12 bytes longer than the data.
  std::string plain(11, '\x5a');
  plain += static_cast<char>(check);
  plain += data;
  std::string out(plain.size(), '\0');
  for (size_t i = 0; i < plain.size(); ++i) {
    unsigned char p = static_cast<unsigned char>(plain[i]);
    // The key byte is taken before Update, and Update gets the plain byte, not the encrypted one.
    // Decryption knows the plain byte only after undoing the XOR, so any other order would put the
    // two sides out of step.
    out[i] = static_cast<char>(p ^ keys.StreamByte());
    keys.Update(p);
  }
  return out;
}

// The check byte a password finds at the end of an encrypted header: a wrong password whose
// check byte matches gets past the header check (1 in 256 of them).
unsigned char CheckByteUnder(const std::string& encrypted, const char* password) {
  ZipKeys keys;
  keys.Init(password, static_cast<int>(strlen(password)));
  unsigned char header[ZipKeys::HeaderSize];
  // Decrypt works in place, hence the copy. The whole header goes through it, because the keys at
  // the last byte depend on the eleven plain bytes before it. The input must hold at least
  // HeaderSize bytes.
  std::memcpy(header, encrypted.data(), ZipKeys::HeaderSize);
  keys.Decrypt(header, ZipKeys::HeaderSize);
  return header[ZipKeys::HeaderSize - 1];
}

ZipEntryData EntryOf(const Packed& p, bool compressed) {
  ZipEntryData e;
  e.CompressedSize = p.compressed.size();
  e.Size = p.size;
  e.Compressed = compressed;
  e.Crc = p.crc;
  return e;
}

}  // namespace

TEST(ZipStreams, RoundTripsThroughDeflateAndInflate) {
  // The rows cover an empty entry, a single byte, small uneven chunks, writes of 65536 and of
  // 200000 bytes at once, and reading one byte at a time. With 300000 bytes, the 200000 chunk
  // gives two writes, the second of 100000.
  struct Case {
    size_t size;
    uint32_t writeChunk;
    uint32_t readChunk;
  } cases[] = {{0, 1, 1}, {1, 1, 1}, {1000, 7, 13}, {300000, 65536, 65536}, {300000, 200000, 4096}, {70000, 65536, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE("size " + std::to_string(c.size) + " chunks " + std::to_string(c.writeChunk) + "/" + std::to_string(c.readChunk));
    std::string data = Sample(c.size, static_cast<unsigned>(c.size));
    Packed p = Deflate(data, c.writeChunk);
    EXPECT_EQ(p.size, c.size);
    // The expected value comes from zlib over the whole data in one call, so it does not depend on
    // how the writes were cut.
    EXPECT_EQ(p.crc, static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(data.data()), static_cast<uInt>(data.size()))));
    EXPECT_GE(p.compressed.size(), 2u) << "even an empty entry gets a finished deflate stream";
    if (c.size == 0) continue;
    RefPtr<MemoryStream> source = MemoryOf(p.compressed);
    RefPtr<ZipInflateStream> in;
    in.Attach(new ZipInflateStream());
    Result r;
    in->Begin(r, source.Get(), EntryOf(p, true));
    ASSERT_EQ(r.status, Result::StatusSuccess);
    std::string back;
    r = ReadAll(*in, back, c.readChunk);
    ASSERT_EQ(r.status, Result::StatusSuccess) << ReasonsText(r);
    // Compared inside EXPECT_TRUE so that a mismatch does not print hundreds of thousands of
    // binary bytes.
    EXPECT_TRUE(back == data);
    // A read at the end is an error, not an empty read.
    char one;
    // Starts at 5 so that the 0 expected below can only come from the call itself.
    uint32_t got = 5;
    in->ReadAvailable(r, &one, 1, got);
    EXPECT_EQ(ReasonsText(r), "Error in archive: ZipInflateStream::Read");
    EXPECT_EQ(got, 0u);
  }
}

TEST(ZipStreams, DamageAndPasswordsEndInClearErrors) {
  std::string data = Sample(200000, 3);
  Packed good = Deflate(data, 65536);
  // One archive entry as the reader meets it: compressed holds the bytes in the archive, which may
  // also be stored or encrypted, while size and crc are what the record claims and may be wrong on
  // purpose.
  struct Case {
    const char* name;
    std::string compressed;
    bool compressedMethod;
    uint64_t size;
    uint32_t crc;
    const char* password;  // null: no password step
    unsigned char check;
    const char* error;
  };
  std::string flipped = good.compressed;
  // One bit in the middle changes, far behind the encryption header, so in the encrypted row the
  // check byte still matches and the error has to come from the data.
  flipped[flipped.size() / 2] ^= 0x40;
  std::string stored = data.substr(0, 5000);
  uint32_t storedCrc = static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(stored.data()), 5000));
  // The rows for the wrong password "Secret" come in two kinds. With 0x77 recorded, the header
  // check itself refuses it. With the byte from CheckByteUnder recorded, the header check passes
  // and the error appears only while the data is read; by then a wrong password and damage look
  // alike, so the message names both.
  Case cases[] = {
      {"crc of the record wrong", good.compressed, true, good.size, good.crc ^ 1, nullptr, 0, "Error in archive: CRC error: the entry's data is damaged"},
      {"data cut short", good.compressed.substr(0, good.compressed.size() / 2), true, good.size, good.crc, nullptr, 0,
       "Error in archive: the compressed data ends before the entry's size"},
      {"size larger than the data", good.compressed, true, good.size + 10, good.crc, nullptr, 0,
       "Error in archive: the compressed data ends before the entry's size"},
      {"size smaller than the data", good.compressed, true, good.size - 10, good.crc, nullptr, 0,
       "Error in archive: the entry's data is longer than its recorded size"},
      {"stored data cut short", stored.substr(0, 4000), false, 5000, storedCrc, nullptr, 0,
       "Error in archive: the stored data is shorter than the entry"},
      {"stored, crc wrong", stored, false, 5000, storedCrc + 1, nullptr, 0, "Error in archive: CRC error: the entry's data is damaged"},
      {"encrypted stored, right password", Encrypt(stored, "secret", 0x77), false, 5000, storedCrc, "secret", 0x77, nullptr},
      {"encrypted deflated, right password", Encrypt(good.compressed, "pa\xdf", 0x12), true, good.size, good.crc, "pa\xdf", 0x12, nullptr},
      {"encrypted, wrong password", Encrypt(good.compressed, "secret", 0x77), true, good.size, good.crc, "Secret", 0x77,
       "Error in archive: wrong password"},
      {"encrypted deflated, wrong password past the check byte", Encrypt(good.compressed, "secret", 0x77), true, good.size, good.crc,
       "Secret", CheckByteUnder(Encrypt(good.compressed, "secret", 0x77), "Secret"),
       "Error in archive: wrong password, or the entry's data is damaged"},
      {"encrypted stored, wrong password past the check byte", Encrypt(stored, "secret", 0x77), false, 5000, storedCrc, "Secret",
       CheckByteUnder(Encrypt(stored, "secret", 0x77), "Secret"), "Error in archive: wrong password, or the entry's data is damaged"},
      {"encrypted, right password, damaged data", Encrypt(flipped, "secret", 0x77), true, good.size, good.crc, "secret", 0x77,
       "Error in archive: wrong password, or the entry's data is damaged"},
      {"encrypted, header cut", std::string("abc"), true, 10, 0, "x", 0, "Error in archive: the encrypted entry is shorter than its encryption header"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RefPtr<MemoryStream> source = MemoryOf(c.compressed);
    RefPtr<ZipInflateStream> in;
    in.Attach(new ZipInflateStream());
    ZipEntryData e;
    // The compressed size includes the encryption header: the 5000 stored bytes count as 5012 when
    // encrypted.
    e.CompressedSize = c.compressed.size();
    e.Size = c.size;
    e.Compressed = c.compressedMethod;
    e.Crc = c.crc;
    e.CheckByte = c.check;
    Result r;
    in->Begin(r, source.Get(), e);
    // Begin succeeds in every row, even for the entry of three bytes; the errors show up later.
    ASSERT_EQ(r.status, Result::StatusSuccess);
    if (c.password) {
      String password;
      for (const char* p = c.password; *p; ++p) {
        // The cast to unsigned char makes the byte 0xDF the character U+00DF; a signed char would
        // be sign-extended to another character. The row passes only if the stream turns it back
        // into the same byte that Encrypt used.
        wchar_t w = static_cast<unsigned char>(*p);
        password.Append(1, &w);
      }
      in->SetPassword(r, password);
    }
    std::string back;
    // This replaces the result of SetPassword, so a refused password has to be reported again by
    // the first read.
    r = ReadAll(*in, back, 4096);
    if (!c.error) {
      EXPECT_EQ(r.status, Result::StatusSuccess) << ReasonsText(r);
      EXPECT_EQ(back.size(), c.size);
      continue;
    }
    EXPECT_EQ(ReasonsText(r), c.error);
    // The failure sticks until the stream is begun again.
    char one;
    in->Read(r, &one, 1);
    EXPECT_EQ(r.status, Result::StatusError);
  }
}

namespace {

// Accepts writes up to a limit, then fails like a full disk.
class LimitedStream : public MemoryStream {
public:
  explicit LimitedStream(uint64_t limit) : limit(limit) {}
  void Write(Result& out, const void* data, uint32_t length) override {
    // A write that would cross the limit is refused whole and Size stays as it was; one that ends
    // exactly on the limit passes.
    if (Size + length > limit) {
      out.FromWin32Error(ERROR_DISK_FULL);
      return;
    }
    MemoryStream::Write(out, data, length);
  }
  uint64_t limit;
};

}  // namespace

TEST(ZipStreams, AFailedWriteReachesClose) {
  // Noise does not compress: the output buffer fills and is written while data still comes.
  std::string noise = Sample(400000, 9);
  // The position is mixed in so that equal letters become different bytes: 'a' gives 163 at index
  // 0 and 170 at index 1. The cast keeps the low eight bits.
  for (size_t i = 0; i < noise.size(); ++i) noise[i] = static_cast<char>(noise[i] * 131 + i * 7);
  // With 0 the first output already fails; with 100000 some output is accepted before the failure.
  for (uint64_t limit : {0ull, 100000ull}) {
    SCOPED_TRACE(limit);
    RefPtr<LimitedStream> target;
    target.Attach(new LimitedStream(limit));
    RefPtr<ZipDeflateStream> deflater;
    deflater.Attach(new ZipDeflateStream());
    Result r;
    deflater->Begin(r, target.Get(), 0);
    ASSERT_EQ(r.status, Result::StatusSuccess);
    for (size_t at = 0; at < noise.size(); at += 65536) {
      // Each write has its own result, which is not looked at, so r can show the error only if
      // Close reports it.
      Result w;
      deflater->Write(w, noise.data() + at, static_cast<uint32_t>(std::min<size_t>(65536, noise.size() - at)));
    }
    deflater->Close(r);
    EXPECT_EQ(r.status, Result::StatusError) << "the disk-full error is not lost at Close";
  }
  // Writing outside Begin is misuse of a closed stream.
  RefPtr<ZipDeflateStream> idle;
  idle.Attach(new ZipDeflateStream());
  Result r;
  idle->Write(r, "x", 1);
  EXPECT_EQ(ReasonsText(r), "Object not created: ZipDeflateStream::Write");
}

TEST(ZipStreams, NamesAndTimes) {
  String name;
  // The literal is split because 'b' is a hex digit and would otherwise be read as part of the
  // escape before it.
  const unsigned char utf8[] = "\xc3\xbc" "ber/\xe6\x97\xa5.txt";
  EXPECT_TRUE(ZipDecodeName(utf8, sizeof utf8 - 1, 0x800, nullptr, 0, name));
  EXPECT_TRUE(name.Equals(L"\u00fcber/\u65e5.txt"));
  // 0xC3 opens a two-byte sequence, and '(' is not a valid second byte.
  const unsigned char bad[] = "\xc3(";
  EXPECT_FALSE(ZipDecodeName(bad, 2, 0x800, nullptr, 0, name)) << "invalid UTF-8 is refused";
  EXPECT_FALSE(ZipDecodeName(utf8, 0, 0, nullptr, 0, name)) << "an empty name is refused";

  // The Unicode Path field is used only when its CRC is that of the stored name.
  const unsigned char raw[] = "a?b";
  // The extra field is built by hand, low bytes first: two bytes of id, two of size, one of
  // version, four of CRC, then the name. The name has 5 bytes, so size is 10 and the whole field
  // 14.
  std::string field = "\x75\x70";
  std::string uni = "a\xe2\x82\xac" "b";
  uint16_t size = static_cast<uint16_t>(5 + uni.size());
  field += static_cast<char>(size);
  field += '\0';
  field += '\x01';
  uint32_t crc = static_cast<uint32_t>(crc32(0, raw, 3));
  for (int i = 0; i < 4; ++i) field += static_cast<char>(crc >> (8 * i));
  field += uni;
  EXPECT_TRUE(ZipDecodeName(raw, 3, 0, reinterpret_cast<const unsigned char*>(field.data()), static_cast<uint32_t>(field.size()), name));
  EXPECT_TRUE(name.Equals(L"a\u20acb"));
  // Index 5 is the first CRC byte, after id, size and version. With it changed, the stored name is
  // decoded instead.
  field[5] ^= 1;
  EXPECT_TRUE(ZipDecodeName(raw, 3, 0, reinterpret_cast<const unsigned char*>(field.data()), static_cast<uint32_t>(field.size()), name));
  EXPECT_TRUE(name.Equals(L"a?b")) << "a field made for another name is ignored";

  StringA bytes;
  // Starts as true so that the call has to clear it for a plain name.
  bool isUtf8 = true;
  EXPECT_TRUE(ZipEncodeName(L"dir/plain.txt", bytes, isUtf8));
  EXPECT_FALSE(isUtf8);
  EXPECT_STREQ(bytes.Ptr(), "dir/plain.txt");
  EXPECT_TRUE(ZipEncodeName(L"\u65e5\u672c.txt", bytes, isUtf8));
  EXPECT_TRUE(isUtf8) << "a name the OEM code page cannot hold goes in UTF-8, never as '?'";
  EXPECT_STREQ(bytes.Ptr(), "\xe6\x97\xa5\xe6\x9c\xac.txt");

  uint16_t date = 0, time = 0;
  ZipDosTime(DateTime(), date, time);
  // A DOS date holds the year since 1980 from bit 9, the month from bit 5 and the day below, so
  // 0x21 is 1 January 1980.
  EXPECT_EQ(date, 0x21);
  EXPECT_EQ(time, 0);
  ZipDosTime(DateTime::Make(1970, 1, 2, 0, 0, 0), date, time);
  // The day is clamped too: moving only the year would give 2 January, 0x22.
  EXPECT_EQ(date, 0x21) << "times before 1980 are clamped";
  ZipDosTime(DateTime::Make(2150, 1, 2, 0, 0, 0), date, time);
  // The year has seven bits: 2150 would need 170, so it stops at 127, the year 2107.
  EXPECT_EQ(date >> 9, 127);
  ZipDosTime(DateTime::Make(2020, 6, 15, 12, 0, 0), date, time);
  EXPECT_EQ(date >> 9, 40);
  EXPECT_EQ((date >> 5) & 15, 6);
}
