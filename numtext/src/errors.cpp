/*
 * Both what() methods return string literals, so the text outlives the exception object.
 */
#include "numtext/numtext.h"

namespace numtext {

const char *FloatingPointOverflow::what() const noexcept {
  return "Floating point overflow";
}

const char *InvalidFloatingPointOperation::what() const noexcept {
  return "Invalid floating point operation";
}

} // namespace numtext
