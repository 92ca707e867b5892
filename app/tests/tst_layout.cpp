// The fixed layout: every caption fits its control in its font, controls do
// not run into each other except where the window lays one over another, and
// a screen reader can tell every control apart.

#include "TiranelFixture.h"

#include <QAccessible>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QStyle>
#include <QStyleOptionButton>

class LayoutTest : public QObject, public TiranelFixture {
  Q_OBJECT

  // Controls that lie on the title band or in the formula frame by design;
  // two more pairs share one row of pixels in the window's fixed layout (the
  // Enter-key picture and the separator strip, the progress bar and the
  // "Fuerza por polo N-S" caption).
  static bool LaidOver(const QString &a, const QString &b) {
    static const QSet<QString> band = {"Label14", "LabelAcercaDe", "Image1"};
    const auto pair = [&](const QString &outer, const QSet<QString> &inner) {
      return (a == outer && inner.contains(b)) ||
             (b == outer && inner.contains(a));
    };
    return pair("Shape2", band) || pair("Shape1", {"Formula1"}) ||
           pair("Panel1", {"Image2"}) || pair("ProgressBar1", {"Label4"});
  }

  QList<QWidget *> TopControls() const {
    return form->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
  }

  // Text width as the control draws it, with the room its style needs.
  static int NeededWidth(QWidget *control) {
    const QFontMetrics metrics(control->font());
    QStyle *style = control->style();
    if (auto *label = qobject_cast<QLabel *>(control))
      return metrics.horizontalAdvance(label->text());
    if (auto *radio = qobject_cast<QRadioButton *>(control)) {
      return style->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth) +
             style->pixelMetric(QStyle::PM_RadioButtonLabelSpacing) +
             metrics.horizontalAdvance(radio->text().remove(QLatin1Char('&')));
    }
    if (auto *button = qobject_cast<QPushButton *>(control))
      return metrics.horizontalAdvance(
                 button->text().remove(QLatin1Char('&'))) +
             2 * style->pixelMetric(QStyle::PM_ButtonMargin);
    if (auto *group = qobject_cast<QGroupBox *>(control))
      return metrics.horizontalAdvance(group->title()) + 16;
    return 0;
  }

