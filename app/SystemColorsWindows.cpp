// The desktop colour on Windows: the system's own.

#include "SystemColors.h"

#include <windows.h>

namespace tiranel {

// Windows 10 and later no longer document COLOR_DESKTOP; it gives the stored
// background colour, black for many users with a picture as wallpaper. The
// windows keep it for the title band and make its texts readable on it
// (ReadableTextColor).
QColor DesktopColor() {
  const COLORREF color = GetSysColor(COLOR_DESKTOP);
  return QColor(GetRValue(color), GetGValue(color), GetBValue(color));
}

} // namespace tiranel
