// The program's debug logs: CDebugOutput keeps the last ten lines for the screen, appends each
// line to a log file when asked (opening and closing the file for every line, so the file is whole
// even when the program ends abruptly), and measures the frame rate. DrawOverlay shows the frame
// rate and the ten lines over every presented frame (debug_overlay.cpp).
//
// Two logs exist for the whole run: gDebugOutput (the program's) and gScriptDebugOutput (the
// scripts'). Both are off until the start-up switches them on from system.ini.
#pragma once

#include <cstdint>
#include <cstdio>

// The source text the program's own code logs with.
inline constexpr const char* kFromProgram = "     (From program)";

class CDebugOutput {
 public:
  static constexpr int kRingLines = 10;
  static constexpr int kLineBytes = 1024;  // a ring line keeps at most 1023 bytes
  static constexpr int kOverlayFpsX = 400;
  static constexpr int kOverlayTop = 370;  // the oldest ring line; each next one 18 pixels lower
  static constexpr int kOverlayLineStep = 18;

  CDebugOutput() = default;
  ~CDebugOutput() { CloseFile(); }

  // Sets the screen-output and file-output flags and switches the log on.
  void SetOutput(bool screen, bool file);
  // Names the log file (a data name); only while on, with file output, for a given name.
  void SetFileName(const char* name);
  // Logs msg followed by src. True when written to the file or when file output is off; false
  // when the log is off or the file cannot be opened.
  bool Log(const char* msg, const char* src);
  // Log of "name : value"; false when off or without a name.
  bool LogValue(const char* name, int32_t value, const char* src);
  // Frame rate = 1000 / milliseconds since the previous call (of any log), 1000 when none passed.
  void UpdateFps();
  // With screen output: "FPS:n" in red at (400, 0) and the ring, oldest first, at x 0 from y 370,
  // into gFrameBuffer.
  void DrawOverlay();
  void CloseFile();

  // The ring line `age` lines back from the newest (0 = newest); empty when none.
  const char* RecentLine(int age) const;

  int32_t nFrameRate = 0;
  uint8_t bFileNamed = 0;
  uint8_t bEnabled = 0;
  uint8_t bScreenOutput = 0;
  uint8_t bFileOutput = 0;
  uint8_t bFileOpen = 0;
  char szFileName[1024] = {};
  char aMessages[kRingLines][kLineBytes] = {};
  int32_t nRingIndex = 0;  // the newest entry
  FILE* pFile = nullptr;
  // The tick count of the previous UpdateFps, shared by every log.
  static uint32_t nLastFrameTick;
};

extern CDebugOutput gDebugOutput;
extern CDebugOutput gScriptDebugOutput;
