// How the windows are drawn beyond their layout: the font families the
// controls are drawn with, the artwork (drawn at build time at the sizes the
// windows show it at, from the SVG otherwise) and the window icon.

#include "TiranelFixture.h"

#include "DrawSvg.h"
#include "Fonts.h"
#include "Picture.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QSvgRenderer>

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

  static QImage Premultiplied(const QImage &image) {
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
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

  // Each picture of the windows finds the PNG the build drew at its size on
  // screens of scale 1 and 2, and that PNG is what drawing its SVG now gives:
  // a size changed in a form without the build's list fails here.
  void picturesWereDrawnAtBuildTime() {
    QList<TPicture *> pictures = form->findChildren<TPicture *>();
    pictures += acercaDe->findChildren<TPicture *>();
    QVERIFY(!pictures.empty());
    for (TPicture *picture : pictures)
      for (const int scale : {1, 2}) {
        const QSize pixels = picture->size() * scale;
        const QString png = tiranel::DrawnArtPath(picture->source(), pixels);
        const QImage drawn(png);
        QVERIFY2(!drawn.isNull(), qPrintable(picture->objectName() +
                                             ": the build drew no " + png));
        QSvgRenderer renderer(picture->source());
        QCOMPARE(Premultiplied(drawn),
                 tiranel::DrawSvg(renderer, pixels, Qt::IgnoreAspectRatio));
      }
  }

  void drawnArtPaths() {
    QCOMPARE(tiranel::DrawnArtPath(":/art/logo.svg", QSize(97, 25)),
             ":/art/logo-97x25.png");
    QCOMPARE(tiranel::DrawnArtPath(":/art/logo.png", QSize(97, 25)), "");
  }

  // Sizes the build did not draw come from the SVG; what cannot be read
  // draws nothing.
  void artAtOtherSizes() {
    QSvgRenderer renderer(QStringLiteral(":/art/enter.svg"));
    const QPixmap drawn = tiranel::DrawArt(":/art/enter.svg", QSize(40, 30));
    QCOMPARE(drawn.size(), QSize(40, 30));
    QCOMPARE(Premultiplied(drawn.toImage()),
             tiranel::DrawSvg(renderer, QSize(40, 30), Qt::IgnoreAspectRatio));
    QVERIFY(tiranel::DrawArt(":/art/none.svg", QSize(33, 33)).isNull());
    QVERIFY(tiranel::DrawArt(":/art/enter.svg", QSize(0, 33)).isNull());
  }

  // At the scale the environment asks for (the test also runs at 1.5 and 2,
  // where edges fall between pixels and the SVG is drawn straight on), each
  // picture paints over its background; a missing source paints nothing.
  void picturesPaint() {
    for (TPicture *picture : form->findChildren<TPicture *>()) {
      const QImage shot = picture->grab().toImage();
      QCOMPARE(shot.devicePixelRatio(), form->devicePixelRatioF());
      const QRgb corner = shot.pixel(0, 0);
      bool drawn = false;
      for (int y = 0; y < shot.height() && !drawn; ++y)
        for (int x = 0; x < shot.width() && !drawn; ++x)
          drawn = shot.pixel(x, y) != corner;
      QVERIFY2(drawn, qPrintable(picture->objectName() + " drew nothing"));
    }
    TPicture missing;
    missing.setSource(QStringLiteral(":/art/none.svg"));
    missing.resize(33, 33);
    const QImage shot = missing.grab().toImage();
    QCOMPARE(shot.pixel(16, 16), shot.pixel(0, 0));
  }

  void windowIcon() {
    for (QWidget *window : {static_cast<QWidget *>(form.get()),
                            static_cast<QWidget *>(acercaDe.get())})
      QCOMPARE(window->windowIcon().availableSizes(),
               (QList<QSize>{{16, 16}, {32, 32}, {48, 48}}));
  }
};

QTEST_MAIN(LookTest)
#include "tst_look.moc"
