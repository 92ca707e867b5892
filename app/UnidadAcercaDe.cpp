#include "UnidadAcercaDe.h"
#include "ui_UnidadAcercaDe.h"

#include "CentreOnScreen.h"
#include "FixedWindow.h"

#include <QLabel>

TFormAcercaDe::TFormAcercaDe(QWidget *parent)
    : QDialog(parent, Qt::Dialog | tiranel::kFixedWindowFlags),
      ui(std::make_unique<Ui::TFormAcercaDe>()) {
  ui->setupUi(this);
  setFixedSize(size());
  setWindowModality(Qt::ApplicationModal);
}

TFormAcercaDe::~TFormAcercaDe() = default;

void TFormAcercaDe::ShowModal() {
  // The labels size themselves to their text here rather than at creation:
  // their bold font is used nowhere else, and loading it would lengthen the
  // program's start-up for a window that most runs never show.
  for (QLabel *label : findChildren<QLabel *>())
    label->adjustSize();
  tiranel::CentreOnScreen(*this);
  exec();
}
