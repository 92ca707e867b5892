// A picture control that shows an SVG of the program's resources, scaled to
// its rectangle at the display's resolution, so it stays sharp at any scale.
// Reports clicks and pointer movement like the window's other controls.
#pragma once

#include <QIcon>
#include <QPixmap>
#include <QSize>
#include <QSvgRenderer>
#include <QWidget>

#include <memory>

class TPicture : public QWidget {
  Q_OBJECT
  Q_PROPERTY(QString source READ source WRITE setSource)

public:
  explicit TPicture(QWidget *parent = nullptr);
  ~TPicture() override;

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
  // The drawing at the pixel size and scale it was last painted at; drawn
  // again when either changes (the window moved to a screen of another
  // scale). Nothing is read before the first paint, so the pictures do not
  // delay the window's appearance.
  QPixmap picture_;
  QSize pictureSize_;
  qreal pictureScale_ = 0;
  // At a scale that puts the picture's edges between pixels, the SVG is
  // drawn straight onto the window instead.
  std::unique_ptr<QSvgRenderer> renderer_;
  bool pressed_ = false;
};

namespace tiranel {

// Where the build put the drawing of `svgPath` at `pixels`:
// ":/art/logo.svg" at 97 x 25 -> ":/art/logo-97x25.png". Empty when
// `svgPath` does not name an SVG.
QString DrawnArtPath(const QString &svgPath, QSize pixels);

// The drawing of `svgPath` at exactly `pixels`, stretched to fill them: the
// PNG the build drew when there is one, else drawn from the SVG now. Null
// when neither can be read.
QPixmap DrawArt(const QString &svgPath, QSize pixels);

// The program's icon at 16, 32 and 48 pixels, for every window. QIcon(path)
// would draw the SVG through Qt's icon-engine plugin, loading the plugin at
// start-up and drawing every size up to 128 pixels when a window is shown.
QIcon ProgramIcon();

} // namespace tiranel
