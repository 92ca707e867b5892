// A failure to open the windows on Windows: one line on standard error for a
// console that started the program, and the system's message box for
// everyone else.

#include "StartupFailure.h"

#include "ErrorBox.h"

#include <QString>

#include <cstdio>

#include <windows.h>

namespace tiranel {

void ReportStartupFailure(const QString &reason) {
  std::fprintf(stderr, "ProyectoTiranel: no se puede abrir la ventana: %s\n",
               reason.toLocal8Bit().constData());
  std::fflush(stderr);

  wchar_t path[MAX_PATH] = {};
  const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
  const QString title =
      ApplicationTitle(QString::fromWCharArray(path, static_cast<int>(length)));
  const QString text =
      QStringLiteral("No se puede abrir la ventana: ") + reason;
  MessageBoxW(nullptr, reinterpret_cast<const wchar_t *>(text.utf16()),
              reinterpret_cast<const wchar_t *>(title.utf16()),
              MB_OK | MB_ICONERROR | MB_SETFOREGROUND);
}

} // namespace tiranel
