// libFuzzer target for menu_gb.ini (tagged text) and the menus built from it: the input is the
// file; a menu system reads it, every top-level widget is shown, the menus drawn, given the mouse
// at a few places with the left button down and up, and hidden again. A file that does not parse
// leaves no menus; the widgets of one that does draw inside the screen, never past a text, an
// image or the tree.
// Built only with -DGORSIN_FUZZ=ON and clang.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/shell/display.h"
#include "engine/shell/mouse_state.h"
#include "menu/menu_canvas.h"
#include "menu/menu_codes.h"
#include "menu/menu_system.h"
#include "menu/property_tree.h"
#include "platform/backend.h"
#include "platform/files.h"
#include "tests/fuzz/fuzz_data_folder.h"
#include "tests/fuzz/fuzz_one.h"
#include "tools/tagged_text_writer/tagged_text_writer.h"
#include "tools/tagged_text_writer/tree_source.h"

namespace {

// The canvas over the frame buffer, on a data folder of its own, made once.
CMenuCanvas& Canvas() {
  static CMenuCanvas* canvas = [] {
    FuzzDataFolder("gorsin-menu-fuzz");
    plat::headless::Reset();
    auto* c = new CMenuCanvas();
    if (!c->SetScreen(canvas_format::kRgb565, canvas_mode::k800x600, gFrameBuffer)) std::abort();
    return c;
  }();
  return *canvas;
}

}  // namespace

// The seeds: the demo's tagged-text trees (the menus, the system, object and shop settings) as
// the writer writes them.
std::vector<std::string> IntactFuzzInputs() {
  std::vector<std::string> inputs;
  for (const char* tree : {"menu.tree", "system.tree", "object.tree", "shop.tree"}) {
    std::ifstream in(std::string(GORSIN_SOURCE_DIR) + "/tools/demo_data/" + tree, std::ios::binary);
    std::stringstream source;
    source << in.rdbuf();
    CPropertyNode root(PropertyNodeType::CONTAINER, "MENU_ROOT", 0);
    std::string error, text;
    if (!tagged_text_writer::ParseTreeSource(source.str(), &root, &error) ||
        !tagged_text_writer::Write(root, {}, &text, &error)) {
      std::abort();
    }
    inputs.push_back(text);
  }
  return inputs;
}

int FuzzOne(const uint8_t* data, size_t size) {
  CMenuCanvas& canvas = Canvas();
  {
    // Written plainly: the layer's writer syncs each file, which thousands of inputs cannot wait for.
    std::ofstream out(plat::DataFolder() + "/menu_gb.ini", std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    if (!out) return 0;
  }
  CMenuSystem menus(&canvas);
  if (!menus.Loaded()) return 0;
  CPropertyNode* root = menus.Root();
  std::vector<std::string> tops;
  char name[kPropertyTextSize];
  for (int32_t i = 0; i < 16 && root->GetChildName(i, name); ++i) tops.emplace_back(name);
  char arg[kMenuNumberTextSize] = "";
  for (const std::string& top : tops) menus.Command(top.c_str(), menu_cmd::kShow, arg);
  menus.Draw();
  struct Press {
    int32_t x, y, left;
  };
  for (const Press p : {Press{120, 400, 1}, Press{120, 400, 0}, Press{120, 400, 1}, Press{400, 300, 0},
                        Press{430, 310, 0}, Press{430, 310, 1}, Press{799, 599, 1}}) {
    MenuMouseState mouse;
    mouse.x = p.x;
    mouse.y = p.y;
    mouse.left = p.left;
    menus.Input(&mouse);
    menus.Draw();
  }
  for (const std::string& top : tops) {
    menus.Command(top.c_str(), menu_cmd::kGetX, arg);
    menus.Command(top.c_str(), menu_cmd::kHide, arg);
  }
  return 0;
}
