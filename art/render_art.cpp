// Draws the program's SVG artwork to pixels at build time, so the SVGs are
// the only artwork in the sources: the pictures at the pixel sizes the
// windows show them at, and the icons in the sizes and formats desktops want
// (the freedesktop hicolor PNGs, a Windows .ico and a macOS .icns).
//
//   render_art SVG OUT.png SIZE       one square PNG, SIZE x SIZE, the
//                                     drawing's aspect ratio kept
//   render_art SVG OUT.png WxH        one PNG of W x H pixels, the drawing
//                                     stretched to fill it as a picture
//                                     control does
//   render_art SVG OUT.ico SIZE...    one PNG-compressed image per size,
//                                     each 1 to 256 (Windows Vista and later
//                                     read PNG entries)
//   render_art SVG OUT.icns           the sizes macOS asks for, 16 to 1024,
//                                     as PNG entries (macOS 10.7 and later)
//
// Exit codes: 0 when OUT is written; 1 when the SVG cannot be read or OUT
// cannot be written (a message on standard error); 2 on a wrong command line.
//
// Examples: render_art art/tiranel.svg tiranel-48.png 48
//           render_art art/logo.svg logo-97x25.png 97x25

#include "DrawSvg.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QSaveFile>
#include <QString>
#include <QSvgRenderer>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <vector>

namespace {

constexpr int kWritten = 0;
constexpr int kFailed = 1;
constexpr int kUsage = 2;

QByteArray RenderPng(QSvgRenderer &renderer, QSize pixels,
                     Qt::AspectRatioMode aspect) {
  const QImage image = tiranel::DrawSvg(renderer, pixels, aspect);
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return png;
}

QByteArray RenderIconPng(QSvgRenderer &renderer, int size) {
  return RenderPng(renderer, QSize(size, size), Qt::KeepAspectRatio);
}

void AppendLittleEndian(QByteArray &out, quint32 value, int bytes) {
  for (int i = 0; i < bytes; ++i)
    out.append(static_cast<char>((value >> (8 * i)) & 0xFF));
}

void AppendBigEndian32(QByteArray &out, quint32 value) {
  for (int shift = 24; shift >= 0; shift -= 8)
    out.append(static_cast<char>((value >> shift) & 0xFF));
}

// ICONDIR, then one 16-byte ICONDIRENTRY per image, then the PNG data. A
// width or height of 256 is stored as 0, as the format has one byte for it.
QByteArray IcoFile(QSvgRenderer &renderer, const std::vector<int> &sizes) {
  constexpr quint32 kHeaderBytes = 6;
  constexpr quint32 kEntryBytes = 16;
  std::vector<QByteArray> images;
  for (int size : sizes)
    images.push_back(RenderIconPng(renderer, size));

  QByteArray out;
  AppendLittleEndian(out, 0, 2);
  AppendLittleEndian(out, 1, 2);
  AppendLittleEndian(out, static_cast<quint32>(sizes.size()), 2);
  quint32 offset =
      kHeaderBytes + kEntryBytes * static_cast<quint32>(sizes.size());
  for (std::size_t i = 0; i < sizes.size(); ++i) {
    const quint32 side = static_cast<quint32>(sizes[i]) & 0xFF;
    AppendLittleEndian(out, side, 1);
    AppendLittleEndian(out, side, 1);
    AppendLittleEndian(out, 0, 1);
    AppendLittleEndian(out, 0, 1);
    AppendLittleEndian(out, 1, 2);
    AppendLittleEndian(out, 32, 2);
    const auto bytes = static_cast<quint32>(images[i].size());
    AppendLittleEndian(out, bytes, 4);
    AppendLittleEndian(out, offset, 4);
    offset += bytes;
  }
  for (const QByteArray &image : images)
    out.append(image);
  return out;
}

// 'icns' and the file length, then entries of a type code, the entry length
// (its 8 header bytes included) and the PNG. The @2x types hold twice the
// pixels of the point size they serve on Retina screens.
QByteArray IcnsFile(QSvgRenderer &renderer) {
  struct Entry {
    const char *type;
    int pixels;
  };

  static constexpr Entry kEntries[] = {
      {"icp4", 16},  {"icp5", 32},  {"ic11", 32},  {"ic12", 64},
      {"ic07", 128}, {"ic13", 256}, {"ic08", 256}, {"ic14", 512},
      {"ic09", 512}, {"ic10", 1024}};
  QByteArray body;
  for (const Entry &entry : kEntries) {
    const QByteArray png = RenderIconPng(renderer, entry.pixels);
    body.append(entry.type, 4);
    AppendBigEndian32(body, static_cast<quint32>(png.size()) + 8);
    body.append(png);
  }
  QByteArray out("icns");
  AppendBigEndian32(out, static_cast<quint32>(body.size()) + 8);
  out.append(body);
  return out;
}

std::optional<int> ParseSize(const char *text, int largest) {
  bool ok = false;
  const int size = QString::fromLocal8Bit(text).toInt(&ok);
  if (!ok || size < 1 || size > largest)
    return std::nullopt;
  return size;
}

// "WxH", each side 1 to `largest`.
std::optional<QSize> ParseRectangle(const char *text, int largest) {
  const QString rectangle = QString::fromLocal8Bit(text);
  const qsizetype cross = rectangle.indexOf(QLatin1Char('x'));
  if (cross < 0)
    return std::nullopt;
  const QByteArray width = rectangle.left(cross).toLocal8Bit();
  const QByteArray height = rectangle.mid(cross + 1).toLocal8Bit();
  const std::optional<int> w = ParseSize(width.constData(), largest);
  const std::optional<int> h = ParseSize(height.constData(), largest);
  if (!w || !h)
    return std::nullopt;
  return QSize(*w, *h);
}

int Usage() {
  std::fputs("usage: render_art SVG OUT.png SIZE\n"
             "       render_art SVG OUT.png WIDTHxHEIGHT\n"
             "       render_art SVG OUT.ico SIZE...\n"
             "       render_art SVG OUT.icns\n",
             stderr);
  return kUsage;
}

} // namespace

