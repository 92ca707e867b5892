#include "Picture.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>

TPicture::TPicture(QWidget *parent) : QWidget(parent) {
  setMouseTracking(true);
}

void TPicture::setSource(const QString &resourcePath) {
  source_ = resourcePath;
  loaded_ = false;
  update();
}

void TPicture::paintEvent(QPaintEvent *) {
  if (!loaded_) {
    renderer_.load(source_);
    loaded_ = true;
  }
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  renderer_.render(&painter, QRectF(rect()));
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

QIcon WindowIconFromSvg(const QString &resourcePath) {
  QSvgRenderer renderer(resourcePath);
  QIcon icon;
  if (!renderer.isValid())
    return icon;
  for (const int side : {16, 32, 48}) {
    QPixmap pixmap(side, side);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter);
    painter.end();
    icon.addPixmap(pixmap);
  }
  return icon;
}

} // namespace tiranel
