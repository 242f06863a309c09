// Starting programs and opening files, folders and links for the user.
//
// Everything is started through ShellExecuteExW with the working folder handed over as a
// parameter: the process's current folder is shared by every thread and is never changed here,
// and no command line is ever built for WinExec. A file type without an association goes to the
// shell's "openas" verb, which lets the user choose a program.
#include "foundation/FileSystem.h"

#include <shellapi.h>

#include "foundation/Path.h"
#include "foundation/RegKey.h"
#include "foundation/SystemInfo.h"

namespace {

const wchar_t* const kTrimChars = L" \"\t";

String Trimmed(const String& text, const wchar_t* chars) {
  String s(text);
  s.TrimAny(chars);
  return s;
}

// The text with its environment variables expanded, as the shell stores commands (REG_EXPAND_SZ);
// the text unchanged when expansion fails.
String Expanded(const String& text) {
  DWORD need = ::ExpandEnvironmentStringsW(text.Text(), nullptr, 0);
  if (need == 0) return text;
  String s;
  s.Reserve(static_cast<int>(need));
  DWORD n = ::ExpandEnvironmentStringsW(text.Text(), s.Buffer(), need);
  if (n == 0 || n > need) return text;
  s.Length_Set(static_cast<int>(n) - 1);
  return s;
}

// The elevated-run command of the file type of extension ext ("shell\runas\command" of its type
// key), empty when the type has none.
String RunAsCommand(const String& ext) {
  String command;
  Result r;
  String typeName;
  String dotExt(L".");
  dotExt.Append(ext);
  RegKey::ClassesRoot.GetValue(r, typeName, dotExt.Text());
  if (r.status != Result::StatusSuccess || typeName.IsEmpty()) return command;
  RegKey type;
  type.Open(r, RegKey::ClassesRoot, typeName.Text(), KEY_READ);
  if (r.status != Result::StatusSuccess) return command;
  type.GetValue(r, command, L"shell\\runas\\command");
  if (r.status != Result::StatusSuccess) command.Clear();
  return command;
}

bool Execute(SHELLEXECUTEINFOW& info) {
  SetLastError(0);
  return ::ShellExecuteExW(&info) != FALSE;
}

}  // namespace

void FileSystem::PrepareRun(const wchar_t* path, const wchar_t* parameters, RunCommand& command) const {
  command.Program.Assign(path);
  command.Parameters.Assign(parameters);
  command.HasParameters = parameters != nullptr;
  command.WorkingFolder.Clear();
  String extra(parameters);

  DWORD attrs = path && *path ? ::GetFileAttributesW(path) : INVALID_FILE_ATTRIBUTES;
  String ext;
  if (attrs != INVALID_FILE_ATTRIBUTES && (attrs & FILE_ATTRIBUTE_DIRECTORY)) {
    // A folder opens in the shell's explorer; the path is quoted so that blanks and commas in it
    // stay one argument.
    command.Program = CombinePath(WindowsFolder.Text(), L"explorer.exe");
    command.Parameters.Assign(L"\"");
    command.Parameters.Append(path);
    command.Parameters.Append(L"\"");
    command.HasParameters = true;
  } else if (ExtractExtension(path, ext) && !ext.IsEmpty() && !ext.EqualsNoCase(L"exe")) {
    // Types that must be run by another program (scripts, installer packages) name it in their
    // elevated-run command; the document is handed to that program.
    String runAs = RunAsCommand(ext);
    // The document's placeholder; a quote and percent at the very start open a quoted program
    // path that begins with a variable instead.
    int cut = runAs.Find(L"\"%", 1);
    if (cut >= 1) {
      runAs.Truncate(cut);
      runAs = Expanded(runAs);
      // The program ends at ".exe" followed by a blank, or by the quote of a quoted program path.
      int exe = runAs.FindNoCase(L".exe ");
      if (exe < 1) exe = runAs.FindNoCase(L".exe\"");
      String source(path);
      if (exe >= 1) {
        String quoted(L"\"");
        quoted.Append(Trimmed(source, kTrimChars));
        quoted.Append(L"\"");
        command.Program = Trimmed(String::Left(runAs.Text(), exe + 4), kTrimChars);
        String params = Trimmed(runAs.Mid(exe + 5), kTrimChars);
        params.Append(L" ");
        params.Append(quoted);
        params.TrimChar(L' ');
        command.Parameters = params;
      } else {
        command.Parameters = Trimmed(source, L" \"");
        command.Program = Trimmed(runAs, kTrimChars);
      }
      command.HasParameters = true;
      if (!extra.IsEmpty()) {
        if (!command.Parameters.IsEmpty()) command.Parameters.Append(L" ");
        command.Parameters.Append(extra);
      }
    }
  }
  GetParentDir(command.WorkingFolder, command.Program.Text());
}

