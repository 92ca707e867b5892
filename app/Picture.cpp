#include "Picture.h"

#include <QMouseEvent>
#include <QPainter>

TPicture::TPicture(QWidget *parent) : QWidget(parent) {
  setMouseTracking(true);
}

void TPicture::setSource(const QString &resourcePath) {
  source_ = resourcePath;
  renderer_.load(resourcePath);
  update();
}

void TPicture::paintEvent(QPaintEvent *) {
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
