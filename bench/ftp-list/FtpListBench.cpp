// Listing FTP folders of 2,000 and 20,000 files from a local server (ftp-fixture.py on 127.0.0.1):
// the refresh of the folder model's FTP directory (project: login, listing, parsing, the items made)
// against the fastest bare loop that gets the same names and sizes (baseline: a raw socket client
// of its own that lists over PASV and takes each line's name and size). Both log in once, before
// the timed listings, and list on that login, as the project's listing keeps its login.
#include <winsock2.h>

#include <cstdio>
#include <string>
#include <vector>

#include "BenchFtpSite.h"
#include "BenchSandbox.h"
#include "BenchTimer.h"
#include "FolderServices.h"
#include "FtpFixture.h"
#include "folders/ftp/FolderFtpItem.h"

namespace {

const int Sizes[] = {2000, 20000};

int Fail(const char* what) {
  std::fprintf(stderr, "ftp-list: %s\n", what);
  return 1;
}

// The served folder of count files, made once and kept for later runs.
bool MakeFolder(const std::wstring& root, int count) {
  std::wstring folder = root + L"\\l" + std::to_wstring(count);
  CreateDirectoryW(folder.c_str(), nullptr);
  std::wstring last = folder + L"\\file " + std::to_wstring(count - 1) + L".txt";
  if (GetFileAttributesW(last.c_str()) != INVALID_FILE_ATTRIBUTES) return true;
  for (int i = 0; i < count; ++i) {
    std::wstring path = folder + L"\\file " + std::to_wstring(i) + L".txt";
    HANDLE h = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE) return false;
    DWORD written = 0;
    WriteFile(h, path.c_str(), static_cast<DWORD>((i % 50) + 1), &written, nullptr);
    CloseHandle(h);
  }
  return true;
}

// A bare FTP client: blocking sockets, one reply line at a time.
class BareClient {
public:
  ~BareClient() {
    if (_control != INVALID_SOCKET) closesocket(_control);
  }
  static SOCKET Dial(int port) {
    SOCKET s = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<u_short>(port));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (connect(s, reinterpret_cast<sockaddr*>(&a), sizeof(a)) != 0) {
      closesocket(s);
      return INVALID_SOCKET;
    }
    return s;
  }
  // The last line of the next reply.
  std::string Reply() {
    for (;;) {
      std::string line;
      char c;
      while (recv(_control, &c, 1, 0) == 1 && c != '\n') line += c;
      if (line.size() < 4 || line[3] != '-') return line;
    }
  }
  std::string Send(const std::string& command) {
    std::string text = command + "\r\n";
    send(_control, text.data(), static_cast<int>(text.size()), 0);
    return Reply();
  }
  bool Login(int port) {
    _control = Dial(port);
    if (_control == INVALID_SOCKET || Reply().compare(0, 3, "220") != 0) return false;
    Send("USER korv");
    return Send("PASS secret").compare(0, 3, "230") == 0;
  }
  // The names and the sum of the sizes of the folder's entries; false on any failure. The login
  // stays for the next listing.
  bool List(const std::string& folder, size_t& names, unsigned long long& bytes) {
    std::string pasv = Send("PASV");
    unsigned h1, h2, h3, h4, p1, p2;
    size_t open = pasv.find('(');
    if (open == std::string::npos ||
        std::sscanf(pasv.c_str() + open, "(%u,%u,%u,%u,%u,%u)", &h1, &h2, &h3, &h4, &p1, &p2) != 6)
      return false;
    SOCKET data = Dial(static_cast<int>(p1 * 256 + p2));
    if (data == INVALID_SOCKET) return false;
    Send("LIST " + folder);
    std::string all;
    std::vector<char> buffer(65536);
    int n;
    while ((n = recv(data, buffer.data(), static_cast<int>(buffer.size()), 0)) > 0) all.append(buffer.data(), n);
    closesocket(data);
    bool ended = Reply().compare(0, 3, "226") == 0;
    // Each line: the size is the fifth column, the name all after the eighth.
    size_t pos = 0;
    while (pos < all.size()) {
      size_t end = all.find('\n', pos);
      if (end == std::string::npos) end = all.size();
      size_t column = 0, i = pos;
      unsigned long long size = 0;
      while (i < end && column < 8) {
        while (i < end && all[i] == ' ') ++i;
        size_t start = i;
        while (i < end && all[i] != ' ') ++i;
        if (column == 4) size = std::strtoull(all.c_str() + start, nullptr, 10);
        ++column;
      }
      if (column == 8 && i + 1 < end) {
        std::wstring name(all.begin() + static_cast<long>(i + 1), all.begin() + static_cast<long>(end - (all[end - 1] == '\r')));
        names += name.empty() ? 0 : 1;
        bytes += size;
      }
      pos = end + 1;
    }
    return ended;
  }

private:
  SOCKET _control = INVALID_SOCKET;
};

}  // namespace

int main() {
  WSADATA wsa;
  WSAStartup(MAKEWORD(2, 2), &wsa);
  std::wstring control = bench::SandboxRoot() + L"\\bench-ftp-list";
  CreateDirectoryW(control.c_str(), nullptr);
  CreateDirectoryW((control + L"\\root").c_str(), nullptr);
  for (int count : Sizes)
    if (!MakeFolder(control + L"\\root", count)) return Fail("cannot make the served folders");

  FolderServices services;
  FtpFixture fixture;
  if (!fixture.Start(control)) return Fail(fixture.Error.c_str());

  RefPtr<FolderFtpSite> site = bench::FtpSite(fixture.MainPort);
  if (!site->ListingOk_Get()) return Fail("the site cannot be listed");
  BareClient client;
  if (!client.Login(fixture.MainPort)) return Fail("the baseline cannot log in");

  double project = 0, baseline = 0;
  for (int count : Sizes) {
    std::wstring name = L"l" + std::to_wstring(count);
    FolderFtpDir* dir = nullptr;
    for (FolderBase* child = site->Children.First_Get(); child; child = child->Next_Get())
      if (child->Name_Get().Equals(name.c_str())) dir = dynamic_cast<FolderFtpDir*>(child);
    if (!dir) return Fail("the site lists no benchmark folder");
    size_t projectNames = 0, baselineNames = 0;
    unsigned long long projectBytes = 0, baselineBytes = 0;
    bool baselineOk = true;
    double p = bench::Time([&] {
      dir->Refresh(true);
      for (FolderBase* child = dir->Children.First_Get(); child; child = child->Next_Get()) {
        ++projectNames;
        projectBytes += dynamic_cast<FolderFd*>(child)->Info_Get().Size.Value;
      }
    });
    double b = bench::Time(
        [&] { baselineOk = client.List("/" + std::string(name.begin(), name.end()), baselineNames, baselineBytes); });
    std::fprintf(stderr, "ftp-list %d entries: project %.3f s, baseline %.3f s\n", count, p, b);
    if (!dir->ListingOk_Get() || projectNames != static_cast<size_t>(count)) return Fail("the project's listing failed");
    if (!baselineOk || baselineNames != projectNames || baselineBytes != projectBytes)
      return Fail("the baseline did not get the same names and sizes");
    project += p;
    baseline += b;
  }
  site.Release();
  fixture.Stop();
  bench::Report(project, baseline);
  return 0;
}
