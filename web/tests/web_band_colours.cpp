// Prints the colours the desktop window gives its title band on this system,
// as the web page must show them on its band, one JSON object:
//   {"band":"#008080","title":"#rrggbb","cue":"#rrggbb","cueLit":"#rrggbb"}
// band: Shape2's fill; title: Label14's text; cue: LabelAcercaDe's text;
// cueLit: LabelAcercaDe's text once the window's Image1MouseMove has run (the
// pointer over the information picture). Read off the window itself, so the
// page's end-to-end tests compare its colours with what the desktop shows.

#include "Shape.h"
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
  const QString band = form.findChild<TShape *>("Shape2")->brushColor().name();
  const QString title = text("Label14");
  const QString cue = text("LabelAcercaDe");
  form.Image1MouseMove();
  const QString cueLit = text("LabelAcercaDe");
  std::printf(
      "{\"band\":\"%s\",\"title\":\"%s\",\"cue\":\"%s\",\"cueLit\":\"%s\"}\n",
      qPrintable(band), qPrintable(title), qPrintable(cue), qPrintable(cueLit));
  return 0;
}
