#include "UnidadAcercaDe.h"
#include "ui_UnidadAcercaDe.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>

TFormAcercaDe::TFormAcercaDe(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint),
      ui(std::make_unique<Ui::TFormAcercaDe>()) {
  ui->setupUi(this);
  setFixedSize(182, 61);
  for (QLabel *label : findChildren<QLabel *>())
    label->adjustSize();
  setWindowIcon(QIcon(QStringLiteral(":/art/tiranel.svg")));
  setWindowModality(Qt::ApplicationModal);
}

TFormAcercaDe::~TFormAcercaDe() = default;

void TFormAcercaDe::ShowModal() {
  if (const QScreen *screen = QGuiApplication::primaryScreen())
    move(screen->availableGeometry().center() - rect().center());
  exec();
}
