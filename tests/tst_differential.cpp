// The two front ends side by side: one seeded sequence of user actions
// (typing and pasting into the fields, Enter, ESC, the options, "Nuevos
// Datos", the information window, the error box, closing and starting
// again, each session with the number symbols of es, en or fr) goes to the
// real main window on the offscreen platform and to the web page's core,
// driven as the page's script drives it; after every action the texts, the
// options, the progress, the focus, the error shown and the stored values
// must be the same.
//
// TIRANEL_DIFF_SEED (a number, or "random") and TIRANEL_DIFF_STEPS replay a
// failure, whose message names the seed, the step, every action up to it
// and both windows' states.
#include "TiranelFixture.h"

#include "calculo/windows1252.h"
#include "page_core.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>

#include <bit>
#include <cstdint>
#include <optional>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace {

// Everything compared. `focus` is empty where the program does not decide
// where the focus goes (a click on an option already checked, a closed
// information window: the platform's own rules), and is then not compared.
struct WindowState {
  QString editB, editS, label2, newtons, kilogramForce, labelBar;
  int progress = 0;
  bool m2 = true, cm2 = false, p1 = true, p2 = false;
  bool enabled = true; // the fields, the buttons and the options
  QString focus;
  QString error;      // the error box's text, shown during the action
  bool about = false; // the information window shown during the action
  bool ended = false; // the window closed (ESC, Salir, Alt+S)
  std::uint64_t induccionB = 0, seccionS = 0, fuerzaF = 0; // their bits

  bool SameAs(const WindowState &other) const {
    return editB == other.editB && editS == other.editS &&
           label2 == other.label2 && newtons == other.newtons &&
           kilogramForce == other.kilogramForce && labelBar == other.labelBar &&
           progress == other.progress && m2 == other.m2 && cm2 == other.cm2 &&
           p1 == other.p1 && p2 == other.p2 && enabled == other.enabled &&
           (focus.isEmpty() || other.focus.isEmpty() || focus == other.focus) &&
           error == other.error && about == other.about &&
           ended == other.ended && induccionB == other.induccionB &&
           seccionS == other.seccionS && fuerzaF == other.fuerzaF;
  }
};

QString Shown(const QString &text) {
  QString shown =
      text.size() > 60
          ? text.left(40) +
                QStringLiteral("...(%1 characters)").arg(text.size())
          : text;
  return QLatin1Char('"') + shown + QLatin1Char('"');
}

QString Describe(const WindowState &s) {
  const auto stored = [](std::uint64_t bits) {
    return QString::number(std::bit_cast<double>(bits), 'g', 17);
  };
  const auto yes = [](bool b) {
    return b ? QStringLiteral("yes") : QStringLiteral("no");
  };
  QStringList checked;
  if (s.m2)
    checked << QStringLiteral("m2");
  if (s.cm2)
    checked << QStringLiteral("cm2");
  if (s.p1)
    checked << QStringLiteral("1");
  if (s.p2)
    checked << QStringLiteral("2");
  return QStringList{
      QStringLiteral("EditB ") + Shown(s.editB),
      QStringLiteral("EditS ") + Shown(s.editS),
      QStringLiteral("Label2 ") + Shown(s.label2),
      QStringLiteral("LabelFuerzaN ") + Shown(s.newtons),
      QStringLiteral("LabelFuerzaKgf ") + Shown(s.kilogramForce),
      QStringLiteral("LabelBar ") + Shown(s.labelBar),
      QStringLiteral("ProgressBar1 ") + QString::number(s.progress),
      QStringLiteral("checked ") + checked.join(u' '),
      QStringLiteral("enabled ") + yes(s.enabled),
      QStringLiteral("focus ") +
          (s.focus.isEmpty() ? QStringLiteral("(the platform's)") : s.focus),
      QStringLiteral("error box ") + Shown(s.error),
      QStringLiteral("information window ") + yes(s.about),
      QStringLiteral("closed ") + yes(s.ended),
      QStringLiteral("stored B ") + stored(s.induccionB),
      QStringLiteral("S ") + stored(s.seccionS),
      QStringLiteral("F ") + stored(s.fuerzaF)}
      .join(QStringLiteral(", "));
}

std::uint64_t Bits(double value) { return std::bit_cast<std::uint64_t>(value); }

// The page as its script (web/site/tiranel.js) drives the core: the same
// handlers in the same order, with the fields' texts and caret, the labels,
// the options and the focus that the browser keeps.
class Page {
public:
  WindowState state;

  // A fresh session: the page loaded again ("Abrir Tiranel de nuevo"), with
  // the number symbols of the browser's language.
  void Start(const tiranel::RegionalSettings &settings) {
    separators_ = calculo::SeparatorsFromSettings(
        settings.decimal.toStdU16String(), settings.grouping.toStdU16String());
    core_ = tiranel::web::Calculator{};
    state = WindowState{};
    state.label2 = QStringLiteral("Sección (S) [m2]:");
    state.newtons = state.kilogramForce = QStringLiteral("[]");
    state.labelBar = QStringLiteral("0%"); // FormCreate
    state.focus = QStringLiteral("EditB");
    caretB_ = caretS_ = 0;
    Stored();
  }

  void BeginAction() {
    state.error.clear();
    state.about = false;
  }

  // Typed or pasted at the caret of the field with the focus.
  void Insert(const QString &text) {
    QString &field = Field();
    qsizetype &caret = Caret();
    field.insert(caret, text);
    caret += text.size();
  }

  void ClearField() {
    Field().clear();
    Caret() = 0;
  }

  // A click into a field, then End.
  void FocusField(const QString &name) {
    state.focus = name;
    Caret() = Field().size();
  }

  // A key where the focus is: the fields' keydown handlers, a button's
  // activation by Enter or Space.
  void Key(const QString &key) {
    if (state.focus == u"EditB" || state.focus == u"EditS") {
      if (key == u"Escape") {
        Close();
        return;
      }
      if (key != u"Enter")
        return;
      if (state.focus == u"EditB")
        EditBKeyPress();
      else
        EditSKeyPress();
    } else if (state.focus == u"BNuevosDatos" &&
               (key == u"Enter" || key == u"Space")) {
      BorrarDatos();
    }
  }

  void NuevosDatos() { BorrarDatos(); }

  void Salir() { Close(); }

  // A click on an option: 'change' (and so the reset) only when it becomes
  // the checked one.
  void Option(const QString &name) {
    bool *option = name == u"RadioButtonm2"    ? &state.m2
                   : name == u"RadioButtoncm2" ? &state.cm2
                   : name == u"RadioButtonP1"  ? &state.p1
                                               : &state.p2;
    if (*option) {
      state.focus.clear();
      return;
    }
    bool *other = option == &state.m2    ? &state.cm2
                  : option == &state.cm2 ? &state.m2
                  : option == &state.p1  ? &state.p2
                                         : &state.p1;
    *option = true;
    *other = false;
    BorrarDatos();
  }

  // Image1Click; ESC closes the dialog and the browser puts the focus back.
  void Information() {
    state.about = true;
    state.focus.clear();
  }

private:
  QString &Field() {
    return state.focus == u"EditS" ? state.editS : state.editB;
  }

  qsizetype &Caret() { return state.focus == u"EditS" ? caretS_ : caretB_; }

  // The session ends; where the focus was no longer matters.
  void Close() {
    state.ended = true;
    state.focus.clear();
  }

  void Stored() {
    state.induccionB = Bits(core_.InduccionB());
    state.seccionS = Bits(core_.SeccionS());
    state.fuerzaF = Bits(core_.FuerzaF());
  }

  // Show(): the reply's texts in the desktop's order, then either the rest
  // of the handler or the error box, which gives the focus back to the
  // field when it is closed.
  bool Show(const tiranel::web::Reply &reply) {
    const auto text = [](const std::u16string &t) {
      return QString::fromStdU16String(t);
    };
    if (reply.editB) {
      state.editB = text(*reply.editB);
      caretB_ = 0;
    }
    if (reply.editS) {
      state.editS = text(*reply.editS);
      caretS_ = 0;
    }
    if (reply.newtons)
      state.newtons = text(*reply.newtons);
    if (reply.kilogramForce)
      state.kilogramForce = text(*reply.kilogramForce);
    state.error = text(reply.error);
    Stored();
    return reply.completed;
  }

  void EditBKeyPress() {
    if (Show(core_.EnterInEditB(state.editB.toStdU16String(), separators_))) {
      SetProgress(1, QStringLiteral("50%"));
      state.focus = QStringLiteral("EditS");
    }
  }

  void EditSKeyPress() {
    const auto reply = core_.EnterInEditS(
        state.editS.toStdU16String(),
        state.cm2 ? calculo::SectionUnit::SquareCentimetres
                  : calculo::SectionUnit::SquareMetres,
        state.p2 ? calculo::Poles::Two : calculo::Poles::One, separators_);
    if (Show(reply)) {
      SetProgress(2, QStringLiteral("100%"));
      state.focus = QStringLiteral("BNuevosDatos");
    }
  }

  void BorrarDatos() {
    state.editB.clear();
    state.editS.clear();
    caretB_ = caretS_ = 0;
    if (state.m2)
      state.label2 = QStringLiteral("Sección (S) [m2]:");
    if (state.cm2)
      state.label2 = QStringLiteral("Sección (S) [cm2]:");
    state.newtons.clear();
    state.kilogramForce.clear();
    SetProgress(0, QStringLiteral("0%"));
    state.focus = QStringLiteral("EditB");
    core_.ForgetWorking();
  }

  void SetProgress(int position, const QString &text) {
    state.progress = position;
    state.labelBar = text;
  }

  numtext::Separators separators_;
  tiranel::web::Calculator core_;
  qsizetype caretB_ = 0, caretS_ = 0;
};

// The texts the actions type and paste: numbers of every form the reader
// takes, refused ones, separators, text after the number, values that
// overflow or are not numbers, and text of any length and script.
const QStringList kTyped = {
    QStringLiteral("1.2"),    QStringLiteral("50"),
    QStringLiteral("0.01"),   QStringLiteral("2 T"),
    QStringLiteral("1,5"),    QStringLiteral("1.234,5"),
    QStringLiteral("0"),      QStringLiteral("-3"),
    QStringLiteral("abc"),    QStringLiteral(" "),
    QStringLiteral("1e400"),  QStringLiteral("1e200"),
    QStringLiteral("2e4932"), QStringLiteral("NAN"),
    QStringLiteral("-nan"),   QStringLiteral("INF"),
    QStringLiteral(".5e-3"),  QStringLiteral("0.0001"),
    QStringLiteral("3E2"),    QStringLiteral("+7"),
    QStringLiteral("1e-400"), QStringLiteral("Sección ñ º"),
    QStringLiteral("cm2"),    QStringLiteral("9"),
};

QStringList PastedTexts() {
  return kTyped + QStringList{
                      QString(40000, u' ') + QStringLiteral("25"),
                      QStringLiteral("1") + QString(5000, u'0'),
                      QStringLiteral("0.") + QString(3000, u'0') +
                          QStringLiteral("1e3000"),
                      QStringLiteral("жук 5"),
                      QStringLiteral("4\u00a0000"),
                      QStringLiteral("😀1.5"),
                      QStringLiteral("€2"),
                      QStringLiteral("12345678901234567890"),
                  };
}

// The number symbols of a session, the same for both: the desktop's
// regional settings, the browser's language (es, en, fr).
const tiranel::RegionalSettings kLanguages[] = {
    {QStringLiteral(","), QStringLiteral(".")},
    {QStringLiteral("."), QStringLiteral(",")},
    {QStringLiteral(","), QStringLiteral("\u202f")},
};
tiranel::RegionalSettings language = kLanguages[0];

tiranel::RegionalSettings SessionLanguage() { return language; }

const char *const kOptions[] = {"RadioButtonm2", "RadioButtoncm2",
                                "RadioButtonP1", "RadioButtonP2"};

} // namespace

class tst_Differential : public QObject, public TiranelFixture {
  Q_OBJECT

  WindowState Desktop(const QString &error, bool about) const {
    WindowState s;
    s.editB = EditB()->text();
    s.editS = EditS()->text();
    s.label2 = Text("Label2");
    s.newtons = Text("LabelFuerzaN");
    s.kilogramForce = Text("LabelFuerzaKgf");
    s.labelBar = Text("LabelBar");
    s.progress = Control<QProgressBar>("ProgressBar1")->value();
    s.m2 = Control<QRadioButton>("RadioButtonm2")->isChecked();
    s.cm2 = Control<QRadioButton>("RadioButtoncm2")->isChecked();
    s.p1 = Control<QRadioButton>("RadioButtonP1")->isChecked();
    s.p2 = Control<QRadioButton>("RadioButtonP2")->isChecked();
    s.enabled = true;
    for (const char *name :
         {"EditB", "EditS", "BNuevosDatos", "BSalir", "RadioButtonm2",
          "RadioButtoncm2", "RadioButtonP1", "RadioButtonP2"})
      s.enabled = s.enabled && Control<QWidget>(name)->isEnabled();
    const QWidget *focus = form->focusWidget();
    s.focus = focus ? focus->objectName() : QStringLiteral("(none)");
    s.error = error;
    s.about = about;
    s.ended = !form->isVisible();
    s.induccionB = Bits(InduccionB);
    s.seccionS = Bits(SeccionS);
    s.fuerzaF = Bits(FuerzaF);
    return s;
  }

