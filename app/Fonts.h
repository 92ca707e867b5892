// The windows ask for "MS Sans Serif" and "Comic Sans MS". Where a system
// lacks one, or has it only as a bitmap face, the controls get its nearest
// installed scalable look-alike instead.
#pragma once

#include <QObject>

class QEvent;
class QString;

namespace tiranel {

// The family to draw `family` with: itself when installed and smoothly
// scalable, else the first such look-alike, else itself (Qt then falls back
// as usual).
// "Comic Sans MS" -> "Comic Neue" on a system with only Comic Neue;
// "MS Sans Serif" -> "Microsoft Sans Serif" on Windows, where the former is
// a bitmap face.
QString InstalledFamily(const QString &family);

// Installed on the application before any window is created: a control that
// is given a font of a missing family gets the installed look-alike at once,
// before it measures any text. Qt's own search for a stand-in costs a
// fontconfig query of about a millisecond for each missing family and style,
// plus a font loaded in vain, and the controls measure text as they are
// created.
class LookAlikeFonts : public QObject {
  Q_OBJECT

public:
  using QObject::QObject;

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;
};

} // namespace tiranel
