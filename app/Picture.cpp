#include "Picture.h"

#include "Art.h"

#include <QMouseEvent>
#include <QPainter>

TPicture::TPicture(QWidget *parent) : QWidget(parent) {
  setMouseTracking(true);
}

void TPicture::setArt(const QString &art) {
  art_ = art;
  picture_ = QPixmap();
  pictureScale_ = 0;
  update();
}

void TPicture::paintEvent(QPaintEvent *) {
  const qreal scale = devicePixelRatioF();
  if (scale != pictureScale_) {
    picture_ = QPixmap::fromImage(tiranel::DrawnArt(art_, scale));
    pictureScale_ = scale;
  }
  if (picture_.isNull())
    return;
  QPainter painter(this);
  if (QSizeF(picture_.size()) == QSizeF(size()) * scale) {
    // Drawn for this very scale: pixel for pixel.
    picture_.setDevicePixelRatio(scale);
    painter.drawPixmap(0, 0, picture_);
    return;
  }
  // A scale that puts the edges between pixels, one the build did not draw,
  // or a picture resized since: the next larger drawing, smoothly scaled.
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.drawPixmap(QRectF(rect()), picture_, QRectF(picture_.rect()));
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