  // Types the text key by key into the widget with the focus; a letter
  // beyond ASCII comes as a key of its own with its text, as a keyboard
  // layout that has it sends it.
  void Type(const QString &text) {
    for (const QChar c : text) {
      if (c.unicode() < 0x80)
        QTest::keyClick(form->focusWidget(), static_cast<char>(c.unicode()));
      else
        QTest::sendKeyEvent(QTest::Click, form->focusWidget(), Qt::Key_unknown,
                            QString(c), Qt::NoModifier);
    }
  }

  // A button's accelerator, Alt and its letter: the button is clicked once
  // it has been drawn pressed for a moment, so this waits for the click.
  void Accelerator(QPushButton *button, Qt::Key key) {
    QSignalSpy clicked(button, &QAbstractButton::clicked);
    QTest::keyClick(form->focusWidget(), key, Qt::AltModifier);
    if (clicked.isEmpty())
      clicked.wait(2000);
  }

  // Runs an action on the window, closing the dialogs it opens as the user
  // would (OK on the error box, ESC on the information window) and noting
  // what they showed.
  void OnWindow(const std::function<void()> &action, QString &error,
                bool &about) {
    QTimer closer;
    closer.setInterval(0);
    QObject::connect(&closer, &QTimer::timeout, [&] {
      QWidget *modal = QApplication::activeModalWidget();
      if (auto *box = qobject_cast<QMessageBox *>(modal)) {
        error = box->text();
        box->button(QMessageBox::Ok)->click();
      } else if (modal && modal == acercaDe.get()) {
        about = true;
        QTest::keyClick(acercaDe.get(), Qt::Key_Escape);
      }
    });
    closer.start();
    action();
    QCoreApplication::processEvents(); // the options' queued handlers
    closer.stop();
    // A window manager gives the activation back to the main window when a
    // dialog closes; the offscreen platform leaves it with the hidden
    // dialog, where the main window's accelerators would not reach.
    if ((about || !error.isEmpty()) && form->isVisible() &&
        QApplication::activeWindow() != form.get()) {
      QT_WARNING_PUSH
      QT_WARNING_DISABLE_DEPRECATED
      QApplication::setActiveWindow(form.get());
      QT_WARNING_POP
      QVERIFY(QTest::qWaitForWindowActive(form.get()));
    }
  }

private slots:

  void initTestCase() { PrepareApplication(); }

