#include "Fonts.h"

#include <QFontDatabase>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QWidget>

namespace tiranel {
namespace {

// FreeSans at 8 points has MS Sans Serif's 11-pixel height and its widths to
// a pixel or two on the window's longest captions; Arial and Liberation Sans
// run about 2% wider. Comic Neue is drawn after Comic Sans.
QStringList LookAlikes(const QString &family) {
  if (family == QLatin1String("MS Sans Serif"))
    return {QStringLiteral("Microsoft Sans Serif"), QStringLiteral("FreeSans"),
            QStringLiteral("Arial"), QStringLiteral("Liberation Sans")};
  if (family == QLatin1String("Comic Sans MS"))
    return {QStringLiteral("Comic Neue"), QStringLiteral("Comic Relief")};
  return {};
}

} // namespace

QString InstalledFamily(const QString &family) {
  static QHash<QString, QString> chosen;
  if (const auto known = chosen.constFind(family); known != chosen.cend())
    return *known;
  QString installed = family;
  if (!QFontDatabase::hasFamily(family)) {
    for (const QString &lookAlike : LookAlikes(family))
      if (QFontDatabase::hasFamily(lookAlike)) {
        installed = lookAlike;
        break;
      }
  }
  chosen.insert(family, installed);
  return installed;
}

void UseInstalledFonts(QWidget *window) {
  QList<QWidget *> widgets = window->findChildren<QWidget *>();
  widgets.prepend(window);
  for (QWidget *widget : widgets) {
    if (widget != window && !widget->testAttribute(Qt::WA_SetFont))
      continue;
    QFont font = widget->font();
    const QString family = InstalledFamily(font.family());
    if (family != font.family()) {
      font.setFamilies({family});
      widget->setFont(font);
    }
  }
}

} // namespace tiranel
