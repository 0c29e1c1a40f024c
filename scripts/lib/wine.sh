# Helpers for running the Windows program under wine (sourced).

WINE64=/usr/lib/wine/wine64
[ -x "$WINE64" ] || WINE64=$(command -v wine64 || command -v wine)
WINESERVER=/usr/lib/wine/wineserver
[ -x "$WINESERVER" ] || WINESERVER=$(command -v wineserver)

# prepare_wine_prefix DIR [DPI]: a throwaway prefix in DIR (made once), with a Chinese font from
# fonts-wqy-microhei linked into its Fonts folder and linked behind the interface fonts, so the
# labels draw real glyphs, and wine's Marlett from fonts-wine linked there too, so the title
# bar's buttons draw their symbols (this wine does not look in its own font folder); DPI
# (default 96) as the prefix's LogPixels. Exports WINEPREFIX.
prepare_wine_prefix() {
  mkdir -p "$1"
  export WINEPREFIX="$(cd "$1" && pwd)"
  export WINEDEBUG="${WINEDEBUG:--all}"
  export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"
  local dpi="${2:-96}"
  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    "$WINE64" wineboot -i >/dev/null 2>&1
    "$WINESERVER" -w
  fi
  local font=/usr/share/fonts/truetype/wqy/wqy-microhei.ttc
  [ -f "$font" ] || { echo "wine: $font is missing (fonts-wqy-microhei)" >&2; return 1; }
  ln -sf "$font" "$WINEPREFIX/drive_c/windows/Fonts/wqy-microhei.ttc"
  local marlett=/usr/share/wine/fonts/marlett.ttf
  [ -f "$marlett" ] || { echo "wine: $marlett is missing (fonts-wine)" >&2; return 1; }
  ln -sf "$marlett" "$WINEPREFIX/drive_c/windows/Fonts/marlett.ttf"
  local link='HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontLink\SystemLink'
  local face
  for face in Tahoma "MS Shell Dlg" "MS Shell Dlg 2" "Microsoft Sans Serif" "Segoe UI"; do
    "$WINE64" reg add "$link" /v "$face" /t REG_MULTI_SZ /d 'wqy-microhei.ttc,WenQuanYi Micro Hei' /f >/dev/null 2>&1
  done
  "$WINE64" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null 2>&1
  "$WINE64" reg add 'HKCC\Software\Fonts' /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null 2>&1
  "$WINESERVER" -w
}

# stop_wine: ends the prefix's wineserver (and every program still running in it).
stop_wine() {
  "$WINESERVER" -k 2>/dev/null || true
  "$WINESERVER" -w 2>/dev/null || true
}

# winepath_unix WINDOWS-PATH: the Unix path of a path in the prefix.
winepath_unix() {
  local path="$1"
  path="${path//\\//}"
  case "$path" in
    [Cc]:/*) echo "$WINEPREFIX/drive_c/${path:3}" ;;
    *) echo "$path" ;;
  esac
}
