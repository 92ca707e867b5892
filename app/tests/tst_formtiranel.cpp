// The main window as a user drives it: start-up state, the entry of B and S
// with the force calculation, the error box, the reset, the information
// window and the "[i]" cue.

#include "TiranelFixture.h"

#include "ErrorBox.h"
#include "Hints.h"
#include "SystemColors.h"
#include "numtext/numtext.h"

#include <QAccessible>
#include <QClipboard>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QStyle>
#include <QToolTip>

#include <cmath>

// Drives the main window with synthetic clicks, keys and pastes, then compares its labels, fields,
// progress bar and focus, and the globals InduccionB, SeccionS and FuerzaF, with what is expected.
// Qt Test runs init() and cleanup() around each test function and data row, so every one starts
// with new windows and zeroed globals. Entering B stores it and leads on to S; entering S computes
// the force from the stored B. Boxes closed during Enter() collect in `boxes`, and a test that
// expects one must check it and clear the list, because cleanup() fails on leftovers. Where a
// click opens the modal window, a timer is armed beforehand to act inside it.
class FormTiranelTest : public QObject, public TiranelFixture {
  Q_OBJECT

  // The visible state the workflow leaves behind.
  struct Shown {
    QString b, s, newtons, kilogramForce, progressLabel;
    // Counts finished steps, not percent: 0 at the start, 1 once B is accepted (label "50%"), 2
    // once S is (label "100%").
    int progress;
  };

  // Copies the texts out of the controls, so a snapshot taken before an action keeps the old
  // values for comparison afterwards.
  Shown State() const {
    return {
        EditB()->text(),      EditS()->text(),
        Text("LabelFuerzaN"), Text("LabelFuerzaKgf"),
        Text("LabelBar"),     Control<QProgressBar>("ProgressBar1")->value()};
  }

  // B has to go in first: the force is computed when S is entered, from whatever B is stored at
  // that moment.
  void Calculate(const QString &b, const QString &s) {
    Enter(EditB(), b);
    Enter(EditS(), s);
  }

  // The control that has the focus within the main window.
  QWidget *Focus() const { return form->focusWidget(); }

  // Typed into the fields with the options checked, and what is shown.
  struct CalculationCase {
    const char *name;
    // The unit and poles hold the end of a radio button's object name: "cm2" becomes
    // "RadioButtoncm2" and "P1" becomes "RadioButtonP1", so a misspelt value stops the run in
    // Control().
    const char *b, *s, *unit, *poles;
    // Typed numbers use a full stop as the decimal sign, while these shown texts use the Spanish
    // symbols: "1.2" is echoed as "1,2 T".
    const char *echoB, *echoS, *newtons, *kilogramForce;
  };

  // The ways of closing the program.
  enum class Closing { EscInEditB, EscInEditS, SalirButton, AltS, AltShiftS };

  // The ways of clearing the window for new data.
  enum class Reset {
    Click,
    // The enumeration is scoped, so this name does not clash with the fixture's Enter() method.
    Enter,
    Space,
    AltN,
    AltShiftN,
    CheckCm2,
    CheckP2,
    Arrow
  };

  struct ResetCase {
    const char *name;
    Reset how;
    const char *unitLabel;
    // Tells the options apart as well: 2,86479E7 N with m2, 2.864,79 N with cm2 (10,000 times
    // less) and 5,72958E7 N with two poles (twice as much).
    const char *newtonsWithOldB; // S = 50 after the reset, B still 1.2
  };

  // An arrow key pressed on a radio button, and the button it checks.
  struct ArrowCase {
    const char *name;
    const char *from;
    Qt::Key key;
    const char *to;
  };

  // An empty hint means that no tooltip may be visible for the control.
  struct HintCase {
    const char *name;
    const char *control;
    const char *hint;
  };

private slots:

  // Runs once, before the first init(). It fixes the decimal comma and the thousands full stop, so
  // the expected texts do not depend on the locale of the machine running the tests.
  void initTestCase() { PrepareApplication(); }

  // Runs before every data row too, not just once per function, so no row sees the stored B or the
  // texts of the row before it.
  void init() { CreateWindows(); }

