// Shared set-up of the window tests: both windows created as the program
// creates them, controls found by name, typing as a user types, and every
// message box that opens recorded and closed, so an unexpected box fails the
// test instead of hanging it.
#pragma once

#include "NumberSymbols.h"
#include "Startup.h"
#include "UnidadAcercaDe.h"
#include "UnidadTiranel.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

// Qt Test's QTRY_ macros, from Qt 6.7 on, narrow a std::chrono count to int
// inside their own expansion, which -Wconversion then reports where they are
// used. These are the same waits with that one warning off for the
// expansion alone.
#define TIRANEL_QT_NARROWING_OFF                                               \
  QT_WARNING_PUSH                                                              \
  QT_WARNING_DISABLE_GCC("-Wconversion")                                       \
  QT_WARNING_DISABLE_CLANG("-Wshorten-64-to-32")
#define TRY_VERIFY(expr)                                                       \
  TIRANEL_QT_NARROWING_OFF                                                     \
  QTRY_VERIFY(expr);                                                           \
  QT_WARNING_POP
#define TRY_COMPARE(expr, expected)                                            \
  TIRANEL_QT_NARROWING_OFF                                                     \
  QTRY_COMPARE(expr, expected);                                                \
  QT_WARNING_POP

inline tiranel::RegionalSettings SpanishSymbols() {
  return {QStringLiteral(","), QStringLiteral(".")};
}

class TiranelFixture {
public:
  // Call once (Qt Test's initTestCase()): the application as the program
  // prepares it, with the number symbols of a Spanish locale.
  static void PrepareApplication() {
    tiranel::PrepareApplication(*qApp);
    tiranel::SetRegionalSettingsSource(&SpanishSymbols);
    LoadNumberSymbols();
  }

  // Call once per test function (Qt Test's init()).
  void CreateWindows() {
    InduccionB = SeccionS = FuerzaF = 0;
    form = std::make_unique<TFormTiranel>();
    acercaDe = std::make_unique<TFormAcercaDe>();
    form->SetFormAcercaDe(acercaDe.get());
    form->ShowCentred();
    // Deprecated from Qt 6.5 on (for QWidget::activateWindow()); kept, so
    // that the window is made active the same way with every Qt.
    QT_WARNING_PUSH
    QT_WARNING_DISABLE_DEPRECATED
    QApplication::setActiveWindow(form.get());
    QT_WARNING_POP
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    boxes.clear();
  }

  void DestroyWindows() {
    acercaDe.reset();
    form.reset();
  }

  template <typename T> T *Control(const char *name) const {
    T *control = form->findChild<T *>(QString::fromLatin1(name));
    if (!control)
      qFatal("no control named %s", name);
    return control;
  }

  QLineEdit *EditB() const { return Control<QLineEdit>("EditB"); }

  QLineEdit *EditS() const { return Control<QLineEdit>("EditS"); }

  QString Text(const char *label) const {
    return Control<QLabel>(label)->text();
  }

  // Runs an action while closing every message box it opens; each box is
  // recorded as "caption|text".
  void WithBoxesClosed(const std::function<void()> &action) {
    QTimer closer;
    closer.setInterval(5);
    QObject::connect(&closer, &QTimer::timeout, [this] {
      if (auto *box =
              qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
        boxes << box->windowTitle() + QLatin1Char('|') + box->text();
        box->button(QMessageBox::Ok)->click();
      }
    });
    closer.start();
    action();
    closer.stop();
  }

  // Clicks into the field, types the text and presses Enter.
  void Enter(QLineEdit *field, const QString &text) {
    WithBoxesClosed([&] {
      QTest::mouseClick(field, Qt::LeftButton);
      field->selectAll();
      QTest::keyClick(field, Qt::Key_Backspace);
      QTest::keyClicks(field, text);
      QTest::keyClick(field, Qt::Key_Return);
    });
  }

  // Clicks a radio button and lets its handler run.
  void Check(const char *radioButton) {
    QTest::mouseClick(Control<QAbstractButton>(radioButton), Qt::LeftButton, {},
                      QPoint(4, 8));
    QCoreApplication::processEvents();
  }

  std::unique_ptr<TFormTiranel> form;
  std::unique_ptr<TFormAcercaDe> acercaDe;
  QStringList boxes;
};
