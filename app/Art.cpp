#include "Art.h"

#include <QImageReader>
#include <QPixmap>

#include <algorithm>
#include <array>
#include <iterator>

namespace tiranel {
namespace {

// Both lists come from the build's, in app/CMakeLists.txt.
constexpr int kDrawnScalePercents[] = {TIRANEL_DRAWN_SCALE_PERCENTS};
constexpr int kIconSizes[] = {TIRANEL_ICON_SIZES};

constexpr auto kDrawnScales = [] {
  std::array<qreal, std::size(kDrawnScalePercents)> scales{};
  for (std::size_t i = 0; i < scales.size(); ++i)
    scales[i] = kDrawnScalePercents[i] / 100.0;
  return scales;
}();

// Read as PNG outright: left to guess the format, Qt's image reader first
// loads every image-format plugin installed to ask each of them. The reader
// also takes "@2x" in a name as the image's device pixel ratio; the callers
// set the ratio of the screen they draw on, so it starts from 1 here.
QImage ReadPng(const QString &path) {
  QImageReader reader(path, "png");
  reader.setAutoDetectImageFormat(false);
  QImage image = reader.read();
  image.setDevicePixelRatio(1);
  return image;
}

} // namespace

std::span<const qreal> DrawnScales() { return kDrawnScales; }

qreal DrawnScaleFor(qreal scale) {
  // Screens report scales such as 1.2500000001; a hair above a drawn scale
  // is still served by it.
  constexpr qreal kSlack = 1e-6;
  const auto serving =
      std::find_if(kDrawnScales.begin(), kDrawnScales.end(),
                   [scale](qreal drawn) { return drawn + kSlack >= scale; });
  return serving == kDrawnScales.end() ? kDrawnScales.back() : *serving;
}

QString DrawnArtPath(const QString &art, qreal scale) {
  return QStringLiteral(":/art/%1@%2x.png").arg(art, QString::number(scale));
}

QImage DrawnArt(const QString &art, qreal scale) {
  if (art.isEmpty())
    return {};
  return ReadPng(DrawnArtPath(art, DrawnScaleFor(scale)));
}

QIcon ProgramIcon() {
  QIcon icon;
  for (const int side : kIconSizes)
    if (const QImage image =
            ReadPng(QStringLiteral(":/art/icon-%1.png").arg(side));
        !image.isNull())
      icon.addPixmap(QPixmap::fromImage(image));
  return icon;
}

} // namespace tiranel
