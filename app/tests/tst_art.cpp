// The drawings the program carries are its SVG artwork drawn at build time:
// each one equals drawing its SVG now, with the code render_art uses, at the
// drawing's own pixel size. Runs where Qt has its SVG module (the build
// machine); the program itself never reads SVG.

#include "Art.h"
#include "DrawSvg.h"

#include <QDir>
#include <QSvgRenderer>
#include <QTest>

class ArtTest : public QObject {
  Q_OBJECT

  static QString SvgOf(const QString &art) {
    return QDir(QStringLiteral(TIRANEL_ART_DIR)).filePath(art + ".svg");
  }

  static QImage Premultiplied(const QImage &image) {
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  }

private slots:

  void picturesAreTheirSvgs_data() {
    QTest::addColumn<QString>("art");
    for (const char *art : {"enter", "formula", "informacion", "logo"})
      QTest::newRow(art) << QString::fromLatin1(art);
  }

  void picturesAreTheirSvgs() {
    QFETCH(QString, art);
    QSvgRenderer renderer(SvgOf(art));
    QVERIFY(renderer.isValid());
    for (const qreal scale : tiranel::DrawnScales()) {
      const QImage drawn = tiranel::DrawnArt(art, scale);
      QVERIFY(!drawn.isNull());
      QCOMPARE(Premultiplied(drawn),
               tiranel::DrawSvg(renderer, drawn.size(), Qt::IgnoreAspectRatio));
    }
  }

  void iconIsItsSvg() {
    QSvgRenderer renderer(SvgOf(QStringLiteral("tiranel")));
    QVERIFY(renderer.isValid());
    const QIcon icon = tiranel::ProgramIcon();
    QVERIFY(!icon.availableSizes().empty());
    for (const QSize size : icon.availableSizes())
      QCOMPARE(Premultiplied(icon.pixmap(size).toImage()),
               tiranel::DrawSvg(renderer, size, Qt::KeepAspectRatio));
  }
};

QTEST_MAIN(ArtTest)
#include "tst_art.moc"
