// The program gorsin: installs the hooks that join the layers, then runs the shell's entry point.
#include <string>

#include "engine/shell/app_shell.h"
#include "gorsin/program_hooks.h"

int main(int argc, char** argv) {
  std::string commandLine;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) commandLine += ' ';
    commandLine += argv[i];
  }
  fnInstallProgramHooks();
  constexpr int kShowNormal = 1;
  // The instance token handed on to the battle library, which refuses 0.
  constexpr InstanceHandle kInstanceToken = 1;
  return WinMain(kInstanceToken, 0, commandLine.c_str(), kShowNormal);
}
