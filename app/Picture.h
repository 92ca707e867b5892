// A picture control that shows one of the program's drawings (Art.h) at the
// display's scale, so it stays sharp on every screen. Reports clicks and
// pointer movement like the window's other controls.
#pragma once

#include <QPixmap>
#include <QString>
#include <QWidget>

class TPicture : public QWidget {
  Q_OBJECT
  // The drawing's name: "enter", "formula", "informacion", "logo".
  Q_PROPERTY(QString art READ art WRITE setArt)

public:
  explicit TPicture(QWidget *parent = nullptr);

  QString art() const { return art_; }

  void setArt(const QString &art);

signals:
  // A left-button press and release both inside the picture.
  void clicked();
  // Any pointer movement over the picture, with or without a button held.
  void mouseMoved();

protected:
  void paintEvent(QPaintEvent *event) override;
  void mousePressEvent(QMouseEvent *event) override;
  void mouseReleaseEvent(QMouseEvent *event) override;
  void mouseMoveEvent(QMouseEvent *event) override;

private:
  QString art_;
  // The drawing for the scale it was last painted at; read again when the
  // window moves to a screen of another scale. Nothing is read before the
  // first paint, so the pictures do not delay the window's appearance.
  QPixmap picture_;
  qreal pictureScale_ = 0;
  bool pressed_ = false;
};
