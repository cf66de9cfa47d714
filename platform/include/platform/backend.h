// Choosing the back end, and the controls of the headless one.
//
// Two back ends stand behind the layer's interface:
//   sdl       a real window (scaled to the desktop, 4:3 kept), keyboard, mouse and sound, for playing;
//   headless  no window and no device, with a virtual clock, an input script and frame recording,
//             for tests.
// The back end is chosen once, by Startup() or by the first call into the layer: the environment
// variable GORSIN_BACKEND ("sdl" or "headless"); when unset, sdl when a display is available
// (DISPLAY, WAYLAND_DISPLAY or SDL_VIDEODRIVER set), else headless.
//
// Both back ends read, at start-up:
//   GORSIN_INPUT=<file>        an input script (format below); one that cannot be read or is
//                              refused ends the process with code 2, the line said on stderr
// The sdl back end feeds it beside the window's own events on the real clock ("at <ms>" is <ms>
// milliseconds after the back end started) and writes its shots from the frames it presents.
//
// The headless back end also reads, at start-up:
//   GORSIN_PIXELS=555          an RGB555 screen instead of RGB565
//   GORSIN_FRAME_LOG=<file>    one line per presented frame: "<frame> <time> <hash>" (HashFrame's)
//   GORSIN_HASH_PAIRS=<file>   "<FNV-1a of the pixel words> <hash>" appended for every frame hashed
//   GORSIN_FAULTS=<list>       comma-separated fault names (see FaultFromName); ":N" after one: its N-th call
//   GORSIN_BOX_ANSWER=<n>      the answer to every message box (1 ok, 3 abort, 4 retry, 5 ignore)
//
// Input script, one event a line ('#' starts a comment, blank lines are skipped):
//   gorsin-input 1                         first line: the format and its version
//   at <ms> <event>                        <ms> milliseconds from the clock's start (virtual on headless)
//   frame <n> <event>                      when the n-th frame (counted from 1) has been presented
//   events:
//     key down <scan> [ext]                a key press; <scan> is the set-1 scan code (decimal or 0x..)
//     key up <scan> [ext]
//     key press <scan> [ext]               down, then up 20 ms later
//     mouse move <x> <y>
//     mouse <button> <down|up|click> <x> <y>   button: left, right or middle; click = down, up 20 ms later
//     activate <0|1>                       the application loses or regains the screen (a lost
//                                          surface follows a deactivation)
//     close                                the user closes the window
//     shot <file>                          the next presented frame is written as a 24-bit BMP
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dialog.h"
#include "platform/export.h"
#include "platform/window.h"

namespace plat {

enum class BackendKind { kSdl, kHeadless };

// Picks and starts the back end (idempotent).
PLAT_API void Startup();
PLAT_API BackendKind CurrentBackend();
// Forces the back end before anything else used the layer (tests).
PLAT_API void UseBackend(BackendKind kind);

namespace headless {

// Things that the headless back end can be told to fail.
enum class Fault {
  kRegisterClass,
  kCreateWindow,
  kStartTimer,
  kDisplayCreate,
  kDisplayInterface,
  kDisplayExclusive,
  kDisplayMode,
  kFlipChainVideo,
  kFlipChainSystem,
  kBackBuffer,
  kPixelMasks,
  kLock,
  kUnlock,
  kFlip,
  kFlipLost,
  kRestore,
  kSoundCreate,
  kSetWindowProc,
  kFileWrite,
  kFfmpegLoad,
  kCount
};
// "register-class", "create-window", "start-timer", "display-create", "display-interface",
// "display-exclusive", "display-mode", "flip-chain-video", "flip-chain-system", "back-buffer",
// "pixel-masks", "lock", "unlock", "flip", "flip-lost" (the flip finds the primary surface lost),
// "restore", "sound-create", "set-window-proc" (replacing the window's procedure fails: it stays),
// "file-write" (a whole-file write fails as on a full disk or a read-only folder: false, the old
// file as it was, no temporary file left), "ffmpeg-load" (FFmpeg's libraries cannot be loaded, as
// on a machine without them: movies show no pictures and CD track files read as silent tracks).
PLAT_API bool FaultFromName(std::string_view name, Fault* fault);
// Makes the `nth` next call of that kind fail (1 = the next one), or every call when nth is 0.
PLAT_API void InjectFault(Fault fault, int nth = 0);
PLAT_API void ClearFaults();
// Counts one call of that kind and says whether it must fail (used inside the layer).
PLAT_API bool ShouldFail(Fault fault);

// Back to a fresh state: no window, no timers, empty queue, clock at its origin, no script,
// no faults, RGB565, pitch 1600, nothing recorded, no frame hook.
PLAT_API void Reset();

// The clock: the tick count and the multimedia time start at these values.
PLAT_API void SetClockOrigin(uint32_t tickCount, uint32_t mediaTime);
// Moves the virtual clock forward.
PLAT_API void AdvanceClock(uint32_t ms);
// Milliseconds of virtual time since the clock's origin.
PLAT_API uint64_t ElapsedVirtualTime();
// How often the layer's waits (a wait for a message, a sleep since a tick) asked to sleep since
// Reset: a wait that spins on the clock instead asks for none. Asking costs no virtual time.
PLAT_API uint64_t SleepsAsked();

PLAT_API bool LoadInputScript(std::string_view text, std::string* error);

PLAT_API void SetPixelLayout555(bool is555);
PLAT_API void SetSurfacePitch(int32_t bytes);  // at least 1600
// The display is taken away now: surfaces become lost (as after the user switched away).
PLAT_API void LoseSurfaces();

// Presented frames.
PLAT_API uint64_t PresentedFrameCount();
PLAT_API const std::vector<uint16_t>& LastPresentedFrame();         // 800 x 600, empty before the first
PLAT_API uint64_t HashFrame(const uint16_t* pixels, size_t count);  // XXH3, 64-bit, over the pixels' bytes
PLAT_API void RecordFrameHashes(bool on);
PLAT_API const std::vector<uint64_t>& FrameHashes();
// While hashes are recorded (or a frame log written), the last few different frames are kept: a
// presented frame equal to one of them is taken from it, any other is copied over the one kept
// longest unused. How many presented frames were copied so since Reset.
PLAT_API uint64_t KeptFrameCopies();
// Called after every presented frame with its number (from 1) and the virtual time (tests that
// watch a run's progress from outside); nullptr for none.
using FrameHook = void (*)(uint64_t frame, uint64_t time);
PLAT_API void SetFrameHook(FrameHook hook);

// Message boxes shown so far.
struct BoxRecord {
  WindowId owner;
  std::string text;
  std::string caption;
  BoxButtons buttons;
  BoxIcon icon;
  bool taskModal;
};
PLAT_API const std::vector<BoxRecord>& MessageBoxes();
PLAT_API void SetMessageBoxAnswer(BoxAnswer answer);

// How often another instance asked this one to come forward.
PLAT_API int RaiseRequests();
// Whether the main window is minimised.
PLAT_API void SetWindowMinimised(bool minimised);
PLAT_API bool WindowMinimised();
// The process end that EndProcess would do, observed instead (tests that run in-process): when
// set, EndProcess calls this hook (which must not return, e.g. it throws or longjmps) before exiting.
using EndHook = void (*)(int code);
PLAT_API void SetEndHook(EndHook hook);

}  // namespace headless
}  // namespace plat