void FileSystem::RunFile(Result& out, const String& path, const wchar_t* parameters, const wchar_t* workingFolder) {
  RunCommand command;
  PrepareRun(path.Text(), parameters, command);

  SHELLEXECUTEINFOW info;
  ZeroMemory(&info, sizeof(info));
  info.cbSize = sizeof(info);
  info.fMask = SEE_MASK_FLAG_NO_UI;
  info.lpVerb = L"open";
  info.lpFile = command.Program.Text();
  info.lpParameters = command.HasParameters ? command.Parameters.Text() : nullptr;
  info.nShow = SW_SHOW;
  if (!command.WorkingFolder.IsEmpty()) {
    // A program given with a folder must exist; a bare name is left to the shell's search.
    if (!Exists(command.Program.Text())) {
      out = ErrorFileOrDirDoesntExist(command.Program.Text());
      out.Report();
      return;
    }
    info.lpDirectory = command.WorkingFolder.Text();
  }
  if (workingFolder && *workingFolder) info.lpDirectory = workingFolder;
  if (Execute(info)) {
    out = Result::Success();
    return;
  }
  DWORD code = GetLastError();
  // A type without a program is told by the shell's own code; Wine then also tries to start the
  // document itself and leaves that attempt's bad-format error behind.
  if (reinterpret_cast<INT_PTR>(info.hInstApp) == SE_ERR_NOASSOC) code = ERROR_NO_ASSOCIATION;
  if (!command.HasParameters && code == ERROR_NO_ASSOCIATION) {
    // No program is registered for this type: let the user choose one.
    info.lpVerb = L"openas";
    if (Execute(info)) {
      out = Result::Success();
      return;
    }
  }
  if (code == ERROR_NO_ASSOCIATION) {
    // The system's text for this names no file: the file goes in front of it.
    String text;
    SystemMessageText(code, nullptr, text);
    text.TrimAny(L" \r\n");
    String line(command.Program);
    line.Append(L": ");
    line.Append(text);
    out = Result(line.Text());
    return;
  }
  out.FromWin32Error(code ? code : ERROR_FILE_NOT_FOUND, command.Program.Text());
}

void FileSystem::OpenInBrowser(Result& out, const String& link) {
  RegKey clients;
  Result r;
  clients.Open(r, RegKey::LocalMachine, L"Software\\Clients\\StartMenuInternet", KEY_READ);
  String browser;
  if (r.status == Result::StatusSuccess) clients.GetDefault(r, browser);
  if (r.status == Result::StatusSuccess && !browser.IsEmpty()) {
    // The link is one argument of the browser's command line: quoted, with no quote of its own
    // (a quote in a link is written %22) that could end the argument early.
    String param(L"\"");
    String bare(link);
    bare.RemoveAll(L'"');
    param.Append(bare);
    param.Append(L"\"");
    RunFile(r, browser, param.Text());
    if (r.status == Result::StatusSuccess) {
      out = Result::Success();
      return;
    }
  }
  RunFile(out, link, nullptr);
}
