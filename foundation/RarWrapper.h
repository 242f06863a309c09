#pragma once
// RarWrapper: the one place that loads the RAR vendor's extraction library, unrar.dll, and holds
// its entry points. The program does not link against the library: it is loaded on the first use
// of a RAR archive, so the program starts and works without it and only RAR archives are then
// unavailable. The library is taken only from the program's own folder, by its full path, so a
// file of that name elsewhere on the search path (the current folder among them) is never loaded.
#include <windows.h>

#include <atomic>
#include <cstdint>

#include "foundation/CriticalSection.h"
#include "foundation/Singleton.h"
#include "foundation/String.h"

// The records of the library's published interface, byte-packed as the library declares them.
#pragma pack(push, 1)
struct RarOpenArchiveData {
  char* ArcName;
  unsigned int OpenMode;
  unsigned int OpenResult;
  char* CmtBuf;
  unsigned int CmtBufSize;
  unsigned int CmtSize;
  unsigned int CmtState;
};

typedef int(CALLBACK* RarCallbackFunc)(UINT message, LPARAM userData, LPARAM param1, LPARAM param2);

struct RarOpenArchiveDataEx {
  char* ArcName;
  wchar_t* ArcNameW;
  unsigned int OpenMode;
  unsigned int OpenResult;
  char* CmtBuf;
  unsigned int CmtBufSize;
  unsigned int CmtSize;
  unsigned int CmtState;
  unsigned int Flags;
  RarCallbackFunc Callback;
  LPARAM UserData;
  unsigned int OpFlags;
  wchar_t* CmtBufW;
  unsigned int Reserved[25];
};

struct RarHeaderData {
  char ArcName[260];
  char FileName[260];
  unsigned int Flags;
  unsigned int PackSize;
  unsigned int UnpSize;
  unsigned int HostOS;
  unsigned int FileCRC;
  unsigned int FileTime;
  unsigned int UnpVer;
  unsigned int Method;
  unsigned int FileAttr;
  char* CmtBuf;
  unsigned int CmtBufSize;
  unsigned int CmtSize;
  unsigned int CmtState;
};

// The header with the wide-character names: names outside the OEM code page come through intact.
struct RarHeaderDataEx {
  char ArcName[1024];
  wchar_t ArcNameW[1024];
  char FileName[1024];
  wchar_t FileNameW[1024];
  unsigned int Flags;
  unsigned int PackSize;
  unsigned int PackSizeHigh;
  unsigned int UnpSize;
  unsigned int UnpSizeHigh;
  unsigned int HostOS;
  unsigned int FileCRC;
  unsigned int FileTime;
  unsigned int UnpVer;
  unsigned int Method;
  unsigned int FileAttr;
  char* CmtBuf;
  unsigned int CmtBufSize;
  unsigned int CmtSize;
  unsigned int CmtState;
  unsigned int DictSize;
  unsigned int HashType;
  char Hash[32];
  unsigned int RedirType;
  wchar_t* RedirName;
  unsigned int RedirNameSize;
  unsigned int DirTarget;
  unsigned int MtimeLow;
  unsigned int MtimeHigh;
  unsigned int CtimeLow;
  unsigned int CtimeHigh;
  unsigned int AtimeLow;
  unsigned int AtimeHigh;
  unsigned int Reserved[988];
};
#pragma pack(pop)

static_assert(sizeof(wchar_t) == 2, "the library's wide texts are UTF-16");
static_assert(sizeof(RarOpenArchiveData) == 20 + 2 * sizeof(void*), "open record layout");
static_assert(sizeof(RarOpenArchiveDataEx) == 128 + 6 * sizeof(void*), "extended open record layout");
static_assert(sizeof(RarHeaderData) == 568 + sizeof(void*), "header record layout");
static_assert(sizeof(RarHeaderDataEx) == 10228 + 2 * sizeof(void*), "extended header record layout");

typedef HANDLE(PASCAL* RarOpenArchiveFunc)(RarOpenArchiveData* data);
typedef HANDLE(PASCAL* RarOpenArchiveExFunc)(RarOpenArchiveDataEx* data);
typedef int(PASCAL* RarReadHeaderFunc)(HANDLE archive, RarHeaderData* header);
typedef int(PASCAL* RarReadHeaderExFunc)(HANDLE archive, RarHeaderDataEx* header);
typedef int(PASCAL* RarProcessFileFunc)(HANDLE archive, int operation, char* destPath, char* destName);
typedef int(PASCAL* RarCloseArchiveFunc)(HANDLE archive);
typedef void(PASCAL* RarSetCallbackFunc)(HANDLE archive, RarCallbackFunc callback, LPARAM userData);

