// The error box's caption (the application title) and its text.

#include "ErrorBox.h"

#include <QTest>

class ErrorBoxTest : public QObject {
  Q_OBJECT

  // A text given to the function under test, and the text it returns.
  struct Case {
    const char *name;
    const char *given;
    const char *expected;
  };

  static void AddCases(std::initializer_list<Case> cases) {
    QTest::addColumn<QString>("given");
    QTest::addColumn<QString>("expected");
    for (const Case &c : cases)
      QTest::newRow(c.name) << QString(c.given) << QString(c.expected);
  }

private slots:

  // The executable's path, and the application title.
  void applicationTitle_data() {
    // clang-format off
    AddCases({
      {"Unix path",                   "/usr/bin/ProyectoTiranel",          "Proyectotiranel"},
      {"Windows path with extension", "C:\\Programas\\ProyectoTiranel.exe", "Proyectotiranel"},
      {"cut at the first full stop",  "/opt/Mi.Programa.bin",              "Mi"},
      {"first letter kept as it is",  "tiranel",                           "tiranel"},
    });
    // clang-format on
  }

  void applicationTitle() {
    QFETCH(QString, given);
    QTEST(tiranel::ApplicationTitle(given), "expected");
  }

  // The exception's message, and the box's text.
  void errorBoxText_data() {
    // clang-format off
    AddCases({
      {"full stop added",                "Floating point overflow", "Floating point overflow."},
      {"full stop kept",                 "Ya termina.",             "Ya termina."},
      {"character before the full stop", "Fin -",                   "Fin -"},
      {"empty message",                  "",                        ""},
    });
    // clang-format on
  }

  void errorBoxText() {
    QFETCH(QString, given);
    QTEST(tiranel::ErrorBoxText(given), "expected");
  }
};

QTEST_APPLESS_MAIN(ErrorBoxTest)
#include "tst_errorbox.moc"