private slots:

  void initTestCase() { PrepareApplication(); }

  void init() { CreateWindows(); }

  void cleanup() { DestroyWindows(); }

  // Start-up texts and a long result, as shown after a calculation.
  void captionsFit_data() {
    QTest::addColumn<bool>("withResults");
    QTest::newRow("start-up") << false;
    QTest::newRow("widest results") << true;
  }

  void captionsFit() {
    QFETCH(bool, withResults);
    // Run at the display scale the environment asks for: Qt's own scale
    // factor, or the scale the system's display is set to
    // (TIRANEL_DISPLAY_SCALE, the tests under Wine at 144 and 192 DPI).
    bool scaled = false;
    double scale = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble(&scaled);
    if (!scaled)
      scale = qEnvironmentVariable("TIRANEL_DISPLAY_SCALE").toDouble(&scaled);
    QCOMPARE(form->devicePixelRatioF(), scaled ? scale : 1.0);
    if (withResults) {
      Enter(EditB(), "1.234567e3");
      Enter(EditS(), "0.0765432");
      QVERIFY(Text("LabelFuerzaN").endsWith(" N"));
    }
    const QRect client = form->rect();
    for (QWidget *control : form->findChildren<QWidget *>()) {
      const QString name = control->objectName();
      QVERIFY2(control->width() >= NeededWidth(control),
               qPrintable(name + ": text is wider than the control"));
      if (auto *label = qobject_cast<QLabel *>(control))
        QVERIFY2(label->height() >= QFontMetrics(label->font()).height(),
                 qPrintable(name + ": text is taller than the label"));
      const QRect inWindow(control->mapTo(form.get(), QPoint(0, 0)),
                           control->size());
      QVERIFY2(client.contains(inWindow),
               qPrintable(name + " leaves the window"));
    }
  }

  void controlsDoNotOverlap() {
    Enter(EditB(), "1.234567e3");
    Enter(EditS(), "0.0765432");
    const QList<QWidget *> controls = TopControls();
    for (qsizetype i = 0; i < controls.size(); ++i)
      for (qsizetype j = i + 1; j < controls.size(); ++j) {
        QWidget *a = controls[i];
        QWidget *b = controls[j];
        if (!a->isVisible() || !b->isVisible() ||
            LaidOver(a->objectName(), b->objectName()))
          continue;
        QVERIFY2(!a->geometry().intersects(b->geometry()),
                 qPrintable(a->objectName() + " runs into " + b->objectName()));
      }
    // The band's controls lie inside it, without touching each other.
    const QRect band = Control<QWidget>("Shape2")->geometry();
    for (const char *name : {"Label14", "LabelAcercaDe", "Image1"})
      QVERIFY2(band.contains(Control<QWidget>(name)->geometry()), name);
    QVERIFY(!Control<QWidget>("LabelAcercaDe")
                 ->geometry()
                 .intersects(Control<QWidget>("Image1")->geometry()));
  }

  void designPlaces_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry");
    QTest::newRow("EditB") << "EditB" << QRect(160, 184, 145, 31);
    QTest::newRow("EditS") << "EditS" << QRect(160, 224, 145, 31);
    QTest::newRow("BSalir") << "BSalir" << QRect(256, 384, 89, 25);
    QTest::newRow("BNuevosDatos") << "BNuevosDatos" << QRect(152, 384, 91, 25);
    QTest::newRow("ProgressBar1") << "ProgressBar1" << QRect(8, 80, 337, 9);
    QTest::newRow("Shape2") << "Shape2" << QRect(8, 8, 337, 49);
    QTest::newRow("Image1") << "Image1" << QRect(304, 16, 33, 33);
    QTest::newRow("Formula1") << "Formula1" << QRect(224, 112, 121, 49);
    QTest::newRow("GroupBox2") << "GroupBox2" << QRect(8, 96, 113, 49);
    QTest::newRow("RadioButtoncm2")
        << "RadioButtoncm2" << QRect(64, 24, 41, 17);
  }

  void designPlaces() {
    QFETCH(QString, name);
    QTEST(Control<QWidget>(qPrintable(name))->geometry(), "geometry");
  }

  void tabOrder() {
    QStringList order;
    QWidget *widget = EditB();
    for (int i = 0; i < 8; ++i) {
      order << widget->objectName();
      widget = widget->nextInFocusChain();
      while (!(widget->focusPolicy() & Qt::TabFocus) || !widget->isVisible())
        widget = widget->nextInFocusChain();
    }
    QCOMPARE(order.mid(0, 6),
             (QStringList{"EditB", "BNuevosDatos", "BSalir", "EditS",
                          "RadioButtonm2", "RadioButtoncm2"}));
    QVERIFY(!(Control<QWidget>("Panel1")->focusPolicy() & Qt::TabFocus));
    QVERIFY(!(Control<QWidget>("ProgressBar1")->focusPolicy() & Qt::TabFocus));
  }

  // A screen reader finds each control by role and name (or description),
  // and no two controls read the same.
  void accessibleControls() {
    QAccessibleInterface *window =
        QAccessible::queryAccessibleInterface(form.get());
    QVERIFY(window);
    QHash<QString, QAccessibleInterface *> byKey;
    for (int i = 0; i < window->childCount(); ++i) {
      QAccessibleInterface *child = window->child(i);
      const QString key = QString::number(child->role()) + '|' +
                          child->text(QAccessible::Name) + '|' +
                          child->text(QAccessible::Description);
      QVERIFY2(!byKey.contains(key), qPrintable("two controls read as " + key));
      byKey.insert(key, child);
    }
    const auto find = [&](QAccessible::Role role, const QString &name,
                          const QString &description) {
      return byKey.value(QString::number(role) + '|' + name + '|' +
                         description);
    };
    QAccessibleInterface *editB =
        find(QAccessible::EditableText, "Inducción (B) [T]:", "");
    QAccessibleInterface *editS =
        find(QAccessible::EditableText, "Sección (S) [m2]:", "");
    QVERIFY(editB && editS);
    QCOMPARE(editB->object(), EditB());
    QVERIFY(find(QAccessible::ProgressBar, "Estado Introducción de datos", ""));
    QVERIFY(find(QAccessible::Graphic, "Información", "Información"));
    QVERIFY(
        find(QAccessible::Graphic, "Tecla ENTER: aceptar la inducción", ""));
    QVERIFY(find(QAccessible::StaticText, "[]", "Fuerza (F) [N]"));
    QVERIFY(find(QAccessible::StaticText, "[]", "Fuerza (F) [Kgf]"));
    QVERIFY(
        find(QAccessible::StaticText, "0%", "Estado Introducción de datos"));
    QVERIFY(find(QAccessible::Button, "Nuevos Datos", "Borrar"));
    QVERIFY(find(QAccessible::Button, "Salir/ESC", "Salir Programa Tiranel"));
    QVERIFY(find(QAccessible::Grouping, "Unidad Sección",
                 "Seleccionar unidad Sección"));

    Enter(EditB(), "1.2");
    Enter(EditS(), "0.005");
    QVERIFY(find(QAccessible::StaticText, "2.864,79 N", "Fuerza (F) [N]") ==
            nullptr);
    QAccessibleInterface *newtons =
        QAccessible::queryAccessibleInterface(Control<QLabel>("LabelFuerzaN"));
    QCOMPARE(newtons->text(QAccessible::Name), QStringLiteral("2.864,79 N"));
    QCOMPARE(newtons->text(QAccessible::Description),
             QStringLiteral("Fuerza (F) [N]"));
  }
};

QTEST_MAIN(LayoutTest)
#include "tst_layout.moc"
