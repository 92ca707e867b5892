// The windows ask for "MS Sans Serif" and "Comic Sans MS". Where a system
// lacks one, the controls get its nearest installed look-alike instead.
#pragma once

class QString;
class QWidget;

namespace tiranel {

// The family to draw `family` with: itself when installed, else the first
// installed look-alike, else itself (Qt then falls back as usual).
// "Comic Sans MS" -> "Comic Neue" on a system with only Comic Neue.
QString InstalledFamily(const QString &family);

// Gives `window` and each of its controls with a font of its own the
// installed family. Naming an installed family directly spares Qt's search
// for a missing one, which costs several milliseconds of start-up.
void UseInstalledFonts(QWidget *window);

} // namespace tiranel