int main(int argc, char *argv[]) {
  if (argc < 3)
    return Usage();
  const QString svgPath = QString::fromLocal8Bit(argv[1]);
  const QString outPath = QString::fromLocal8Bit(argv[2]);

  // 4096 is far beyond any size a desktop or a window asks for; it keeps a
  // typo from allocating gigabytes.
  constexpr int kLargest = 4096;
  const bool png = outPath.endsWith(QLatin1String(".png"));
  std::optional<QSize> rectangle;
  if (png && argc == 4 && std::strchr(argv[3], 'x')) {
    rectangle = ParseRectangle(argv[3], kLargest);
    if (!rectangle)
      return Usage();
  }

  std::vector<int> sizes;
  for (int i = 3; i < argc && !rectangle; ++i) {
    const std::optional<int> size = ParseSize(
        argv[i], outPath.endsWith(QLatin1String(".ico")) ? 256 : kLargest);
    if (!size)
      return Usage();
    sizes.push_back(*size);
  }

  QSvgRenderer renderer(svgPath);
  if (!renderer.isValid()) {
    std::fprintf(stderr, "render_art: cannot read %s\n", argv[1]);
    return kFailed;
  }

  QByteArray contents;
  if (rectangle)
    contents = RenderPng(renderer, *rectangle, Qt::IgnoreAspectRatio);
  else if (png && sizes.size() == 1)
    contents = RenderIconPng(renderer, sizes.front());
  else if (outPath.endsWith(QLatin1String(".ico")) && !sizes.empty())
    contents = IcoFile(renderer, sizes);
  else if (outPath.endsWith(QLatin1String(".icns")) && sizes.empty())
    contents = IcnsFile(renderer);
  else
    return Usage();

  // All or nothing: a half-written icon would look up to date to the build.
  QSaveFile out(outPath);
  if (!out.open(QIODevice::WriteOnly) ||
      out.write(contents) != contents.size() || !out.commit()) {
    std::fprintf(stderr, "render_art: cannot write %s\n", argv[2]);
    return kFailed;
  }
  return kWritten;
}
