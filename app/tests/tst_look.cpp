// How the windows are drawn beyond their layout: the font families the
// controls are drawn with, the artwork (drawn at build time at every display
// scale) and the window icon.

#include "TiranelFixture.h"

#include "Art.h"
#include "Fonts.h"
#include "Picture.h"

#include <QFontDatabase>
#include <QFontInfo>

#include <cmath>
#include <vector>

class LookTest : public QObject, public TiranelFixture {
  Q_OBJECT

  QList<QWidget *> AllControls() const {
    QList<QWidget *> controls{form.get(), acercaDe.get()};
    controls += form->findChildren<QWidget *>();
    controls += acercaDe->findChildren<QWidget *>();
    return controls;
  }

  static bool LookAlikesInstalled() {
    const QStringList installed = QFontDatabase::families();
    return installed.contains("FreeSans") && installed.contains("Comic Neue") &&
           !installed.contains("MS Sans Serif") &&
           !installed.contains("Comic Sans MS");
  }

private slots:

  void initTestCase() { PrepareApplication(); }

  void init() { CreateWindows(); }

  void cleanup() { DestroyWindows(); }

  // Every control names a family Qt has, so it draws with that family and
  // never searches for a stand-in.
  void controlsNameAnInstalledFamily() {
    if (!LookAlikesInstalled())
      QSKIP("needs FreeSans and Comic Neue without the Windows fonts");
    for (QWidget *control : AllControls()) {
      const QFont font = control->font();
      QVERIFY2(QFontInfo(font).family() == font.family(),
               qPrintable(control->objectName() + " asks for " + font.family() +
                          ", drawn with " + QFontInfo(font).family()));
    }
    QCOMPARE(Control<QWidget>("LabelInstrucciones")->font().family(),
             "FreeSans");
    QCOMPARE(Control<QWidget>("LabelAcercaDe")->font().family(), "FreeSans");
    QVERIFY(Control<QWidget>("LabelAcercaDe")->font().italic());
    QCOMPARE(EditB()->font().family(), "Comic Neue");
    QCOMPARE(EditB()->font().pointSize(), 12);
    QVERIFY(EditB()->font().bold());
  }

  // The look-alike is given when the font is set, so a control measures its
  // text only in the family it is drawn with; other families are left alone.
  void lookAlikeIsGivenWhenTheFontIsSet() {
    if (!LookAlikesInstalled())
      QSKIP("needs FreeSans and Comic Neue without the Windows fonts");
    QLabel label(QStringLiteral("Inducción"));
    label.setFont(QFont(QStringLiteral("MS Sans Serif"), 8));
    QCOMPARE(label.font().family(), "FreeSans");
    QCOMPARE(label.font().pointSize(), 8);
    label.setFont(QFont(QStringLiteral("DejaVu Sans"), 9));
    QCOMPARE(label.font().family(), "DejaVu Sans");
    label.setFont(QFont(QStringLiteral("No Such Family")));
    QCOMPARE(label.font().family(), "No Such Family");
    QCOMPARE(tiranel::InstalledFamily("Comic Sans MS"), "Comic Neue");
  }

  QList<TPicture *> Pictures() const {
    QList<TPicture *> pictures = form->findChildren<TPicture *>();
    pictures += acercaDe->findChildren<TPicture *>();
    return pictures;
  }

  // Each picture of the windows finds the drawing the build made of it at
  // every drawn scale, at its size in the form times that scale, rounded up:
  // a size changed in a form without the build's list fails here.
  void picturesWereDrawnAtEveryScale() {
    QVERIFY(!Pictures().empty());
    QCOMPARE(std::vector<qreal>(tiranel::DrawnScales().begin(),
                                tiranel::DrawnScales().end()),
             (std::vector<qreal>{1, 1.25, 1.5, 1.75, 2, 2.5, 3}));
    for (TPicture *picture : Pictures())
      for (const qreal scale : tiranel::DrawnScales()) {
        const QImage drawn = tiranel::DrawnArt(picture->art(), scale);
        const QSize pixels(int(std::ceil(picture->width() * scale)),
                           int(std::ceil(picture->height() * scale)));
        QVERIFY2(drawn.size() == pixels,
                 qPrintable(QStringLiteral("%1 at %2: drawn %3x%4, shown %5x%6")
                                .arg(picture->objectName())
                                .arg(scale)
                                .arg(drawn.width())
                                .arg(drawn.height())
                                .arg(pixels.width())
                                .arg(pixels.height())));
      }
  }

