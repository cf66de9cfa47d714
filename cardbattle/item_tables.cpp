// The medicine (rows 0..27), tools (0..61) and spells (all 40); the other rows are empty slots.
#include "cardbattle/card_tables.h"

// clang-format off
const MedicineRecord gMedicineTable[kMedicineRows] = {
    {.name = "棒棒糖", .hp = 15, .usableWhere = 2, .price = 50, .description = "恢复体力１５点。"},  // 0
    {.name = "糖葫芦", .hp = 20, .usableWhere = 2, .price = 60, .description = "恢复体力２０点。"},  // 1
    {.name = "茶叶蛋", .hp = 30, .usableWhere = 2, .price = 100, .description = "恢复体力３０点。"},  // 2
    {.name = "甜甜圈", .hp = 50, .usableWhere = 2, .price = 125, .description = "恢复体力５０点。"},  // 3
    {.name = "粽子", .hp = 80, .usableWhere = 2, .price = 250, .description = "恢复体力８０点。"},  // 4
    {.name = "鸡腿", .hp = 100, .usableWhere = 2, .price = 350, .description = "恢复体力１００点。"},  // 5
    {.name = "烤青蛙", .hp = 130, .usableWhere = 2, .price = 500, .description = "恢复体力１３０点。"},  // 6
    {.name = "乌龙茶", .hp = 150, .usableWhere = 2, .price = 650, .description = "恢复体力１５０点。"},  // 7
    {.name = "糖炒栗子", .hp = 180, .usableWhere = 2, .price = 800, .description = "恢复体力１８０点。"},  // 8
    {.name = "汉堡", .hp = 200, .usableWhere = 2, .price = 900, .description = "恢复体力２００点。"},  // 9
    {.name = "牛扒", .hp = 220, .usableWhere = 2, .price = 1000, .description = "恢复体力２２０点。"},  // 10
    {.name = "半个披萨", .hp = 240, .usableWhere = 2, .price = 1100, .description = "恢复体力２４０点。"},  // 11
    {.name = "披萨", .hp = 250, .usableWhere = 2, .price = 1300, .description = "恢复体力２５０点。"},  // 12
    {.name = "蘑菇汤", .hp = 270, .usableWhere = 2, .price = 1500, .description = "恢复体力２７０点。"},  // 13
    {.name = "羊羹", .hp = 300, .usableWhere = 2, .price = 2000, .description = "恢复体力３００点。"},  // 14
    {.name = "寿司", .hp = 500, .usableWhere = 2, .price = 3000, .description = "恢复体力５００点。"},  // 15
    {.name = "奇异果", .hp = 700, .usableWhere = 2, .price = 5000, .description = "恢复体力７００点。"},  // 16
    {.name = "人参汤", .hp = 800, .usableWhere = 2, .price = 8000, .description = "恢复体力８００点。"},  // 17
    {.name = "龟苓膏", .hp = 900, .usableWhere = 2, .price = 9000, .description = "恢复体力９００点。"},  // 18
    {.name = "烤全猪", .hp = 1000, .usableWhere = 2, .price = 10000, .description = "恢复体力１０００点。"},  // 19
    {.name = "康倍特", .hp = 100, .revive = 1, .usableWhere = 2, .price = 1000, .description = "让倒下的同伴复活，恢复体力１００点。"},  // 20
    {.name = "好康倍特", .hp = 500, .revive = 1, .usableWhere = 2, .price = 5000, .description = "让倒下的同伴复活，恢复体力５００点。"},  // 21
    {.name = "蟠桃", .regen = 300, .usableWhere = 1, .price = 20000, .description = "战斗中每次出手恢复体力３００点。"},  // 22
    {.name = "牛鞭", .maxHpBonus = 15, .usableWhere = 0, .price = 3000, .description = "体力上限加１５点。"},  // 23
    {.name = "虎鞭", .attackGrowth = 5, .usableWhere = 0, .price = 5000, .description = "每回合攻击力加５点。"},  // 24
    {.name = "兴奋剂", .attackUpRounds = 1, .usableWhere = 1, .price = 2500, .description = "一回合内攻击力上升三分之一。"},  // 25
    {.name = "镇静剂", .defenceUpRounds = 1, .usableWhere = 1, .price = 2500, .description = "一回合内防御力上升三分之一。"},  // 26
    {.name = "伊甸之禁果", .invincibleRounds = 3, .usableWhere = 1, .price = 10000, .description = "三次受到攻击时毫发无伤。"},  // 27
};
// clang-format on

