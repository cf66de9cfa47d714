// party_menus [--background PICTURE] FILE: adds the party menus of the menu writer (RPG_MENU with its pages, the save,
// load and shop menus, the talk boxes' buttons) to the menu file FILE, keeping every widget and
// key it already holds; a missing FILE is written new, and the pictures the menus name (the slot
// rows' frames) beside it. PICTURE (a data path) is drawn behind the RPG, shop, save and load menus.
#include <cstdio>
#include <filesystem>
#include <string>

#include "menu/property_tree.h"
#include "platform/files.h"
#include "tools/party_data/menu_writer.h"
#include "tools/tagged_text_writer/tagged_text_writer.h"

int main(int argc, char** argv) {
  party_data::MenuOptions options;
  if (argc == 4 && std::string(argv[1]) == "--background") {
    options.background = argv[2];
  } else if (argc != 2) {
    std::fprintf(stderr, "usage: party_menus [--background PICTURE] MENU_FILE\n");
    return 2;
  }
  const std::filesystem::path file = std::filesystem::absolute(argv[argc - 1]);
  plat::SetDataFolder(file.parent_path().string());
  const std::string name = file.filename().string();
  CPropertyNode root(PropertyNodeType::CONTAINER, "MENU_ROOT", 0);
  if (plat::FileExists(name)) root.LoadFile(name.c_str());
  std::string error;
  if (!party_data::BuildMenuTree(&root, options, &error) ||
      !tagged_text_writer::WriteFile(name.c_str(), root, {}, &error) || !party_data::WriteMenuPictures(&error)) {
    std::fprintf(stderr, "party_menus: %s\n", error.c_str());
    return 1;
  }
  return 0;
}
