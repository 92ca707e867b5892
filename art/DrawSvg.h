// One way of turning the SVG artwork into pixels, shared by the build-time
// drawing (render_art) and the test that holds the program's pictures to
// their SVGs (tst_art), so that both draw alike. The program itself reads no
// SVG: it carries the PNGs render_art drew.
#pragma once

#include <QImage>
#include <QSize>
#include <Qt>

class QSvgRenderer;

namespace tiranel {

// `renderer`'s drawing on a transparent `pixels` image, antialiased. With
// Qt::IgnoreAspectRatio it is stretched to fill the image, as a picture
// control shows it; with Qt::KeepAspectRatio it is centred.
QImage DrawSvg(QSvgRenderer &renderer, QSize pixels,
               Qt::AspectRatioMode aspect);

} // namespace tiranel
