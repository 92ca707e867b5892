// A mark that the program is running, for its Windows installer: while the
// program runs it holds a named mutex, kRunningMarkName, in its session;
// the installer and the uninstaller open that name to tell whether a copy
// is running, and ask for it to be closed before they replace or remove its
// files. The mark goes with the process, however it ends. Elsewhere there is
// no installer that asks, and the call does nothing.
//
// Example: with the program running in this session,
//   OpenMutexW(SYNCHRONIZE, FALSE, L"Tiranel-ProyectoTiranel")
// returns a handle; once it has ended, NULL.
#pragma once

namespace tiranel {

// The name comes from the build (TIRANEL_RUNNING_MARK in the top-level
// CMakeLists.txt), which writes the same into the installer's script.
inline constexpr wchar_t kRunningMarkName[] = L"" TIRANEL_RUNNING_MARK;

// Call once at start-up. Never fails: without the mark the program runs the
// same, and only the installer's check cannot see it.
#ifdef _WIN32
void MarkRunning();
#else
inline void MarkRunning() {}
#endif

} // namespace tiranel
