#include "Picture.h"

#include "DrawSvg.h"

#include <QImageReader>
#include <QMouseEvent>
#include <QPainter>

TPicture::TPicture(QWidget *parent) : QWidget(parent) {
  setMouseTracking(true);
}

TPicture::~TPicture() = default;

void TPicture::setSource(const QString &resourcePath) {
  source_ = resourcePath;
  picture_ = QPixmap();
  pictureSize_ = QSize();
  renderer_.reset();
  update();
}

void TPicture::paintEvent(QPaintEvent *) {
  QPainter painter(this);
  const qreal scale = devicePixelRatio();
  const QSizeF exact = QSizeF(size()) * scale;
  const QSize pixels = exact.toSize();
  if (QSizeF(pixels) == exact) {
    if (pixels != pictureSize_ || scale != pictureScale_) {
      picture_ = tiranel::DrawArt(source_, pixels);
      picture_.setDevicePixelRatio(scale);
      pictureSize_ = pixels;
      pictureScale_ = scale;
    }
    painter.drawPixmap(0, 0, picture_);
    return;
  }
  if (!renderer_)
    renderer_ = std::make_unique<QSvgRenderer>(source_);
  painter.setRenderHint(QPainter::Antialiasing);
  renderer_->render(&painter, QRectF(rect()));
}

void TPicture::mousePressEvent(QMouseEvent *event) {
  pressed_ = event->button() == Qt::LeftButton;
}

void TPicture::mouseReleaseEvent(QMouseEvent *event) {
  const bool click = pressed_ && event->button() == Qt::LeftButton &&
                     rect().contains(event->position().toPoint());
  pressed_ = false;
  if (click)
    emit clicked();
}

void TPicture::mouseMoveEvent(QMouseEvent *) { emit mouseMoved(); }

namespace tiranel {

QString DrawnArtPath(const QString &svgPath, QSize pixels) {
  const QLatin1String svg(".svg");
  if (!svgPath.endsWith(svg))
    return {};
  return svgPath.chopped(svg.size()) +
         QStringLiteral("-%1x%2.png").arg(pixels.width()).arg(pixels.height());
}

QPixmap DrawArt(const QString &svgPath, QSize pixels) {
  if (pixels.isEmpty())
    return {};
  if (const QString png = DrawnArtPath(svgPath, pixels); !png.isEmpty()) {
    // Read as PNG outright: left to guess the format, Qt's image reader
    // first loads every image-format plugin installed to ask each of them.
    QImageReader reader(png, "png");
    reader.setAutoDetectImageFormat(false);
    if (const QImage drawn = reader.read(); drawn.size() == pixels)
      return QPixmap::fromImage(drawn);
  }
  QSvgRenderer renderer(svgPath);
  if (!renderer.isValid())
    return {};
  return QPixmap::fromImage(DrawSvg(renderer, pixels, Qt::IgnoreAspectRatio));
}

QIcon ProgramIcon() {
  QIcon icon;
  for (const int side : {16, 32, 48}) {
    const QPixmap pixmap =
        DrawArt(QStringLiteral(":/art/tiranel.svg"), QSize(side, side));
    if (!pixmap.isNull())
      icon.addPixmap(pixmap);
  }
  return icon;
}

} // namespace tiranel
