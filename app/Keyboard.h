// Keyboard habits of the desktop the program comes from that Qt lacks:
// - inside a group of radio buttons, Up and Left check the previous button
//   and Down and Right the next one, wrapping around at the ends, and the
//   newly checked button takes the focus (Qt moves the check only to a
//   button that lies in the arrow's direction, and never wraps around);
// - an accelerator matches its letter whatever its case: Alt+Shift+S acts
//   like Alt+S (Qt's accelerators ignore the key with Shift held).
#pragma once

#include <QObject>

class QAbstractButton;

namespace tiranel {

// Arrow keys in radio groups; install it on the application object. It acts
// on the radio buttons that exclude each other within their parent (the
// group box); the button is checked by a click, so it raises the same
// signals as a mouse click.
class RadioGroupKeys : public QObject {
  Q_OBJECT

public:
  using QObject::QObject;

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;
};

// Makes the button's accelerator (the letter after '&' in its text, Alt+S
// for "&Salir/ESC") work with Shift held as well. Call it once the button
// has its text; a text without an accelerator does nothing.
void AcceptShiftedAccelerator(QAbstractButton &button);

} // namespace tiranel
