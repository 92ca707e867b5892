// Radio buttons by keyboard as on the desktop the program comes from: inside
// a group, Up and Left check the previous button and Down and Right the next
// one, wrapping around at the ends, and the newly checked button takes the
// focus. (Qt itself moves the check only to a button that lies in the
// arrow's direction, and never wraps around.)
#pragma once

#include <QObject>

namespace tiranel {

// Install it on the application object. It acts on the radio buttons that
// exclude each other within their parent (the group box); the button is
// checked by a click, so it raises the same signals as a mouse click.
class RadioGroupKeys : public QObject {
  Q_OBJECT

public:
  using QObject::QObject;

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;
};

} // namespace tiranel
