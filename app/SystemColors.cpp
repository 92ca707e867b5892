#include "SystemColors.h"

#include <QPalette>
#include <QToolTip>

#include <algorithm>
#include <cmath>

namespace tiranel {
namespace {

// WCAG 2's relative luminance of an sRGB colour.
double RelativeLuminance(const QColor &color) {
  const auto linear = [](double channel) {
    return channel <= 0.04045 ? channel / 12.92
                              : std::pow((channel + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * linear(color.redF()) + 0.7152 * linear(color.greenF()) +
         0.0722 * linear(color.blueF());
}

QColor Mix(const QColor &from, const QColor &to, double share) {
  const auto channel = [share](int a, int b) {
    return static_cast<int>(std::lround(a + (b - a) * share));
  };
  return QColor(channel(from.red(), to.red()),
                channel(from.green(), to.green()),
                channel(from.blue(), to.blue()));
}

// The least share of `toward` that makes `text` legible on `background`, or
// a share above 1 when even `toward` itself is not.
double ShareToLegible(const QColor &text, const QColor &toward,
                      const QColor &background) {
  if (ContrastRatio(toward, background) < kLegibleContrast)
    return 2;
  // The contrast grows steadily with the share on the way to `toward`, as
  // long as it starts below the legible ratio: a binary search over the 256
  // steps a channel can take.
  int low = 0;
  int high = 256;
  while (low < high) {
    const int middle = (low + high) / 2;
    if (ContrastRatio(Mix(text, toward, middle / 256.0), background) >=
        kLegibleContrast)
      high = middle;
    else
      low = middle + 1;
  }
  return low / 256.0;
}

} // namespace

QColor HintBackgroundColor() {
  return QToolTip::palette().color(QPalette::ToolTipBase);
}

double ContrastRatio(const QColor &a, const QColor &b) {
  const double la = RelativeLuminance(a);
  const double lb = RelativeLuminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor ReadableTextColor(const QColor &text, const QColor &background) {
  if (ContrastRatio(text, background) >= kLegibleContrast)
    return text;
  const QColor white(255, 255, 255);
  const QColor black(0, 0, 0);
  const double toWhite = ShareToLegible(text, white, background);
  const double toBlack = ShareToLegible(text, black, background);
  // Black and white cannot both fall short: one of them has a contrast of
  // at least sqrt(21) = 4.58 with any background.
  return toWhite <= toBlack ? Mix(text, white, toWhite)
                            : Mix(text, black, toBlack);
}

} // namespace tiranel
