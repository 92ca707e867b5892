/*
 * Paints a loaded SVG once into a fresh image, letting the renderer do the scaling.
 */
#include "DrawSvg.h"

#include <QPainter>
#include <QSvgRenderer>

namespace tiranel {

QImage DrawSvg(QSvgRenderer &renderer, QSize pixels,
               Qt::AspectRatioMode aspect) {
  QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
  // A new QImage's pixels are uninitialised, so undrawn areas would show garbage without this.
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  renderer.setAspectRatioMode(aspect);
  renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(pixels)));
  return image;
}

} // namespace tiranel
