// The user's system colours that the windows use beyond Qt's palette roles,
// and text colours that stay readable on them.
//
// The desktop colour is the one platform-specific part, in a file of its own:
// - Windows (SystemColorsWindows.cpp): the system's COLOR_DESKTOP.
// - Elsewhere (SystemColorsQt.cpp): no such setting exists; the classic teal
//   desktop, RGB (0, 128, 128).
#pragma once

#include <QColor>

namespace tiranel {

// The desktop background colour (per platform, see above).
QColor DesktopColor();

// The background of hints (tooltips), as Qt's tooltip palette has it from
// the system.
QColor HintBackgroundColor();

// The contrast ratio of two colours as WCAG 2 defines it, from 1 (the same
// luminance) to 21 (black and white): (L1 + 0.05) / (L2 + 0.05) of their
// relative luminances, the lighter first.
// (black, white) -> 21; red (255, 0, 0) on teal (0, 128, 128) -> 1.19
double ContrastRatio(const QColor &a, const QColor &b);

// The least contrast at which text counts as legible: WCAG 2's minimum for
// large text and for the parts of a user interface (3:1).
inline constexpr double kLegibleContrast = 3.0;

// `text` where it is legible on `background`; otherwise `text` mixed with
// white or with black, whichever needs less of it, just far enough to be
// legible, so the text keeps its hue where it can. The result always has a
// contrast of at least kLegibleContrast with `background`.
// (black on teal) -> black; (black on black) -> a grey;
// (red on Windows' blue (0, 120, 215)) -> a light red
QColor ReadableTextColor(const QColor &text, const QColor &background);

} // namespace tiranel
