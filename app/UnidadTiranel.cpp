#include "UnidadTiranel.h"
#include "ui_UnidadTiranel.h"

#include "CentreOnScreen.h"
#include "ErrorBox.h"
#include "FixedWindow.h"
#include "Keyboard.h"
#include "SystemColors.h"
#include "UnidadAcercaDe.h"
#include "Windows1252.h"
#include "calculo/calculo.h"
#include "numtext/numtext.h"

#include <QKeyEvent>

#include <limits>
#include <optional>
#include <utility>

double InduccionB = 0;
double SeccionS = 0;
double FuerzaF = 0;

namespace {

constexpr char16_t kEnter = 13;
constexpr char16_t kEscape = 27;

// The character a key press types, as the entry fields' handlers see it:
// Enter (either key) is 13, ESC 27, anything else the first character of its
// text; keys that type nothing (arrows, Shift) give a null character.
QChar TypedCharacter(const QKeyEvent &event) {
  switch (event.key()) {
  case Qt::Key_Return:
  case Qt::Key_Enter:
    return QChar(kEnter);
  case Qt::Key_Escape:
    return QChar(kEscape);
  default:
    return event.text().isEmpty() ? QChar() : event.text().front();
  }
}

// Runs `action` when the enclosing scope ends, by return or by an exception.
template <typename Action> class OnExit {
public:
  explicit OnExit(Action action) : action_(std::move(action)) {}

  OnExit(const OnExit &) = delete;
  OnExit &operator=(const OnExit &) = delete;

  ~OnExit() { action_(); }

private:
  Action action_;
};

// An echo with the caret before its first character, so that an echo wider
// than its field shows its beginning, as a field does after its text is set.
void SetEcho(QLineEdit *field, const QString &echo) {
  field->setText(echo);
  field->setCursorPosition(0);
}

// Enter in an entry field: `enter` (calculo's EnterInduction or EnterSection)
// reads the field's text as single bytes; what it did is stored and shown
// also when it throws, before the error box appears. Gives the accepted
// value.
template <typename Enter>
std::optional<double> EnterField(QLineEdit &field, double &stored,
                                 Enter enter) {
  calculo::FieldEntry entry;
  const OnExit show([&] {
    calculo::StoreEntry(entry, stored);
    if (entry.text)
      SetEcho(&field, tiranel::FromWindows1252(*entry.text));
  });
  enter(tiranel::ToWindows1252(field.text()), entry);
  return entry.Accepted() ? entry.value : std::nullopt;
}

void SetTextColor(QWidget *widget, const QColor &color) {
  QPalette palette = widget->palette();
  palette.setColor(QPalette::WindowText, color);
  widget->setPalette(palette);
}

void SetBackgroundColor(QWidget *widget, const QColor &color) {
  QPalette palette = widget->palette();
  palette.setColor(QPalette::Window, color);
  widget->setPalette(palette);
}

} // namespace

TFormTiranel::TFormTiranel(QWidget *parent)
    : QWidget(parent, Qt::Window | tiranel::kFixedWindowFlags),
      ui(std::make_unique<Ui::TFormTiranel>()) {
  ui->setupUi(this);
  setFixedSize(size());

  const QColor desktop = tiranel::DesktopColor();
  ui->Shape2->setBrushColor(desktop);
  SetBackgroundColor(ui->Label14, desktop);
  SetBackgroundColor(ui->LabelAcercaDe, desktop);
  // The band's texts in their colours where those are legible on the
  // user's desktop colour, else in ones that are.
  for (QLabel *label : {ui->Label14, ui->LabelAcercaDe})
    SetTextColor(label,
                 tiranel::ReadableTextColor(
                     label->palette().color(QPalette::WindowText), desktop));

  for (QLabel *label : findChildren<QLabel *>())
    label->adjustSize();
  for (QLineEdit *field : {ui->EditB, ui->EditS}) {
    // Text of any length, as typed or pasted (Qt's fields cut it at 32767
    // characters); only the reader limits what it examines.
    field->setMaxLength(std::numeric_limits<int>::max());
    field->installEventFilter(this);
  }
  ConnectHandlers();
  for (QAbstractButton *button : {ui->BSalir, ui->BNuevosDatos})
    tiranel::AcceptShiftedAccelerator(*button);
  ui->EditB->setFocus();
  FormCreate();
}

TFormTiranel::~TFormTiranel() = default;

void TFormTiranel::ShowCentred() {
  tiranel::CentreOnScreen(*this);
  show();
}

void TFormTiranel::ConnectHandlers() {
  using tiranel::HandlerSlot;
  connect(ui->BSalir, &QPushButton::clicked, this,
          HandlerSlot(this, &TFormTiranel::BSalirClick));
  connect(ui->BNuevosDatos, &QPushButton::clicked, this,
          HandlerSlot(this, &TFormTiranel::BNuevosDatosClick));
  // A radio button's handler runs when the user makes it the checked one;
  // the loaded state raised nothing since the connections come after it.
  // Queued, so that it runs after an arrow key has moved the focus to the
  // newly checked button and its reset can put the caret back into EditB.
  const auto onChecked = [this](QRadioButton *button,
                                void (TFormTiranel::*handler)()) {
    connect(
        button, &QRadioButton::toggled, this,
        [run = HandlerSlot(this, handler)](bool checked) {
          if (checked)
            run();
        },
        Qt::QueuedConnection);
  };
  onChecked(ui->RadioButtonm2, &TFormTiranel::RadioButtonm2Click);
  onChecked(ui->RadioButtoncm2, &TFormTiranel::RadioButtoncm2Click);
  onChecked(ui->RadioButtonP1, &TFormTiranel::RadioButtonP1Click);
  onChecked(ui->RadioButtonP2, &TFormTiranel::RadioButtonP2Click);
  connect(ui->Image1, &TPicture::clicked, this,
          HandlerSlot(this, &TFormTiranel::Image1Click));
  connect(ui->Image1, &TPicture::mouseMoved, this,
          HandlerSlot(this, &TFormTiranel::Image1MouseMove));
  connect(ui->Shape2, &TShape::mouseMoved, this,
          HandlerSlot(this, &TFormTiranel::Shape2MouseMove));
}

