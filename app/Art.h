// The program's artwork as the build drew it from the SVGs in art/: every
// picture of the windows at each display scale desktops commonly use, and the
// program's icon at the sizes desktops ask for. Nothing is drawn from SVG
// while the program runs, so it needs no SVG support at all.
#pragma once

#include <QIcon>
#include <QImage>
#include <QString>

#include <span>

namespace tiranel {

// The display scales every picture was drawn at, ascending:
// 1, 1.25, 1.5, 1.75, 2, 2.5, 3.
std::span<const qreal> DrawnScales();

// The drawn scale that serves a screen of `scale`: the smallest one at or
// above it, else the largest. 1 -> 1, 1.1 -> 1.25, 2.25 -> 2.5, 4 -> 3.
qreal DrawnScaleFor(qreal scale);

// Where the build put the drawing of `art` at `scale`:
// ("enter", 1.25) -> ":/art/enter@1.25x.png".
QString DrawnArtPath(const QString &art, qreal scale);

// The drawing of `art` that serves a screen of `scale` (DrawnScaleFor), read
// as PNG; its pixels are the picture's size times that drawn scale, rounded
// up. Null when `art` names no drawing.
QImage DrawnArt(const QString &art, qreal scale);

// The program's icon at every size the build drew (16 to 64 pixels), for
// every window.
QIcon ProgramIcon();

} // namespace tiranel
