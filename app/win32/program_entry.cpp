#include "app/win32/program_entry.h"

#include <string>

#include "app/fatal_report.h"
#include "app/platform.h"
#include "app/program_entry.h"

namespace quillorn {

// The folder of the program's own .exe, from GetModuleFileNameW (no length limit of MAX_PATH).
void EnterExecutableFolder() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD got = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (got == 0) return;  // the directory stays as it was
    if (got < path.size()) {
      path.resize(got);
      break;
    }
    path.resize(path.size() * 2);
  }
  const std::size_t slash = path.find_last_of(L"\\/");
  if (slash == std::wstring::npos) return;
  path.resize(slash == 2 && path[1] == L':' ? slash + 1 : slash);  // "C:\" keeps its backslash
  SetCurrentDirectoryW(path.c_str());
}

namespace win32 {

void LoadDllsFromSystemFolderOnly() noexcept {
  SetDefaultDllDirectories(LOAD_LIBRARY_SEARCH_SYSTEM32);
  SetDllDirectoryW(L"");  // and never the current directory
}

int RunProgram() {
  LoadDllsFromSystemFolderOnly();
  const int code = RunShell();
  SetFatalPresenter(nullptr);
  return code;
}

}  // namespace win32
}  // namespace quillorn
