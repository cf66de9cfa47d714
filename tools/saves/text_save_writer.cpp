// The text-save writer.
#include "tools/saves/text_save_writer.h"

#include "tools/saves/save_fields.h"

namespace save_writers {

// The defaults already make a full save: 1024 variables of "0", 5000 zero character words and both
// party blocks filled with -1. The version number fixes which lines are written.
TextSaveWriter::TextSaveWriter(int32_t version)
    : version_(version), versionLine_(std::to_string(version)), vars_(1024, "0"), npcs_(200 * 25, 0) {
  party_[0].assign(7, -1);
  party_[1].assign(7, -1);
}

TextSaveWriter& TextSaveWriter::Version(const std::string& line) {
  // Changes only the text of the first line; the layout still follows the constructor's version.
  versionLine_ = line;
  return *this;
}
TextSaveWriter& TextSaveWriter::Date(const std::string& line) {
  date_ = line;
  return *this;
}
TextSaveWriter& TextSaveWriter::Time(const std::string& line) {
  time_ = line;
  return *this;
}
TextSaveWriter& TextSaveWriter::Party(int32_t block, int32_t slot, int32_t member) {
  // The block must be 0 or 1, as it indexes a plain array; a slot outside 0 to 6 throws.
  party_[block].at(static_cast<size_t>(slot)) = member;
  return *this;
}
TextSaveWriter& TextSaveWriter::CurrentMacro(const std::string& name) {
  current_ = name;
  return *this;
}
TextSaveWriter& TextSaveWriter::PreviousMacro(const std::string& name) {
  previous_ = name;
  return *this;
}
TextSaveWriter& TextSaveWriter::Var(int32_t index, const std::string& line) {
  // Variables are kept as text, so a line need not be a number.
  vars_.at(static_cast<size_t>(index)) = line;
  return *this;
}
TextSaveWriter& TextSaveWriter::MapName(const std::string& name) {
  map_ = name;
  return *this;
}
TextSaveWriter& TextSaveWriter::Npc(int32_t slot, const std::string& field, int32_t value) {
  // The byte offset becomes a word index: nCellX of slot 2 is 2 * 25 + 56 / 4 = 64.
  npcs_.at(static_cast<size_t>(slot) * 25 + NpcField(field).offset / 4) = value;
  return *this;
}
TextSaveWriter& TextSaveWriter::MusicVolume(int32_t v) {
  music_ = v;
  return *this;
}
TextSaveWriter& TextSaveWriter::VoiceVolume(int32_t v) {
  voice_ = v;
  return *this;
}
TextSaveWriter& TextSaveWriter::MusicName(const std::string& name) {
  musicName_ = name;
  return *this;
}
TextSaveWriter& TextSaveWriter::Line(int32_t n, const std::string& text) {
  // Kept aside until Lines runs, so later setters do not undo it; a second text for the same line
  // replaces the first.
  lines_[n] = text;
  return *this;
}
TextSaveWriter& TextSaveWriter::Cut(int32_t lines) {
  cut_ = lines;
  return *this;
}

// Builds the list anew on each call. Version 0 gives 6035 lines and version 4 gives 6047.
std::vector<std::string> TextSaveWriter::Lines() const {
  std::vector<std::string> out{versionLine_};
  if (version_ >= 3) {
    out.push_back(date_);
    out.push_back(time_);
  }
  if (version_ >= 4)
    for (int32_t m : party_[0]) out.push_back(std::to_string(m));
  out.push_back(current_);
  out.push_back(previous_);
  out.insert(out.end(), vars_.begin(), vars_.end());
  out.push_back(map_);
  for (int32_t w : npcs_) out.push_back(std::to_string(w));
  for (int32_t m : party_[1]) out.push_back(std::to_string(m));
  if (version_ >= 2) {
    out.push_back(std::to_string(music_));
    out.push_back(std::to_string(voice_));
  }
  if (version_ >= 1) out.push_back(musicName_);
  // Replacements come after the layout is complete, so n counts lines as this version writes them.
  // Numbers outside the file are ignored.
  for (const auto& [n, text] : lines_)
    if (n >= 1 && static_cast<size_t>(n) <= out.size()) out[static_cast<size_t>(n) - 1] = text;
  // The cut comes last and so also drops replaced lines beyond it. A negative count keeps the
  // whole file, and 0 leaves it empty.
  if (cut_ >= 0 && static_cast<size_t>(cut_) < out.size()) out.resize(static_cast<size_t>(cut_));
  return out;
}

std::string TextSaveWriter::Text(bool crlf) const {
  std::string text;
  // The last line gets a line end too.
  for (const std::string& line : Lines()) text += line + (crlf ? "\r\n" : "\n");
  return text;
}

}  // namespace save_writers
