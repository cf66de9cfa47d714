/*
 * Joins a message with its source text and sends it to a ring of lines, a log file, or both.
 * SetOutput must come first, since logging does nothing while the log is off. SetFileName must
 * follow it and precede the first file write, or that write takes the default name. The frame tick
 * is shared by both logs.
 */
#include "engine/startup/debug_output.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/clock.h"
#include "platform/files.h"

CDebugOutput gDebugOutput;
CDebugOutput gScriptDebugOutput;
uint32_t CDebugOutput::nLastFrameTick = 0;

namespace {

constexpr char kNoSource[] = "MsgFrom's Pointer is NULL!";
constexpr char kNoMessage[] = "ERROR! Msg's Pointer is NULL!";
constexpr char kDefaultFileName[] = "DebugOutput.txt";

}  // namespace

void CDebugOutput::SetOutput(bool screen, bool file) {
  bScreenOutput = screen ? 1 : 0;
  bFileOutput = file ? 1 : 0;
  bEnabled = 1;
}

void CDebugOutput::SetFileName(const char* name) {
  if (!bEnabled || !bFileOutput || name == nullptr) return;
  // The name comes from system.ini and may be longer than the field: it is cut to fit.
  std::snprintf(szFileName, sizeof szFileName, "%s", name);
  bFileNamed = 1;
}

bool CDebugOutput::Log(const char* msg, const char* src) {
  if (!bEnabled) return false;
  std::string text;
  if (msg == nullptr) {
    text = kNoMessage;
    if (src == nullptr) text += kNoSource;
  } else if (src == nullptr) {
    // A null source drops the message itself: only the source error is logged.
    text = kNoSource;
  } else {
    text = std::string(msg) + src;
  }
  // The index moves on even without screen output; the slot then keeps its old text.
  nRingIndex = (nRingIndex + 1) % kRingLines;
  if (bScreenOutput) {
    const size_t n = std::min(text.size(), static_cast<size_t>(kLineBytes - 1));
    std::memcpy(aMessages[nRingIndex], text.data(), n);
    aMessages[nRingIndex][n] = '\0';
  }
  if (!bFileOutput) return true;
  if (!bFileNamed) {
    std::snprintf(szFileName, sizeof szFileName, "%s", kDefaultFileName);
    bFileNamed = 1;
  }
  pFile = plat::OpenStream(szFileName, "ab");
  if (pFile == nullptr) return false;
  bFileOpen = 1;
  std::fwrite(text.data(), 1, text.size(), pFile);
  std::fputc('\n', pFile);
  CloseFile();
  return true;
}

bool CDebugOutput::LogValue(const char* name, int32_t value, const char* src) {
  if (!bEnabled || name == nullptr) return false;
  return Log((std::string(name) + " : " + std::to_string(value)).c_str(), src);
}

void CDebugOutput::UpdateFps() {
  if (!bEnabled) return;
  const uint32_t now = plat::TickCount();
  // Unsigned subtraction stays right when the tick count wraps past zero. The division below drops
  // fractions: 16 ms gives 62, and more than 1000 ms gives 0.
  const uint32_t passed = now - nLastFrameTick;
  nFrameRate = passed == 0 ? 1000 : static_cast<int32_t>(1000 / passed);
  nLastFrameTick = now;
}

void CDebugOutput::CloseFile() {
  if (pFile != nullptr) std::fclose(pFile);
  pFile = nullptr;
  bFileOpen = 0;
}

const char* CDebugOutput::RecentLine(int age) const {
  if (age < 0 || age >= kRingLines) return "";
  // Adding kRingLines undoes a negative remainder: with the newest at 1 and age 3, -2 becomes slot
  // 8.
  return aMessages[((nRingIndex - age) % kRingLines + kRingLines) % kRingLines];
}
