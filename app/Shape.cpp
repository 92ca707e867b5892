#include "Shape.h"

#include <QPainter>

TShape::TShape(QWidget *parent) : QWidget(parent) { setMouseTracking(true); }

void TShape::setBrushColor(const QColor &color) {
  brushColor_ = color;
  update();
}

void TShape::setPenColor(const QColor &color) {
  penColor_ = color;
  update();
}

void TShape::setPenWidth(int width) {
  penWidth_ = width;
  update();
}

void TShape::paintEvent(QPaintEvent *) {
  QPainter painter(this);
  painter.fillRect(rect(), brushColor_);
  // The outline lies inside the bounds: a 2-pixel pen on a 129-pixel-wide
  // shape covers columns 0-1 and 127-128.
  const int w = penWidth_;
  painter.fillRect(0, 0, width(), w, penColor_);
  painter.fillRect(0, height() - w, width(), w, penColor_);
  painter.fillRect(0, 0, w, height(), penColor_);
  painter.fillRect(width() - w, 0, w, height(), penColor_);
}

void TShape::mouseMoveEvent(QMouseEvent *) { emit mouseMoved(); }
