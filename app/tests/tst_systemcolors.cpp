// Text on the title band stays readable whatever the desktop colour: the
// title's red, the information cue's black and its lit hint colour, each on
// the desktops users have.

#include "SystemColors.h"
#include "UnidadTiranel.h"

#include <QLabel>
#include <QTest>

class SystemColorsTest : public QObject {
  Q_OBJECT

private slots:

  void contrastRatio_data() {
    QTest::addColumn<QColor>("a");
    QTest::addColumn<QColor>("b");
    QTest::addColumn<double>("ratio");
    QTest::newRow("black and white, the most there is")
        << QColor(0, 0, 0) << QColor(255, 255, 255) << 21.0;
    QTest::newRow("a colour with itself, the least")
        << QColor(0, 128, 128) << QColor(0, 128, 128) << 1.0;
    QTest::newRow("either order")
        << QColor(255, 255, 255) << QColor(0, 0, 0) << 21.0;
    QTest::newRow("red on teal")
        << QColor(255, 0, 0) << QColor(0, 128, 128) << 1.19;
    QTest::newRow("black on teal")
        << QColor(0, 0, 0) << QColor(0, 128, 128) << 4.40;
  }

  void contrastRatio() {
    QFETCH(QColor, a);
    QFETCH(QColor, b);
    QFETCH(double, ratio);
    QVERIFY2(qAbs(tiranel::ContrastRatio(a, b) - ratio) < 0.005,
             qPrintable(QString::number(tiranel::ContrastRatio(a, b))));
  }

  // Each text on each desktop: legible, and as it is wherever it already
  // was legible.
  void readableOnEveryDesktop_data() {
    QTest::addColumn<QColor>("text");
    QTest::addColumn<QColor>("desktop");
    QTest::addColumn<bool>("kept");

    const struct {
      const char *name;
      QColor colour;
    } desktops[] = {
        {"black", QColor(0, 0, 0)},
        {"white", QColor(255, 255, 255)},
        {"Windows' default blue", QColor(0, 120, 215)},
        {"teal", QColor(0, 128, 128)},
        {"mid grey", QColor(128, 128, 128)},
    };

    const struct {
      const char *name;
      QColor colour;
    } texts[] = {
        {"title red", QColor(255, 0, 0)},
        {"dark cue", QColor(0, 0, 0)},
        {"lit cue (Windows' hint yellow)", QColor(255, 255, 225)},
    };

    // Legible as they are (contrast of 3 or more); the rest are mended.
    const bool keptTable[3][5] = {
        // black  white  blue   teal   grey
        {true, true, false, false, false}, // title red
        {false, true, true, true, true},   // dark cue
        {true, false, true, true, true},   // lit cue
    };
    for (int t = 0; t < 3; ++t)
      for (int d = 0; d < 5; ++d)
        QTest::addRow("%s on %s", texts[t].name, desktops[d].name)
            << texts[t].colour << desktops[d].colour << keptTable[t][d];
  }

  void readableOnEveryDesktop() {
    QFETCH(QColor, text);
    QFETCH(QColor, desktop);
    QFETCH(bool, kept);
    const QColor shown = tiranel::ReadableTextColor(text, desktop);
    QVERIFY2(tiranel::ContrastRatio(shown, desktop) >=
                 tiranel::kLegibleContrast,
             qPrintable(shown.name()));
    QCOMPARE(shown == text, kept);
  }

  // The mended title keeps its hue: a lighter or darker red, not a grey.
  void titleKeepsItsHue() {
    for (const QColor desktop :
         {QColor(0, 120, 215), QColor(0, 128, 128), QColor(128, 128, 128)}) {
      const QColor shown =
          tiranel::ReadableTextColor(QColor(255, 0, 0), desktop);
      QCOMPARE(shown.hue(), 0);
      QVERIFY2(shown.red() > shown.green(), qPrintable(shown.name()));
    }
  }

  // The main window on this system's desktop colour: the title and the dark
  // cue are legible on the band.
  void bandTextsOfTheWindow() {
    TFormTiranel form;
    const QColor desktop = tiranel::DesktopColor();
    for (const char *name : {"Label14", "LabelAcercaDe"}) {
      const QColor text =
          form.findChild<QLabel *>(name)->palette().color(QPalette::WindowText);
      QVERIFY2(tiranel::ContrastRatio(text, desktop) >=
                   tiranel::kLegibleContrast,
               qPrintable(QStringLiteral("%1: %2 on %3")
                              .arg(name, text.name(), desktop.name())));
    }
  }
};

QTEST_MAIN(SystemColorsTest)
#include "tst_systemcolors.moc"
