#include "Fonts.h"

#include <QEvent>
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

// Looked up among the installed families only: QFontDatabase::hasFamily
// also asks fontconfig to resolve the name as an alias, a query as costly as
// the search this file exists to avoid. A bitmap face does not count: Qt
// snaps it to its few pixel sizes (widths change, captions clip), turns its
// italic into another family and draws it as enlarged pixels above 100 %
// display scale. Windows' own "MS Sans Serif" is such a face; "Microsoft
// Sans Serif" is the scalable one of the same design.
bool IsInstalled(const QStringList &installed, const QString &family) {
  return installed.contains(family, Qt::CaseInsensitive) &&
         QFontDatabase::isSmoothlyScalable(family);
}

} // namespace

QString InstalledFamily(const QString &family) {
  static QHash<QString, QString> chosen;
  if (const auto known = chosen.constFind(family); known != chosen.cend())
    return *known;
  QString drawnWith = family;
  if (const QStringList lookAlikes = LookAlikes(family); !lookAlikes.empty()) {
    const QStringList installed = QFontDatabase::families();
    if (!IsInstalled(installed, family)) {
      for (const QString &lookAlike : lookAlikes)
        if (IsInstalled(installed, lookAlike)) {
          drawnWith = lookAlike;
          break;
        }
    }
  }
  chosen.insert(family, drawnWith);
  return drawnWith;
}

bool LookAlikeFonts::eventFilter(QObject *watched, QEvent *event) {
  // Sent by QWidget::setFont to the control itself before the control's own
  // handler lays its text out again; setting the look-alike here sends a
  // second one, which passes through unchanged.
  if (event->type() == QEvent::FontChange && watched->isWidgetType()) {
    auto *widget = static_cast<QWidget *>(watched);
    if (widget->testAttribute(Qt::WA_SetFont)) {
      QFont font = widget->font();
      const QString family = InstalledFamily(font.family());
      if (family != font.family()) {
        font.setFamilies({family});
        widget->setFont(font);
      }
    }
  }
  return QObject::eventFilter(watched, event);
}

} // namespace tiranel
