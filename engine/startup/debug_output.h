// The program's debug log: a ten-line ring shown on screen, an optional log file, and the frame
// rate (being written: the overlay drawing comes with the text renderer).
#pragma once

#include <cstdint>
#include <cstdio>

// The source text the program's own code logs with.
inline constexpr const char* kFromProgram = "     (From program)";

class CDebugOutput {
 public:
  void SetOutput(bool screen, bool file);
  void SetFileName(const char* name);
  bool Log(const char* msg, const char* src);
  bool LogValue(const char* name, int32_t value, const char* src);
  void UpdateFps();
  void DrawOverlay();
  void CloseFile();

  // The ring entry `age` lines back from the newest (0 = newest); empty when none.
  const char* RecentLine(int age) const;

  int32_t nFrameRate = 0;
  uint8_t bFileNamed = 0;
  uint8_t bEnabled = 0;
  uint8_t bScreenOutput = 0;
  uint8_t bFileOutput = 0;
  uint8_t bFileOpen = 0;
  char szFileName[1024] = {};
  char aMessages[10][1024] = {};
  int32_t nRingIndex = 0;
  FILE* pFile = nullptr;
  static uint32_t nLastFrameTick;
};

extern CDebugOutput gDebugOutput;
extern CDebugOutput gScriptDebugOutput;
