/*
 * Builds the menu tree from a table of widget patterns and paints the pictures that the tree
 * names. Expand turns a pattern into full paths, each with a step, and BuildMenuTree hangs a
 * widget for each path under a parent that must already be in the tree, using the step to shift
 * its place and choose its caption. WriteMenuIni writes the finished tree as tagged text.
 * WriteMenuPictures is a separate call that writes the AGF files under the same names, so both
 * calls need the same choice about portraits.
 */
#include "tools/party_data/menu_writer.h"

#include <algorithm>
#include <cstdio>

#include "platform/files.h"
#include "tools/image/agf_writer.h"
#include "tools/image/paint_figures.h"
#include "tools/tagged_text_writer/tagged_text_writer.h"
#include "tools/tagged_text_writer/tree_source.h"

namespace party_data {
namespace {

using K = WidgetKind;

// Both list kinds give the same type text; they differ only in the kind of rows BuildMenuTree puts
// in them. The switch has no default, and the last return serves a value outside the enum.
const char* TypeOf(K kind) {
  switch (kind) {
    case K::kGroup: return "BASE_TYPE";
    case K::kLabel: return "LABEL_TYPE";
    case K::kButton: return "BUTTON_TYPE";
    case K::kMode: return "MODE_BUTTON_TYPE";
    case K::kList:
    case K::kModeList: return "LIST_TYPE";
    case K::kDrag: return "DRAG_TYPE";
    case K::kSlider: return "SLIDER_TYPE";
  }
  return "BASE_TYPE";
}

// One expanded path with the index of its last range.
struct Expanded {
  std::string path;
  // Counted from 0 whatever numbers the range holds: for "MM[1-8]", MM1 has step 0 and MM8 has
  // step 7.
  int step;
};

// Replaces the first range or choice with each of its values and calls itself on the result, so
// the later brackets are expanded inside the earlier ones. Each level passes its own index down in
// place of the one it got, which is why the last bracket decides the step:
// "TALK_BOX[0-1]:=:BODY:=:QUESTION[0-3]" gives eight paths with steps 0 to 3 twice.
void Expand(const std::string& path, int step, std::vector<Expanded>* out) {
  const size_t open = path.find_first_of("[{");
  if (open == std::string::npos) {
    // With no bracket left the path is final and keeps the step of the bracket expanded last, or
    // the caller's 0 if it had none.
    out->push_back({path, step});
    return;
  }
  const size_t close = path.find(path[open] == '[' ? ']' : '}', open);
  const std::string head = path.substr(0, open);
  const std::string tail = path.substr(close + 1);
  if (path[open] == '[') {
    int first = 0, last = 0;
    std::sscanf(path.c_str() + open, "[%d-%d]", &first, &last);
    for (int i = first; i <= last; ++i) Expand(head + std::to_string(i) + tail, i - first, out);
    return;
  }
  const std::string choices = path.substr(open + 1, close - open - 1);
  int i = 0;
  // The end of the text counts as a last comma. For "BUY,SALE" the commas are at 3 and 8, so `at`
  // goes 0, 4, 9 and the loop ends after two entries.
  for (size_t at = 0; at <= choices.size(); ++i) {
    const size_t comma = std::min(choices.find(',', at), choices.size());
    Expand(head + choices.substr(at, comma - at) + tail, i, out);
    at = comma + 1;
  }
}

// The caption of step `step` of a "|"-separated list (one entry serves every step).
std::string CaptionOf(const char* captions, int step) {
  const std::string all = captions;
  std::vector<std::string> parts;
  // The same scan as for the choices in Expand: the end of the text acts as a last bar, so even an
  // empty caption gives one part and `parts` is never empty below.
  for (size_t at = 0; at <= all.size();) {
    const size_t bar = std::min(all.find('|', at), all.size());
    parts.push_back(all.substr(at, bar - at));
    at = bar + 1;
  }
  // A list shorter than the range starts again from its first entry: with "a|b", step 2 gives "a".
  return parts.size() == 1 ? parts[0] : parts[static_cast<size_t>(step) % parts.size()];
}

// Adds a container `key` with the four values of a rectangle. The chain stops at the first call
// that fails, so a false result can leave the box partly filled.
bool AddBox(CPropertyNode* node, const char* key, int left, int top, int w, int h) {
  CPropertyNode* box = nullptr;
  return node->AddChild(PropertyNodeType::CONTAINER, key, 0) && node->FindChild(key, &box) &&
         box->AddChild(PropertyNodeType::VALUE, "TOP", top) && box->AddChild(PropertyNodeType::VALUE, "LEFT", left) &&
         box->AddChild(PropertyNodeType::VALUE, "WIDTH", w) && box->AddChild(PropertyNodeType::VALUE, "HEIGHT", h);
}

// Adds one widget under `parent` and returns its node, so that the caller can add what only some
// widgets have. Null means that the container itself could not be added or found; the properties
// added after that do not change the result.
CPropertyNode* AddWidget(CPropertyNode* parent, const std::string& name, K kind, int x, int y, int w, int h,
                         bool hidden, const char* caption) {
  CPropertyNode* node = nullptr;
  if (!parent->AddChild(PropertyNodeType::CONTAINER, name.c_str(), 0) || !parent->FindChild(name.c_str(), &node))
    return nullptr;
  node->AddChildString(PropertyNodeType::PROPERTY, "MENU_TYPE", TypeOf(kind));
  node->AddChildString(PropertyNodeType::PROPERTY, "MENU_STATE", hidden ? "UNDISPLAY_STATE" : "NORMAL_STATE");
  node->AddChild(PropertyNodeType::VALUE, "X", x);
  node->AddChild(PropertyNodeType::VALUE, "Y", y);
  AddBox(node, "AREA", 0, 0, w, h);
  // Lists and sliders get no press area of their own: their rows and knob are widgets of the
  // button, mode and drag kinds, made by further calls of this function, and get theirs here.
  if (kind == K::kButton || kind == K::kMode || kind == K::kDrag) AddBox(node, "ACTIVE_AREA", 0, 0, w, h);
  if (caption != nullptr) {
    std::string gb;
    // The table's captions are UTF-8 and the tree holds GB2312. A caption that cannot be converted
    // is left out, and the widget is still returned.
    if (tagged_text_writer::Utf8ToGb2312(caption, &gb))
      node->AddChildString(PropertyNodeType::PROPERTY, "CAPTION", gb.c_str());
  }
  return node;
}

// An image group of a widget: the picture at the widget's corner.
void AddImage(CPropertyNode* node, const char* key, const char* picture) {
  // AddChild reports only success, so the new container has to be looked up by its key before
  // anything can be put in it.
  CPropertyNode* group = nullptr;
  if (!node->AddChild(PropertyNodeType::CONTAINER, key, 0) || !node->FindChild(key, &group)) return;
  group->AddChildString(PropertyNodeType::PROPERTY, "IMAGE_NAME", picture);
  group->AddChild(PropertyNodeType::VALUE, "X", 0);
  group->AddChild(PropertyNodeType::VALUE, "Y", 0);
}

// The slot rows' frames: a rim of two pixels round a see-through inside (31 is opaque).
constexpr int kSlotWidth = 600, kSlotHeight = 90;
constexpr const char* kSlotFrame = "image\\menu\\slot.agf";
constexpr const char* kSlotFrameHot = "image\\menu\\slot_hot.agf";
// An equipment slot's frame: a brass rim round a dark hollow.
constexpr const char* kArmFrame = "image\\menu\\arm_slot.agf";
// The ARM_FRAME labels in MenuTable give their 48 x 48 as plain numbers, so a change here has to
// be made there too.
constexpr int kArmFrameSize = 48;

// Keeps the top 5, 6 and 5 bits of the channels and drops the rest: (230, 196, 120) becomes 0xE000
// | 0x0620 | 0x000F = 0xE62F.
constexpr uint16_t Rgb565(int r, int g, int b) {
  return static_cast<uint16_t>(((r & 0xF8) << 8) | ((g & 0xFC) << 3) | ((b & 0xF8) >> 3));
}

// The equipment slot's frame: a rim of brass, lit at its top and left, round a hollow of dark
// leather in its shadow.
image_writers::AgfFrame ArmFrame() {
  constexpr int n = kArmFrameSize;
  return image_writers::MakeFrame(
      n, n,
      [](int x, int y) {
        // The distance to the nearest side, 0 on the outermost pixels. At (2, 30) it is min(2, 30,
        // 45, 17) = 2, which falls in the brass rim.
        const int edge = std::min(std::min(x, y), std::min(n - 1 - x, n - 1 - y));
        // Splits the square along the diagonal from the top right to the bottom left; pixels on
        // the diagonal itself, where x + y is 47, count as unlit.
        const bool lit = x + y < n - 1;
        if (edge == 0) return Rgb565(40, 28, 14);
        if (edge < 3) return lit ? Rgb565(230, 196, 120) : Rgb565(140, 104, 52);
        // Light and dark change places on this inner line, dark at the top left and lighter at the
        // bottom right, which makes the middle look sunk below the rim.
        if (edge == 3) return lit ? Rgb565(20, 14, 10) : Rgb565(70, 52, 36);
        const int shade = std::min(12, (x - 3) + (y - 3)) * 2;  // the rim's shadow at the top left
        // The colour starts dark and brightens away from the top left corner. At (4, 4) shade is 4
        // and the colour (30, 23, 18); from x + y = 18 on, shade stays at 24 and the colour at
        // (50, 38, 28).
        return Rgb565(26 + shade, 20 + shade * 3 / 4, 16 + shade / 2);
      },
      [](int, int) { return 31; });
}

image_writers::AgfFrame SlotFrame(uint16_t rim, uint16_t inside, int insideAlpha) {
  // One test serves both the colour and the alpha, so the opaque pixels are exactly those in the
  // rim colour: columns 0, 1, 598 and 599, and rows 0, 1, 88 and 89.
  const auto onRim = [](int x, int y) { return x < 2 || y < 2 || x >= kSlotWidth - 2 || y >= kSlotHeight - 2; };
  return image_writers::MakeFrame(
      kSlotWidth, kSlotHeight, [&](int x, int y) { return onRim(x, y) ? rim : inside; },
      [&](int x, int y) { return onRim(x, y) ? 31 : insideAlpha; });
}

// The members' looks, as in the battles: cloth, trim, hair colour, weapon, hair.
struct MemberLook {
  paint::Rgb cloth, trim, hair;
  paint::Weapon weapon;
  paint::Hair style;
};
// The row number is the member number. The order has to agree with the captions of NO_[0-6] in
// MenuTable and with the numbers in PortraitName, or a member gets another's face.
const MemberLook kMemberLooks[7] = {
    {{56, 88, 168}, {216, 180, 80}, {92, 58, 34}, paint::Weapon::kSword, paint::Hair::kShort},      // 阿德
    {{176, 52, 64}, {236, 210, 140}, {34, 28, 36}, paint::Weapon::kStaff, paint::Hair::kLong},      // 琳
    {{70, 128, 66}, {190, 150, 80}, {40, 30, 24}, paint::Weapon::kSword, paint::Hair::kTopknot},    // 石头
    {{118, 70, 150}, {220, 200, 230}, {150, 90, 50}, paint::Weapon::kStaff, paint::Hair::kLong},    // 小月
    {{120, 84, 50}, {200, 170, 100}, {120, 110, 100}, paint::Weapon::kSword, paint::Hair::kShort},  // 老马
    {{40, 130, 130}, {230, 220, 170}, {30, 26, 30}, paint::Weapon::kStaff, paint::Hair::kLong},     // 青青
    {{90, 90, 100}, {170, 150, 110}, {36, 30, 26}, paint::Weapon::kFork, paint::Hair::kHood},       // 铁牛
};

// A portrait of 160 x 200: a bevelled slate panel a shade of the member's cloth, the member from
// the waist up, outlined, looking out of it.
image_writers::AgfFrame Portrait(int n) {
  constexpr int w = 160, h = 200;
  const MemberLook& m = kMemberLooks[n % 7];
  paint::FigureLook look;
  look.cloth = m.cloth;
  look.trim = m.trim;
  look.hair = m.hair;
  look.legs = paint::Shade(m.cloth, 0.5);
  look.weapon = m.weapon;
  look.style = m.style;
  paint::Canvas c(w, h);
  const paint::Rgb slate = paint::Shade(m.cloth, 0.45);
  // The seed depends on the member, so each panel has its own pattern, and the same member gets
  // the same seed on each run.
  const uint32_t seed = static_cast<uint32_t>(17 + n);
  paint::Bevel(&c, 0, 0, w, h, 4, [&](int x, int y) {
    // Adding half of y to x slants the pattern, so the veins do not run straight along the sides
    // of the panel.
    const double vein = paint::Fractal(x + 0.5 * y, y * 1.5, 40, seed);
    return paint::ToRgb565(paint::Shade(slate, 0.85 + 0.2 * vein + 0.04 * paint::Hash(x, y, seed + 1)));
  });
  // The member is drawn on a canvas of its own, so that the outline follows the figure and not the
  // panel, and the copy below can tell the figure's pixels by their alpha.
  paint::Canvas person(w, h);
  paint::Pose pose = paint::RestPose(look, 0);
  // This has to come after RestPose, whose value it replaces.
  pose.crouch = 0;
  const double height = h * 1.9;
  // The figure is 1.9 * 200 = 380 pixels high on a canvas of 200, and its y is 68 + 332.5 = 400.5,
  // so only the upper part lands in the picture.
  paint::DrawFigure(&person, w * 0.5, h * 0.34 + 0.875 * height, height, look, pose, true, 1);
  paint::Outline(&person, paint::Rgb{24, 16, 10});
  // Only columns 5 to 154 and rows 5 to 194 are copied, which leaves the bevelled edge of the
  // panel uncovered where the figure reaches past it.
  for (int y = 5; y < h - 5; ++y) {
    for (int x = 5; x < w - 5; ++x) {
      if (person.Alpha(x, y) > 0) c.Put(x, y, person.At(x, y));
    }
  }
  return c.Frame();
}

}  // namespace

// BuildMenuTree puts this name in the tree and WriteMenuPictures writes the file under it; both
// ask here so that the two agree.
std::string PortraitName(int n) { return "image\\menu\\effigy" + std::to_string(n) + ".agf"; }

// Goes down one level for each name and gives up with null at the first one that is missing. A
// null root also gives null, and an empty path looks for a child with an empty name, not for the
// root itself.
CPropertyNode* NodeAtPath(CPropertyNode* root, const std::string& path) {
  CPropertyNode* node = root;
  size_t start = 0;
  while (node != nullptr) {
    const size_t at = path.find(":=:", start);
    const std::string name = path.substr(start, at == std::string::npos ? std::string::npos : at - start);
    CPropertyNode* child = nullptr;
    if (!node->FindChild(name.c_str(), &child)) return nullptr;
    node = child;
    if (at == std::string::npos) break;
    // Steps over the three characters of ":=:".
    start = at + 3;
  }
  return node;
}

const std::vector<MenuWidget>& MenuTable() {
  // Built on the first call and shared by all later ones. A new entry must stand after its
  // parent's, because BuildMenuTree looks the parent up as it goes. A path that ends in a plain
  // name still has the step of an earlier range: the slots' NAME labels take their four captions
  // from "_[0-3]", and ARM_FRAME on page 3 has step 1, which leaves its place alone only because
  // dx and dy are 0.
  static const std::vector<MenuWidget> table = {
      // Title and loading menus.
      {"MAIN_MENU", K::kGroup, 0, 0, 800, 600, 0, 0, true},
      {"MAIN_MENU:=:{NEW_GAME,LOAD_GAME,ABOUT_GAME,EXIT}", K::kButton, 340, 260, 120, 24, 0, 40, false,
       "新游戏|读取进度|关于|离开"},
      {"LOADING_MENU", K::kButton, 0, 0, 800, 600, 0, 0, true},
      // Talk boxes: the box and its four answers.
      {"TALK_BOX[0-1]", K::kButton, 40, 400, 720, 180, 0, 0, true},
      {"TALK_BOX[0-1]:=:BODY", K::kGroup, 0, 0, 720, 180},
      {"TALK_BOX[0-1]:=:BODY:=:QUESTION[0-3]", K::kButton, 80, 60, 560, 24, 0, 28},
      // The RPG menu: tabs, member selector, eight pages.
      {"RPG_MENU", K::kGroup, 0, 0, 800, 600, 0, 0, true},
      {"RPG_MENU:=:TABLE", K::kGroup, 20, 20, 760, 40},
      {"RPG_MENU:=:TABLE:=:MM[1-8]", K::kMode, 0, 0, 90, 32, 95, 0, false, "状态|物品|装备|队形|技能|打造|宠物|设定"},
      {"RPG_MENU:=:NPC", K::kGroup, 20, 70, 200, 510, 0, 0, true},
      {"RPG_MENU:=:NPC:=:NPC[0-6]_EFFIGY", K::kLabel, 20, 10, 160, 200, 0, 0, true},
      {"RPG_MENU:=:NPC:=:NPC_NAME", K::kGroup, 0, 220, 200, 30},
      {"RPG_MENU:=:NPC:=:NPC_NAME:=:{LEFT_BUTTON,RIGHT_BUTTON}", K::kButton, 0, 0, 30, 30, 170, 0, false, "<|>"},
      {"RPG_MENU:=:NPC:=:NPC_NAME:=:NPC_NAME_LABEL", K::kLabel, 40, 0, 120, 30},
      {"RPG_MENU:=:NPC:=:MONEY", K::kLabel, 80, 470, 100, 24, 0, 0, false, nullptr, "ALIGN_LEFT"},
      {"RPG_MENU:=:NPC:=:MONEY_NAME", K::kLabel, 20, 470, 60, 24, 0, 0, false, "金钱", "ALIGN_LEFT"},
      {"RPG_MENU:=:MM[1-8]_TABLE", K::kGroup, 240, 70, 540, 510, 0, 0, true},
      // Status and equipment.
      {"RPG_MENU:=:MM1_TABLE:=:NPC_PROPERTY", K::kGroup, 10, 10, 260, 300},
      {"RPG_MENU:=:MM1_TABLE:=:NPC_PROPERTY:=:{LEVEL,EXP,HP,MP,AT,DF,MOVE_POINT,LUCK}", K::kLabel, 70, 0, 130, 24, 0,
       30, false, nullptr, "ALIGN_LEFT"},
      {"RPG_MENU:=:MM1_TABLE:=:PROPERTY_NAME", K::kGroup, 10, 10, 60, 240},
      {"RPG_MENU:=:MM1_TABLE:=:PROPERTY_NAME:=:{LEVEL,EXP,HP,MP,AT,DF,MOVE_POINT,LUCK}", K::kLabel, 0, 0, 60, 24, 0, 30,
       false, "等级|经验|生命|法力|攻击|防御|移动|运气", "ALIGN_LEFT"},
      {"RPG_MENU:=:MM1_TABLE:=:NPC_README", K::kLabel, 10, 330, 520, 100},
      // The six equipment slots: a frame each, its name under it, and over the frame the slot's
      // widget, which shows the item worn there (centred) or nothing.
      {"RPG_MENU:=:MM{1,3}_TABLE:=:ARM_FRAME", K::kGroup, 200, 250, 340, 48},
      {"RPG_MENU:=:MM{1,3}_TABLE:=:ARM_FRAME:=:{HEAD,NECK,BODY,HAND,FINGER,SHOES}", K::kLabel, 0, 0, 48, 48, 56, 0,
       false, nullptr, nullptr, kArmFrame},
      {"RPG_MENU:=:MM{1,3}_TABLE:=:ARM_NAME", K::kGroup, 196, 300, 336, 22},
      {"RPG_MENU:=:MM{1,3}_TABLE:=:ARM_NAME:=:{HEAD,NECK,BODY,HAND,FINGER,SHOES}", K::kLabel, 0, 0, 56, 22, 56, 0,
       false, "头部|颈部|身体|手部|手指|脚部"},
      {"RPG_MENU:=:MM{1,3}_TABLE:=:NPC_ARM", K::kGroup, 200, 250, 340, 60},
      {"RPG_MENU:=:MM1_TABLE:=:NPC_ARM:=:{HEAD,NECK,BODY,HAND,FINGER,SHOES}", K::kLabel, 0, 0, 48, 48, 56, 0, false,
       nullptr, nullptr, nullptr, nullptr, true},
      {"RPG_MENU:=:MM3_TABLE:=:NPC_ARM:=:{HEAD,NECK,BODY,HAND,FINGER,SHOES}", K::kButton, 0, 0, 48, 48, 56, 0, false,
       nullptr, nullptr, nullptr, nullptr, true},
      {"RPG_MENU:=:MM3_TABLE:=:NPC_SIMPLE_PROPERTY", K::kGroup, 320, 40, 200, 160},
      {"RPG_MENU:=:MM3_TABLE:=:NPC_SIMPLE_PROPERTY:=:{HP,MP,AT,DF,MOVE_POINT,LUCK}", K::kLabel, 0, 0, 160, 22, 0, 25},
      // Item lists, category buttons and list buttons of the item, equipment, skill, pet pages.
      {"RPG_MENU:=:MM{2,3,6}_TABLE:=:SORT_TABLE", K::kGroup, 10, 0, 520, 30},
      {"RPG_MENU:=:MM{2,3,6}_TABLE:=:SORT_TABLE:=:{UNSORT,MIX,ADORN,DEFEND,WEAPON,MEDICINE}", K::kMode, 0, 0, 60, 26,
       65, 0, false, "未整理|材料|饰品|防具|武器|药品"},
      {"RPG_MENU:=:MM{2,3,5,7}_TABLE:=:OBJECT_LIST", K::kList, 10, 40, 250, 180},
      {"RPG_MENU:=:MM{2,3,5,7}_TABLE:=:{LIST_UP,LIST_DOWN}", K::kButton, 270, 40, 30, 30, 0, 150, false, "^|v"},
      {"RPG_MENU:=:MM2_TABLE:=:SORT_BUTTON", K::kButton, 400, 0, 80, 26, 0, 0, false, "整理"},
      {"RPG_MENU:=:MM2_TABLE:=:OBJECT_IMAGE", K::kLabel, 320, 40, 64, 64},
      {"RPG_MENU:=:MM2_TABLE:=:OBJECT_{AT,DF,HP,MP,MOVE,LUCK}", K::kLabel, 450, 40, 80, 22, 0, 25, false, nullptr,
       "ALIGN_LEFT"},
      {"RPG_MENU:=:MM2_TABLE:=:OBJECT_NAME", K::kGroup, 400, 40, 48, 150},
      {"RPG_MENU:=:MM2_TABLE:=:OBJECT_NAME:=:{AT,DF,HP,MP,MOVE,LUCK}", K::kLabel, 0, 0, 48, 22, 0, 25, false,
       "攻击|防御|生命|法力|移动|运气", "ALIGN_LEFT"},
      {"RPG_MENU:=:MM2_TABLE:=:OBJECT_README", K::kLabel, 10, 240, 520, 100},
      // Formation: rows NO_0..NO_6 at the seven places. Row NO_n is member n's wherever the roster
      // puts it (the rows move with their members), so it carries that member's name.
      {"RPG_MENU:=:MM4_TABLE:=:NO_[0-6]", K::kDrag, 40, 20, 300, 50, 0, 60, true, "阿德|琳|石头|小月|老马|青青|铁牛"},
      // Skills.
      {"RPG_MENU:=:MM5_TABLE:=:{UNIQUE,MAGIC}", K::kMode, 320, 40, 80, 26, 90, 0, false, "特技|法术"},
      {"RPG_MENU:=:MM5_TABLE:=:README", K::kLabel, 10, 240, 520, 100},
      // Smithing.
      {"RPG_MENU:=:MM6_TABLE:=:{LEFT_LIST,RIGHT_LIST}", K::kModeList, 10, 40, 180, 180, 310, 0},
      {"RPG_MENU:=:MM6_TABLE:=:{LEFT_LIST_UP,LEFT_LIST_DOWN}", K::kButton, 195, 40, 26, 26, 0, 154, false, "^|v"},
      {"RPG_MENU:=:MM6_TABLE:=:{RIGHT_LIST_UP,RIGHT_LIST_DOWN}", K::kButton, 505, 40, 26, 26, 0, 154, false, "^|v"},
      // The two sources' pictures beside their properties, the result's between the two.
      {"RPG_MENU:=:MM6_TABLE:=:{LEFT_IMAGE,RIGHT_IMAGE}", K::kLabel, 10, 230, 64, 64, 310, 0},
      {"RPG_MENU:=:MM6_TABLE:=:MIDDLE_IMAGE", K::kLabel, 238, 230, 64, 64},
      {"RPG_MENU:=:MM6_TABLE:=:{LEFT_PROPERTY,RIGHT_PROPERTY}", K::kGroup, 80, 230, 150, 160, 310, 0},
      {"RPG_MENU:=:MM6_TABLE:=:{LEFT_PROPERTY,RIGHT_PROPERTY}:=:{AT,DF,HP,MP,MOVE_POINT,LUCK}", K::kLabel, 0, 0, 140,
       22, 0, 25},
      {"RPG_MENU:=:MM6_TABLE:=:{SMITHING_OK,SMITHING_CANCEL}", K::kButton, 200, 420, 60, 26, 80, 0, false, "打造|取消"},
      // Pets.
      {"RPG_MENU:=:MM7_TABLE:=:PET_IMAGE", K::kButton, 320, 40, 64, 64},
      {"RPG_MENU:=:MM7_TABLE:=:OBJECT_README", K::kLabel, 10, 240, 520, 100},
      // Settings.
      {"RPG_MENU:=:MM8_TABLE:=:{MUSIC,SOUND}", K::kSlider, 100, 40, 300, 24, 0, 60},
      {"RPG_MENU:=:MM8_TABLE:=:{SAVE,LOAD,EXIT}", K::kButton, 20, 170, 120, 26, 240, 0, false,
       "储存进度|读取进度|回主菜单"},
      // Save and load menus: four framed slot rows with date, time, the saved party's faces and
      // the slot's name on the right.
      {"{SAVING_MENU,MAIN_LOAD_MENU}", K::kGroup, 0, 0, 800, 600, 0, 0, true},
      {"{SAVING_MENU:=:SAVE,MAIN_LOAD_MENU:=:LOAD}_[0-3]", K::kButton, 100, 100, kSlotWidth, kSlotHeight, 0, 110, false,
       nullptr, nullptr, kSlotFrame, kSlotFrameHot},
      {"{SAVING_MENU:=:SAVE,MAIN_LOAD_MENU:=:LOAD}_[0-3]:=:NAME", K::kLabel, 440, 33, 150, 24, 0, 0, false,
       "进度一|进度二|进度三|进度四"},
      {"{SAVING_MENU:=:SAVE,MAIN_LOAD_MENU:=:LOAD}_[0-3]:=:{DATE,TIME}", K::kLabel, 10, 10, 120, 24, 0, 30},
      {"{SAVING_MENU:=:SAVE,MAIN_LOAD_MENU:=:LOAD}_[0-3]:=:NPC[0-6]", K::kLabel, 103, 10, 36, 60, 0, 0, true},
      // The shop.
      {"SHOP_MENU", K::kGroup, 0, 0, 800, 600, 0, 0, true},
      {"SHOP_MENU:=:TITLE", K::kLabel, 300, 20, 200, 30},
      {"SHOP_MENU:=:MONEY", K::kLabel, 620, 20, 130, 30, 0, 0, false, nullptr, "ALIGN_LEFT"},
      {"SHOP_MENU:=:MONEY_NAME", K::kLabel, 560, 20, 60, 30, 0, 0, false, "金钱", "ALIGN_LEFT"},
      {"SHOP_MENU:=:{BUY,SALE}", K::kMode, 40, 60, 80, 26, 90, 0, false, "买|卖"},
      {"SHOP_MENU:=:{LEFT_TITLE,RIGHT_TITLE}", K::kLabel, 40, 100, 250, 24, 380, 0},
      {"SHOP_MENU:=:{LEFT_LIST,RIGHT_LIST}", K::kList, 40, 130, 300, 200, 380, 0},
      {"SHOP_MENU:=:{LEFT_LIST_UP,LEFT_LIST_DOWN}", K::kButton, 345, 130, 26, 26, 0, 174, false, "^|v"},
      {"SHOP_MENU:=:{RIGHT_LIST_UP,RIGHT_LIST_DOWN}", K::kButton, 725, 130, 26, 26, 0, 174, false, "^|v"},
      {"SHOP_MENU:=:OBJECT_IMAGE", K::kLabel, 40, 350, 64, 64},
      {"SHOP_MENU:=:README", K::kLabel, 120, 420, 600, 60},
      {"SHOP_MENU:=:{OK,CANCEL,EXIT}", K::kButton, 420, 350, 80, 26, 100, 0, false, "确定|取消|离开"},
  };
  return table;
}

// Expands the table just as BuildMenuTree does, so names and order agree with the tree. The rows
// of lists and the knobs of sliders are not in the table and so not in the result.
std::vector<std::pair<std::string, std::string>> MenuPaths() {
  std::vector<std::pair<std::string, std::string>> out;
  for (const MenuWidget& w : MenuTable()) {
    std::vector<Expanded> paths;
    Expand(w.path, 0, &paths);
    for (const Expanded& e : paths) out.emplace_back(e.path, TypeOf(w.kind));
  }
  return out;
}

// A picture behind a full-screen menu (its NORMAL_IMAGE at 0, 0).
void AddBackground(CPropertyNode* menu, const std::string& image) {
  CPropertyNode* group = nullptr;
  // A menu that already has a NORMAL_IMAGE keeps it.
  if (menu->HasChild("NORMAL_IMAGE") || !menu->AddChild(PropertyNodeType::CONTAINER, "NORMAL_IMAGE", 0) ||
      !menu->FindChild("NORMAL_IMAGE", &group))
    return;
  group->AddChildString(PropertyNodeType::PROPERTY, "IMAGE_NAME", image.c_str());
  group->AddChild(PropertyNodeType::VALUE, "X", 0);
  group->AddChild(PropertyNodeType::VALUE, "Y", 0);
}

bool BuildMenuTree(CPropertyNode* root, const MenuOptions& options, std::string* error) {
  if (options.debugView) root->AddChildString(PropertyNodeType::PROPERTY, "MENU_DEBUG", "ON");
  if (!options.background.empty()) {
    // These menus are made before the table is walked, and AddWidget later adds the same four
    // names again, so the build depends on AddChild accepting a name that is already there.
    for (const char* menu : {"RPG_MENU", "SHOP_MENU", "SAVING_MENU", "MAIN_LOAD_MENU"}) {
      if (root->AddChild(PropertyNodeType::CONTAINER, menu, 0))
        AddBackground(NodeAtPath(root, menu), options.background);
    }
  }
  for (const MenuWidget& w : MenuTable()) {
    std::vector<Expanded> paths;
    Expand(w.path, 0, &paths);
    for (const Expanded& e : paths) {
      // Cuts off the last name: "SHOP_MENU:=:TITLE" gives the parent "SHOP_MENU" and the name
      // "TITLE". A path without a separator goes straight under the root.
      const size_t cut = e.path.rfind(":=:");
      CPropertyNode* parent = cut == std::string::npos ? root : NodeAtPath(root, e.path.substr(0, cut));
      const std::string name = cut == std::string::npos ? e.path : e.path.substr(cut + 3);
      if (parent == nullptr) {
        *error = "no parent for " + e.path;
        return false;
      }
      // The step moves the widget from the entry's first place: LUCK, step 7 of the status values
      // with dy 30, lands at y 210. The string made by CaptionOf lives only until this statement
      // ends, so its pointer must not be kept.
      CPropertyNode* node = AddWidget(parent, name, w.kind, w.x + w.dx * e.step, w.y + w.dy * e.step, w.w, w.h,
                                      w.hidden, w.caption != nullptr ? CaptionOf(w.caption, e.step).c_str() : nullptr);
      if (node == nullptr) {
        *error = "cannot add " + e.path;
        return false;
      }
      if (w.align != nullptr) node->AddChildString(PropertyNodeType::PROPERTY, "ALIGN_MODE", w.align);
      if (w.centreImage) node->AddChildString(PropertyNodeType::PROPERTY, "ALIGN_IMAGE_MODE", "ALIGN_CENTER");
      if (w.image != nullptr) AddImage(node, "NORMAL_IMAGE", w.image);
      // Only the effigy labels can equal the name built here. Their range starts at 0, so the step
      // is also the member's number.
      if (options.portraits && e.path == "RPG_MENU:=:NPC:=:NPC" + std::to_string(e.step) + "_EFFIGY") {
        AddImage(node, "NORMAL_IMAGE", PortraitName(e.step).c_str());
      }
      if (w.hotImage != nullptr) {
        AddImage(node, "ACTIVE_IMAGE", w.hotImage);
        AddImage(node, "ACTION_IMAGE", w.hotImage);
      }
      if (w.kind == K::kList || w.kind == K::kModeList) {
        // Whole-number division: a height of 180 with six rows gives 30 each, while the shop's 200
        // gives 33 and leaves two pixels free at the foot.
        const int rowHeight = w.h / options.listRows;
        for (int r = 0; r < options.listRows; ++r)
          AddWidget(node, "ROW" + std::to_string(r), w.kind == K::kList ? K::kButton : K::kMode, 0, r * rowHeight, w.w,
                    rowHeight, false, nullptr);
      } else if (w.kind == K::kSlider) {
        CPropertyNode* knob = AddWidget(node, "DRAG_OCX", K::kDrag, 0, 0, 16, w.h, false, nullptr);
        // The limit is the slider's own size, 300 x 24 for the two in the table, while the knob is
        // 16 wide and as high as the slider.
        if (knob != nullptr) AddBox(knob, "LIMIT_AREA", 0, 0, w.w, w.h);
      }
    }
  }
  return true;
}

bool WriteMenuIni(const char* name, const MenuOptions& options, std::string* error) {
  CPropertyNode root(PropertyNodeType::CONTAINER, "MENU_ROOT", 0);
  // The file is written only when the whole tree was built; `error` comes from whichever of the
  // two steps failed.
  return BuildMenuTree(&root, options, error) && tagged_text_writer::WriteFile(name, root, {}, error);
}

bool WriteMenuPictures(std::string* error, bool portraits) {
  // The outer folder is made first, since the inner one lies in it.
  if (!plat::MakeFolder("image") || !plat::MakeFolder("image\\menu")) {
    *error = "cannot make image\\menu";
    return false;
  }
  // The names are the constants that MenuTable uses, so a file and its mention in the tree cannot
  // drift apart. The hot frame has brighter colours and a denser inside, alpha 18 against 14 of
  // 31.
  const struct {
    const char* name;
    image_writers::AgfFrame frame;
  } pictures[] = {
      {kSlotFrame, SlotFrame(Rgb565(160, 130, 80), Rgb565(20, 15, 10), 14)},
      {kSlotFrameHot, SlotFrame(Rgb565(240, 200, 110), Rgb565(70, 50, 25), 18)},
      {kArmFrame, ArmFrame()},
  };
  for (const auto& p : pictures) {
    const std::vector<uint8_t> bytes = image_writers::WriteAgf({p.frame}).bytes;
    if (!plat::WriteWholeFile(p.name, bytes.data(), bytes.size())) {
      *error = std::string("cannot write ") + p.name;
      return false;
    }
  }
  // Without `portraits` the condition fails at once and none is painted. A failed write ends the
  // function, and the pictures written before it stay on disk.
  for (int n = 0; portraits && n < 7; ++n) {
    const std::vector<uint8_t> bytes = image_writers::WriteAgf({Portrait(n)}).bytes;
    if (!plat::WriteWholeFile(PortraitName(n), bytes.data(), bytes.size())) {
      *error = "cannot write " + PortraitName(n);
      return false;
    }
  }
  return true;
}

}  // namespace party_data
