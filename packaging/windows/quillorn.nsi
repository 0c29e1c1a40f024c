; The Quillorn installer: quillorn.exe and quillorn-batch.exe in Program Files, a Start-menu
; entry, and an uninstaller registered with Windows.
;   makensis -DVERSION=x.y.z -DEXE=path -DBATCH=path -DICON=path -DOUTFILE=path
Unicode true
; A 64-bit installer for the 64-bit program (it runs where the program runs, wine64 included).
Target amd64-unicode

Name "Quillorn"
OutFile "${OUTFILE}"
Icon "${ICON}"
UninstallIcon "${ICON}"
InstallDir "$PROGRAMFILES64\Quillorn"
RequestExecutionLevel admin
SetCompressor /SOLID lzma
VIProductVersion "${VERSION}.0"
VIAddVersionKey "ProductName" "Quillorn"
VIAddVersionKey "FileDescription" "Quillorn installer"
VIAddVersionKey "FileVersion" "${VERSION}"
VIAddVersionKey "ProductVersion" "${VERSION}"
VIAddVersionKey "LegalCopyright" "MIT licence"

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Quillorn"

Page directory
Page instfiles
UninstPage uninstConfirm
UninstPage instfiles

Function .onInit
  SetRegView 64
  SetShellVarContext all
FunctionEnd

Function un.onInit
  SetRegView 64
  SetShellVarContext all
FunctionEnd

Section "Quillorn"
  SetOutPath "$INSTDIR"
  File "/oname=quillorn.exe" "${EXE}"
  File "/oname=quillorn-batch.exe" "${BATCH}"
  WriteUninstaller "$INSTDIR\uninstall.exe"
  CreateShortcut "$SMPROGRAMS\Quillorn.lnk" "$INSTDIR\quillorn.exe" "" "$INSTDIR\quillorn.exe" 0
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "Quillorn"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "Quillorn"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\quillorn.exe"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Section "Uninstall"
  Delete "$SMPROGRAMS\Quillorn.lnk"
  Delete "$INSTDIR\quillorn.exe"
  Delete "$INSTDIR\quillorn-batch.exe"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd
