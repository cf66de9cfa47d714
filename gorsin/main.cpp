// The program gorsin: installs the hooks that join the layers, then runs the shell's entry point.
#include <string>

#include "engine/shell/app_shell.h"
#include "gorsin/data_folder.h"
#include "gorsin/program_hooks.h"
#include "partymenu/slg_bridge.h"
#include "platform/window.h"

int main(int argc, char** argv) {
  std::string commandLine;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) commandLine += ' ';
    commandLine += argv[i];
  }
  // Before anything reads a file: the single-instance lock is per data folder too.
  if (!fnChooseDataFolder()) plat::EndProcess(1);
  fnInstallProgramHooks();
  constexpr int kShowNormal = 1;
  // The instance token handed on to the battle library, which refuses 0.
  constexpr InstanceHandle kInstanceToken = 1;
  const int code = WinMain(kInstanceToken, 0, commandLine.c_str(), kShowNormal);
  // The battle library is unloaded here, while everything it logs through still exists; the
  // process then ends without running static destructors, so nothing is destroyed twice.
  gBrevant.~CBrevant();
  plat::EndProcess(code);
}
