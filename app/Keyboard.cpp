#include "Keyboard.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QKeySequence>
#include <QRadioButton>
#include <QShortcut>

namespace tiranel {
namespace {

// +1 for Down and Right, -1 for Up and Left, 0 for any other key. An arrow
// held with Ctrl, Alt or Meta belongs to something else.
int Step(const QKeyEvent &event) {
  if (event.modifiers() &
      (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
    return 0;
  switch (event.key()) {
  case Qt::Key_Down:
  case Qt::Key_Right:
    return 1;
  case Qt::Key_Up:
  case Qt::Key_Left:
    return -1;
  default:
    return 0;
  }
}

// The buttons of the group `button` belongs to, in creation order, that the
// user can check.
QList<QRadioButton *> Group(QRadioButton *button) {
  QList<QRadioButton *> group;
  if (QWidget *parent = button->parentWidget())
    for (QRadioButton *member :
         parent->findChildren<QRadioButton *>(Qt::FindDirectChildrenOnly))
      if (member->autoExclusive() && member->isEnabled() &&
          member->isVisibleTo(parent))
        group << member;
  return group;
}

} // namespace

bool RadioGroupKeys::eventFilter(QObject *watched, QEvent *event) {
  if (event->type() != QEvent::KeyPress)
    return false;
  auto *button = qobject_cast<QRadioButton *>(watched);
  const int step = Step(*static_cast<QKeyEvent *>(event));
  if (!button || step == 0 || !button->autoExclusive())
    return false;
  const QList<QRadioButton *> group = Group(button);
  const qsizetype index = group.indexOf(button);
  if (index < 0 || group.size() < 2)
    return false;
  QRadioButton *next = group[(index + step + group.size()) % group.size()];
  next->setFocus(step > 0 ? Qt::TabFocusReason : Qt::BacktabFocusReason);
  next->click();
  return true;
}

void AcceptShiftedAccelerator(QAbstractButton &button) {
  const QKeySequence accelerator = QKeySequence::mnemonic(button.text());
  if (accelerator.isEmpty())
    return;
  const QKeyCombination alt = accelerator[0];
  auto *shifted = new QShortcut(
      QKeySequence(alt.keyboardModifiers() | Qt::ShiftModifier | alt.key()),
      &button);
  // As the accelerator itself does: the button looks pressed for a moment,
  // then clicks.
  QObject::connect(shifted, &QShortcut::activated, &button,
                   &QAbstractButton::animateClick);
}

} // namespace tiranel
