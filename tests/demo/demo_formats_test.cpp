// Every data format that the program, the battle library and the codec read appears in the demo
// folder at least once. Each file of the build's demo folder is classified by its contents (a
// signature, or the layout's own sizes where the format has none) and its place; a file of no
// known format fails, and so does a format that no file has, by its name. The formats the demo
// cannot hold are listed apart, each with the reason.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "tools/demo_manifest/demo_manifest.h"

namespace {

using Bytes = std::vector<uint8_t>;

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return text;
}

bool StartsWith(const std::string& text, const std::string& prefix) { return text.rfind(prefix, 0) == 0; }
bool EndsWith(const std::string& text, const std::string& suffix) {
  return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}
bool Signature(const Bytes& b, const char* sig, size_t at = 0) {
  const size_t n = std::strlen(sig);
  return b.size() >= at + n && std::memcmp(b.data() + at, sig, n) == 0;
}
uint32_t U32(const Bytes& b, size_t at) {
  if (b.size() < at + 4) return 0;
  return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<uint32_t>(b[at + 3]) << 24;
}
bool Riff(const Bytes& b, const char* form) {
  return Signature(b, "RIFF") && Signature(b, form, 8) && U32(b, 4) + 8 == b.size();
}

// Text: bytes without a zero.
bool Text(const Bytes& b) { return !b.empty() && std::find(b.begin(), b.end(), 0) == b.end(); }
std::vector<std::string> Lines(const Bytes& b) {
  std::vector<std::string> lines;
  std::string line;
  for (uint8_t c : b) {
    if (c == '\n') {
      lines.push_back(line);
      line.clear();
    } else if (c != '\r') {
      line += static_cast<char>(c);
    }
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

// An AGF picture: the 80-byte header with blocks and frames, and the block table inside the file.
bool Agf(const Bytes& b) {
  if (b.size() < 80) return false;
  const uint64_t blocks = U32(b, 16), frames = U32(b, 20);
  uint64_t table = 80;
  for (int w = 10; w < 20; ++w) table += U32(b, 4 * w);
  return blocks > 0 && frames > 0 && blocks <= frames && table + 4 * blocks <= b.size();
}
// A group of AGF pictures: "AGFG", 4 unused bytes, a count N, N sizes, the N pictures back to back
// filling the rest of the file, each an AGF.
bool Agg(const Bytes& b) {
  if (!Signature(b, "AGFG")) return false;
  const uint64_t count = U32(b, 8);
  if (count == 0 || 12 + 4 * count > b.size()) return false;
  uint64_t at = 12 + 4 * count;
  for (uint64_t i = 0; i < count; ++i) {
    const uint64_t size = U32(b, 12 + 4 * i);
    if (at + size > b.size() || !Agf(Bytes(b.begin() + at, b.begin() + at + size))) return false;
    at += size;
  }
  return at == b.size();
}
// The RPG map: a 60-byte header, K objects of nine i32, three layers of W x H i32, T tiles.
bool RpgMap(const Bytes& b) {
  if (b.size() < 60) return false;
  const uint64_t cw = U32(b, 16), ch = U32(b, 20), w = U32(b, 32), h = U32(b, 36), t = U32(b, 48), k = U32(b, 52);
  if (cw == 0 || ch == 0 || w == 0 || h == 0 || cw > 4096 || ch > 4096 || w > 4096 || h > 4096) return false;
  return 60 + 36 * k + 12 * w * h + 2 * t * cw * ch == b.size();
}
// The object graphics beside a map: 16 header bytes (byte 15 the mark 0x20), a count, 8-byte entries.
bool Mgf(const Bytes& b) { return b.size() >= 20 && b[15] == 0x20 && 20 + 8ull * U32(b, 16) <= b.size(); }
// A scene's objects: 16 unused bytes, a count, nine i32 each.
bool SceneObjects(const Bytes& b) { return b.size() >= 20 && 20 + 36ull * U32(b, 16) == b.size(); }
// A PCX picture, run-length coded, 8 bits a plane: one plane with the 256-colour palette at the end
// of the file, or three planes (24-bit).
bool Pcx(const Bytes& b) {
  if (b.size() <= 128 || b[0] != 0x0A || b[2] != 1 || b[3] != 8) return false;
  return (b[65] == 1 && b.size() > 128 + 769 && b[b.size() - 769] == 0x0C) || b[65] == 3;
}
// A macro file: the 1036-byte header with the mark 'P' at byte 15.
bool Macro(const Bytes& b) { return b.size() >= 1036 && b[15] == 'P'; }
// The battle map: "Quillmarden" 0x0A 0x0D, two names, four sizes, a flag word a cell.
bool BattleMap(const Bytes& b) {
  if (!Signature(b, "Quillmarden\n\r")) return false;
  uint64_t at = 13;
  for (int name = 0; name < 2; ++name) at += 4 + U32(b, at);
  const uint64_t cols = U32(b, at + 8), rows = U32(b, at + 12);
  return at + 16 + 4 * cols * rows <= b.size() && cols > 0 && rows > 0;
}
// A tagged-text tree: the root block's name "[NAME]" on the first line and again on the last.
bool TaggedText(const Bytes& b) {
  const std::vector<std::string> lines = Lines(b);
  if (!Text(b) || lines.size() < 2 || lines.front().size() < 3 || lines.front()[0] != '[') return false;
  const std::string name = lines.front().substr(1, lines.front().find(']') - 1);
  for (auto it = lines.rbegin(); it != lines.rend(); ++it) {
    if (!it->empty()) return *it == "[" + name + "]";
  }
  return false;
}
// Comma-separated rows; ';' starts a comment line.
bool Table(const Bytes& b) {
  if (!Text(b)) return false;
  int rows = 0;
  for (const std::string& line : Lines(b)) {
    if (line.empty() || line[0] == ';') continue;
    if (line.find(',') == std::string::npos) return false;
    ++rows;
  }
  return rows > 0;
}
bool Scene(const Bytes& b) {
  if (!Text(b)) return false;
  for (const std::string& line : Lines(b)) {
    if (line.empty() || line[0] == ';') continue;
    return line == "<scene>";
  }
  return false;
}
// One text a line, every line ended by CR LF.
bool NameList(const Bytes& b) {
  if (!Text(b) || b.size() < 2 || b[b.size() - 2] != '\r' || b.back() != '\n') return false;
  for (size_t i = 1; i < b.size(); ++i) {
    if (b[i] == '\n' && b[i - 1] != '\r') return false;
  }
  return true;
}

struct Format {
  const char* name;
  const char* reader;  // where the system reads it
  bool (*is)(const std::string& path, const Bytes& bytes);
};

// In the order they are tried: the first that fits a file is its format.
const Format kFormats[] = {
    {"bitmap font", "engine/text/fonts.cpp, brevant/engine/text.cpp",
     [](const std::string& p, const Bytes& b) {
       const std::map<std::string, size_t> sizes = {{"font/gb/ascii24.fon", 256 * 48},
                                                    {"font/gb/asc15.fon", 256 * 15},
                                                    {"font/gb/chine24.fon", 16384 * 72},
                                                    {"font/gb/chine16.fon", 16384 * 32}};
       auto it = sizes.find(Lower(p));
       return it != sizes.end() && b.size() == it->second;
     }},
    {"CD track (WAV)", "platform/src/movie/cd_drives.cpp",
     [](const std::string& p, const Bytes& b) { return StartsWith(Lower(p), "cdaudio/track") && Riff(b, "WAVE"); }},
    {"WAV sound", "engine/common/wav_reader.cpp, platform/src/sound/wave_file.cpp",
     [](const std::string&, const Bytes& b) { return Riff(b, "WAVE"); }},
    {"AVI movie", "platform/src/movie (FFmpeg), engine/movie, brevant/engine/movie.cpp",
     [](const std::string&, const Bytes& b) { return Riff(b, "AVI "); }},
    {"RPG character sprite set (npc\\rpg)", "game/npc_table.cpp, engine/image/image_group.cpp",
     [](const std::string& p, const Bytes& b) { return StartsWith(Lower(p), "npc/rpg/") && Agg(b); }},
    {"battle unit sprite set (npc\\slg)", "brevant/engine/images_agf.cpp",
     [](const std::string& p, const Bytes& b) { return StartsWith(Lower(p), "npc/slg/") && Agg(b); }},
    {"card fighter sprite set (CMT\\FIG)", "engine/image/image_group.cpp",
     [](const std::string& p, const Bytes& b) { return StartsWith(Lower(p), "cmt/fig") && Agg(b); }},
    {"AGG picture group", "engine/image/image_group.cpp, brevant/engine/images_agf.cpp",
     [](const std::string& p, const Bytes& b) { return EndsWith(Lower(p), ".agg") && Agg(b); }},
    {"AGF picture", "engine/common/agf_reader.cpp, engine/image/agf_file.cpp, brevant/engine/images_agf.cpp",
     [](const std::string&, const Bytes& b) { return Agf(b); }},
    {"SNA battle background", "brevant/engine/images_sna.cpp",
     [](const std::string&, const Bytes& b) { return Signature(b, "Q&MSNA\x1a"); }},
    {"battle map", "brevant/battle/map_file.cpp", [](const std::string&, const Bytes& b) { return BattleMap(b); }},
    {"battle party (Game.dat)", "brevant/driver/party.cpp",
     [](const std::string& p, const Bytes& b) { return Lower(p) == "game.dat" && Signature(b, "Brevant "); }},
    {"return point (MagicDoor.map)", "game/save/magic_door.cpp",
     [](const std::string& p, const Bytes& b) { return Lower(p) == "map/magicdoor.map" && b.size() == 2720; }},
    {"RPG map", "game/rpg_map_load.cpp",
     [](const std::string& p, const Bytes& b) { return StartsWith(Lower(p), "map/rpg/") && RpgMap(b); }},
    {"object graphics (MGF)", "game/rpg_map_load.cpp, game/scene_map.cpp",
     [](const std::string& p, const Bytes& b) { return EndsWith(Lower(p), ".mgf") && Mgf(b); }},
    {"scene points", "game/scene_map.cpp",
     [](const std::string&, const Bytes& b) {
       return Signature(b, "qoravex") && b.size() >= 12 && b[7] == 0 && U32(b, 8) == 1;
     }},
    {"scene background (PCX)", "engine/image/pcx.cpp", [](const std::string&, const Bytes& b) { return Pcx(b); }},
    {"scene objects", "game/scene_map.cpp",
     [](const std::string& p, const Bytes& b) { return EndsWith(Lower(p), ".obj") && SceneObjects(b); }},
    {"macro script", "game/macro/macro_vm.cpp",
     [](const std::string& p, const Bytes& b) { return StartsWith(Lower(p), "mac/") && Macro(b); }},
    {"tagged text (INI, menus)", "menu/tagged_text.cpp",
     [](const std::string&, const Bytes& b) { return TaggedText(b); }},
    {"battle scene", "brevant/battle/scene_loader.cpp", [](const std::string&, const Bytes& b) { return Scene(b); }},
    {"scenario list (slggame.dat)", "brevant/battle/scene_loader.cpp",
     [](const std::string& p, const Bytes& b) { return Lower(p) == "inf/slg/gb/slggame.dat" && Table(b); }},
    {"win and lose texts", "brevant/battle/panels_fill.cpp",
     [](const std::string& p, const Bytes& b) { return Lower(p) == "inf/slg/gb/winlost.txt" && Text(b); }},
    {"name list", "brevant/engine/name_list.cpp",
     [](const std::string& p, const Bytes& b) { return Lower(p) == "inf/slg/gb/slist.txt" && NameList(b); }},
    {"about page (HTML)", "partymenu/menu_commands.cpp, platform/src/core/dialog.cpp (handed to xdg-open)",
     [](const std::string& p, const Bytes& b) {
       return EndsWith(Lower(p), ".html") && Signature(b, "<!DOCTYPE html>");
     }},
    {"battle table",
     "brevant/engine/tables.cpp, brevant/units/lnpc_tables.cpp, brevant/units/skills.cpp, brevant/units/roster.cpp",
     [](const std::string& p, const Bytes& b) { return StartsWith(Lower(p), "inf/slg/gb/") && Table(b); }},
};

// Formats a reader of the tree reads that the demo does not ship, and why.
const std::map<std::string, std::string> kNotInDemo = {
    {"VAN animation", "read by the codec library tresmol only, which neither the program nor the battle library loads"},
    {"SRB save (SAV\\SAVnnn.SRB)", "written by the game when a player saves; the save tests read what it writes"},
    {"text save (save\\rpg_save_N.dat)", "written by the game when a player saves"},
    {"battle save (save\\slgNN.sav)", "written by the battle library beside each text save"},
    {"saved return point (MAP\\MagicDoorNNN.MAP)", "copied from MagicDoor.map by a save"},
};

Bytes ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(DemoFormats, EveryFileHasAFormatAndEveryFormatAFile) {
  std::vector<std::string> paths;
  std::string error;
  ASSERT_TRUE(demo_manifest::ListFiles(GORSIN_DEMO_DATA, &paths, &error)) << error;
  std::map<std::string, std::vector<std::string>> byFormat;
  std::vector<std::string> unknown;
  for (const std::string& path : paths) {
    if (demo_manifest::IsWrittenInPlay(path)) continue;
    const Bytes bytes = ReadBytes(std::string(GORSIN_DEMO_DATA) + "/" + path);
    const Format* format = nullptr;
    for (const Format& f : kFormats) {
      if (f.is(path, bytes)) {
        format = &f;
        break;
      }
    }
    if (format == nullptr) {
      unknown.push_back(path);
    } else {
      byFormat[format->name].push_back(path);
    }
  }
  std::string list;
  for (const auto& [name, files] : byFormat)
    list += "\n  " + name + ": " + std::to_string(files.size()) + ", " + files.front();
  std::cout << "The demo's files by format:" << list << "\n";
  for (const std::string& path : unknown) ADD_FAILURE() << path << " is of no format the system reads";
  for (const Format& f : kFormats) {
    EXPECT_TRUE(byFormat.count(f.name)) << "No file of the demo is a " << f.name << " (read by " << f.reader << ")";
  }
}

// The readers each format names are in the tree: a reader moved or removed leaves its format's
// line to be looked at again.
TEST(DemoFormats, ReadersNamedAreInTheTree) {
  for (const Format& f : kFormats) {
    std::string readers = f.reader;
    size_t at = 0;
    while (at < readers.size()) {
      size_t end = readers.find(", ", at);
      if (end == std::string::npos) end = readers.size();
      const std::string reader =
          readers.substr(at, readers.find(' ', at) < end ? readers.find(' ', at) - at : end - at);
      EXPECT_TRUE(std::filesystem::exists(std::string(GORSIN_SOURCE_DIR) + "/" + reader)) << f.name << ": " << reader;
      at = end + 2;
    }
  }
}

// The checks by contents refuse what only looks like their format.
TEST(DemoFormats, ContentsDecide) {
  auto bytes = [](const std::string& text) { return Bytes(text.begin(), text.end()); };
  Bytes wav = bytes(std::string("RIFF") + std::string("\x24\0\0\0", 4) + "WAVE" + std::string(32, '\0'));
  EXPECT_TRUE(Riff(wav, "WAVE"));
  wav.push_back(0);  // longer than its RIFF size says
  EXPECT_FALSE(Riff(wav, "WAVE"));
  Bytes agf(84, 0);
  agf[16] = 1;  // one block
  agf[20] = 2;  // two frames
  EXPECT_TRUE(Agf(agf));
  agf[40] = 1;  // a skipped section pushes the block table past the end
  EXPECT_FALSE(Agf(agf));
  Bytes agg = bytes("AGFG");
  agg.resize(16, 0);
  agg[8] = 1;
  agg[12] = 84;
  agf[40] = 0;
  agg.insert(agg.end(), agf.begin(), agf.end());
  EXPECT_TRUE(Agg(agg));
  agg.push_back(0);  // a byte after the last picture
  EXPECT_FALSE(Agg(agg));
  EXPECT_TRUE(TaggedText(bytes("[ROOT]\nA<VALUE>1\n[ROOT]\n")));
  EXPECT_FALSE(TaggedText(bytes("[ROOT]\nA<VALUE>1\n[OTHER]\n")));
  EXPECT_TRUE(NameList(bytes("a\r\nb\r\n")));
  EXPECT_FALSE(NameList(bytes("a\nb\r\n")));
  EXPECT_TRUE(Table(bytes("; comment\n1,2,\n")));
  EXPECT_FALSE(Table(bytes("1,2\nthree\n")));
  Bytes mac(1036, 0);
  mac[15] = 'P';
  EXPECT_TRUE(Macro(mac));
  mac.resize(1035);
  EXPECT_FALSE(Macro(mac));
}

TEST(DemoFormats, FormatsNotInTheDemoAreNotClassified) {
  // The formats the demo does not hold are not among those it is checked for, so that none of them
  // is listed twice.
  for (const Format& f : kFormats) EXPECT_EQ(kNotInDemo.count(f.name), 0u) << f.name;
  for (const auto& [name, reason] : kNotInDemo) EXPECT_FALSE(reason.empty()) << name;
}

}  // namespace
