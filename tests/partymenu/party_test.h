// Test support for the party menus: a private data folder on the headless back end, the
// program's menus (gMenuSystem) read from a menu_gb.ini of the menu writer, the battle library's
// party emptied (party_world.h), and the party menus' globals back in their start state.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "menu/property_tree.h"

namespace party_test {

class PartyTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The widget node at `path` below MENU_ROOT, or null.
  static CPropertyNode* Node(const std::string& path);
  static std::string Text(const std::string& path, const char* key);
  static std::string State(const std::string& path) { return Text(path, "MENU_STATE"); }
  static bool Shown(const std::string& path) { return State(path) != "UNDISPLAY_STATE"; }
  static std::string Caption(const std::string& path) { return Text(path, "CAPTION"); }
  // The IMAGE_NAME of the group NORMAL_IMAGE (or another image group).
  static std::string Image(const std::string& path, const char* group = "NORMAL_IMAGE");
  static int Int(const std::string& path, const char* key);
  // The list's items as "caption|id", in order.
  static std::vector<std::string> Rows(const std::string& listPath);
  // Sends a command as the game does.
  static bool Send(const std::string& path, int cmd, const std::string& text = "");
  // Raises an event as a widget would (straight into the handler).
  static void Event(const std::string& path, int event, const std::string& param = "");

  void WriteFile(const std::string& name, const std::string& bytes);
  void RemoveFile(const std::string& name);

  std::string folder;
};

// GB2312 bytes of a UTF-8 text.
std::string Gb(const std::string& utf8);

}  // namespace party_test