  // Any box still listed here fails the test with its caption and text, which is how tests that
  // mention no box still assert that none was recorded.
  void cleanup() {
    QVERIFY2(boxes.isEmpty(), qPrintable(boxes.join(QLatin1Char('\n'))));
    DestroyWindows();
  }

  void startUpState() {
    QCOMPARE(form->windowTitle(), QStringLiteral("Tiranel"));
    QCOMPARE(form->size(), QSize(350, 414));
    // Equal minimum and maximum sizes mean that the user cannot resize the window.
    QCOMPARE(form->minimumSize(), form->maximumSize());
    QVERIFY(form->windowFlags() & Qt::WindowMinimizeButtonHint);
    QVERIFY(!(form->windowFlags() & Qt::WindowMaximizeButtonHint));
    QCOMPARE(Text("LabelBar"), QStringLiteral("0%"));
    // The brackets appear only before the first result; after a reset these labels are empty
    // instead, as reset() checks.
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

  // Both windows sit in the middle of the screen's available area, their
  // frames included.
  void windowsAreCentred() {
    // Compares the margins on opposite sides and allows a difference of 1, since an odd number of
    // spare pixels cannot be halved. In an area 800 wide, a frame 351 wide leaves 449, so 224 on
    // one side and 225 on the other.
    const auto centred = [](QWidget *window) {
      const QRect frame = window->frameGeometry();
      const QRect area = window->screen()->availableGeometry();
      return std::abs((frame.left() - area.left()) -
                      (area.right() - frame.right())) <= 1 &&
             std::abs((frame.top() - area.top()) -
                      (area.bottom() - frame.bottom())) <= 1;
    };
    // The platform gives windows a frame, or this test could not tell.
    QVERIFY(form->frameGeometry() != form->geometry());
    QVERIFY(centred(form.get()));
    // Starts as false, so the last check also fails if the timer's code never got as far as
    // measuring the window.
    bool informationCentred = false;
    QTimer::singleShot(50, [&] {
      QVERIFY(acercaDe->frameGeometry() != acercaDe->geometry());
      informationCentred = centred(acercaDe.get());
      acercaDe->close();
    });
    // This click returns only when the information window has closed, so the timer above must
    // already be running; its code measures the window and closes it from inside the modal loop.
    QTest::mouseClick(Control<QWidget>("Image1"), Qt::LeftButton);
    QVERIFY(informationCentred);
  }

  // The rows can be checked by hand: the force follows B squared times S, and B = 1 with S = 1 m2
  // gives 397,887 N. For 1.2 and 50 cm2 that is 1.44 × 0.005 = 0.0072, times 397,887, or about
  // 2,864.79 N; two poles double it, and dividing by 9.8 gives 292.33 Kgf. In the 0.0001 row the
  // force is about 0.00398 N, above the 0.001 limit and so shown as 0,00, while 0.000406 Kgf lies
  // below it and gets an exponent.
  void calculation_data() {
    QTest::addColumn<CalculationCase>("c");
    // clang-format off
    const CalculationCase cases[] = {
      // name                                      b         s          unit   poles  echoB       echoS      newtons        kilogramForce
      {"worked example, one pole",                 "1.2",    "50",      "cm2", "P1",  "1,2 T",    "50 cm2",  "2.864,79 N",  "292,33 Kgf"},
      {"worked example, two poles",                "1.2",    "50",      "cm2", "P2",  "1,2 T",    "50 cm2",  "5.729,58 N",  "584,65 Kgf"},
      {"square metres, text after the number ignored",
                                                   "2 T",    "0.01 m2", "m2",  "P1",  "2 T",      "0,01 m2", "15.915,50 N", "1.624,03 Kgf"},
      {"comma is not a decimal point",             "1,5",    "1",       "m2",  "P1",  "1 T",      "1 m2",    "397.887,00 N", "40.600,80 Kgf"},
      {"from 0.001 the number format shows 0,00",  "0.0001", "1",       "m2",  "P1",  "0,0001 T", "1 m2",    "0,00 N",      "4,06E-04 Kgf"},
      {"infinite B is accepted and gives INF",     "1e400",  "1",       "m2",  "P1",  "INF T",    "1 m2",    "INF N",       "INF Kgf"},
    };
    // clang-format on
    for (const CalculationCase &c : cases)
      QTest::newRow(c.name) << c;
  }

  // The options are set before anything is typed, because checking a different one clears the
  // fields and the result.
  void calculation() {
    QFETCH(CalculationCase, c);
    Check(qPrintable(QStringLiteral("RadioButton") + c.unit));
    Check(qPrintable(QStringLiteral("RadioButton") + c.poles));

    // An accepted B moves the focus on to S, and an accepted S moves it to the button that clears
    // the window, which lets a user work through the form with Enter alone.
    Enter(EditB(), c.b);
    QCOMPARE(EditB()->text(), QString(c.echoB));
    QCOMPARE(Text("LabelBar"), QStringLiteral("50%"));
    QCOMPARE(Control<QProgressBar>("ProgressBar1")->value(), 1);
    QCOMPARE(Focus(), EditS());

    Enter(EditS(), c.s);
    QCOMPARE(EditS()->text(), QString(c.echoS));
    QCOMPARE(Text("LabelFuerzaN"), QString(c.newtons));
    QCOMPARE(Text("LabelFuerzaKgf"), QString(c.kilogramForce));
    QCOMPARE(Text("LabelBar"), QStringLiteral("100%"));
    QCOMPARE(Control<QProgressBar>("ProgressBar1")->value(), 2);
    QCOMPARE(Focus(), Control<QWidget>("BNuevosDatos"));
  }

  // The last row has a digit after a no-break space and is still refused, whereas longTexts()
  // shows that ordinary leading spaces are skipped.
  void rejectedInput_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("zero") << "0";
    QTest::newRow("negative") << "-3";
    QTest::newRow("no number") << "abc";
    QTest::newRow("empty") << "";
    QTest::newRow("no-break space first") << QStringLiteral("\u00A05");
  }

