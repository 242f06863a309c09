// Enter on a 256 MB deflated ZIP entry, in the program's own services: the copy task into the
// instance's temporary folder, until the run receives the copy; against zlib inflating the same
// entry's data straight into a file in 64 KB pieces. The archive is made once in the sandbox.
#include <windows.h>
#include <zlib.h>

#include <cstdio>
#include <string>
#include <vector>

#include "BenchTimer.h"
#include "config/sections/GuiConfig.h"
#include "folders/FolderDesktop.h"
#include "folders/FolderFile.h"
#include "folders/RootFolders.h"
#include "shell/CmdManager.h"
#include "shell/KorvaneApp.h"
#include "support/Pump.h"
#include "zip-read/ZipBenchData.h"

namespace {

const size_t EntrySize = 256u << 20;
const DWORD Piece = 64u << 10;

// Path the program asked to run, still empty while the copy is under way; the timed wait in main
// ends once it is set.
std::wstring ran;
// Takes the place of CmdManager::RunFile: nothing is launched, the path is kept and success
// reported.
void RecordRun(Result& out, const String& path, const wchar_t*) {
  ran = path.Text();
  out = Result::Success();
}

// Low byte first, as ZIP stores its numbers: the bytes 34 12 (hex) give 0x1234.
uint16_t Get16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t Get32(const unsigned char* p) { return Get16(p) | (static_cast<uint32_t>(Get16(p + 2)) << 16); }

// Inflates the first entry's raw deflate data into target, reading and writing 64 KB at a time.
bool InflateFirstEntry(const std::wstring& archive, const std::wstring& target) {
  HANDLE in = CreateFileW(archive.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (in == INVALID_HANDLE_VALUE) return false;
  unsigned char header[30];
  DWORD got = 0;
  ReadFile(in, header, sizeof header, &got, nullptr);
  uint32_t packed = Get32(header + 18);
  // The data follows the 30 fixed header bytes, the name and the extra field: with the 7 letters
  // of "big.txt" and no extra field it starts at 37.
  SetFilePointer(in, 30 + Get16(header + 26) + Get16(header + 28), nullptr, FILE_BEGIN);
  HANDLE out = CreateFileW(target.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  z_stream z = {};
  // Negative window bits mean raw deflate with a 32 KB window: a ZIP entry has no zlib header or
  // checksum around its data.
  inflateInit2(&z, -15);
  std::vector<unsigned char> input(Piece), output(Piece);
  int status = Z_OK;
  while (status == Z_OK && packed > 0) {
    DWORD want = packed < Piece ? packed : Piece;
    ReadFile(in, input.data(), want, &got, nullptr);
    if (got == 0) break;
    packed -= got;
    z.next_in = input.data();
    z.avail_in = got;
    // One input piece can expand to many output pieces, so inflate runs again on the same input
    // for as long as it fills the whole output buffer.
    do {
      z.next_out = output.data();
      z.avail_out = Piece;
      status = inflate(&z, Z_NO_FLUSH);
      DWORD written = 0;
      WriteFile(out, output.data(), Piece - z.avail_out, &written, nullptr);
    } while (status == Z_OK && z.avail_out == 0);
  }
  // Input that runs out early leaves the status short of Z_STREAM_END; the total must also be the
  // full 268,435,456 bytes.
  bool done = status == Z_STREAM_END && z.total_out == EntrySize;
  inflateEnd(&z);
  CloseHandle(out);
  CloseHandle(in);
  return done;
}

}  // namespace

int main() {
  std::wstring archive = zipbench::Dir() + L"\\open-entry.zip";
  // An archive left by an earlier run is used again; only a missing one is generated.
  if (GetFileAttributesW(archive.c_str()) == INVALID_FILE_ATTRIBUTES &&
      !zipbench::WriteArchive(archive, {{"big.txt", zipbench::Sample(EntrySize, 46)}}, 6)) {
    std::fprintf(stderr, "cannot make %ls\n", archive.c_str());
    return 1;
  }
  KorvaneApp* app = new KorvaneApp();
  app->Init();
  GuiConfig::Instance()->Archives->ConfirmToRunPackedFile->Value_Set(false);
  CmdManager::RunFile = RecordRun;

  std::wstring raw = zipbench::Dir() + L"\\open-entry.raw";
  bool inflated = false;
  double baseline = bench::Time([&] { inflated = InflateFirstEntry(archive, raw); });
  DeleteFileW(raw.c_str());

  // The archive is opened as a folder and listed before the clock starts. If it does not open as
  // one, entry stays null and the timed part returns at once with opened false.
  FolderPtr zip = RootFolders::ThreadDesktop_Get()->LocalFolderFromText(archive.c_str());
  auto* directory = zip.As<FolderDirectory>();
  FolderFile* entry = nullptr;
  if (directory) {
    directory->Refresh(true);
    entry = dynamic_cast<FolderFile*>(directory->Children.First_Get());
  }
  bool opened = false;
  double project = bench::Time([&] {
    if (!entry) return;
    Result result;
    CmdManager::OpenFile(result, entry);
    // Success from OpenFile is not the end of the work: messages are pumped until RecordRun has
    // stored the path.
    opened = result.status == Result::StatusSuccess &&
             testsupport::PumpUntil([] { return !ran.empty(); }, 600000);
  });
  WIN32_FILE_ATTRIBUTE_DATA data{};
  // The size comes in two 32-bit halves; for 256 MB the high one is 0.
  bool whole = opened && GetFileAttributesExW(ran.c_str(), GetFileExInfoStandard, &data) &&
               ((static_cast<uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow) == EntrySize;
  if (!ran.empty()) DeleteFileW(ran.c_str());
  testsupport::PumpWaiting();
  zip.Assign(nullptr);
  app->Exit();
  app->ReleaseRef();
  if (!inflated || !whole) {
    std::fprintf(stderr, "open-entry: inflated %d, copy whole %d\n", inflated, whole);
    return 1;
  }
  bench::Report(project, baseline);
  return 0;
}
