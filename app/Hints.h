// Hint (tooltip) timing as the program's users know it: a hint appears after
// the pointer has rested 500 ms on a control (WindowStyle) and hides after
// 2500 ms (HintFilter). A control without a hint of its own shows its
// parent's (the unit radio buttons show their group box's hint).
#pragma once

#include <QObject>

namespace tiranel {

inline constexpr int kHintWakeUpMs = 500;
inline constexpr int kHintShowMs = 2500;

// Shows each hint for kHintShowMs; install it on the application object.
class HintFilter : public QObject {
  Q_OBJECT

public:
  using QObject::QObject;

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;
};

} // namespace tiranel
