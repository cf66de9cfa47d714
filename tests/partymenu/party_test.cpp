/*
 * Gives each party menu test a fresh data folder and freshly loaded menus, and the helpers to
 * drive and read them. SetUp points the platform at a new temporary folder, writes the menu file
 * there and loads it, then hooks in the menu command handler and resets the shared party, shop and
 * smithing globals. Send goes through the menu system while Event calls the handler directly;
 * Text, Image, Int and Rows then read the outcome from the live widget tree.
 */
#include "party_test.h"

#include <stdlib.h>

#include <cstring>
#include <filesystem>

#include "menu/config_trees.h"
#include "menu/menu_events.h"
#include "menu/menu_system.h"
#include "menu_test_support.h"
#include "party_world.h"
#include "partymenu/menu_commands.h"
#include "partymenu/shop.h"
#include "partymenu/slg_bridge.h"
#include "partymenu/smithing.h"
#include "platform/backend.h"
#include "platform/files.h"
#include "tools/party_data/menu_writer.h"
#include "tools/tagged_text_writer/tree_source.h"

namespace party_test {

std::string Gb(const std::string& utf8) {
  std::string out;
  EXPECT_TRUE(tagged_text_writer::Utf8ToGb2312(utf8, &out)) << utf8;
  return out;
}

void PartyTest::SetUp() {
  plat::UseBackend(plat::BackendKind::kHeadless);
  plat::headless::Reset();
  // mkdtemp writes the folder's real name over the X's, so this must be a writable array, not a
  // pointer to a literal.
  char pattern[] = "/tmp/gorsin-party-test-XXXXXX";
  const char* made = mkdtemp(pattern);
  ASSERT_NE(made, nullptr);
  folder = made;
  plat::SetDataFolder(folder);
  std::string error;
  ASSERT_TRUE(party_data::WriteMenuIni("menu_gb.ini", {}, &error)) << error;
  ASSERT_TRUE(menu_test::ReloadProgramMenus());
  SetMenuCommandHook(fnOnMenuCommand);
  party_world::Reset();
  gObjectIni.Clear();
  gShop.Close();
  gShop.LoadShops("no-shop.ini");
  gSmithing = CSmithing{};
}

void PartyTest::TearDown() {
  menu_test::RestoreDefaultHooks();
  fnSetSlgEnterGame(nullptr);
  gShop.Close();
  // With an error code given, a failed removal is ignored instead of throwing out of the teardown.
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
}

CPropertyNode* PartyTest::Node(const std::string& path) { return party_data::NodeAtPath(gMenuSystem.Root(), path); }

std::string PartyTest::Text(const std::string& path, const char* key) {
  char text[kPropertyTextSize] = "";
  CPropertyNode* node = Node(path);
  if (node == nullptr || !node->GetChildString(key, text)) return "<none>";
  return text;
}

std::string PartyTest::Image(const std::string& path, const char* group) {
  CPropertyNode* node = Node(path);
  CPropertyNode* images = nullptr;
  char text[kPropertyTextSize] = "";
  if (node == nullptr || !node->FindChild(group, &images) || !images->GetChildString("IMAGE_NAME", text))
    return "<none>";
  return text;
}

int PartyTest::Int(const std::string& path, const char* key) {
  int32_t v = -99999;
  CPropertyNode* node = Node(path);
  if (node != nullptr) node->GetChildInt(key, &v);
  return v;
}

// One "caption|id" string a row, such as "Ore X 1|ORE". A path without a list gives an empty
// vector, just as an empty list does.
std::vector<std::string> PartyTest::Rows(const std::string& listPath) {
  std::vector<std::string> out;
  CPropertyNode* content = Node(listPath + ":=:LIST_CONTENT");
  CPropertyNode* item = nullptr;
  for (int32_t i = 0; content != nullptr && content->GetChild(i, &item); ++i) {
    char caption[kPropertyTextSize] = "";
    char id[kPropertyTextSize] = "";
    item->GetChildString("CAPTION", caption);
    item->GetChildString("LIST_ID", id);
    out.push_back(std::string(caption) + "|" + id);
  }
  return out;
}

bool PartyTest::Send(const std::string& path, int cmd, const std::string& text) {
  char buffer[kPropertyTextSize];
  // The command takes a writable buffer, hence the copy; longer text is cut to fit with its
  // terminating zero.
  std::snprintf(buffer, sizeof buffer, "%s", text.c_str());
  return gMenuSystem.Command(path.c_str(), cmd, buffer);
}

void PartyTest::Event(const std::string& path, int event, const std::string& param) {
  fnOnMenuCommand(path.c_str(), event, param.c_str());
}

void PartyTest::WriteFile(const std::string& name, const std::string& bytes) {
  ASSERT_TRUE(plat::WriteWholeFile(name, bytes.data(), bytes.size())) << name;
}

void PartyTest::RemoveFile(const std::string& name) {
  std::string path;
  if (plat::ResolveFile(name, &path)) std::filesystem::remove(path);
}

}  // namespace party_test
