/*
 * Gives a window's controls their accessible names through the Windows accessibility property
 * service, with ole32 loaded from the system folder at run time and its two entry points looked up
 * by name. AccessibleNameRequests lists each control that is not a label and whose name, from the
 * shared definition rule and converted from code page 936, is not empty, with its index in the
 * definition. AnnotateAccessibleNames sets each such name on the matching handle and counts the
 * successes, giving 0 when COM cannot be reached.
 */
#include <initguid.h>  // the GUIDs of oleacc.h are defined here, so oleacc.dll is never imported

#include "ui/win32/accessible_names.h"

#include <oleacc.h>

#include <string>

#include "ui/accessible_names.h"
#include "ui/win32/text_boundary.h"

namespace quillorn::win32 {
namespace {

using CoInitializeExFunction = HRESULT(WINAPI*)(LPVOID, DWORD);
using CoCreateInstanceFunction = HRESULT(WINAPI*)(REFCLSID, LPUNKNOWN, DWORD, REFIID, LPVOID*);

template <typename F>
F Function(HMODULE module, const char* name) {
  // The cast through void* turns the looked-up address into the wanted function type; an absent
  // entry point gives nullptr.
  return reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

}  // namespace

std::vector<AccessibleNameRequest> AccessibleNameRequests(const ui::WindowDefinition& definition) {
  std::vector<AccessibleNameRequest> requests;
  for (std::size_t i = 0; i < definition.controls.size(); ++i) {
    const ui::ControlDefinition& control = definition.controls[i];
    if (control.kind == ui::ControlKind::kLabel) continue;
    std::wstring name = FromCodePage936(ui::AccessibleName(definition, control));
    if (!name.empty()) requests.push_back({i, std::move(name)});
  }
  return requests;
}

std::size_t AnnotateAccessibleNames(const ui::WindowDefinition& definition,
                                    std::span<const HWND> controls) {
  HMODULE ole32 = LoadLibraryExW(L"ole32.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
  if (ole32 == nullptr) return 0;
  const auto co_initialize = Function<CoInitializeExFunction>(ole32, "CoInitializeEx");
  const auto co_create = Function<CoCreateInstanceFunction>(ole32, "CoCreateInstance");
  if (co_initialize == nullptr || co_create == nullptr) return 0;
  co_initialize(nullptr, COINIT_APARTMENTTHREADED);  // S_FALSE when the thread already has COM
  IAccPropServices* services = nullptr;
  if (FAILED(co_create(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER,
                       IID_IAccPropServices, reinterpret_cast<void**>(&services))) ||
      services == nullptr) {
    return 0;
  }
  std::size_t named = 0;
  for (AccessibleNameRequest& request : AccessibleNameRequests(definition)) {
    // A request whose index lies past the given handles is skipped rather than read out of range.
    if (request.control >= controls.size()) continue;
    if (SUCCEEDED(services->SetHwndPropStr(controls[request.control],
                                           static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF,
                                           PROPID_ACC_NAME, request.name.data()))) {
      ++named;
    }
  }
  services->Release();
  return named;
}

}  // namespace quillorn::win32
