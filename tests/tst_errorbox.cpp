// The error box's caption (the application title) and its text.

#include "ErrorBox.h"

#include <QTest>

// Runs two tables of strings through the functions behind the error box, one for its caption and
// one for its text. A _data slot fills the rows, and Qt Test then calls the slot of the same name
// once per row, where QTEST compares the result with that row's expected column.
class ErrorBoxTest : public QObject {
  Q_OBJECT

  struct TitleCase {
    const char *name;
    const char *path;
    const char *title;
  };

  struct TextCase {
    const char *name;
    const char *message;
    const char *text;
  };

private slots:

  // The caption is the file name up to its first full stop, with the letters after the first in
  // lower case: ProyectoTiranel.exe gives Proyectotiranel.
  void applicationTitle_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("title");
    // clang-format off
    const TitleCase cases[] = {
      {"Unix path",                   "/usr/bin/ProyectoTiranel",          "Proyectotiranel"},
      {"Windows path with extension", "C:\\Programas\\ProyectoTiranel.exe", "Proyectotiranel"},
      {"cut at the first full stop",  "/opt/Mi.Programa.bin",              "Mi"},
      {"first letter kept as it is",  "tiranel",                           "tiranel"},
    };
    // clang-format on
    for (const TitleCase &c : cases)
      QTest::newRow(c.name) << QString(c.path) << QString(c.title);
  }

  void applicationTitle() {
    QFETCH(QString, path);
    QTEST(tiranel::ApplicationTitle(path), "title");
  }

  // '-' comes just before '.' in ASCII, and a message ending in it gets no full stop, so the rule
  // is more than adding one where it is lacking.
  void errorBoxText_data() {
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("text");
    // clang-format off
    const TextCase cases[] = {
      {"full stop added",                "Floating point overflow", "Floating point overflow."},
      {"full stop kept",                 "Ya termina.",             "Ya termina."},
      {"character before the full stop", "Fin -",                   "Fin -"},
      {"empty message",                  "",                        ""},
    };
    // clang-format on
    for (const TextCase &c : cases)
      QTest::newRow(c.name) << QString(c.message) << QString(c.text);
  }

  void errorBoxText() {
    QFETCH(QString, message);
    QTEST(tiranel::ErrorBoxText(message), "text");
  }
};

QTEST_APPLESS_MAIN(ErrorBoxTest)
#include "tst_errorbox.moc"