  void sameStepByStep() {
    const QByteArray seedSetting = qgetenv("TIRANEL_DIFF_SEED");
    std::uint32_t seed = 20261218;
    if (seedSetting == "random")
      seed = std::random_device{}();
    else if (!seedSetting.isEmpty())
      seed = seedSetting.toUInt();
    const QByteArray stepsSetting = qgetenv("TIRANEL_DIFF_STEPS");
    const int steps = stepsSetting.isEmpty() ? 3000 : stepsSetting.toInt();
    std::mt19937 random(seed);
    const auto below = [&](qsizetype n) {
      return std::uniform_int_distribution<qsizetype>(0, n - 1)(random);
    };
    const QStringList pasted = PastedTexts();

    // Each session, the first and every one started again, in a language
    // of its own.
    const auto start = [&](Page &page) {
      language =
          kLanguages[below(static_cast<qsizetype>(std::size(kLanguages)))];
      tiranel::SetRegionalSettingsSource(&SessionLanguage);
      LoadNumberSymbols();
      CreateWindows();
      page.Start(language);
      return QStringLiteral("start with the symbols \"%1\" and \"%2\"")
          .arg(language.decimal, language.grouping);
    };
    Page page;
    QStringList done{QStringLiteral("0. ") + start(page)};
    int errors = 0, informations = 0, completed = 0;

    for (int step = 1; step <= steps; ++step) {
      page.BeginAction();
      QString description;
      std::function<void()> onWindow;
      const bool inField =
          page.state.focus == u"EditB" || page.state.focus == u"EditS";

      if (page.state.ended) {
        DestroyWindows();
        description = start(page);
        onWindow = [] {};
      } else {
        // Most actions type into the field with the focus; without one,
        // a field is clicked first.
        qsizetype kind = below(100);
        if (!inField && kind < 60)
          kind = 60 + below(5);
        if (kind < 30) {
          const QString text = kTyped[below(kTyped.size())];
          description = QStringLiteral("type %1").arg(Shown(text));
          page.Insert(text);
          onWindow = [this, text] { Type(text); };
        } else if (kind < 38) {
          const QString text = pasted[below(pasted.size())];
          description = QStringLiteral("paste %1").arg(Shown(text));
          page.Insert(text);
          onWindow = [this, text] {
            QGuiApplication::clipboard()->setText(text);
            QTest::keyClick(form->focusWidget(), Qt::Key_V,
                            Qt::ControlModifier);
          };
        } else if (kind < 42) {
          description = QStringLiteral("select all and delete");
          page.ClearField();
          onWindow = [this] {
            QTest::keyClick(form->focusWidget(), Qt::Key_A,
                            Qt::ControlModifier);
            QTest::keyClick(form->focusWidget(), Qt::Key_Delete);
          };
        } else if (kind < 59) {
          description = QStringLiteral("Enter");
          onWindow = [this] {
            QTest::keyClick(form->focusWidget(), Qt::Key_Return);
          };
          page.Key(QStringLiteral("Enter"));
        } else if (kind < 60) {
          description = QStringLiteral("ESC");
          onWindow = [this] {
            QTest::keyClick(form->focusWidget(), Qt::Key_Escape);
          };
          page.Key(QStringLiteral("Escape"));
        } else if (kind < 72) {
          const QString field =
              below(2) ? QStringLiteral("EditB") : QStringLiteral("EditS");
          description = QStringLiteral("click into %1, End").arg(field);
          page.FocusField(field);
          onWindow = [this, field] {
            auto *edit = Control<QLineEdit>(field.toLatin1().constData());
            QTest::mouseClick(edit, Qt::LeftButton);
            QTest::keyClick(edit, Qt::Key_End);
          };
        } else if (kind < 82) {
          const char *option = kOptions[below(4)];
          description = QStringLiteral("click %1").arg(QLatin1String(option));
          page.Option(QLatin1String(option));
          onWindow = [this, option] {
            QTest::mouseClick(Control<QAbstractButton>(option), Qt::LeftButton,
                              {}, QPoint(4, 8));
          };
        } else if (kind < 90) {
          const qsizetype how = below(10);
          auto *button = Control<QPushButton>("BNuevosDatos");
          if (how < 5) {
            description = QStringLiteral("click Nuevos Datos");
            onWindow = [button] { QTest::mouseClick(button, Qt::LeftButton); };
            page.NuevosDatos();
          } else if (how < 6) {
            description = QStringLiteral("Alt+N");
            onWindow = [this, button] { Accelerator(button, Qt::Key_N); };
            page.NuevosDatos();
          } else {
            description = QStringLiteral("Space");
            onWindow = [this] {
              QTest::keyClick(form->focusWidget(), Qt::Key_Space);
            };
            if (inField)
              page.Insert(QStringLiteral(" "));
            else
              page.Key(QStringLiteral("Space"));
          }
        } else if (kind < 93) {
          description = QStringLiteral("click the information picture, ESC");
          onWindow = [this] {
            QTest::mouseClick(Control<QWidget>("Image1"), Qt::LeftButton);
          };
          page.Information();
        } else if (kind < 94) {
          const bool click = below(3) > 0;
          description =
              click ? QStringLiteral("click Salir") : QStringLiteral("Alt+S");
          onWindow = [this, click] {
            if (click)
              QTest::mouseClick(Control<QPushButton>("BSalir"), Qt::LeftButton);
            else
              Accelerator(Control<QPushButton>("BSalir"), Qt::Key_S);
          };
          page.Salir();
        } else {
          description = QStringLiteral("Enter");
          onWindow = [this] {
            QTest::keyClick(form->focusWidget(), Qt::Key_Return);
          };
          page.Key(QStringLiteral("Enter"));
        }
      }

      done << QStringLiteral("%1. %2").arg(step).arg(description);
      QString error;
      bool about = false;
      OnWindow(onWindow, error, about);
      const WindowState desktop = Desktop(error, about);
      errors += !desktop.error.isEmpty();
      informations += desktop.about;
      completed += desktop.labelBar == u"100%";
      if (!desktop.SameAs(page.state)) {
        QFAIL(qPrintable(
            QStringLiteral("seed %1 (TIRANEL_DIFF_SEED), step %2: the two "
                           "front ends differ\n%3\nwindow: %4\npage:   %5")
                .arg(seed)
                .arg(step)
                .arg(done.join(u'\n'), Describe(desktop),
                     Describe(page.state))));
      }
      // The page keeps the focus where the window has it when the platform
      // chose it, as both then go on from there.
      if (page.state.focus.isEmpty() && !desktop.ended)
        page.state.focus = desktop.focus;
    }
    qInfo("seed %u: %d steps, %d error boxes, %d information windows, %d "
          "steps at 100%%",
          seed, steps, errors, informations, completed);
    // A sequence that never reaches the dialogs or a result compares little.
    QVERIFY(errors > 0 && informations > 0 && completed > 0);
    DestroyWindows();
  }
};

QTEST_MAIN(tst_Differential)
#include "tst_differential.moc"
