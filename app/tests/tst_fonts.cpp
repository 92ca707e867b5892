// The windows' fonts stay sharp: a family counts as installed only where it
// is smoothly scalable. A bitmap face of the asked-for name (Windows' own
// "MS Sans Serif", Wine's copy of it, or the one loaded here elsewhere) is
// passed over for the scalable look-alike, which Qt draws at every size and
// display scale; the bitmap face would be snapped to its few pixel sizes and
// drawn as enlarged pixels above 100 %.

#include "Fonts.h"
#include "Startup.h"
#include "UnidadTiranel.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QPushButton>
#include <QTest>

class FontsTest : public QObject {
  Q_OBJECT

private slots:

  void initTestCase() {
#ifndef Q_OS_WIN
    // Windows has a bitmap "MS Sans Serif" of its own; elsewhere one is
    // loaded under that name. (Qt cannot load a bitmap font file on
    // Windows.)
    QVERIFY(QFontDatabase::addApplicationFont(QStringLiteral(
                TIRANEL_TEST_FONTS "/bitmap-ms-sans-serif.bdf")) >= 0);
#endif
    tiranel::PrepareApplication(*qApp);
  }

  // Nothing else has asked for the family before: the choice is made here.
  void bitmapFamilyPassedOver() {
    const QString family = QStringLiteral("MS Sans Serif");
#ifdef Q_OS_WIN
    // Wine 8 shows Qt 6.4 none of its own faces, the bitmap "MS Sans Serif"
    // among them.
    if (!QFontDatabase::families().contains(family, Qt::CaseInsensitive))
      QSKIP("no face of that name on this system");
#endif
    QVERIFY(QFontDatabase::families().contains(family, Qt::CaseInsensitive));
    QVERIFY2(!QFontDatabase::isSmoothlyScalable(family),
             "the face of that name here is not a bitmap face");
    const QString chosen = tiranel::InstalledFamily(family);
    QVERIFY2(chosen.compare(family, Qt::CaseInsensitive) != 0,
             qPrintable(chosen));
    QVERIFY2(QFontDatabase::isSmoothlyScalable(chosen), qPrintable(chosen));
  }

  // A scalable family is kept as it is.
  void scalableFamilyKept() {
    const QString chosen =
        tiranel::InstalledFamily(QStringLiteral("MS Sans Serif"));
    QCOMPARE(tiranel::InstalledFamily(chosen), chosen);
  }

  // The window's controls are drawn with the scalable face.
  void windowControlsDrawnScalable() {
    TFormTiranel form;
    auto *button = form.findChild<QPushButton *>(QStringLiteral("BSalir"));
    QVERIFY(button);
    const QString drawnWith = QFontInfo(button->font()).family();
    QVERIFY2(QFontDatabase::isSmoothlyScalable(drawnWith),
             qPrintable(drawnWith));
  }
};

QTEST_MAIN(FontsTest)
#include "tst_fonts.moc"
