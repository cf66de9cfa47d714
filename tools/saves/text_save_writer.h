// Writes text saves ("save\rpg_save_%d.dat") of versions 0 to 4 from named values, one value a
// line, with line ends CR LF (as a text-mode write on Windows made them) or LF. Any line can be
// replaced by any text, and the file cut after any line, to make damaged saves.
//
// Version 0: current and previous macro names, 1024 variables, the map name, 200 x 25 character
// words, 7 party members. 1: then the music name. 2: then music volume, sound volume, music name.
// 3: date and time after the version line, then as 2. 4: as 3 with a first party block of 7 after
// the time.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace save_writers {

class TextSaveWriter {
 public:
  explicit TextSaveWriter(int32_t version = 4);
  TextSaveWriter& Version(const std::string& line);  // the version line as it stands
  TextSaveWriter& Date(const std::string& line);
  TextSaveWriter& Time(const std::string& line);
  // block 0 the first party block (versions 4), 1 the one after the characters; slot 0..6.
  TextSaveWriter& Party(int32_t block, int32_t slot, int32_t member);
  TextSaveWriter& CurrentMacro(const std::string& name);
  TextSaveWriter& PreviousMacro(const std::string& name);
  TextSaveWriter& Var(int32_t index, const std::string& line);
  TextSaveWriter& MapName(const std::string& name);
  TextSaveWriter& Npc(int32_t slot, const std::string& field, int32_t value);
  TextSaveWriter& MusicVolume(int32_t v);
  TextSaveWriter& VoiceVolume(int32_t v);
  TextSaveWriter& MusicName(const std::string& name);
  // Damage: line n (1 the version line) becomes `text`; the file ends after `lines` lines.
  TextSaveWriter& Line(int32_t n, const std::string& text);
  TextSaveWriter& Cut(int32_t lines);

  std::vector<std::string> Lines() const;
  std::string Text(bool crlf = true) const;

 private:
  int32_t version_;
  std::string versionLine_, date_ = "2026-12-15", time_ = "9:05";
  std::vector<int32_t> party_[2];
  std::string current_ = "Init.MAC", previous_;
  std::vector<std::string> vars_;
  std::string map_;
  std::vector<int32_t> npcs_;
  int32_t music_ = 0, voice_ = 0;
  std::string musicName_;
  std::map<int32_t, std::string> lines_;
  int32_t cut_ = -1;
};

}  // namespace save_writers
