/*
 * Answers a few of the style queries with fixed values and hands the others to QProxyStyle, so the
 * rest of the look stays the platform's.
 */
#include "WindowStyle.h"

#include "Hints.h"

namespace tiranel {

int WindowStyle::pixelMetric(PixelMetric metric, const QStyleOption *option,
                             const QWidget *widget) const {
  switch (metric) {
  case PM_ExclusiveIndicatorWidth:
  case PM_ExclusiveIndicatorHeight:
    return 13;
  case PM_RadioButtonLabelSpacing:
    // Indicator and gap together take 13 + 4 = 17 pixels.
    return 4;
  default:
    return QProxyStyle::pixelMetric(metric, option, widget);
  }
}

int WindowStyle::styleHint(StyleHint hint, const QStyleOption *option,
                           const QWidget *widget,
                           QStyleHintReturn *returnData) const {
  if (hint == SH_ToolTip_WakeUpDelay)
    return kHintWakeUpMs;
  return QProxyStyle::styleHint(hint, option, widget, returnData);
}

} // namespace tiranel
