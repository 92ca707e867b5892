// Prints the colours the desktop program gives its title band on this
// system, as the page must show them on its band, one JSON object:
//   {"band":"#008080","title":"#rrggbb","cue":"#rrggbb","cueLit":"#rrggbb"}
// band: the desktop colour; title: Label14's text; cue: LabelAcercaDe's
// text; cueLit: LabelAcercaDe's text while the pointer is over Image1.
// The page's end-to-end tests compare its computed colours with these.

#include "SystemColors.h"
#include "UnidadTiranel.h"

#include <QApplication>
#include <QLabel>

#include <cstdio>

int main(int argc, char *argv[]) {
  QApplication application(argc, argv);
  TFormTiranel form;
  const auto text = [&form](const char *name) {
    return form.findChild<QLabel *>(name)
        ->palette()
        .color(QPalette::WindowText)
        .name();
  };
  // What the window's Image1MouseMove sets.
  const QColor lit = tiranel::ReadableTextColor(tiranel::HintBackgroundColor(),
                                                tiranel::DesktopColor());
  std::printf(
      "{\"band\":\"%s\",\"title\":\"%s\",\"cue\":\"%s\",\"cueLit\":\"%s\"}\n",
      qPrintable(tiranel::DesktopColor().name()), qPrintable(text("Label14")),
      qPrintable(text("LabelAcercaDe")), qPrintable(lit.name()));
  return 0;
}