// clang-format off
const ToolRecord gToolTable[kToolRows] = {
    {.name = "强攻术抄本", .attackBonus = 1, .usableWhere = 1, .momentOnly = 1, .price = 500, .magAnimation = -1, .description = "瞬间使用：之后的卡片攻击加１。"},  // 0
    {.name = "强攻术手札", .attackBonus = 3, .usableWhere = 1, .momentOnly = 1, .price = 1000, .magAnimation = -1, .description = "瞬间使用：之后的卡片攻击加３。"},  // 1
    {.name = "强攻术秘传书", .attackBonus = 5, .usableWhere = 1, .momentOnly = 1, .price = 1500, .magAnimation = -1, .description = "瞬间使用：之后的卡片攻击加５。"},  // 2
    {.name = "固守术抄本", .defenceBonus = 1, .usableWhere = 1, .momentOnly = 1, .price = 500, .magAnimation = -1, .description = "瞬间使用：之后的卡片防御加１。"},  // 3
    {.name = "固守术手札", .defenceBonus = 3, .usableWhere = 1, .momentOnly = 1, .price = 1000, .magAnimation = -1, .description = "瞬间使用：之后的卡片防御加３。"},  // 4
    {.name = "固守术秘传书", .defenceBonus = 5, .usableWhere = 1, .momentOnly = 1, .price = 1500, .magAnimation = -1, .description = "瞬间使用：之后的卡片防御加５。"},  // 5
    {.name = "变牌术手札", .changeFace = 1, .usableWhere = 1, .momentOnly = 1, .price = 1000, .magAnimation = -1, .description = "瞬间使用：把打出的卡片换成别的属性。"},  // 6
    {.name = "增牌术手札", .extraCard = 1, .usableWhere = 1, .momentOnly = 1, .price = 2000, .magAnimation = -1, .description = "瞬间使用：下一张卡片攻防各加一到七。"},  // 7
    {.name = "换牌术手札", .swapCard = 1, .usableWhere = 1, .momentOnly = 1, .price = 1000, .magAnimation = -1, .description = "瞬间使用：换牌，战斗中没有效果。"},  // 8
    {.name = "压制术手札", .suppress = 1, .usableWhere = 1, .price = 3000, .magAnimation = -1, .description = "敌人下一张卡片的攻防都变成一。"},  // 9
    {.name = "压制之秘传书", .blockRounds = 1, .usableWhere = 1, .price = 4000, .magAnimation = -1, .description = "敌人一回合不能使用卡片。"},  // 10
    {.name = "朔源之秘传书", .reset = 1, .usableWhere = 1, .price = 10000, .magAnimation = -1, .description = "回到原点，战斗中没有效果。"},  // 11
    {.name = "幸运牌手札", .doubleCards = 1, .usableWhere = 1, .price = 3000, .magAnimation = -1, .description = "胜利时得到的卡片加倍。"},  // 12
    {.name = "幸运感受手札", .doubleExperience = 1, .usableWhere = 1, .price = 3000, .magAnimation = -1, .description = "胜利时得到的经验加倍。"},  // 13
    {.name = "幸运金钱手札", .doubleMoney = 1, .usableWhere = 1, .price = 3000, .magAnimation = -1, .description = "胜利时得到的金钱加倍。"},  // 14
    {.name = "幸运道具手札", .doubleItems = 1, .usableWhere = 1, .price = 3000, .magAnimation = -1, .description = "胜利时得到的物品加倍。"},  // 15
    {.name = "幸运天使手札", .doubleAll = 1, .usableWhere = 1, .price = 5000, .magAnimation = -1, .description = "胜利时得到的卡片、经验、金钱和物品都加倍。"},  // 16
    {.name = "瞬间召唤手札", .forceMoment = 1, .usableWhere = 1, .price = 2000, .magAnimation = -1, .description = "下一回合一定出现瞬间的场合。"},  // 17
    {.name = "时空转移手札", .toTown = 1, .usableWhere = 0, .price = 500, .magAnimation = -1, .description = "回到城镇。"},  // 18
    {.name = "一步卡", .steps = 1, .usableWhere = 0, .price = 1000, .magAnimation = -1, .description = "在地图上走１步。"},  // 19
    {.name = "二步卡", .steps = 2, .usableWhere = 0, .price = 2000, .magAnimation = -1, .description = "在地图上走２步。"},  // 20
    {.name = "三步卡", .steps = 3, .usableWhere = 0, .price = 3000, .magAnimation = -1, .description = "在地图上走３步。"},  // 21
    {.name = "四步卡", .steps = 4, .usableWhere = 0, .price = 4000, .magAnimation = -1, .description = "在地图上走４步。"},  // 22
    {.name = "五步卡", .steps = 5, .usableWhere = 0, .price = 5000, .magAnimation = -1, .description = "在地图上走５步。"},  // 23
    {.name = "黄金钥匙", .keyKind = 1, .usableWhere = 0, .price = 100, .magAnimation = -1, .description = "打开第１种锁。"},  // 24
    {.name = "白银钥匙", .keyKind = 2, .usableWhere = 0, .price = 50, .magAnimation = -1, .description = "打开第２种锁。"},  // 25
    {.name = "青铜钥匙", .keyKind = 3, .usableWhere = 0, .price = 25, .magAnimation = -1, .description = "打开第３种锁。"},  // 26
    {.name = "黑铁钥匙", .keyKind = 4, .usableWhere = 0, .price = 10, .magAnimation = -1, .description = "打开第４种锁。"},  // 27
    {.name = "复制卡片手札", .copyCards = 1, .usableWhere = 0, .price = 10000, .magAnimation = -1, .description = "复制卡片。"},  // 28
    {.name = "复制咒文手札", .copySpells = 1, .usableWhere = 0, .price = 10000, .magAnimation = -1, .description = "复制咒文。"},  // 29
    {.name = "复制道具手札", .copyTools = 1, .usableWhere = 0, .price = 10000, .magAnimation = -1, .description = "复制道具。"},  // 30
    {.name = "玩具火枪", .usableWhere = 1, .price = 300, .damage = 30, .magAnimation = 26, .description = "对敌人造成３０点伤害。"},  // 31
    {.name = "真火枪", .usableWhere = 1, .price = 600, .damage = 60, .magAnimation = 26, .description = "对敌人造成６０点伤害。"},  // 32
    {.name = "火焰喷射器", .usableWhere = 1, .price = 900, .damage = 90, .magAnimation = 26, .description = "对敌人造成９０点伤害。"},  // 33
    {.name = "火龙角", .usableWhere = 1, .price = 1200, .damage = 120, .magAnimation = 26, .description = "对敌人造成１２０点伤害。"},  // 34
    {.name = "小石头", .usableWhere = 1, .price = 50, .damage = 5, .magAnimation = 27, .description = "对敌人造成５点伤害。"},  // 35
    {.name = "鹅卵石", .usableWhere = 1, .price = 100, .damage = 10, .magAnimation = 27, .description = "对敌人造成１０点伤害。"},  // 36
    {.name = "砖头", .usableWhere = 1, .price = 200, .damage = 20, .magAnimation = 27, .description = "对敌人造成２０点伤害。"},  // 37
    {.name = "花岗岩", .usableWhere = 1, .price = 500, .damage = 50, .magAnimation = 27, .description = "对敌人造成５０点伤害。"},  // 38
    {.name = "玩具水枪", .usableWhere = 1, .price = 250, .damage = 25, .magAnimation = 28, .description = "对敌人造成２５点伤害。"},  // 39
    {.name = "杀意之水枪", .usableWhere = 1, .price = 500, .damage = 50, .magAnimation = 28, .description = "对敌人造成５０点伤害。"},  // 40
    {.name = "高压水龙头", .usableWhere = 1, .price = 1000, .damage = 100, .magAnimation = 28, .description = "对敌人造成１００点伤害。"},  // 41
    {.name = "救火车", .usableWhere = 1, .price = 1500, .damage = 150, .magAnimation = 28, .description = "对敌人造成１５０点伤害。"},  // 42
    {.name = "油桶", .usableWhere = 1, .price = 2000, .damage = 20, .magAnimation = 29, .description = "对敌人造成２０点伤害。"},  // 43
    {.name = "满满的油桶", .usableWhere = 1, .price = 5000, .damage = 50, .magAnimation = 29, .description = "对敌人造成５０点伤害。"},  // 44
    {.name = "装水银的油桶", .usableWhere = 1, .price = 10000, .damage = 100, .magAnimation = 29, .description = "对敌人造成１００点伤害。"},  // 45
    {.name = "满溢的马桶", .usableWhere = 1, .price = 100000, .damage = 1000, .magAnimation = 29, .description = "对敌人造成１０００点伤害。"},  // 46
    {.name = "普段马", .usableWhere = 1, .price = 800, .damage = 80, .magAnimation = 30, .description = "对敌人造成８０点伤害。"},  // 47
    {.name = "种马", .usableWhere = 1, .price = 2000, .damage = 200, .magAnimation = 30, .description = "对敌人造成２００点伤害。"},  // 48
    {.name = "优良的种马", .usableWhere = 1, .price = 5000, .damage = 500, .magAnimation = 30, .description = "对敌人造成５００点伤害。"},  // 49
    {.name = "汗血宝马", .usableWhere = 1, .price = 8000, .damage = 800, .magAnimation = 30, .description = "对敌人造成８００点伤害。"},  // 50
    {.name = "10KG的猪", .usableWhere = 1, .price = 100, .damage = 10, .magAnimation = 31, .description = "对敌人造成１０点伤害。"},  // 51
    {.name = "100KG的猪", .usableWhere = 1, .price = 1000, .damage = 100, .magAnimation = 31, .description = "对敌人造成１００点伤害。"},  // 52
    {.name = "500KG的猪", .usableWhere = 1, .price = 5000, .damage = 500, .magAnimation = 31, .description = "对敌人造成５００点伤害。"},  // 53
    {.name = "1T的猪", .usableWhere = 1, .price = 10000, .damage = 1000, .magAnimation = 31, .description = "对敌人造成１０００点伤害。"},  // 54
    {.name = "普通的奶牛", .usableWhere = 1, .price = 400, .damage = 40, .magAnimation = 32, .description = "对敌人造成４０点伤害。"},  // 55
    {.name = "发情期奶牛", .usableWhere = 1, .price = 800, .damage = 80, .magAnimation = 32, .description = "对敌人造成８０点伤害。"},  // 56
    {.name = "奶牛士兵", .usableWhere = 1, .price = 5200, .damage = 520, .magAnimation = 32, .description = "对敌人造成５２０点伤害。"},  // 57
    {.name = "奶牛发射器", .usableWhere = 1, .price = 8000, .damage = 800, .magAnimation = 32, .description = "对敌人造成８００点伤害。"},  // 58
    {.name = "奶牛公共汽车", .usableWhere = 1, .price = 15000, .damage = 1500, .magAnimation = 33, .description = "对敌人造成１５００点伤害。"},  // 59
    {.name = "烟雾弹", .usableWhere = 1, .price = 20000, .damage = 2000, .magAnimation = 34, .description = "对敌人造成２０００点伤害。"},  // 60
    {.name = "保龄球", .usableWhere = 1, .price = 3000, .damage = 300, .magAnimation = 35, .description = "对敌人造成３００点伤害。"},  // 61
};
// clang-format on

