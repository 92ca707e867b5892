// The main window as a user drives it: start-up state, the entry of B and S
// with the force calculation, the error box, the reset, the information
// window and the "[i]" cue.

#include "TiranelFixture.h"

#include "ErrorBox.h"
#include "Hints.h"
#include "SystemColors.h"

#include <QAccessible>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QStyle>
#include <QToolTip>

#include <cmath>

// Drives the main window with key presses and mouse clicks, then compares the texts, the focus and
// the stored values with what is expected. init() creates the windows before a test or data row
// and cleanup() destroys them after it. Entering B stores it, and entering S computes the force
// from the stored B, so the order of the two entries matters throughout. Error boxes are collected
// in boxes as caption|text, and a test that expects one has to clear the list before it ends.
class FormTiranelTest : public QObject, public TiranelFixture {
  Q_OBJECT

  // The visible state the workflow leaves behind.
  struct Shown {
    QString b, s, newtons, kilogramForce, progressLabel;
    int progress;
  };

  // Returns copies of the texts, so a snapshot taken before an action can still be compared after
  // the window has changed.
  Shown State() const {
    return {
        EditB()->text(),      EditS()->text(),
        Text("LabelFuerzaN"), Text("LabelFuerzaKgf"),
        Text("LabelBar"),     Control<QProgressBar>("ProgressBar1")->value()};
  }

  // B goes first because entering S is what starts the calculation, with whatever B is stored by
  // then.
  void Calculate(const QString &b, const QString &s) {
    Enter(EditB(), b);
    Enter(EditS(), s);
  }

  // The control that has the focus within the main window.
  QWidget *Focus() const { return form->focusWidget(); }

private slots:

  void initTestCase() { PrepareApplication(); }

  void init() { CreateWindows(); }

  void cleanup() {
    // A box that a test did not expect, or did not clear, fails the test here, with the collected
    // boxes as the message.
    QVERIFY2(boxes.isEmpty(), qPrintable(boxes.join(QLatin1Char('\n'))));
    DestroyWindows();
  }

  void startUpState() {
    QCOMPARE(form->windowTitle(), QStringLiteral("Tiranel"));
    QCOMPARE(form->size(), QSize(350, 414));
    // Equal minimum and maximum sizes mean the user cannot resize the window.
    QCOMPARE(form->minimumSize(), form->maximumSize());
    QVERIFY(form->windowFlags() & Qt::WindowMinimizeButtonHint);
    QVERIFY(!(form->windowFlags() & Qt::WindowMaximizeButtonHint));
    QCOMPARE(Text("LabelBar"), QStringLiteral("0%"));
    // The force labels start as "[]" but are empty after a reset, so the two states can be told
    // apart.
    QCOMPARE(Text("LabelFuerzaN"), QStringLiteral("[]"));
    QCOMPARE(Text("LabelFuerzaKgf"), QStringLiteral("[]"));
    QVERIFY(EditB()->text().isEmpty());
    QVERIFY(EditS()->text().isEmpty());
    QVERIFY(Control<QRadioButton>("RadioButtonm2")->isChecked());
    QVERIFY(Control<QRadioButton>("RadioButtonP1")->isChecked());
    QCOMPARE(Control<QProgressBar>("ProgressBar1")->value(), 0);
    QCOMPARE(Focus(), EditB());
    QVERIFY(acercaDe->isHidden());
  }

