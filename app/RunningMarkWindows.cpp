// The running mark on Windows: a named mutex that the process holds until it
// ends, when Windows closes the handle.

#include "RunningMark.h"

#include <windows.h>

namespace tiranel {

void MarkRunning() {
  // Never closed: the handle lives as long as the process, which is the
  // point. A second copy opens the same mutex, which is just as good a mark.
  CreateMutexW(nullptr, FALSE, kRunningMarkName);
}

} // namespace tiranel
