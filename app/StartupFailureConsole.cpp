// A failure to open the windows where the program is started from a
// terminal or a desktop that keeps its standard error: one line.

#include "StartupFailure.h"

#include <QString>

#include <cstdio>

namespace tiranel {

void ReportStartupFailure(const QString &reason) {
  std::fprintf(stderr, "ProyectoTiranel: no se puede abrir la ventana: %s\n",
               reason.toLocal8Bit().constData());
  std::fflush(stderr);
}

} // namespace tiranel