  // The expected forces follow B² · S / (2 · 4πe-7), doubled for two poles and divided by 9.8 for
  // Kgf. For 1.2 T and 50 cm2 that is 1.44 · 0.005 / 2.51327e-6 = 2864.79 N, and 2864.79 / 9.8 =
  // 292.33 Kgf.
  void calculation_data() {
    QTest::addColumn<QString>("b");
    QTest::addColumn<QString>("s");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QString>("poles");
    QTest::addColumn<QString>("echoB");
    QTest::addColumn<QString>("echoS");
    QTest::addColumn<QString>("newtons");
    QTest::addColumn<QString>("kilogramForce");
    QTest::newRow("worked example, one pole") << "1.2"
                                              << "50"
                                              << "RadioButtoncm2"
                                              << "RadioButtonP1"
                                              << "1,2 T"
                                              << "50 cm2"
                                              << "2.864,79 N"
                                              << "292,33 Kgf";
    QTest::newRow("worked example, two poles") << "1.2"
                                               << "50"
                                               << "RadioButtoncm2"
                                               << "RadioButtonP2"
                                               << "1,2 T"
                                               << "50 cm2"
                                               << "5.729,58 N"
                                               << "584,65 Kgf";
    // The result is cut to six significant digits before it gets its two decimals: 15915.494 N
    // becomes 15915.5 and is shown as 15.915,50.
    QTest::newRow("square metres, text after the number ignored")
        << "2 T"
        << "0.01 m2"
        << "RadioButtonm2"
        << "RadioButtonP1"
        << "2 T"
        << "0,01 m2"
        << "15.915,50 N"
        << "1.624,03 Kgf";
    // Input takes a full stop as decimal point while the echo writes a comma. Reading "1,5" stops
    // at the comma and gives 1.
    QTest::newRow("comma is not a decimal point") << "1,5"
                                                  << "1"
                                                  << "RadioButtonm2"
                                                  << "RadioButtonP1"
                                                  << "1 T"
                                                  << "1 m2"
                                                  << "397.887,00 N"
                                                  << "40.600,80 Kgf";
    // The force is 1e-8 / 2.51327e-6 = 0.00398 N, which is above 0.001 and so rounds to 0,00. In
    // Kgf it is 0.000406, below 0.001, and is shown with an exponent.
    QTest::newRow("from 0.001 the number format shows 0,00") << "0.0001"
                                                             << "1"
                                                             << "RadioButtonm2"
                                                             << "RadioButtonP1"
                                                             << "0,0001 T"
                                                             << "1 m2"
                                                             << "0,00 N"
                                                             << "4,06E-04 Kgf";
    QTest::newRow("infinite B is accepted and gives INF") << "1e400"
                                                          << "1"
                                                          << "RadioButtonm2"
                                                          << "RadioButtonP1"
                                                          << "INF T"
                                                          << "1 m2"
                                                          << "INF N"
                                                          << "INF Kgf";
  }

  void calculation() {
    QFETCH(QString, b);
    QFETCH(QString, s);
    QFETCH(QString, unit);
    QFETCH(QString, poles);
    // The options have to be set before the entries, since changing one of them clears the window
    // and would discard B.
    Check(qPrintable(unit));
    Check(qPrintable(poles));

    Enter(EditB(), b);
    QTEST(EditB()->text(), "echoB");
    // B alone is half of the work: the label shows 50% and the bar stands at 1 of the 2 it reaches
    // after S.
    QCOMPARE(Text("LabelBar"), QStringLiteral("50%"));
    QCOMPARE(Control<QProgressBar>("ProgressBar1")->value(), 1);
    QCOMPARE(Focus(), EditS());

    Enter(EditS(), s);
    QTEST(EditS()->text(), "echoS");
    QTEST(Text("LabelFuerzaN"), "newtons");
    QTEST(Text("LabelFuerzaKgf"), "kilogramForce");
    QCOMPARE(Text("LabelBar"), QStringLiteral("100%"));
    QCOMPARE(Control<QProgressBar>("ProgressBar1")->value(), 2);
    // With the focus on this button, Enter or Space right after a result starts a new entry;
    // reset() relies on it.
    QCOMPARE(Focus(), Control<QWidget>("BNuevosDatos"));
  }

