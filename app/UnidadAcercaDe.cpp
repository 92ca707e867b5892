#include "UnidadAcercaDe.h"
#include "ui_UnidadAcercaDe.h"

#include "CentreOnScreen.h"

#include <QLabel>

TFormAcercaDe::TFormAcercaDe(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint),
      ui(std::make_unique<Ui::TFormAcercaDe>()) {
  ui->setupUi(this);
  setFixedSize(182, 61);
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