  void drawnScaleServingAScreen_data() {
    QTest::addColumn<qreal>("screen");
    QTest::addColumn<qreal>("drawn");
    QTest::newRow("below the smallest") << 0.5 << 1.0;
    QTest::newRow("drawn") << 1.25 << 1.25;
    QTest::newRow("a hair above drawn") << 1.2500000001 << 1.25;
    QTest::newRow("between: next larger") << 1.1 << 1.25;
    QTest::newRow("between two and three") << 2.25 << 2.5;
    QTest::newRow("largest") << 3.0 << 3.0;
    QTest::newRow("above the largest") << 4.0 << 3.0;
  }

  void drawnScaleServingAScreen() {
    QFETCH(qreal, screen);
    QFETCH(qreal, drawn);
    QCOMPARE(tiranel::DrawnScaleFor(screen), drawn);
  }

  void drawnArtPaths() {
    QCOMPARE(tiranel::DrawnArtPath("enter", 1.25), ":/art/enter@1.25x.png");
    QCOMPARE(tiranel::DrawnArtPath("logo", 2), ":/art/logo@2x.png");
    QCOMPARE(tiranel::DrawnArt("logo", 2.25).size(), QSize(243, 63));
    QVERIFY(tiranel::DrawnArt("none", 1).isNull());
    QVERIFY(tiranel::DrawnArt("", 1).isNull());
  }

  // At the scale the environment asks for (the test also runs at scales the
  // build drew, at ones where edges fall between pixels and at one it did
  // not draw), each picture paints its drawing: pixel for pixel where the
  // drawing has the picture's exact pixel size, smoothly scaled elsewhere.
  // A drawing that does not exist paints nothing.
  void picturesPaint() {
    for (TPicture *picture : form->findChildren<TPicture *>()) {
      const QImage shot =
          picture->grab().toImage().convertToFormat(QImage::Format_ARGB32);
      const qreal scale = form->devicePixelRatioF();
      QCOMPARE(shot.devicePixelRatio(), scale);
      const QImage drawn = tiranel::DrawnArt(picture->art(), scale)
                               .convertToFormat(QImage::Format_ARGB32);
      if (QSizeF(drawn.size()) == QSizeF(picture->size()) * scale) {
        QCOMPARE(shot.size(), drawn.size());
        for (int y = 0; y < drawn.height(); ++y)
          for (int x = 0; x < drawn.width(); ++x)
            if (qAlpha(drawn.pixel(x, y)) == 255)
              QCOMPARE(shot.pixel(x, y), drawn.pixel(x, y));
      }
      const QRgb corner = shot.pixel(0, 0);
      bool painted = false;
      for (int y = 0; y < shot.height() && !painted; ++y)
        for (int x = 0; x < shot.width() && !painted; ++x)
          painted = shot.pixel(x, y) != corner;
      QVERIFY2(painted, qPrintable(picture->objectName() + " drew nothing"));
    }
    TPicture missing;
    missing.setArt(QStringLiteral("none"));
    missing.resize(33, 33);
    const QImage shot = missing.grab().toImage();
    QCOMPARE(shot.pixel(16, 16), shot.pixel(0, 0));
  }

  void windowIcon() {
    for (QWidget *window : {static_cast<QWidget *>(form.get()),
                            static_cast<QWidget *>(acercaDe.get())})
      QCOMPARE(window->windowIcon().availableSizes(), (QList<QSize>{{16, 16},
                                                                    {20, 20},
                                                                    {24, 24},
                                                                    {32, 32},
                                                                    {40, 40},
                                                                    {48, 48},
                                                                    {64, 64}}));
  }
};

QTEST_MAIN(LookTest)
#include "tst_look.moc"