  void rejectedInput_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("zero") << "0";
    QTest::newRow("negative") << "-3";
    QTest::newRow("no number") << "abc";
    QTest::newRow("empty") << "";
    // The escape takes exactly four hex digits, so this is U+00A0 followed by the digit 5. The
    // no-break space is not skipped like an ordinary blank, and the text counts as no number.
    QTest::newRow("no-break space first") << QStringLiteral("\u00A05");
  }

  void rejectedInput() {
    QFETCH(QString, text);
    // Starting from a finished result gives the comparisons below something to lose: the label
    // stands at 100% and the forces are filled in.
    Calculate("2", "3");
    const Shown before = State();

    Enter(EditB(), text);
    QVERIFY(EditB()->text().isEmpty());
    // A rejected entry empties its field and keeps the focus there, ready for another try.
    QCOMPARE(Focus(), EditB());
    QCOMPARE(Text("LabelBar"), before.progressLabel);
    QCOMPARE(Text("LabelFuerzaN"), before.newtons);

    Enter(EditS(), text);
    QVERIFY(EditS()->text().isEmpty());
    QCOMPARE(Focus(), EditS());
    QCOMPARE(Text("LabelFuerzaN"), before.newtons);
    QCOMPARE(Text("LabelFuerzaKgf"), before.kilogramForce);
  }

  // The value is stored before its sign is checked, so a B that the field refused still takes part
  // in the next calculation. Squaring removes the sign: 9 / 2.51327e-6 gives 3580986 N, the same
  // as for +3.
  void rejectedBIsStillStored() {
    Enter(EditB(), "-3");
    QVERIFY(EditB()->text().isEmpty());
    QCOMPARE(InduccionB, -3.0);
    Enter(EditS(), "1");
    QCOMPARE(Text("LabelFuerzaN"), QStringLiteral("3,58099E6 N"));
    QCOMPARE(Text("LabelFuerzaKgf"), QStringLiteral("365.407,00 Kgf"));
    // FuerzaF ends with the force in kilogram-force, 365406.76.
    QVERIFY(std::abs(FuerzaF - 365406.76) < 0.01);
  }

  // B counts as 0 until it is entered, and S alone then completes the calculation. A force of zero
  // lies below the 0.001 limit, hence the exponent in 0,00E+00.
  void bNeverEntered() {
    Enter(EditS(), "1");
    QCOMPARE(Text("LabelFuerzaN"), QStringLiteral("0,00E+00 N"));
    QCOMPARE(Text("LabelFuerzaKgf"), QStringLiteral("0,00E+00 Kgf"));
    QCOMPARE(Text("LabelBar"), QStringLiteral("100%"));
  }

  // The echo is not valid input for the same value. "1,5 T" is read only up to its comma, so
  // pressing Return again turns 1.5 into 1.
  void reEnteringAnEcho() {
    Enter(EditB(), "1.5");
    QCOMPARE(EditB()->text(), QStringLiteral("1,5 T"));
    // Return is sent by itself so that the text read is the field's own echo.
    WithBoxesClosed([&] { QTest::keyClick(EditB(), Qt::Key_Return); });
    QCOMPARE(EditB()->text(), QStringLiteral("1 T"));
    QCOMPARE(InduccionB, 1.0);
  }

  // Letters are not filtered while typing. Had the x been refused, Backspace would have removed
  // the 2 and left "1.".
  void keysReachTheField() {
    QTest::keyClicks(EditB(), "1.2x");
    QTest::keyClick(EditB(), Qt::Key_Backspace);
    QCOMPARE(EditB()->text(), QStringLiteral("1.2"));
  }

  // The product overflows: the box names it, nothing after the echo changes.
  void overflowInTheCalculation_data() {
    QTest::addColumn<QString>("b");
    QTest::addColumn<QString>("poles");
    // 1e200 squared would be 1e400, past the double limit of about 1.8e308.
    QTest::newRow("product too large for a double") << "1e200"
                                                    << "RadioButtonP1";
    // With S = 4.5e5 the force for one pole is about 1.12e308, which still fits in a double.
    // Doubling it for the second pole gives 2.24e308, which does not.
    QTest::newRow("doubling too large for a double") << "2.5e148"
                                                     << "RadioButtonP2";
  }

  void overflowInTheCalculation() {
    QFETCH(QString, b);
    QFETCH(QString, poles);
    // Checked before the first calculation, because a change of poles would clear the result that
    // the snapshot is meant to hold.
    Check(qPrintable(poles));
    Calculate("1", "1");
    const Shown before = State();
    // Kept apart from the snapshot, which holds only what the window shows.
    const double forceBefore = FuerzaF;
    Enter(EditB(), b);
    Enter(EditS(), "4.5e5");
    QCOMPARE(boxes, QStringList{tiranel::ApplicationTitle(
                                    QCoreApplication::applicationFilePath()) +
                                "|Floating point overflow."});
    boxes.clear();
    // The echo and the stored S come before the calculation, so both are new although the force is
    // not.
    QCOMPARE(EditS()->text(), QStringLiteral("450000 m2"));
    QCOMPARE(SeccionS, 4.5e5);
    QCOMPARE(FuerzaF, forceBefore);
    QCOMPARE(Text("LabelFuerzaN"), before.newtons);
    QCOMPARE(Text("LabelFuerzaKgf"), before.kilogramForce);
    // The 50% comes from entering B again; the overflow stops the handler before it can move on to
    // 100%.
    QCOMPARE(Text("LabelBar"), QStringLiteral("50%"));
    QCOMPARE(Focus(), EditS());
    // The program carries on.
    Enter(EditB(), "1");
    Enter(EditS(), "1");
    QCOMPARE(Text("LabelBar"), QStringLiteral("100%"));
  }

  // Unlike an overflow in the calculation, one while reading leaves both the typed text and the
  // stored B as they were. The first entry of 2 makes that visible. The outcome turns on the
  // exponent: 2e4932 opens the box, while 2e4933 is accepted as infinity.
  void overflowWhileReading() {
    Enter(EditB(), "2");
    Enter(EditB(), "2e4932");
    QCOMPARE(boxes.size(), 1);
    QVERIFY(boxes[0].endsWith("|Floating point overflow."));
    boxes.clear();
    QCOMPARE(EditB()->text(), QStringLiteral("2e4932"));
    QCOMPARE(InduccionB, 2.0);
    Enter(EditB(), "2e4933");
    QCOMPARE(EditB()->text(), QStringLiteral("INF T"));
  }

  // "+NAN" is read as a value, not refused as text without a number. It is stored, the field is
  // emptied and the box appears, all before S is entered.
  void notANumberIsReportedAtOnce() {
    Enter(EditB(), "+NAN");
    QVERIFY(EditB()->text().isEmpty());
    QCOMPARE(boxes.size(), 1);
    QVERIFY(boxes[0].endsWith("|Invalid floating point operation."));
    boxes.clear();
    QVERIFY(std::isnan(InduccionB));
    QCOMPARE(Text("LabelBar"), QStringLiteral("0%"));
    // The stored NaN reaches the threshold comparison and stops there.
    EditS()->setFocus();
    Enter(EditS(), "1");
    QCOMPARE(boxes.size(), 1);
    QVERIFY(boxes[0].endsWith("|Invalid floating point operation."));
    boxes.clear();
    // The echo and the force come before the comparison, the texts after it.
    QCOMPARE(EditS()->text(), QStringLiteral("1 m2"));
    // The force has already been assigned here, whereas an overflow leaves FuerzaF at its former
    // value.
    QVERIFY(std::isnan(FuerzaF));
    QCOMPARE(Text("LabelFuerzaN"), QStringLiteral("[]"));
    QCOMPARE(Text("LabelBar"), QStringLiteral("0%"));
  }

  // B has not been entered and counts as 0, so an infinite S makes the product 0 · INF, which has
  // no defined value. The echo is written first and therefore still shows INF m2.
  void infinityTimesZeroIsInvalid() {
    Enter(EditS(), "1e400");
    QCOMPARE(boxes.size(), 1);
    QVERIFY(boxes[0].endsWith("|Invalid floating point operation."));
    boxes.clear();
    QCOMPARE(EditS()->text(), QStringLiteral("INF m2"));
  }

  void closing_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("ESC in EditB") << "escB";
    QTest::newRow("ESC in EditS") << "escS";
    QTest::newRow("Salir button") << "button";
    // The shortcut has to work while an entry field has the focus.
    QTest::newRow("Alt+S from EditS") << "altS";
  }

  void closing() {
    QFETCH(QString, how);
    if (how == "escB")
      QTest::keyClick(EditB(), Qt::Key_Escape);
    else if (how == "escS")
      QTest::keyClick(EditS(), Qt::Key_Escape);
    else if (how == "button")
      QTest::mouseClick(Control<QPushButton>("BSalir"), Qt::LeftButton);
    else
      QTest::keyClick(EditS(), Qt::Key_S, Qt::AltModifier);
    // Waits, running the event loop, so that a close handled a little later still counts.
    QTRY_VERIFY(!form->isVisible());
  }

  // Return in a field must not press a button of the window, and ESC closes the window without a
  // click on Salir. The text is refused, so the focus stays in the field instead of moving to
  // BNuevosDatos.
  void enterInAFieldClicksNoButton() {
    QSignalSpy nuevos(Control<QPushButton>("BNuevosDatos"),
                      &QPushButton::clicked);
    QSignalSpy salir(Control<QPushButton>("BSalir"), &QPushButton::clicked);
    Enter(EditB(), "abc");
    Enter(EditS(), "abc");
    QTest::keyClick(EditB(), Qt::Key_Escape);
    QCOMPARE(nuevos.count(), 0);
    QCOMPARE(salir.count(), 0);
  }

  // Every way of clearing the window for new data, after a finished result.
  void reset_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("unitLabel");
    QTest::addColumn<QString>(
        "newtonsWithOldB"); // S = 50 after the reset, B still 1.2
    QTest::newRow("Nuevos Datos clicked") << "click"
                                          << "Sección (S) [m2]:"
                                          << "2,86479E7 N";
    QTest::newRow("Enter right after a result") << "enter"
                                                << "Sección (S) [m2]:"
                                                << "2,86479E7 N";
    QTest::newRow("Space right after a result") << "space"
                                                << "Sección (S) [m2]:"
                                                << "2,86479E7 N";
    QTest::newRow("Alt+N") << "altN"
                           << "Sección (S) [m2]:"
                           << "2,86479E7 N";
    QTest::newRow("cm2 checked") << "RadioButtoncm2"
                                 << "Sección (S) [cm2]:"
                                 << "2.864,79 N";
    QTest::newRow("two poles checked") << "RadioButtonP2"
                                       << "Sección (S) [m2]:"
                                       << "5,72958E7 N";
    QTest::newRow("arrow key moves the unit") << "arrow"
                                              << "Sección (S) [cm2]:"
                                              << "2.864,79 N";
  }

  void reset() {
    QFETCH(QString, how);
    Calculate("1.2", "50");
    // The Enter and Space rows send their key to whatever has the focus, so they mean something
    // only if it is this button.
    QCOMPARE(Focus(), Control<QWidget>("BNuevosDatos"));
    if (how == "click")
      QTest::mouseClick(Control<QPushButton>("BNuevosDatos"), Qt::LeftButton);
    else if (how == "enter")
      QTest::keyClick(Focus(), Qt::Key_Return);
    else if (how == "space")
      QTest::keyClick(Focus(), Qt::Key_Space);
    else if (how == "altN")
      QTest::keyClick(Focus(), Qt::Key_N, Qt::AltModifier);
    else if (how == "arrow") {
      // An arrow key moves the choice within the group of radio buttons, so the focus has to be on
      // one of them first.
      Control<QWidget>("RadioButtonm2")->setFocus();
      QTest::keyClick(Control<QWidget>("RadioButtonm2"), Qt::Key_Right);
    } else
      Check(qPrintable(how));

    // The label is polled because the reset may follow the key or click with a delay; the checks
    // after it can then read the window directly.
    QTRY_COMPARE(Text("LabelBar"), QStringLiteral("0%"));
    QVERIFY(EditB()->text().isEmpty());
    QVERIFY(EditS()->text().isEmpty());
    QCOMPARE(Text("LabelFuerzaN"), QString());
    QCOMPARE(Text("LabelFuerzaKgf"), QString());
    QCOMPARE(Control<QProgressBar>("ProgressBar1")->value(), 0);
    QTEST(Text("Label2"), "unitLabel");
    QCOMPARE(Focus(), EditB());
    // The stored values survive: S alone computes with the old B.
    QCOMPARE(InduccionB, 1.2);
    Enter(EditS(), "50");
    QTEST(Text("LabelFuerzaN"), "newtonsWithOldB");
  }

  // Only a change of option resets the window. A click on the one already checked keeps both the
  // entries and the result.
  void clickingTheCheckedOptionChangesNothing() {
    Calculate("1.2", "50");
    const Shown before = State();
    Check("RadioButtonm2");
    Check("RadioButtonP1");
    QCOMPARE(State().newtons, before.newtons);
    QCOMPARE(State().b, before.b);
    QCOMPARE(State().progressLabel, QStringLiteral("100%"));
  }

  void unitLabelFollowsTheUnit() {
    Check("RadioButtoncm2");
    QCOMPARE(Text("Label2"), QStringLiteral("Sección (S) [cm2]:"));
    // The number of poles must not disturb the unit shown for S.
    Check("RadioButtonP2");
    QCOMPARE(Text("Label2"), QStringLiteral("Sección (S) [cm2]:"));
    Check("RadioButtonm2");
    QCOMPARE(Text("Label2"), QStringLiteral("Sección (S) [m2]:"));
  }

  // The information window is modal: opened from a click, blocking the main
  // window, closed with ESC, opened again by the next click.
  void informationWindow() {
    // The second round shows that closing hides the window in a state from which it can be opened
    // again.
    for (int round = 0; round < 2; ++round) {
      QWidget *modal = nullptr;
      QString title;
      // Stays at -1 if the timer code did not run, so that a window that failed to open is not
      // taken for one that blocked the click.
      qsizetype clicksWhileOpen = -1;
      // Has to be scheduled before the click on Image1, which does not return while the modal
      // window is open. The code runs inside that window's event loop, and the captured locals are
      // still alive then.
      QTimer::singleShot(50, [&] {
        modal = QApplication::activeModalWidget();
        title = acercaDe->windowTitle();
        // Through the window, as the platform delivers a click, so that
        // modality applies.
        auto *button = Control<QPushButton>("BNuevosDatos");
        QSignalSpy blocked(button, &QPushButton::clicked);
        QTest::mouseClick(form->windowHandle(), Qt::LeftButton, {},
                          button->mapTo(form.get(), button->rect().center()));
        clicksWhileOpen = blocked.count();
        // Closing the window ends its event loop and lets the click on Image1 return.
        QTest::keyClick(acercaDe.get(), Qt::Key_Escape);
      });
      QTest::mouseClick(Control<QWidget>("Image1"), Qt::LeftButton);
      QCOMPARE(modal, acercaDe.get());
      QCOMPARE(title, QStringLiteral("información"));
      QCOMPARE(clicksWhileOpen, 0);
      QVERIFY(acercaDe->isHidden());
      QVERIFY(form->isVisible());
    }
    QCOMPARE(acercaDe->size(), QSize(182, 61));
    QCOMPARE(acercaDe->findChild<QLabel *>("Label1")->text(),
             QStringLiteral("Cadmora"));
  }

  void informationCue() {
    auto *cue = Control<QLabel>("LabelAcercaDe");
    // Reads the palette anew at each call, so the polling below sees the colour change.
    const auto colour = [&] {
      return cue->palette().color(QPalette::WindowText);
    };
    QCOMPARE(colour(), QColor(Qt::black));
    QTest::mouseMove(Control<QWidget>("Image1"), QPoint(16, 16));
    QTRY_COMPARE(colour(), tiranel::HintBackgroundColor());
    // Label14 belongs to the same sensitive area: going there from the picture keeps the cue lit,
    // and only leaving both turns it black again.
    QTest::mouseMove(Control<QWidget>("Label14"), QPoint(10, 10));
    QCOMPARE(colour(), tiranel::HintBackgroundColor());
    QTest::mouseMove(form.get(), QPoint(200, 30));
    QTRY_COMPARE(colour(), QColor(Qt::black));
  }

  void hints_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("hint");
    QTest::newRow("information picture") << "Image1"
                                         << "Información";
    QTest::newRow("logo") << "Image3"
                          << "Cadmora: Programa Tiranel";
    QTest::newRow("Salir") << "BSalir"
                           << "Salir Programa Tiranel";
    QTest::newRow("Nuevos Datos") << "BNuevosDatos"
                                  << "Borrar";
    QTest::newRow("unit group") << "GroupBox2"
                                << "Seleccionar unidad Sección";
    // Qt passes a tooltip event that a widget does not handle on to its parent, which is how the
    // radio button shows the text of GroupBox2.
    QTest::newRow("unit radio shows its group's hint")
        << "RadioButtoncm2"
        << "Seleccionar unidad Sección";
    QTest::newRow("pole radio has none") << "RadioButtonP2"
                                         << "";
    QTest::newRow("entry field has none") << "EditB"
                                          << "";
  }

  void hints() {
    QFETCH(QString, control);
    QFETCH(QString, hint);
    QWidget *widget = Control<QWidget>(qPrintable(control));
    // Removes a tip left by the previous row, which could otherwise be taken for this row's hint.
    QToolTip::hideText();
    // Sending the event directly skips the hover delay, which is checked separately through the
    // style at the end.
    QHelpEvent event(QEvent::ToolTip, QPoint(2, 2),
                     widget->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(widget, &event);
    // No visible tip counts as an empty text, so the rows without a hint use the same comparison.
    // Polling also gives an old tip time to disappear.
    QTRY_COMPARE(QToolTip::isVisible() ? QToolTip::text() : QString(), hint);
    QCOMPARE(QApplication::style()->styleHint(QStyle::SH_ToolTip_WakeUpDelay),
             tiranel::kHintWakeUpMs);
  }
};

// Supplies main() with a QApplication, which widgets need. The moc file is included after it
// because the Q_OBJECT class is defined in this source and not in a header.
QTEST_MAIN(FormTiranelTest)
#include "tst_formtiranel.moc"
