// Writer of the battle library's data tables under inf\slg\gb\ with their name list slist.txt.
//
// Rows are written as text, one cell after the other, separated by commas:
//   a number        12, -1 (decimal)
//   {key}           the name id of the key name `key` (npc000, herb, slash, ...)
//   "display text"  the name id of a display text (UTF-8, written in GB2312)
// A key name or text gets the next free id the first time it is met (ids the writer was started
// with come first), and the same id every later time. Every row's cell count is checked against
// its table's column count when the row is added.
//
// Every table is written, an empty one as an empty file; damage a test asks for: a row written
// one field short, a table left out, and any damage of the table writer (a missing comma, a tab,
// a leading zero) by row and field.
//
// A readable source holds many tables: a line "[jobs]" (or efcs, prop, npc_dblhit, npc_base,
// global, skills, npc_upg, npc_file) starts a table's rows; lines starting with '#' and blank
// lines are skipped; every other line is one row.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "tools/battle_data/tables/table_writer.h"

namespace battle_data {

enum class Table { kJobs, kEfcs, kProp, kDblhit, kNpcBase, kGlobal, kSkills, kNpcUpg, kNpcFile };

inline constexpr Table kAllTables[] = {Table::kJobs,   Table::kEfcs,   Table::kProp,   Table::kDblhit, Table::kNpcBase,
                                       Table::kGlobal, Table::kSkills, Table::kNpcUpg, Table::kNpcFile};

// The table's file ("inf\slg\gb\jobs.txt"), its short name ("jobs") and its column count.
const char* FileName(Table table);
const char* ShortName(Table table);
int32_t ColumnCount(Table table);

struct File {
  std::string name;  // the data file's name, "inf\slg\gb\prop.txt"
  std::string bytes;
};

struct Damage {
  std::set<Table> missing;                                   // tables not written
  std::map<Table, std::set<size_t>> shortRows;               // rows written without their last field
  std::map<Table, std::vector<table_writer::Damage>> table;  // the table writer's damage
};

class Writer {
 public:
  // Ids 0.. for the GB2312 texts given (a list read from a readable source, say).
  explicit Writer(std::vector<std::string> initialNames = {});

  // The id of a key name or UTF-8 display text, given a new id when first met; -1 when the text
  // is no UTF-8 GB2312 can hold.
  int32_t Id(const std::string& utf8);
  // The id of a text already met; -1 when none.
  int32_t Find(const std::string& utf8) const;

  // One row of a table. False, with the reason in `error`, when a cell cannot be read or the row
  // does not hold the table's column count.
  bool AddRow(Table table, std::string_view row, std::string* error);
  // A comment line (" ;text") or, for an empty text, a blank line: neither counts as a row.
  void AddComment(Table table, const std::string& text);
  // The rows of a readable source. False with "line N: ..." in `error`.
  bool AddSource(std::string_view source, std::string* error);

  // The data rows added to a table so far.
  size_t RowCount(Table table) const;

  // slist.txt and every table not left out, in the order of kAllTables after the name list.
  std::vector<File> Files(const Damage& damage = {}) const;
  // The name list's texts (GB2312) in id order.
  const std::vector<std::string>& Names() const { return names_; }

 private:
  std::vector<std::string> names_;
  std::map<std::string, int32_t> ids_;
  std::map<Table, std::vector<table_writer::Row>> rows_;
  std::map<Table, size_t> dataRows_;
};

// Writes the files through the platform's resolver into the data folder (inf\slg\gb made first).
// False, with the file's name in `error`, when one cannot be written.
bool Put(const std::vector<File>& files, std::string* error);

}  // namespace battle_data
