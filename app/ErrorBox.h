// The program's one error report: an exception that escapes an event handler
// is shown in a modal critical message box and the program carries on.
#pragma once

#include "Windows1252.h"
#include "calculo/calculo.h"

#include <QString>

#include <exception>
#include <utility>

namespace tiranel {

// The application title: the executable's file name without its folder and
// without everything from the first full stop on, every letter after the
// first in lower case. "/usr/bin/ProyectoTiranel" -> "Proyectotiranel",
// "C:\\Tiranel\\ProyectoTiranel.exe" -> "Proyectotiranel".
QString ApplicationTitle(const QString &executablePath);

// The box's text: the message with a full stop added, unless it is empty or
// already ends in '.' or in a character that sorts before it.
// "Floating point overflow" -> "Floating point overflow."
QString ErrorBoxText(const QString &message);

// Shows the critical box with ErrorBoxText(message), the application title as
// caption and one OK button, modal over the active window; returns when the
// user closes it.
void ShowErrorBox(const QString &message);

// Runs one event handler. Every handler of the windows runs through here, so
// this is the one place where an escaping exception is caught and reported;
// the handler's remaining steps are skipped and whatever it already changed
// stays changed.
template <typename Handler> void RunHandler(Handler &&handler) noexcept {
  try {
    std::forward<Handler>(handler)();
  } catch (const std::exception &error) {
    ShowErrorBox(QString::fromLatin1(error.what()));
  } catch (...) {
    ShowErrorBox(FromWindows1252(calculo::kUnknownExceptionMessage));
  }
}

// A slot that runs the window's handler through RunHandler, for connecting a
// control's signal to it:
//   connect(ui->BSalir, &QPushButton::clicked, this,
//           HandlerSlot(this, &TFormTiranel::BSalirClick));
template <typename Form> auto HandlerSlot(Form *form, void (Form::*handler)()) {
  return
      [form, handler] { RunHandler([form, handler] { (form->*handler)(); }); };
}

} // namespace tiranel
