// party_menus [--portraits] [--background PICTURE] FILE: adds the party menus of the menu writer (RPG_MENU with its
// pages, the save, load and shop menus, the talk boxes' buttons) to the menu file FILE, keeping every widget and key it
// already holds; a missing FILE is written new, and the pictures the menus name (the slot rows' frames; with
// --portraits the members' portraits on the RPG menu's pages) beside it. PICTURE (a data path) is drawn behind the RPG,
// shop, save and load menus.
#include <cstdio>
#include <filesystem>
#include <string>

#include "menu/property_tree.h"
#include "platform/files.h"
#include "tools/party_data/menu_writer.h"
#include "tools/tagged_text_writer/tagged_text_writer.h"

int main(int argc, char** argv) {
  party_data::MenuOptions options;
  int at = 1;
  for (; at + 1 < argc; ++at) {
    const std::string option = argv[at];
    if (option == "--portraits") {
      options.portraits = true;
    } else if (option == "--background" && at + 2 < argc) {
      options.background = argv[++at];
    } else {
      break;
    }
  }
  if (at != argc - 1) {
    std::fprintf(stderr, "usage: party_menus [--portraits] [--background PICTURE] MENU_FILE\n");
    return 2;
  }
  const std::filesystem::path file = std::filesystem::absolute(argv[argc - 1]);
  plat::SetDataFolder(file.parent_path().string());
  const std::string name = file.filename().string();
  CPropertyNode root(PropertyNodeType::CONTAINER, "MENU_ROOT", 0);
  if (plat::FileExists(name)) root.LoadFile(name.c_str());
  std::string error;
  if (!party_data::BuildMenuTree(&root, options, &error) ||
      !tagged_text_writer::WriteFile(name.c_str(), root, {}, &error) ||
      !party_data::WriteMenuPictures(&error, options.portraits)) {
    std::fprintf(stderr, "party_menus: %s\n", error.c_str());
    return 1;
  }
  return 0;
}
