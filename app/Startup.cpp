#include "Startup.h"

#include "Hints.h"
#include "NumberSymbols.h"
#include "Picture.h"
#include "WindowStyle.h"

#include <QApplication>
#include <QFont>
#include <QStringList>

namespace tiranel {

void UseLookAlikeFonts() {
  // FreeSans at 8 points has MS Sans Serif's 11-pixel height and its widths
  // to a pixel or two on the window's longest captions; Arial and Liberation
  // Sans run about 2% wider. Comic Neue is drawn after Comic Sans.
  QFont::insertSubstitutions(
      QStringLiteral("MS Sans Serif"),
      {QStringLiteral("Microsoft Sans Serif"), QStringLiteral("FreeSans"),
       QStringLiteral("Arial"), QStringLiteral("Liberation Sans")});
  QFont::insertSubstitutions(
      QStringLiteral("Comic Sans MS"),
      {QStringLiteral("Comic Neue"), QStringLiteral("Comic Relief")});
}

void PrepareApplication(QApplication &application) {
  UseLookAlikeFonts();
  QApplication::setStyle(new WindowStyle);
  TPicture::InstallAccessibility();
  application.installEventFilter(new NumberSymbolsWatcher(&application));
  application.installEventFilter(new HintFilter(&application));
}

} // namespace tiranel
