// The texts Qt supplies itself (the entry fields' context menu, the error
// box's button) read in Spanish like the rest of the windows, whatever the
// user's locale; without Qt's Spanish catalogue the program still starts,
// with those texts in English.

#include "ErrorBox.h"
#include "Startup.h"
#include "UnidadTiranel.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTranslator>

#include <memory>

namespace {

// The entries of a field's standard context menu, without their shortcuts.
QStringList ContextMenu(QLineEdit *field) {
  const std::unique_ptr<QMenu> menu(field->createStandardContextMenu());
  QStringList entries;
  for (const QAction *action : menu->actions())
    if (!action->isSeparator())
      entries << action->text().section(QLatin1Char('\t'), 0, 0);
  return entries;
}

// The text of the OK button of the error box, shown and closed.
QString ErrorBoxButton() {
  QString text;
  QTimer::singleShot(0, [&] {
    if (auto *box =
            qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
      text = box->button(QMessageBox::Ok)->text();
      box->accept();
    }
  });
  tiranel::ShowErrorBox(QStringLiteral("Floating point overflow"));
  return text;
}

} // namespace

class QtTranslationTest : public QObject {
  Q_OBJECT

private slots:

  // Runs first, before any catalogue is installed.
  void withoutTheCatalogue() {
    const QTemporaryDir empty;
    QVERIFY(empty.isValid());
    QVERIFY(!tiranel::InstallQtTranslation(*qApp, empty.path()));
    QVERIFY(qApp->findChildren<QTranslator *>().isEmpty());
    TFormTiranel form;
    QCOMPARE(ContextMenu(form.findChild<QLineEdit *>("EditB")).first(),
             QStringLiteral("&Undo"));
    QCOMPARE(ErrorBoxButton(), QStringLiteral("OK"));
  }

  // The application as the program prepares it.
  void asTheProgramStarts() {
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    QVERIFY2(QFile::exists(folder + QStringLiteral("/qtbase_es.qm")),
             "Qt's Spanish catalogue is not installed (package "
             "qt6-translations-l10n; ./dev deps installs it)");
    tiranel::PrepareApplication(*qApp);
    TFormTiranel form;
    for (const char *field : {"EditB", "EditS"})
      QCOMPARE(ContextMenu(form.findChild<QLineEdit *>(field)),
               (QStringList{"&Deshacer", "&Rehacer", "Cor&tar", "&Copiar",
                            "&Pegar", "Borrar", "Seleccionar todo"}));
    QCOMPARE(ErrorBoxButton(), QStringLiteral("Aceptar"));
  }
};

QTEST_MAIN(QtTranslationTest)
#include "tst_qttranslation.moc"
