// The platform's style with the few measures the fixed layout relies on: the
// classic 13-pixel radio indicator (the unit and pole buttons are 33 pixels
// wide) and the 500 ms hint delay.
#pragma once

#include <QProxyStyle>

namespace tiranel {

class WindowStyle : public QProxyStyle {
public:
  using QProxyStyle::QProxyStyle;

  int pixelMetric(PixelMetric metric, const QStyleOption *option,
                  const QWidget *widget) const override;
  int styleHint(StyleHint hint, const QStyleOption *option,
                const QWidget *widget,
                QStyleHintReturn *returnData) const override;
};

} // namespace tiranel
