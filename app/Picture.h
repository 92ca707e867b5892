// A picture control that draws an SVG from the program's resources, scaled to
// its rectangle at the display's resolution, so it stays sharp at any scale.
// Reports clicks and pointer movement like the window's other controls.
#pragma once

#include <QIcon>
#include <QSvgRenderer>
#include <QWidget>

class TPicture : public QWidget {
  Q_OBJECT
  Q_PROPERTY(QString source READ source WRITE setSource)

public:
  explicit TPicture(QWidget *parent = nullptr);

  QString source() const { return source_; }

  void setSource(const QString &resourcePath);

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
  QString source_;
  // Read from source_ when the picture is first drawn: a window's pictures
  // are drawn only once it is on the screen, so reading them does not delay
  // its appearance.
  QSvgRenderer renderer_;
  bool loaded_ = false;
  bool pressed_ = false;
};

namespace tiranel {

// A window icon drawn from an SVG of the program's resources at 16, 32 and
// 48 pixels; an empty icon when the resource is missing or not an SVG.
// QIcon(path) would draw it through Qt's SVG icon-engine plugin, which costs
// loading the plugin at start-up and, when the window is first shown, drawing
// every size up to 128 pixels for the window system: several milliseconds
// of a start-up that takes well under a tenth of a second.
QIcon WindowIconFromSvg(const QString &resourcePath);

} // namespace tiranel
