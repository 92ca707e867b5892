// The core of Tiranel's web page: what the main window's handlers do with the
// texts of its fields, compiled to WebAssembly and called by the page's
// script, which only moves texts between the controls and this core.
//
// The page's texts are UTF-16 (JavaScript strings); the number library works
// on single-byte Windows-1252 texts. They are converted as the desktop window
// converts them, by calculo's ToWindows1252 and FromWindows1252, and the
// browser's number settings are mapped by calculo's SeparatorsFromSettings.
#pragma once

#include "aula_core.h"
#include "calculo/calculo.h"
#include "calculo/windows1252.h"

#include <optional>
#include <string>
#include <string_view>

namespace tiranel::web {

// The error box's text for an exception's message, as the desktop's
// (calculo::ErrorBoxText), in UTF-16.
// "Floating point overflow" -> "Floating point overflow."
std::u16string ErrorBoxText(std::string_view message);

// What one Enter in an entry field changed on screen. A text left empty is
// not touched; `error` is the error box's text, empty when none is shown.
// `completed`: the handler ran to its end with the value accepted, so the
// page moves the progress and the focus on.
struct Reply {
  std::optional<std::u16string> editB, editS, newtons, kilogramForce;
  std::u16string error;
  bool completed = false;
};

// The program-wide stored values of the main window and what Enter in each
// entry field does with them, as the window's EditBKeyPress and
// EditSKeyPress do after the key: calculo's field step, what it stores
// (calculo::StoreEntry, StoreForce) and the texts to show. Values are zero at
// start and never reset.
class Calculator {
public:
  // Enter in EditB on `typed`: B stored (accepted or not), echoed as
  // "1,2 T" when > 0, the field emptied otherwise.
  Reply EnterInEditB(std::u16string_view typed, numtext::Separators separators);

  // Enter in EditS on `typed`: S stored and echoed in `unit` ("50 cm2"), and
  // for an accepted S the force with the stored B in both units.
  Reply EnterInEditS(std::u16string_view typed, calculo::SectionUnit unit,
                     calculo::Poles poles, numtext::Separators separators);

  double InduccionB() const { return induccionB_; }

  double SeccionS() const { return seccionS_; }

  double FuerzaF() const { return fuerzaF_; }

  // What the last Enter in EditS went through, for the Aula beside the
  // window; Outcome::None once the window has been reset.
  const Working &LastWorking() const { return working_; }

  // The window was reset ("Nuevos Datos", a change of option): the Aula
  // shows no working until the next Enter in EditS.
  void ForgetWorking() { working_ = Working{}; }

private:
  double induccionB_ = 0;
  double seccionS_ = 0;
  double fuerzaF_ = 0;
  Working working_;
};

} // namespace tiranel::web
