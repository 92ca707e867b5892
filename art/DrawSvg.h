// One way of turning the program's SVG artwork into pixels, shared by the
// build-time drawing (render_art) and the program, so a picture drawn at run
// time matches the PNG the build drew for it.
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
