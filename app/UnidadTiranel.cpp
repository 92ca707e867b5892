#include "UnidadTiranel.h"
#include "ui_UnidadTiranel.h"

#include "CentreOnScreen.h"
#include "ErrorBox.h"
#include "Keyboard.h"
#include "SystemColors.h"
#include "UnidadAcercaDe.h"
#include "Windows1252.h"
#include "calculo/calculo.h"
#include "numtext/numtext.h"

#include <QKeyEvent>

#include <limits>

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

double ReadField(const QString &text) {
  return numtext::ReadNumber(tiranel::ToWindows1252(text).c_str());
}

QString GeneralText(double value) {
  return tiranel::FromWindows1252(numtext::FormatGeneral(value, 15, 0));
}

// An echo with the caret before its first character, so that an echo wider
// than its field shows its beginning, as a field does after its text is set.
void SetEcho(QLineEdit *field, const QString &echo) {
  field->setText(echo);
  field->setCursorPosition(0);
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
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint),
      ui(std::make_unique<Ui::TFormTiranel>()) {
  ui->setupUi(this);
  setFixedSize(350, 414);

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

void TFormTiranel::EditBKeyPress(QChar key) {
  if (key == kEscape)
    close();
  if (key != kEnter)
    return;
  InduccionB = ReadField(ui->EditB->text());
  if (!calculo::IsPositive(InduccionB)) {
    ui->EditB->setText(QString());
    // A NaN is rejected as well, and its comparison reported at once.
    calculo::CheckOrdered(InduccionB);
    return;
  }
  SetEcho(ui->EditB, GeneralText(InduccionB) + QStringLiteral(" T"));
  SetProgress(1, QStringLiteral("50%"));
  ui->EditS->setFocus();
}

void TFormTiranel::EditSKeyPress(QChar key) {
  if (key == kEscape)
    close();
  if (key != kEnter)
    return;
  SeccionS = ReadField(ui->EditS->text());
  if (!calculo::IsPositive(SeccionS)) {
    ui->EditS->setText(QString());
    // A NaN is rejected as well, and its comparison reported at once.
    calculo::CheckOrdered(SeccionS);
    return;
  }

  // Each result is shown or stored as soon as the calculation hands it on:
  // when the calculation throws, what came before stays shown and stored.
  class Shown final : public calculo::ForceListener {
  public:
    explicit Shown(Ui::TFormTiranel &ui) : ui_(ui) {}

    void SectionEchoed(const std::string &echo) override {
      SetEcho(ui_.EditS, tiranel::FromWindows1252(echo));
    }

    void SectionConverted(double squareMetres) override {
      SeccionS = squareMetres;
    }

    void NewtonsComputed(double newtons) override { FuerzaF = newtons; }

    void NewtonsWritten(const std::string &text) override {
      SetCaption(ui_.LabelFuerzaN, tiranel::FromWindows1252(text));
    }

    void KilogramForceComputed(double kilogramForce) override {
      FuerzaF = kilogramForce;
    }

    void KilogramForceWritten(const std::string &text) override {
      SetCaption(ui_.LabelFuerzaKgf, tiranel::FromWindows1252(text));
    }

  private:
    Ui::TFormTiranel &ui_;
  } shown(*ui);

  const calculo::ForceInput input{
      .inductionTesla = InduccionB,
      .section = SeccionS,
      .unit = ui->RadioButtoncm2->isChecked()
                  ? calculo::SectionUnit::SquareCentimetres
                  : calculo::SectionUnit::SquareMetres,
      .poles = ui->RadioButtonP2->isChecked() ? calculo::Poles::Two
                                              : calculo::Poles::One};
  calculo::CalculateForce(input, numtext::CurrentSeparators(), shown);
  SetProgress(2, QStringLiteral("100%"));
  ui->BNuevosDatos->setFocus();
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
