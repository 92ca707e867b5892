// The information window: the program's collection, a year and its maker.
// Created hidden at start-up and shown modally from the main window's
// information picture; ESC or the close button hides it again.
#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class TFormAcercaDe;
}

class TFormAcercaDe : public QDialog {
  Q_OBJECT

public:
  explicit TFormAcercaDe(QWidget *parent = nullptr);
  ~TFormAcercaDe() override;

  // Centres the window on the desktop, shows it and returns once the user
  // has closed it. The other windows take no input meanwhile.
  void ShowModal();

private:
  std::unique_ptr<Ui::TFormAcercaDe> ui;
};
