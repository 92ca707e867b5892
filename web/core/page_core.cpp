/*
 * Turns an Enter in either entry field into calls on the calculo library and a Reply of UTF-16
 * texts. Input goes in through ToWindows1252 and results come back through FromWindows1252, while
 * the library's reading and calculating steps go through Run, which turns an exception into the
 * reply's error text. The stored numbers outlive each call, so the force worked out for EditS uses
 * whatever B was stored last.
 */
#include "page_core.h"

#include <exception>

namespace tiranel::web {
namespace {

using calculo::FromWindows1252;
using calculo::ToWindows1252;

// Runs one handler step as the desktop's message loop does: an exception
// that escapes it becomes the error box's text.
template <typename Step> std::u16string Run(Step &&step) {
  try {
    step();
  } catch (const std::exception &error) {
    return ErrorBoxText(error.what());
  } catch (...) {
    return ErrorBoxText(calculo::kUnknownExceptionMessage);
  }
  return {};
}

} // namespace

std::u16string ErrorBoxText(std::string_view message) {
  return FromWindows1252(calculo::ErrorBoxText(message));
}

Reply Calculator::EnterInEditB(std::u16string_view typed,
                               numtext::Separators separators) {
  Reply reply;
  calculo::FieldEntry entry;
  reply.error = Run([&] {
    calculo::EnterInduction(ToWindows1252(typed), separators, entry);
  });
  // Stored even after a throw, because the step fills entry by reference: "+NAN" gives an error
  // and still leaves NaN as B.
  calculo::StoreEntry(entry, induccionB_);
  if (entry.text)
    reply.editB = FromWindows1252(*entry.text);
  reply.completed = reply.error.empty() && entry.Accepted();
  return reply;
}

Reply Calculator::EnterInEditS(std::u16string_view typed,
                               calculo::SectionUnit unit, calculo::Poles poles,
                               numtext::Separators separators) {
  Reply reply;
  calculo::FieldEntry entry;
  reply.error = Run([&] {
    calculo::EnterSection(ToWindows1252(typed), unit, separators, entry);
  });
  calculo::StoreEntry(entry, seccionS_);
  if (entry.text)
    reply.editS = FromWindows1252(*entry.text);
  if (!reply.error.empty() || !entry.Accepted()) {
    // No force follows, so the previous working must not linger.
    working_ = Working{};
    working_.outcome = entry.value ? Outcome::Refused : Outcome::ReadOverflow;
    return reply;
  }

  calculo::ForceResults results;
  reply.error = Run([&] {
    calculo::CalculateForce({.inductionTesla = induccionB_,
                             .section = *entry.value,
                             .unit = unit,
                             .poles = poles},
                            separators, results);
  });
  // What the calculation reached before it threw stays stored and shown.
  calculo::StoreForce(results, seccionS_, fuerzaF_);
  if (results.newtonsText)
    reply.newtons = FromWindows1252(*results.newtonsText);
  if (results.kilogramForceText)
    reply.kilogramForce = FromWindows1252(*results.kilogramForceText);
  reply.completed = reply.error.empty();

  // Rebuilt even when the force threw; the texts are added only if the calculation got as far as
  // making them.
  working_ = WorkingOf(induccionB_, *entry.value, unit, poles);
  if (reply.newtons)
    working_.newtonsText = *reply.newtons;
  if (reply.kilogramForce)
    working_.kilogramForceText = *reply.kilogramForce;
  return reply;
}

} // namespace tiranel::web
