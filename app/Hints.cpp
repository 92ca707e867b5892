#include "Hints.h"

#include <QHelpEvent>
#include <QToolTip>
#include <QWidget>

namespace tiranel {

bool HintFilter::eventFilter(QObject *watched, QEvent *event) {
  if (event->type() != QEvent::ToolTip || !watched->isWidgetType())
    return QObject::eventFilter(watched, event);
  // Qt hands the event up the parents when a control has no hint; take the
  // nearest hint here instead, so it gets the same display time.
  auto *widget = static_cast<QWidget *>(watched);
  QWidget *owner = widget;
  while (owner && owner->toolTip().isEmpty() && !owner->isWindow())
    owner = owner->parentWidget();
  if (!owner || owner->toolTip().isEmpty()) {
    QToolTip::hideText();
    return true;
  }
  const auto *help = static_cast<QHelpEvent *>(event);
  QToolTip::showText(help->globalPos(), owner->toolTip(), widget, QRect(),
                     kHintShowMs);
  return true;
}

} // namespace tiranel
