// The scene text the scene loader makes of a file's bytes: the file is written into the data
// folder and read with the table reader's ReadLine into 1024 bytes a line (CR and everything from
// ';' dropped, at most 1023 bytes kept), the lines joined with nothing between them. Empty when
// the file cannot be written or read.
#pragma once

#include <string>

#include "brevant/engine/tables.h"
#include "platform/files.h"

inline std::string JoinedSceneText(const std::string& file) {
  if (!plat::WriteWholeFile("scene.txt", file.data(), file.size())) return {};
  TextTableReader reader;
  if (reader.Open("scene.txt") != 0) return {};
  std::string text;
  char line[1024];
  while (reader.HasData()) {
    reader.ReadLine(line, sizeof line);
    text += line;
  }
  reader.SafeClose();
  return text;
}
