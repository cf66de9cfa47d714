// Writer of the scenario list inf\slg\gb\slggame.dat: one scene a line, in the table syntax of the
// battle tables, as a number, the quoted scene file name and a quoted second name, each followed by
// its comma (1,"s01.txt","first battle",). Built on the table writer, so '"' and '\' inside the
// names are escaped and the lines end with CR LF. For tests it damages the list: comment lines
// only, a scene's last field left out, a name of any length (the loader keeps 79 bytes).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/battle_data/tables/table_writer.h"

namespace scene_list_writer {

struct Entry {
  int32_t number = 0;
  std::string file;    // the scene file under inf\slg\gb\ (bytes as they stand)
  std::string second;  // the second name
};

struct ListOptions {
  bool commentsOnly = false;   // every entry written as a comment line (";1,"s01.txt",...")
  int32_t withoutSecond = -1;  // the entry (by index) written without its second name
  std::string heading;         // a comment line before the first entry; empty: none
  // Damage of the table writer (its rows count the heading line too): a file name without its
  // closing quote runs to the end of the file, so the entries after it keep no names.
  std::vector<table_writer::Damage> damage;
};

// The list's bytes; each entry's fields are named as the table writer names them
// ("row[r].field[f]", r counting the heading line too).
table_writer::WrittenTable Write(const std::vector<Entry>& entries, const ListOptions& options = {});

// Writes the list as inf\slg\gb\slggame.dat of the data folder. False, with a message in `error`,
// when the file cannot be written.
bool Put(const std::vector<Entry>& entries, const ListOptions& options, std::string* error);

}  // namespace scene_list_writer
