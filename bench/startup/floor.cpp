// The floor of the start-up benchmark: the least a Qt Widgets program with
// Tiranel's window can cost. One 350 x 414 window with the same number and
// kinds of controls in the same places and with the same texts (12 labels,
// 2 rectangles, 6 pictures, 2 entry fields, 2 push buttons, a panel, a
// progress bar, 2 group boxes with 2 radio buttons each), centred on the
// screen like Tiranel's, but with Qt's default font and style, no artwork, no
// window icon, no second window and no logic. Pictures are empty labels,
// rectangles plain boxes.

#include <QApplication>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QWidget>

namespace {

template <typename Control>
Control *Place(QWidget *parent, int left, int top, int width, int height) {
  auto *control = new Control(parent);
  control->setGeometry(left, top, width, height);
  return control;
}

QLabel *Label(QWidget *parent, int left, int top, const QString &text) {
  auto *label = new QLabel(text, parent);
  label->move(left, top);
  label->adjustSize();
  return label;
}

QFrame *Rectangle(QWidget *parent, int left, int top, int width, int height) {
  auto *frame = Place<QFrame>(parent, left, top, width, height);
  frame->setFrameShape(QFrame::Box);
  return frame;
}

} // namespace

int main(int argc, char *argv[]) {
  QApplication application(argc, argv);
  QWidget window;
  window.setWindowTitle(QStringLiteral("Tiranel"));
  window.setFixedSize(350, 414);

  Label(&window, 8, 184, QStringLiteral("Inducción (B) [T]:"));
  Label(&window, 8, 272, QStringLiteral("Fuerza (F) [N]:"));
  Label(&window, 160, 272, QStringLiteral("[]"));
  Label(&window, 48, 344,
        QStringLiteral(
            "ENTER para pasar al siguiente campo de edición/ESC Salir"));
  Label(&window, 8, 64, QStringLiteral("Estado Introducción de datos:"));
  Label(&window, 152, 64, QStringLiteral("0%"));
  Rectangle(&window, 8, 8, 337, 49);
  Label(&window, 16, 16, QStringLiteral("Tiranel"));
  Label(&window, 288, 16, QStringLiteral("[i]"));
  Place<QLabel>(&window, 304, 16, 33, 33);
  Place<QLabel>(&window, 8, 336, 33, 33);
  Place<QLabel>(&window, 8, 384, 97, 25);
  Place<QLabel>(&window, 312, 184, 33, 33);
  Rectangle(&window, 216, 104, 129, 65);
  Place<QLabel>(&window, 224, 112, 121, 49);
  Label(&window, 8, 224, QStringLiteral("Sección (S) [m2]:"));
  Place<QLabel>(&window, 312, 224, 33, 33);
  Label(&window, 8, 304, QStringLiteral("Fuerza (F) [Kgf]:"));
  Label(&window, 160, 304, QStringLiteral("[]"));
  Label(&window, 216, 88, QStringLiteral("Fuerza por polo N-S"));
  auto *editB = Place<QLineEdit>(&window, 160, 184, 145, 31);
  Place<QPushButton>(&window, 256, 384, 89, 25)
      ->setText(QStringLiteral("&Salir/ESC"));
  Place<QFrame>(&window, 8, 368, 337, 9)->setFrameShape(QFrame::Panel);
  auto *progress = Place<QProgressBar>(&window, 8, 80, 337, 9);
  progress->setRange(0, 2);
  progress->setTextVisible(false);
  Place<QPushButton>(&window, 152, 384, 91, 25)
      ->setText(QStringLiteral("&Nuevos Datos"));
  Place<QLineEdit>(&window, 160, 224, 145, 31);

  auto *unit = Place<QGroupBox>(&window, 8, 96, 113, 49);
  unit->setTitle(QStringLiteral("Unidad Sección"));
  auto *squareMetres = Place<QRadioButton>(unit, 16, 24, 33, 17);
  squareMetres->setText(QStringLiteral("m2"));
  squareMetres->setChecked(true);
  Place<QRadioButton>(unit, 64, 24, 41, 17)->setText(QStringLiteral("cm2"));
  auto *poles = Place<QGroupBox>(&window, 128, 96, 81, 49);
  poles->setTitle(QStringLiteral("Nº Polos N-S"));
  auto *onePole = Place<QRadioButton>(poles, 8, 24, 33, 17);
  onePole->setText(QStringLiteral("1"));
  onePole->setChecked(true);
  Place<QRadioButton>(poles, 40, 24, 33, 17)->setText(QStringLiteral("2"));

  editB->setFocus();
  if (const QScreen *screen = QGuiApplication::primaryScreen())
    window.move(screen->availableGeometry().center() - window.rect().center());
  window.show();
  return QApplication::exec();
}
