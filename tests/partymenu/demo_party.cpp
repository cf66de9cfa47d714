// The stand-in's party data for the demo, when it is loaded as the program's libbrevant.so: the
// demo's items (key names as the demo's shop, recipes and scripts use them) and seven members.
#include <cstdio>

#include "brevant_standin.h"

namespace {

namespace bs = brevant_standin;

struct DemoItem {
  const char* key;
  const char* name;  // GB2312 bytes
  int32_t type;
  int32_t price;
  int32_t at;
  int32_t hp;
};

// 草药 herb, 铁剑 sword, 铁矿 ore, 木炭 coal.
constexpr DemoItem kItems[] = {
    {"herb", "\xB2\xDD\xD2\xA9", 9, 5, 0, 20},
    {"sword", "\xCC\xFA\xBD\xA3", 4, 30, 6, 0},
    {"ore", "\xCC\xFA\xBF\xF3", 0, 4, 0, 0},
    {"coal", "\xC4\xBE\xCC\xBF", 0, 2, 0, 0},
};

struct DemoParty {
  DemoParty() {
    for (const DemoItem& d : kItems) {
      bs::Item item = bs::MakeItem(d.key, d.name, d.type, d.price);
      item.at = d.at;
      item.hp = d.hp;
      bs::DefineItem(item);
    }
    for (int32_t npc = 0; npc < 7; ++npc) {
      bs::Member m;
      m.base.lLevel = 1 + npc;
      m.base.lHp = m.base.lMaxHp = 30 + 5 * npc;
      m.base.lMp = m.base.lMaxMp = 10;
      m.base.lAt = 5 + npc;
      m.base.lDf = 3;
      m.base.lMovePoint = 4;
      m.base.lLuck = 1;
      std::snprintf(m.base.szReadme, sizeof m.base.szReadme, "npc00%d", npc);
      bs::SetMember(npc, m);
    }
  }
};

const DemoParty gDemoParty;

}  // namespace