bool TFormTiranel::eventFilter(QObject *watched, QEvent *event) {
  if (event->type() == QEvent::KeyPress &&
      (watched == ui->EditB || watched == ui->EditS)) {
    const QChar key = TypedCharacter(*static_cast<QKeyEvent *>(event));
    if (!key.isNull()) {
      if (watched == ui->EditB)
        tiranel::RunHandler([this, key] { EditBKeyPress(key); });
      else
        tiranel::RunHandler([this, key] { EditSKeyPress(key); });
    }
  }
  // The field always gets the key as well.
  return QWidget::eventFilter(watched, event);
}

void TFormTiranel::SetCaption(QLabel *label, const QString &text) {
  label->setText(text);
  label->adjustSize();
}

void TFormTiranel::SetProgress(int position, const QString &text) {
  ui->ProgressBar1->setValue(position);
  SetCaption(ui->LabelBar, text);
}

void TFormTiranel::FormCreate() {
  SetCaption(ui->LabelBar, QStringLiteral("0%"));
}

void TFormTiranel::BSalirClick() { close(); }

bool TFormTiranel::ActsOnKey(QChar key) {
  if (key == kEscape)
    close();
  return key == kEnter;
}

void TFormTiranel::EditBKeyPress(QChar key) {
  if (!ActsOnKey(key))
    return;
  const numtext::Separators separators = numtext::CurrentSeparators();
  const auto induction =
      EnterField(*ui->EditB, InduccionB, [&](const auto &typed, auto &entry) {
        calculo::EnterInduction(typed, separators, entry);
      });
  if (!induction)
    return;
  SetProgress(1, QStringLiteral("50%"));
  ui->EditS->setFocus();
}

void TFormTiranel::EditSKeyPress(QChar key) {
  if (!ActsOnKey(key))
    return;
  const numtext::Separators separators = numtext::CurrentSeparators();
  const calculo::SectionUnit unit =
      ui->RadioButtoncm2->isChecked() ? calculo::SectionUnit::SquareCentimetres
                                      : calculo::SectionUnit::SquareMetres;
  const auto section =
      EnterField(*ui->EditS, SeccionS, [&](const auto &typed, auto &entry) {
        calculo::EnterSection(typed, unit, separators, entry);
      });
  if (!section)
    return;
  calculo::ForceResults results;
  {
    const OnExit show([&] { ShowForce(results); });
    calculo::CalculateForce({.inductionTesla = InduccionB,
                             .section = *section,
                             .unit = unit,
                             .poles = ui->RadioButtonP2->isChecked()
                                          ? calculo::Poles::Two
                                          : calculo::Poles::One},
                            separators, results);
  }
  SetProgress(2, QStringLiteral("100%"));
  ui->BNuevosDatos->setFocus();
}

void TFormTiranel::ShowForce(const calculo::ForceResults &results) {
  calculo::StoreForce(results, SeccionS, FuerzaF);
  if (results.newtonsText)
    SetCaption(ui->LabelFuerzaN,
               tiranel::FromWindows1252(*results.newtonsText));
  if (results.kilogramForceText)
    SetCaption(ui->LabelFuerzaKgf,
               tiranel::FromWindows1252(*results.kilogramForceText));
}

void TFormTiranel::BorrarDatos() {
  ui->EditB->setText(QString());
  ui->EditS->setText(QString());
  if (ui->RadioButtonm2->isChecked())
    SetCaption(ui->Label2, QStringLiteral("Sección (S) [m2]:"));
  if (ui->RadioButtoncm2->isChecked())
    SetCaption(ui->Label2, QStringLiteral("Sección (S) [cm2]:"));
  SetCaption(ui->LabelFuerzaN, QString());
  SetCaption(ui->LabelFuerzaKgf, QString());
  SetProgress(0, QStringLiteral("0%"));
  ui->EditB->setFocus();
}

void TFormTiranel::BNuevosDatosClick() { BorrarDatos(); }

void TFormTiranel::RadioButtonm2Click() { BorrarDatos(); }

void TFormTiranel::RadioButtoncm2Click() { BorrarDatos(); }

void TFormTiranel::RadioButtonP1Click() { BorrarDatos(); }

void TFormTiranel::RadioButtonP2Click() { BorrarDatos(); }

void TFormTiranel::Image1Click() {
  if (formAcercaDe_)
    formAcercaDe_->ShowModal();
}

void TFormTiranel::Image1MouseMove() {
  SetTextColor(ui->LabelAcercaDe,
               tiranel::ReadableTextColor(tiranel::HintBackgroundColor(),
                                          tiranel::DesktopColor()));
}

void TFormTiranel::Shape2MouseMove() {
  SetTextColor(ui->LabelAcercaDe,
               tiranel::ReadableTextColor(Qt::black, tiranel::DesktopColor()));
}
