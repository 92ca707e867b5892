// The single-byte Windows-1252 texts of the number library at the window's
// edge, converted to and from the windows' Unicode texts.

#include "Windows1252.h"
#include "numtext/numtext.h"

#include <QTest>

class Windows1252Test : public QObject {
  Q_OBJECT

private slots:

  void windows1252() {
    QCOMPARE(tiranel::FromWindows1252("Secci\xF3n \x80 \x92"),
             QStringLiteral("Sección € \u2019"));
    QCOMPARE(tiranel::ToWindows1252(QStringLiteral("1,5\u00A0\u20AC\u4E00")),
             std::string("1,5\xA0\x80?"));
    QCOMPARE(tiranel::FromWindows1252(numtext::FormatGeneral(2.5, 15, 0)),
             QStringLiteral("2.5"));
  }
};

QTEST_APPLESS_MAIN(Windows1252Test)
#include "tst_windows1252.moc"
