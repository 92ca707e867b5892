#include "CentreOnScreen.h"

#include <QEvent>
#include <QMargins>
#include <QScreen>
#include <QWidget>

namespace tiranel {
namespace {

QMargins FrameMargins(const QWidget &window) {
  const QRect frame = window.frameGeometry();
  const QRect client = window.geometry();
  return {client.left() - frame.left(), client.top() - frame.top(),
          frame.right() - client.right(), frame.bottom() - client.bottom()};
}

// Moves the window's frame to the centre of its screen's available area.
void PlaceFrame(QWidget &window, const QMargins &frame) {
  const QScreen *screen = window.screen();
  if (!screen) // no screen at all: nothing to centre on
    return;
  const QRect area = screen->availableGeometry();
  const QSize size = window.size().grownBy(frame);
  // QWidget::move places a window by the top-left corner of its frame.
  window.move(area.left() + (area.width() - size.width()) / 2,
              area.top() + (area.height() - size.height()) / 2);
}

// Watches a window placed with a frame that was only assumed, and places it
// again once, when its real frame turns out different. The frame is known
// when the window is shown on most platforms, and on X11 only after the
// window manager has framed the mapped window, which the window learns as a
// move. Gone once the window is placed or hidden again.
class FrameWatcher : public QObject {
  Q_OBJECT

public:
  FrameWatcher(QWidget &window, const QMargins &assumed)
      : QObject(&window), assumed_(assumed) {
    window.installEventFilter(this);
  }

protected:
  bool eventFilter(QObject *watched, QEvent *event) override {
    auto &window = static_cast<QWidget &>(*watched);
    switch (event->type()) {
    case QEvent::Show:
    case QEvent::Move:
    case QEvent::Resize:
      if (const QMargins frame = FrameMargins(window); frame != assumed_) {
        deleteLater();
        window.removeEventFilter(this);
        PlaceFrame(window, frame);
      }
      break;
    case QEvent::Hide:
      window.removeEventFilter(this);
      deleteLater();
      break;
    default:
      break;
    }
    return false;
  }

private:
  QMargins assumed_;
};

} // namespace

void CentreOnScreen(QWidget &window) {
  const QMargins frame = FrameMargins(window);
  PlaceFrame(window, frame);
  for (FrameWatcher *old :
       window.findChildren<FrameWatcher *>(Qt::FindDirectChildrenOnly))
    delete old;
  new FrameWatcher(window, frame);
}

} // namespace tiranel

#include "CentreOnScreen.moc"
