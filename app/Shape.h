// A rectangle shape: a filled rectangle with an outline drawn inside its
// bounds. Reports pointer movement over the parts no other control covers.
#pragma once

#include <QColor>
#include <QWidget>

class TShape : public QWidget {
  Q_OBJECT
  Q_PROPERTY(QColor brushColor READ brushColor WRITE setBrushColor)
  Q_PROPERTY(QColor penColor READ penColor WRITE setPenColor)
  Q_PROPERTY(int penWidth READ penWidth WRITE setPenWidth)

public:
  explicit TShape(QWidget *parent = nullptr);

  QColor brushColor() const { return brushColor_; }

  void setBrushColor(const QColor &color);

  QColor penColor() const { return penColor_; }

  void setPenColor(const QColor &color);

  int penWidth() const { return penWidth_; }

  void setPenWidth(int width);

signals:
  void mouseMoved();

protected:
  void paintEvent(QPaintEvent *event) override;
  void mouseMoveEvent(QMouseEvent *event) override;

private:
  QColor brushColor_ = Qt::white;
  QColor penColor_ = Qt::black;
  int penWidth_ = 1;
};