// clang-format off
const SpellRecord gSpellTable[kSpellRows] = {
    {.name = "观音支援", .damage = 100, .magAnimation = 1, .description = "对敌人造成１００点伤害。"},  // 0
    {.name = "观音声援团", .damage = 200, .magAnimation = 2, .description = "对敌人造成２００点伤害。"},  // 1
    {.name = "卧佛现身", .damage = 400, .magAnimation = 3, .description = "对敌人造成４００点伤害。"},  // 2
    {.name = "卧佛会议组", .damage = 600, .magAnimation = 4, .description = "对敌人造成６００点伤害。"},  // 3
    {.name = "妖精之厌憎", .damage = 800, .magAnimation = 11, .description = "对敌人造成８００点伤害。"},  // 4
    {.name = "巨灵座", .damage = 1000, .magAnimation = 9, .description = "对敌人造成１０００点伤害。"},  // 5
    {.name = "巨灵之斧凿", .damage = 1200, .magAnimation = 10, .description = "对敌人造成１２００点伤害。"},  // 6
    {.name = "恶神降临", .damage = 1500, .magAnimation = 12, .description = "对敌人造成１５００点伤害。"},  // 7
    {.name = "无常奔走", .damage = 1800, .magAnimation = 13, .description = "对敌人造成１８００点伤害。"},  // 8
    {.name = "森罗万象", .damage = 2500, .magAnimation = 14, .description = "对敌人造成２５００点伤害。"},  // 9
    {.name = "万法归宗", .damage = 2700, .magAnimation = 15, .description = "对敌人造成２７００点伤害。"},  // 10
    {.name = "当头棒喝", .damage = 2800, .magAnimation = 16, .description = "对敌人造成２８００点伤害。"},  // 11
    {.name = "九字真言", .damage = 3000, .magAnimation = 17, .description = "对敌人造成３０００点伤害。"},  // 12
    {.name = "玉鼎香灰", .damage = 3500, .magAnimation = 18, .description = "对敌人造成３５００点伤害。"},  // 13
    {.name = "金刚句", .instantKill = 1, .magAnimation = 19, .description = "让不是首领的敌人当场毙命。"},  // 14
    {.name = "如来神掌", .damage = 4000, .magAnimation = 5, .description = "对敌人造成４０００点伤害。"},  // 15
    {.name = "如来猛踩", .damage = 5000, .magAnimation = 6, .description = "对敌人造成５０００点伤害。"},  // 16
    {.name = "如来之唾弃", .damage = 6000, .magAnimation = 8, .description = "对敌人造成６０００点伤害。"},  // 17
    {.name = "拈花傻笑", .drain = 10, .magAnimation = 20, .description = "每次出手吸取敌人１０点体力。"},  // 18
    {.name = "拈花微笑", .drain = 100, .magAnimation = 20, .description = "每次出手吸取敌人１００点体力。"},  // 19
    {.name = "拈花狂笑", .drain = 500, .magAnimation = 20, .description = "每次出手吸取敌人５００点体力。"},  // 20
    {.name = "沙罗树叶阵", .noHealRounds = 3, .magAnimation = 21, .description = "敌人的谜牌不再变成命牌（３）。"},  // 21
    {.name = "沙罗树皮阵", .noHealRounds = 5, .magAnimation = 21, .description = "敌人的谜牌不再变成命牌（５）。"},  // 22
    {.name = "沙罗树干阵", .noHealRounds = 8, .magAnimation = 21, .description = "敌人的谜牌不再变成命牌（８）。"},  // 23
    {.name = "恒河圣水", .heal = 10, .revive = 1, .magAnimation = 22, .description = "复活倒下的同伴，恢复体力１０点。"},  // 24
    {.name = "天降甘霖", .heal = 100, .revive = 1, .magAnimation = 22, .description = "复活倒下的同伴，恢复体力１００点。"},  // 25
    {.name = "醍醐灌顶", .heal = 200, .revive = 1, .magAnimation = 22, .description = "复活倒下的同伴，恢复体力２００点。"},  // 26
    {.name = "神佑之光", .heal = 300, .revive = 1, .magAnimation = 24, .description = "复活倒下的同伴，恢复体力３００点。"},  // 27
    {.name = "神之博爱", .heal = 500, .revive = 1, .magAnimation = 24, .description = "复活倒下的同伴，恢复体力５００点。"},  // 28
    {.name = "力量向上", .attackUpRounds = 3, .magAnimation = 25, .description = "３回合内攻击力上升三分之一。"},  // 29
    {.name = "防御向上", .defenceUpRounds = 3, .magAnimation = 25, .description = "３回合内防御力上升三分之一。"},  // 30
    {.name = "天下无敌", .invincibleRounds = 3, .magAnimation = 25, .description = "３次受到攻击时毫发无伤。"},  // 31
    {.name = "力量累积", .attackGrowth = 10, .magAnimation = 25, .description = "攻击力一直加１０点。"},  // 32
    {.name = "防御累积", .defenceGrowth = 10, .magAnimation = 25, .description = "防御力一直加１０点。"},  // 33
    {.name = "破釜沉舟", .breakCauldron = 1, .magAnimation = 25, .description = "下一张卡片的防御加到攻击上。"},  // 34
    {.name = "固若金汤", .converse = 1, .magAnimation = 25, .description = "下一张卡片的攻击加到防御上。"},  // 35
    {.name = "飞影流光", .regen = 10, .magAnimation = 23, .description = "每次出手恢复体力１０点。"},  // 36
    {.name = "明镜止水", .regen = 100, .magAnimation = 23, .description = "每次出手恢复体力１００点。"},  // 37
    {.name = "光之帷幕", .regen = 500, .magAnimation = 23, .description = "每次出手恢复体力５００点。"},  // 38
    {.name = "世界之门扉", .reset = 1, .magAnimation = 0, .description = "回到原点，战斗中没有效果。"},  // 39
};
// clang-format on