  // A finished result is put on screen first, so the test can tell that a refused entry empties
  // its own field and keeps the focus there, yet leaves the force and the progress as they were.
  void rejectedInput() {
    QFETCH(QString, text);
    Calculate("2", "3");
    const Shown before = State();

    Enter(EditB(), text);
    QVERIFY(EditB()->text().isEmpty());
    QCOMPARE(Focus(), EditB());
    QCOMPARE(Text("LabelBar"), before.progressLabel);
    QCOMPARE(Text("LabelFuerzaN"), before.newtons);

    // B may have been overwritten by the refused entry above, but a refused S starts no
    // calculation, so the old force stays on show.
    Enter(EditS(), text);
    QVERIFY(EditS()->text().isEmpty());
    QCOMPARE(Focus(), EditS());
    QCOMPARE(Text("LabelFuerzaN"), before.newtons);
    QCOMPARE(Text("LabelFuerzaKgf"), before.kilogramForce);
  }

  // The fields hold pasted text of any length, and the reader gets all of
  // it: it alone limits what it examines.
  void longTexts_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");
    // The digits are characters 32767 and 32768. QLineEdit's default limit of 32767 characters
    // would cut the text after the 2, and the stored value would be 2 instead of 25.
    const QString spaced = QString(32766, u' ') + QStringLiteral("25");
    // The exponent begins at character 32802 (100 spaces, the 1 and 32700 zeros come before it),
    // so a field that cut the text at 32767 would lose it. The expected value comes from the
    // reader itself, given the whole text.
    const QString exponentLast = QString(100, u' ') + QStringLiteral("1") +
                                 QString(32700, u'0') +
                                 QStringLiteral("e-32700");
    QTest::newRow("32766 spaces, then 25") << spaced << 25.0;
    QTest::newRow("exponent past the 32767th character")
        << exponentLast
        << numtext::ReadNumber(exponentLast.toLatin1().constData());
  }

  // The size check proves that the paste arrived uncut before the text is read; the global then
  // shows what was read from it.
  void longTexts() {
    QFETCH(QString, text);
    QFETCH(double, value);
    for (QLineEdit *field : {EditB(), EditS()}) {
      QGuiApplication::clipboard()->setText(text);
      QTest::mouseClick(field, Qt::LeftButton);
      field->selectAll();
      QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
      QCOMPARE(field->text().size(), text.size());
      WithBoxesClosed([&] { QTest::keyClick(field, Qt::Key_Return); });
      QCOMPARE(field == EditB() ? InduccionB : SeccionS, value);
    }
  }

  // An echo wider than its field shows its beginning, the number's first
  // digits, as a field does after its text is set (the end of
  // "123456789,123456 m2" alone would read as 23 million).
  void longEchoShowsItsBeginning() {
    Enter(EditB(), "1.23456789012345e-7");
    Enter(EditS(), "123456789.123456");
    QCOMPARE(EditB()->text(), QStringLiteral("1,23456789012345E-7 T"));
    QCOMPARE(EditS()->text(), QStringLiteral("123456789,123456 m2"));
    for (QLineEdit *field : {EditB(), EditS()}) {
      // Guards the test's own premise: a text that fits would show its beginning in any case, and
      // the check below would prove nothing.
      QVERIFY2(QFontMetrics(field->font()).horizontalAdvance(field->text()) >
                   field->width(),
               "the echo fits its field: this test needs a wider one");
      field->grab(); // draws the field, which scrolls its text as needed
      const int middle = field->height() / 2;
      // Position 0 at the left edge means that the text is not scrolled; had the end been in view,
      // a later character would be found there.
      QCOMPARE(field->cursorPositionAt(QPoint(0, middle)), 0);
    }
  }

  // The value is stored before it is judged, so a refused B still counts in the next calculation.
  // Squaring drops the sign: 9 × 397,887 is about 3.58099E6 N.
  void rejectedBIsStillStored() {
    Enter(EditB(), "-3");
    QVERIFY(EditB()->text().isEmpty());
    QCOMPARE(InduccionB, -3.0);
    Enter(EditS(), "1");
    QCOMPARE(Text("LabelFuerzaN"), QStringLiteral("3,58099E6 N"));
    QCOMPARE(Text("LabelFuerzaKgf"), QStringLiteral("365.407,00 Kgf"));
    // FuerzaF ends with the force in kilogram-force, 365406.757..., to the
    // last bit (QCOMPARE would compare doubles only to about 12 digits).
    QVERIFY(FuerzaF == 0x1.64d7b0744e454p+18);
  }

  // B is still the 0 set by init(), so the force is zero, which is below the limit for the plain
  // number format. The progress reaches 100% without passing 50%, so it is set by entering S and
  // does not count both entries.
  void bNeverEntered() {
    Enter(EditS(), "1");
    QCOMPARE(Text("LabelFuerzaN"), QStringLiteral("0,00E+00 N"));
    QCOMPARE(Text("LabelFuerzaKgf"), QStringLiteral("0,00E+00 Kgf"));
    QCOMPARE(Text("LabelBar"), QStringLiteral("100%"));
  }

  // An echo is not valid input for its own value: it has a decimal comma, at which reading stops,
  // so Enter on "1,5 T" stores 1.
  void reEnteringAnEcho() {
    Enter(EditB(), "1.5");
    QCOMPARE(EditB()->text(), QStringLiteral("1,5 T"));
    WithBoxesClosed([&] { QTest::keyClick(EditB(), Qt::Key_Return); });
    QCOMPARE(EditB()->text(), QStringLiteral("1 T"));
    QCOMPARE(InduccionB, 1.0);
  }

  // The x has to be taken in for this to pass: were it filtered out, Backspace would remove the 2
  // and leave "1.".
  void keysReachTheField() {
    QTest::keyClicks(EditB(), "1.2x");
    QTest::keyClick(EditB(), Qt::Key_Backspace);
    QCOMPARE(EditB()->text(), QStringLiteral("1.2"));
  }

  // The product overflows: the box names it, nothing after the echo changes.
  void overflowInTheCalculation_data() {
    QTest::addColumn<QString>("b");
    QTest::addColumn<QString>("poles");
    // clang-format off
    QTest::newRow("product too large for a double")  << "1e200"   << "RadioButtonP1";
    // Here the force of one pole still fits: 2.5e148 squared is 6.25e296, times 4.5e5 and 397,887
    // about 1.12e308. Twice that is about 2.24e308, beyond the largest double, near 1.80e308.
    QTest::newRow("doubling too large for a double") << "2.5e148" << "RadioButtonP2";
    // clang-format on
  }

  // The poles are chosen before the first result, since choosing them later would clear it and
  // leave nothing to compare.
  void overflowInTheCalculation() {
    QFETCH(QString, b);
    QFETCH(QString, poles);
    Check(qPrintable(poles));
    Calculate("1", "1");
    const Shown before = State();
    const double forceBefore = FuerzaF;
    Enter(EditB(), b);
    Enter(EditS(), "4.5e5");
    QCOMPARE(boxes, QStringList{tiranel::ApplicationTitle(
                                    QCoreApplication::applicationFilePath()) +
                                "|Floating point overflow."});
    boxes.clear();
    // The echo and SeccionS are set before the calculation fails, while the force, its labels, the
    // progress and the focus would have followed it. That is why the label still reads 50%, from
    // entering B, and not the 100% of the first result.
    QCOMPARE(EditS()->text(), QStringLiteral("450000 m2"));
    QCOMPARE(SeccionS, 4.5e5);
    QCOMPARE(FuerzaF, forceBefore);
    QCOMPARE(Text("LabelFuerzaN"), before.newtons);
    QCOMPARE(Text("LabelFuerzaKgf"), before.kilogramForce);
    QCOMPARE(Text("LabelBar"), QStringLiteral("50%"));
    QCOMPARE(Focus(), EditS());
    // The program carries on.
    Enter(EditB(), "1");
    Enter(EditS(), "1");
    QCOMPARE(Text("LabelBar"), QStringLiteral("100%"));
  }

  // An overflow during reading comes before anything is stored or echoed: the typed text stays and
  // B keeps its 2. One power of ten higher, the text is read as infinity, which is accepted
  // without a box.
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

  // The NaN is already stored when the box appears, and the field is emptied, so the next
  // calculation still works with it.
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
    QVERIFY(std::isnan(FuerzaF));
    QCOMPARE(Text("LabelFuerzaN"), QStringLiteral("[]"));
    QCOMPARE(Text("LabelBar"), QStringLiteral("0%"));
  }

  // B is 0 from init() and S reads as infinity, and zero times infinity has no value. The echo is
  // set before that product is formed, so it stays.
  void infinityTimesZeroIsInvalid() {
    Enter(EditS(), "1e400");
    QCOMPARE(boxes.size(), 1);
    QVERIFY(boxes[0].endsWith("|Invalid floating point operation."));
    boxes.clear();
    QCOMPARE(EditS()->text(), QStringLiteral("INF m2"));
  }

  void closing_data() {
    QTest::addColumn<Closing>("how");
    QTest::newRow("ESC in EditB") << Closing::EscInEditB;
    QTest::newRow("ESC in EditS") << Closing::EscInEditS;
    QTest::newRow("Salir button") << Closing::SalirButton;
    QTest::newRow("Alt+S from EditS") << Closing::AltS;
    QTest::newRow("Alt+Shift+S from EditB") << Closing::AltShiftS;
  }

  void closing() {
    QFETCH(Closing, how);
    switch (how) {
    case Closing::EscInEditB:
      QTest::keyClick(EditB(), Qt::Key_Escape);
      break;
    case Closing::EscInEditS:
      QTest::keyClick(EditS(), Qt::Key_Escape);
      break;
    case Closing::SalirButton:
      QTest::mouseClick(Control<QPushButton>("BSalir"), Qt::LeftButton);
      break;
    case Closing::AltS:
      QTest::keyClick(EditS(), Qt::Key_S, Qt::AltModifier);
      break;
    case Closing::AltShiftS:
      QTest::keyClick(EditB(), Qt::Key_S, Qt::AltModifier | Qt::ShiftModifier);
      break;
    }
    // Waits while events are processed, so a close that comes only with a later event is seen too.
    // The window is merely hidden here; cleanup() destroys it.
    TRY_VERIFY(!form->isVisible());
  }

  // In a dialog, Enter or ESC can trigger a default or cancel button, so both buttons are watched.
  // Refused text keeps the focus in the fields, and ESC comes last because it closes the window.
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
    QTest::addColumn<ResetCase>("c");
    // clang-format off
    const ResetCase cases[] = {
      {"Nuevos Datos clicked",       Reset::Click,     "Sección (S) [m2]:",  "2,86479E7 N"},
      {"Enter right after a result", Reset::Enter,     "Sección (S) [m2]:",  "2,86479E7 N"},
      {"Space right after a result", Reset::Space,     "Sección (S) [m2]:",  "2,86479E7 N"},
      {"Alt+N",                      Reset::AltN,      "Sección (S) [m2]:",  "2,86479E7 N"},
      {"Alt+Shift+N",                Reset::AltShiftN, "Sección (S) [m2]:",  "2,86479E7 N"},
      {"cm2 checked",                Reset::CheckCm2,  "Sección (S) [cm2]:", "2.864,79 N"},
      {"two poles checked",          Reset::CheckP2,   "Sección (S) [m2]:",  "5,72958E7 N"},
      {"arrow key moves the unit",   Reset::Arrow,     "Sección (S) [cm2]:", "2.864,79 N"},
    };
    // clang-format on
    for (const ResetCase &c : cases)
      QTest::newRow(c.name) << c;
  }

  void reset() {
    QFETCH(ResetCase, c);
    Calculate("1.2", "50");
    // Enter and Space below go to whichever control has the focus, so those rows depend on the
    // result having moved it to this button.
    QCOMPARE(Focus(), Control<QWidget>("BNuevosDatos"));
    switch (c.how) {
    case Reset::Click:
      QTest::mouseClick(Control<QPushButton>("BNuevosDatos"), Qt::LeftButton);
      break;
    case Reset::Enter:
      QTest::keyClick(Focus(), Qt::Key_Return);
      break;
    case Reset::Space:
      QTest::keyClick(Focus(), Qt::Key_Space);
      break;
    case Reset::AltN:
      QTest::keyClick(Focus(), Qt::Key_N, Qt::AltModifier);
      break;
    case Reset::AltShiftN:
      QTest::keyClick(Focus(), Qt::Key_N, Qt::AltModifier | Qt::ShiftModifier);
      break;
    case Reset::CheckCm2:
      Check("RadioButtoncm2");
      break;
    case Reset::CheckP2:
      Check("RadioButtonP2");
      break;
    case Reset::Arrow:
      // After a result the focus is on the button, so the radio button needs it before an arrow
      // key can move the check.
      Control<QWidget>("RadioButtonm2")->setFocus();
      QTest::keyClick(Control<QWidget>("RadioButtonm2"), Qt::Key_Right);
      break;
    }

    // Waits for the progress label, since a reset may come only after further events; the checks
    // below rely on it being done.
    TRY_COMPARE(Text("LabelBar"), QStringLiteral("0%"));
    QVERIFY(EditB()->text().isEmpty());
    QVERIFY(EditS()->text().isEmpty());
    QCOMPARE(Text("LabelFuerzaN"), QString());
    QCOMPARE(Text("LabelFuerzaKgf"), QString());
    QCOMPARE(Control<QProgressBar>("ProgressBar1")->value(), 0);
    QCOMPARE(Text("Label2"), QString(c.unitLabel));
    QCOMPARE(Focus(), EditB());
    // The stored values survive: S alone computes with the old B.
    QCOMPARE(InduccionB, 1.2);
    // Only S is typed, although the B field is empty: 1.44 × 50 m2 × 397,887 is about 2.86479E7 N,
    // which proves that the old 1.2 is used.
    Enter(EditS(), "50");
    QCOMPARE(Text("LabelFuerzaN"), QString(c.newtonsWithOldB));
  }

  // With two buttons in a group every arrow leads to the other one, so "wraps" tells only the
  // direction of the key; the rows cover four keys on each of four buttons.
  void arrowKeysInTheOptionGroups_data() {
    QTest::addColumn<ArrowCase>("c");
    // clang-format off
    const ArrowCase cases[] = {
      {"Right from m2",        "RadioButtonm2",  Qt::Key_Right, "RadioButtoncm2"},
      {"Down from m2",         "RadioButtonm2",  Qt::Key_Down,  "RadioButtoncm2"},
      {"Left from m2 wraps",   "RadioButtonm2",  Qt::Key_Left,  "RadioButtoncm2"},
      {"Up from m2 wraps",     "RadioButtonm2",  Qt::Key_Up,    "RadioButtoncm2"},
      {"Left from cm2",        "RadioButtoncm2", Qt::Key_Left,  "RadioButtonm2"},
      {"Up from cm2",          "RadioButtoncm2", Qt::Key_Up,    "RadioButtonm2"},
      {"Right from cm2 wraps", "RadioButtoncm2", Qt::Key_Right, "RadioButtonm2"},
      {"Down from cm2 wraps",  "RadioButtoncm2", Qt::Key_Down,  "RadioButtonm2"},
      {"Right from 1",         "RadioButtonP1",  Qt::Key_Right, "RadioButtonP2"},
      {"Down from 1",          "RadioButtonP1",  Qt::Key_Down,  "RadioButtonP2"},
      {"Left from 1 wraps",    "RadioButtonP1",  Qt::Key_Left,  "RadioButtonP2"},
      {"Up from 1 wraps",      "RadioButtonP1",  Qt::Key_Up,    "RadioButtonP2"},
      {"Left from 2",          "RadioButtonP2",  Qt::Key_Left,  "RadioButtonP1"},
      {"Up from 2",            "RadioButtonP2",  Qt::Key_Up,    "RadioButtonP1"},
      {"Right from 2 wraps",   "RadioButtonP2",  Qt::Key_Right, "RadioButtonP1"},
      {"Down from 2 wraps",    "RadioButtonP2",  Qt::Key_Down,  "RadioButtonP1"},
    };
    // clang-format on
    for (const ArrowCase &c : cases)
      QTest::newRow(c.name) << c;
  }

  // Every arrow key moves the check to the group's other button, wrapping at
  // the ends, and the move clears the window once.
  void arrowKeysInTheOptionGroups() {
    QFETCH(ArrowCase, c);
    auto *from = Control<QRadioButton>(c.from);
    auto *to = Control<QRadioButton>(c.to);
    // Makes sure that the starting button is checked before the result is produced, because a
    // change of option would clear it.
    Check(c.from);
    Calculate("1.2", "50");
    // Each option's handler runs when its button turns checked: count the
    // turns (the connections end with `counting`).
    int checkedTurns = 0;
    // Declared after the counter and so destroyed before it, which keeps the connected lambda from
    // touching a counter that is gone.
    QObject counting;
    for (QRadioButton *option : form->findChildren<QRadioButton *>())
      connect(option, &QRadioButton::toggled, &counting,
              [&](bool checked) { checkedTurns += checked ? 1 : 0; });

    from->setFocus();
    QTest::keyClick(from, c.key);
    TRY_COMPARE(Text("LabelBar"), QStringLiteral("0%"));
    QVERIFY(to->isChecked());
    QVERIFY(!from->isChecked());
    // The button left behind also emits toggled, but with false, which adds 0. A total of 1
    // therefore means one newly checked button and one run of an option's handler.
    QCOMPARE(checkedTurns, 1);
    QVERIFY(EditB()->text().isEmpty());
    QCOMPARE(Text("LabelFuerzaN"), QString());
    QCOMPARE(Focus(), EditB());
    // The expected label is taken from the unit now checked, so the same check serves the pole
    // rows, where the unit does not change.
    QCOMPARE(Text("Label2"),
             Control<QRadioButton>("RadioButtoncm2")->isChecked()
                 ? QStringLiteral("Sección (S) [cm2]:")
                 : QStringLiteral("Sección (S) [m2]:"));
  }

  // A click on an option already checked does not toggle it, so the result must survive; compare
  // the reset rows, where a real change clears the window.
  void clickingTheCheckedOptionChangesNothing() {
    Calculate("1.2", "50");
    const Shown before = State();
    Check("RadioButtonm2");
    Check("RadioButtonP1");
    QCOMPARE(State().newtons, before.newtons);
    QCOMPARE(State().b, before.b);
    QCOMPARE(State().progressLabel, QStringLiteral("100%"));
  }

  // The change of poles in the middle clears the window but must leave the unit in the label
  // alone.
  void unitLabelFollowsTheUnit() {
    Check("RadioButtoncm2");
    QCOMPARE(Text("Label2"), QStringLiteral("Sección (S) [cm2]:"));
    Check("RadioButtonP2");
    QCOMPARE(Text("Label2"), QStringLiteral("Sección (S) [cm2]:"));
    Check("RadioButtonm2");
    QCOMPARE(Text("Label2"), QStringLiteral("Sección (S) [m2]:"));
  }

  // The information window is modal: opened from a click, blocking the main
  // window, closed with ESC, opened again by the next click.
  void informationWindow() {
    for (int round = 0; round < 2; ++round) {
      QWidget *modal = nullptr;
      QString title;
      // No real count can be -1, so the comparison with 0 below fails if the timer's code did not
      // run.
      qsizetype clicksWhileOpen = -1;
      QTimer::singleShot(50, [&] {
        modal = QApplication::activeModalWidget();
        title = acercaDe->windowTitle();
        // Through the window, as the platform delivers a click, so that
        // modality applies.
        auto *button = Control<QPushButton>("BNuevosDatos");
        QSignalSpy blocked(button, &QPushButton::clicked);
        QTest::mouseClick(form->windowHandle(), Qt::LeftButton, {},
                          button->mapTo(form.get(), button->rect().center()));
        // Read before ESC closes the window, while the main window is still blocked.
        clicksWhileOpen = blocked.count();
        QTest::keyClick(acercaDe.get(), Qt::Key_Escape);
      });
      QTest::mouseClick(Control<QWidget>("Image1"), Qt::LeftButton);
      // The values were captured while the window was open; by now the click has returned and no
      // modal window is left to ask.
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
    // Reads the palette anew at each call, so the waiting checks below see the colour change.
    const auto colour = [&] {
      return cue->palette().color(QPalette::WindowText);
    };
    // Moves sent to the window, as the platform sends them: the widget
    // overload moves the system's cursor instead, which Windows' offscreen
    // platform does not turn into events.
    const auto moveOver = [&](const char *control, QPoint at) {
      QTest::mouseMove(form->windowHandle(),
                       Control<QWidget>(control)->mapTo(form.get(), at));
    };
    QCOMPARE(colour(), QColor(Qt::black));
    moveOver("Image1", QPoint(16, 16));
    TRY_COMPARE(colour(), tiranel::HintBackgroundColor());
    // Moving on from the picture to this label must keep the cue lit; only the later move away
    // from both turns it black again.
    moveOver("Label14", QPoint(10, 10));
    QCOMPARE(colour(), tiranel::HintBackgroundColor());
    QTest::mouseMove(form->windowHandle(), QPoint(200, 30));
    TRY_COMPARE(colour(), QColor(Qt::black));
  }

  void hints_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("hint");
    // clang-format off
    const HintCase cases[] = {
      {"information picture",               "Image1",         "Información"},
      {"logo",                              "Image3",         "Cadmora: Programa Tiranel"},
      {"Salir",                             "BSalir",         "Salir Programa Tiranel"},
      {"Nuevos Datos",                      "BNuevosDatos",   "Borrar"},
      {"unit group",                        "GroupBox2",      "Seleccionar unidad Sección"},
      {"unit radio shows its group's hint", "RadioButtoncm2", "Seleccionar unidad Sección"},
      {"pole radio has none",               "RadioButtonP2",  ""},
      {"entry field has none",              "EditB",          ""},
    };
    // clang-format on
    for (const HintCase &c : cases)
      QTest::newRow(c.name) << QString(c.control) << QString(c.hint);
  }

  void hints() {
    QFETCH(QString, control);
    QFETCH(QString, hint);
    QWidget *widget = Control<QWidget>(qPrintable(control));
    // Removes a tooltip left by an earlier row, which could otherwise be taken for this one's.
    QToolTip::hideText();
    // Sending the event directly skips the wait of a resting mouse, so the delay is checked
    // separately at the end. Qt passes an unhandled tooltip event on to the parent widget, which
    // is how a unit radio button shows the hint of its group.
    QHelpEvent event(QEvent::ToolTip, QPoint(2, 2),
                     widget->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(widget, &event);
    TRY_COMPARE(QToolTip::isVisible() ? QToolTip::text() : QString(), hint);
    QCOMPARE(QApplication::style()->styleHint(QStyle::SH_ToolTip_WakeUpDelay),
             tiranel::kHintWakeUpMs);
  }
};

// Creates the QApplication before the test object runs, which initTestCase() needs through qApp.
// The moc output is included below because the Q_OBJECT class is defined in a source file, not in
// a header.
QTEST_MAIN(FormTiranelTest)
#include "tst_formtiranel.moc"
