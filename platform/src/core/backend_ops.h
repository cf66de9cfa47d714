// What a back end does for the layer's core. The core (queue, timers, clock, surfaces, files)
// is shared; a back end supplies the device side.
#pragma once

#include <cstdint>
#include <string>

#include "platform/dialog.h"
#include "platform/window.h"

namespace plat::detail {

class BackendOps {
 public:
  virtual ~BackendOps() = default;

  // Milliseconds since the back end started; never goes back.
  virtual uint64_t Now() = 0;
  // A clock read by the game (the headless back end moves a spinning reader on a little).
  virtual uint64_t NowForReader() { return Now(); }
  // Turns device input that is due into posted messages.
  virtual void PumpDevice() = 0;
  // Nothing is pending: the headless back end moves its clock to `nextTimerDue` or the next
  // scripted event, whichever comes first (UINT64_MAX when no timer runs); the window back end
  // yields the processor briefly, unless the program slept since the last such call (then a
  // wait that sleeps is being kept, and nothing spins).
  virtual void Idle(uint64_t nextTimerDue) = 0;
  // Sleeps until Now() reaches `until`; with `wakeOnInput` also until device input or a scripted
  // event comes, whichever is first. The window back end sleeps in one call of the device's own;
  // the headless back end returns at once (its clock moves on as the game reads or polls it).
  virtual void Sleep(uint64_t until, bool wakeOnInput) = 0;

  virtual bool CreateWindow(const char* title, int width, int height) = 0;
  virtual void DestroyWindow() = 0;
  virtual void ShowWindow(bool show) = 0;
  virtual void RaiseWindow() = 0;
  virtual void SetExclusive(bool exclusive) = 0;

  // Shows a presented 800 x 600 frame (rows `pitch` bytes apart, in the display's layout).
  virtual void Present(const uint16_t* pixels, int32_t pitch) = 0;
  virtual bool Is555() = 0;

  virtual BoxAnswer MessageBox(WindowId owner, const char* text, const char* caption, BoxButtons buttons, BoxIcon icon,
                               bool taskModal) = 0;
  virtual void CursorPosition(int32_t* x, int32_t* y) = 0;
  virtual void SetCursorVisible(bool visible) = 0;
};

BackendOps& Backend();
BackendOps* MakeSdlBackend();
BackendOps* MakeHeadlessBackend();

// Queue side, for back ends.
void PostFromDevice(uint32_t kind, WordParam wParam, LongParam lParam);
WindowId MainWindow();
void SetActiveWindow(WindowId window);
void LoseAllSurfaces();
// The instance lock's socket: answers raise requests from later instances (called by pumps).
void PollInstanceRequests();
void ReleaseInstanceLock();
void ResetQueue();
void ResetDisplay();
// The headless back end drops its reference to the shown frame (the surface goes away).
void ForgetShownFrame();

// Clock side (clock.cpp): the origins TickCount and MediaTime add to the back end's time; the
// headless back end sets them for tests.
uint32_t TickOrigin();
uint32_t MediaOrigin();
void SetClockOrigins(uint32_t tickOrigin, uint32_t mediaOrigin);
// Headless side: false once the headless back end found no timer running and its input script
// spent (nothing can ever arrive); true on other back ends.
bool HeadlessIdleCanAdvance();

}  // namespace plat::detail
