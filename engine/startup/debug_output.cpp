#include "engine/startup/debug_output.h"

#include <algorithm>
#include <cstring>

#include "platform/clock.h"
#include "platform/files.h"

CDebugOutput gDebugOutput;
CDebugOutput gScriptDebugOutput;
uint32_t CDebugOutput::nLastFrameTick = 0;

void CDebugOutput::SetOutput(bool screen, bool file) {
  bScreenOutput = screen;
  bFileOutput = file;
  bEnabled = screen || file;
}

void CDebugOutput::SetFileName(const char* name) {
  if (!bEnabled || !bFileOutput || !name) return;
  std::snprintf(szFileName, sizeof szFileName, "%s", name);
  bFileNamed = 1;
}

bool CDebugOutput::Log(const char* msg, const char* src) {
  if (!bEnabled) return false;
  char text[2048];
  if (!msg) {
    std::snprintf(text, sizeof text, "ERROR! Msg's Pointer is NULL!%s", src ? "" : "MsgFrom's Pointer is NULL!");
  } else if (!src) {
    std::snprintf(text, sizeof text, "MsgFrom's Pointer is NULL!");
  } else {
    std::snprintf(text, sizeof text, "%s%s", msg, src);
  }
  nRingIndex = (nRingIndex + 1) % 10;
  if (bScreenOutput) {
    // The ring keeps at most 1023 bytes of a line.
    size_t n = std::min(std::strlen(text), sizeof aMessages[0] - 1);
    std::memcpy(aMessages[nRingIndex], text, n);
    aMessages[nRingIndex][n] = '\0';
  }
  if (!bFileOutput) return true;
  if (!bFileNamed) {
    std::snprintf(szFileName, sizeof szFileName, "DebugOutput.txt");
    bFileNamed = 1;
  }
  FILE* f = plat::OpenStream(szFileName, "ab");
  if (!f) return false;
  std::fprintf(f, "%s\n", text);
  std::fclose(f);
  return true;
}

bool CDebugOutput::LogValue(const char* name, int32_t value, const char* src) {
  if (!bEnabled || !name) return false;
  char text[1100];
  std::snprintf(text, sizeof text, "%s : %d", name, value);
  return Log(text, src);
}

void CDebugOutput::UpdateFps() {
  if (!bEnabled) return;
  uint32_t now = plat::TickCount();
  uint32_t passed = now - nLastFrameTick;
  nFrameRate = passed == 0 ? 1000 : static_cast<int32_t>(1000 / passed);
  nLastFrameTick = now;
}

void CDebugOutput::DrawOverlay() {}

void CDebugOutput::CloseFile() {
  if (pFile) std::fclose(pFile);
  pFile = nullptr;
  bFileOpen = 0;
}

const char* CDebugOutput::RecentLine(int age) const {
  if (age < 0 || age >= 10) return "";
  return aMessages[((nRingIndex - age) % 10 + 10) % 10];
}
