/*
 * Reports a message in a modal box, with a caption derived from the executable's path and a text
 * that calculo completes as Windows-1252 bytes.
 */
#include "ErrorBox.h"

#include "Windows1252.h"
#include "calculo/calculo.h"

#include <QApplication>
#include <QMessageBox>

#include <algorithm>

namespace tiranel {

QString ApplicationTitle(const QString &executablePath) {
  // Both separators, so a Windows path reads the same on every platform.
  const qsizetype start = std::max(executablePath.lastIndexOf(u'/'),
                                   executablePath.lastIndexOf(u'\\')) +
                          1;
  // With no separator in the path both searches give -1, so start is 0 and the whole string is
  // kept.
  QString name = executablePath.mid(start);
  const qsizetype dot = name.indexOf(u'.');
  // A name that begins with a full stop is cut to nothing, leaving an empty title.
  if (dot >= 0)
    name.truncate(dot);
  return name.left(1) + name.mid(1).toLower();
}

QString ErrorBoxText(const QString &message) {
  return FromWindows1252(calculo::ErrorBoxText(ToWindows1252(message)));
}

void ShowErrorBox(const QString &message) {
  QMessageBox box(QMessageBox::Critical,
                  ApplicationTitle(QCoreApplication::applicationFilePath()),
                  ErrorBoxText(message), QMessageBox::Ok,
                  QApplication::activeWindow());
  box.setObjectName(QStringLiteral("ErrorBox"));
  box.exec();
}

} // namespace tiranel
