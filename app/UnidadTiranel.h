// Tiranel's main window: the holding force of an electromagnet,
// F = 10^7 / (8 pi) * B^2 * S, doubled for two N-S poles.
//
// How the program fits together:
// - numtext/ (no Qt) reads typed numbers and writes the texts shown, with
//   80-bit extended arithmetic of its own; calculo/ (no Qt) holds what Enter
//   does to each entry field (read, accept or refuse, echo) and computes the
//   force. Both are tested without any window, and the web edition runs the
//   same code.
// - This window (its layout in UnidadTiranel.ui) only moves texts between its
//   controls and those two libraries. Each handler is named after the control
//   and event it serves and runs through tiranel::RunHandler, the one place
//   that turns an escaping exception into the error box.
// - UnidadAcercaDe is the small modal information window; ProyectoTiranel.cpp
//   loads the number symbols, creates both windows and runs the event loop.
//
// The workflow: type B into EditB and press Enter (echoed with " T", progress
// 50%), type S into EditS and press Enter (echoed with its unit, results in
// newtons and kilogram-force, progress 100%, focus on "Nuevos Datos"); Enter
// there, or a change of unit or pole count, clears the window (BorrarDatos).
#pragma once

#include <QWidget>

#include <memory>

namespace Ui {
class TFormTiranel;
}

class QLabel;
class TFormAcercaDe;

namespace calculo {
struct ForceResults;
}

// The stored values: program-wide, zero at start, never reset (a reset of the
// window leaves them as they are).
extern double InduccionB; // induction B in tesla, from the last Enter in EditB
extern double
    SeccionS; // section S, in m2 once an accepted cm2 value is converted
extern double FuerzaF; // the last force, in newtons and then in kilogram-force

class TFormTiranel : public QWidget {
  Q_OBJECT

public:
  explicit TFormTiranel(QWidget *parent = nullptr);
  ~TFormTiranel() override;

  // Shows the window in the centre of the screen, frame included.
  void ShowCentred();

  // The information window that Image1Click shows; created after this one.
  void SetFormAcercaDe(TFormAcercaDe *form) { formAcercaDe_ = form; }

  // Creation: the progress label starts at "0%".
  void FormCreate();
  void BSalirClick();
  // Every character typed into the entry fields, before the field takes it:
  // 13 for Enter, 27 for ESC. They never consume the key.
  void EditBKeyPress(QChar key);
  void EditSKeyPress(QChar key);

  // Clears both fields and results, names the chosen unit, progress to 0%,
  // caret to EditB.
  void BorrarDatos();
  void BNuevosDatosClick();
  void RadioButtonm2Click();
  void RadioButtoncm2Click();
  void RadioButtonP1Click();
  void RadioButtonP2Click();

  void Image1Click();
  void Image1MouseMove();
  void Shape2MouseMove();

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  void ConnectHandlers();
  // What both entry fields do first with a key: ESC closes the window and
  // the handler carries on, as for any key; Enter is the one key they act
  // on, so the handler goes on only for it.
  bool ActsOnKey(QChar key);
  // Stores and shows what a calculation gave, as far as it got.
  void ShowForce(const calculo::ForceResults &results);
  // Labels size themselves to their text.
  static void SetCaption(QLabel *label, const QString &text);
  void SetProgress(int position, const QString &text);

  std::unique_ptr<Ui::TFormTiranel> ui;
  TFormAcercaDe *formAcercaDe_ = nullptr;
};