class RarWrapper : public ObjectSingleton<RarWrapper> {
public:
  // Open modes.
  static constexpr unsigned int OpenList = 0;
  static constexpr unsigned int OpenExtract = 1;
  // Operations of RARProcessFile.
  static constexpr int OperationSkip = 0;
  static constexpr int OperationTest = 1;
  // Messages of the callback.
  static constexpr UINT MessageChangeVolume = 0;   // param1: the next volume's 8-bit name
  static constexpr UINT MessageProcessData = 1;    // param1: the data, param2: its length
  static constexpr UINT MessageNeedPassword = 2;   // param1: an 8-bit buffer, param2: its size
  static constexpr UINT MessageChangeVolumeW = 3;  // param1: the next volume's wide name
  static constexpr UINT MessageNeedPasswordW = 4;  // param1: a wide buffer, param2: its size in characters
  // param2 of the volume messages.
  static constexpr LPARAM VolumeAsk = 0;     // the next volume is missing
  static constexpr LPARAM VolumeNotify = 1;  // the next volume was found and is being opened
  // Flags of the extended open record.
  static constexpr unsigned int ArchiveEncryptedHeaders = 0x80;
  // Result codes of the library.
  static constexpr int Success = 0;
  static constexpr int EndArchive = 10;
  static constexpr int NoMemory = 11;
  static constexpr int BadData = 12;
  static constexpr int BadArchive = 13;
  static constexpr int UnknownFormat = 14;
  static constexpr int OpenError = 15;
  static constexpr int CreateError = 16;
  static constexpr int CloseError = 17;
  static constexpr int ReadError = 18;
  static constexpr int WriteError = 19;
  static constexpr int SmallBuffer = 20;
  static constexpr int Unknown = 21;
  static constexpr int MissingPassword = 22;
  static constexpr int ReferenceError = 23;
  static constexpr int BadPassword = 24;
  // The open result OpenArchive reports when the library is not there.
  static constexpr int NoLibrary = -1;

  static const wchar_t* const LibraryName;  // "unrar.dll"

  // folder: where the library is looked for, without a trailing backslash; null or empty for the
  // program's own folder. Nothing is loaded yet.
  explicit RarWrapper(const wchar_t* folder = nullptr);
  ~RarWrapper() override;

  // Frees the library.
  void Dispose() override;

  // The lazy load, done by every user before it touches an entry point: loads the library the
  // first time it is called and never again in this run, so a library that was missing stays
  // missing until the program is started again. Safe to call from any thread. True when the
  // library is loaded with every entry point the readers call.
  bool EnsureLoaded();

  // Opens an archive (mode OpenList or OpenExtract) under its wide path, without a callback;
  // 0 when the library is missing or refuses the archive. openResult (may be null) receives the
  // library's open result, or NoLibrary.
  HANDLE OpenArchive(const wchar_t* path, unsigned int mode, int* openResult = nullptr);

  // The full path the library is (or would be) loaded from.
  const String& LibraryPath_Get() const { return _libraryPath; }

  // Null until loaded, or when the library lacks the entry point. Only read after EnsureLoaded.
  HMODULE Module = nullptr;
  RarOpenArchiveFunc RAROpenArchive = nullptr;  // bound, never called
  RarOpenArchiveExFunc RAROpenArchiveEx = nullptr;
  RarReadHeaderFunc RARReadHeader = nullptr;  // bound, never called: it has 8-bit names only
  RarReadHeaderExFunc RARReadHeaderEx = nullptr;
  RarProcessFileFunc RARProcessFile = nullptr;
  RarCloseArchiveFunc RARCloseArchive = nullptr;
  RarSetCallbackFunc RARSetCallback = nullptr;
  bool LoadAttempted = false;

private:
  void Load();

  String _libraryPath;
  CriticalSection _loadLock;
  // Set, after the load was tried, under the lock; read without it on every later use.
  std::atomic<bool> _loadDone{false};
  bool _usable = false;
};
