/*
 * Collects table rows given as text, swaps their names for numeric ids and renders the tables
 * together with the name list those ids index. AddSource cuts a source into lines and hands each
 * row to AddRow, which gets ids from Id, so the stored rows hold numbers only. All tables share
 * one id space, and ids follow the order in which names are first met, so reordering rows can
 * renumber them. Files works on copies and can be called repeatedly with different damage; Put
 * then stores its result on disk.
 */
#include "tools/battle_data/units/battle_data_writer.h"

#include <cctype>
#include <cstdlib>

#include "platform/files.h"
#include "tools/battle_data/names/name_list_writer.h"

namespace battle_data {

namespace {

struct TableInfo {
  Table table;
  const char* file;
  const char* shortName;
  int32_t columns;
};

// The short name is what a [name] line must match, and the column count is what AddRow demands.
// Info searches by the enum value, so the order here is free, but a Table without an entry aborts.
constexpr TableInfo kTables[] = {
    {Table::kJobs, "inf\\slg\\gb\\jobs.txt", "jobs", 18},
    {Table::kEfcs, "inf\\slg\\gb\\efcs.txt", "efcs", 21},
    {Table::kProp, "inf\\slg\\gb\\prop.txt", "prop", 32},
    {Table::kDblhit, "inf\\slg\\gb\\npc_dblhit.txt", "npc_dblhit", 3},
    {Table::kNpcBase, "inf\\slg\\gb\\npc_base.txt", "npc_base", 34},
    {Table::kGlobal, "inf\\slg\\gb\\global.txt", "global", 4},
    {Table::kSkills, "inf\\slg\\gb\\skills.txt", "skills", 20},
    {Table::kNpcUpg, "inf\\slg\\gb\\npc_upg.txt", "npc_upg", 11},
    {Table::kNpcFile, "inf\\slg\\gb\\npc_file.txt", "npc_file", 3},
};

const TableInfo& Info(Table table) {
  for (const TableInfo& info : kTables) {
    if (info.table == table) return info;
  }
  std::abort();
}

// Strips '\r' too, so sources with CR LF line ends read the same as LF ones. The result is a view
// into the caller's text and lives no longer than it.
std::string_view Trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t' || text.front() == '\r')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) text.remove_suffix(1);
  return text;
}

// The cells of a row: split at the commas outside double quotes.
std::vector<std::string_view> SplitCells(std::string_view row) {
  std::vector<std::string_view> cells;
  size_t start = 0;
  bool quoted = false;
  for (size_t i = 0; i < row.size(); ++i) {
    // Only double quotes shield a comma; one inside {key} still splits the cell.
    if (row[i] == '"') quoted = !quoted;
    if (row[i] == ',' && !quoted) {
      cells.push_back(Trim(row.substr(start, i - start)));
      start = i + 1;
    }
  }
  std::string_view last = Trim(row.substr(start));
  // A trailing comma adds an empty last cell: "1,2," gives three cells. A wholly blank row gives
  // none.
  if (!last.empty() || !cells.empty()) cells.push_back(last);
  return cells;
}

bool ParseNumber(std::string_view text, int32_t* value) {
  if (text.empty()) return false;
  size_t i = text[0] == '-' ? 1 : 0;
  if (i == text.size()) return false;
  int64_t v = 0;
  for (; i < text.size(); ++i) {
    if (!std::isdigit(static_cast<unsigned char>(text[i]))) return false;
    v = v * 10 + (text[i] - '0');
    // Checked at every digit, so v stays far inside int64_t however long the text is. The limit is
    // one above the int32_t maximum to let -2147483648 through; the same digits without a minus
    // are refused after the loop.
    if (v > 2147483648LL) return false;
  }
  if (text[0] == '-') v = -v;
  if (v > 2147483647LL) return false;
  *value = static_cast<int32_t>(v);
  return true;
}

}  // namespace

const char* FileName(Table table) { return Info(table).file; }
const char* ShortName(Table table) { return Info(table).shortName; }
int32_t ColumnCount(Table table) { return Info(table).columns; }

Writer::Writer(std::vector<std::string> initialNames) : names_(std::move(initialNames)) {
  // emplace keeps the first id of a repeated name: for a, b, a the name a stays 0, yet the third
  // entry keeps its slot, so the next new id is 3.
  for (size_t i = 0; i < names_.size(); ++i) ids_.emplace(names_[i], static_cast<int32_t>(i));
}

int32_t Writer::Id(const std::string& utf8) {
  std::vector<std::string> gb;
  std::string error;
  if (!name_list_writer::FromUtf8({utf8}, &gb, &error) || gb.size() != 1) return -1;
  // The lookup uses the converted bytes, the same form as the initial names, so a text given at
  // construction is found again here.
  auto found = ids_.find(gb[0]);
  if (found != ids_.end()) return found->second;
  // An id is the name's index in names_, so it must be taken before the push; entries must never
  // be removed or reordered, or stored rows would point at other names.
  int32_t id = static_cast<int32_t>(names_.size());
  names_.push_back(gb[0]);
  ids_.emplace(gb[0], id);
  return id;
}

// Converts as Id does but never adds a name, so asking cannot shift later ids.
int32_t Writer::Find(const std::string& utf8) const {
  std::vector<std::string> gb;
  std::string error;
  if (!name_list_writer::FromUtf8({utf8}, &gb, &error) || gb.size() != 1) return -1;
  auto found = ids_.find(gb[0]);
  return found == ids_.end() ? -1 : found->second;
}

bool Writer::AddRow(Table table, std::string_view row, std::string* error) {
  std::vector<std::string_view> cells = SplitCells(row);
  const TableInfo& info = Info(table);
  // Tested before any cell is read, so a row of the wrong length uses up no ids.
  if (static_cast<int32_t>(cells.size()) != info.columns) {
    *error = std::string(info.shortName) + ": " + std::to_string(cells.size()) + " cells, " +
             std::to_string(info.columns) + " wanted";
    return false;
  }
  table_writer::Row out;
  for (size_t k = 0; k < cells.size(); ++k) {
    std::string_view cell = cells[k];
    int32_t value = 0;
    if (cell.size() >= 2 && cell.front() == '{' && cell.back() == '}') {
      value = Id(std::string(cell.substr(1, cell.size() - 2)));
    } else if (cell.size() >= 2 && cell.front() == '"' && cell.back() == '"') {
      // Quoted texts and {keys} go through the same map: {herb} and "herb" yield one id.
      value = Id(std::string(cell.substr(1, cell.size() - 2)));
    } else if (!ParseNumber(cell, &value)) {
      *error = std::string(info.shortName) + ": cell " + std::to_string(k) + " \"" + std::string(cell) +
               "\" is no number, {key} or \"text\"";
      return false;
    }
    // -1 is also a valid plain number, so the cell's first character tells a failed Id from a
    // written -1. The cell cannot be empty here, since ParseNumber refuses empty text.
    if (value == -1 && (cell.front() == '{' || cell.front() == '"')) {
      *error = std::string(info.shortName) + ": cell " + std::to_string(k) + " holds text GB2312 lacks";
      return false;
    }
    out.cells.push_back(table_writer::Number(value));
  }
  // Reached only when every cell was read, so a refused row is not stored, though names its
  // earlier cells introduced keep their ids.
  rows_[table].push_back(std::move(out));
  ++dataRows_[table];
  return true;
}

void Writer::AddComment(Table table, const std::string& text) {
  table_writer::Row row;
  // The row has no cells, which is how Files tells it from a data row.
  row.comment = text;
  rows_[table].push_back(std::move(row));
}

bool Writer::AddSource(std::string_view source, std::string* error) {
  bool haveTable = false;
  Table table = Table::kJobs;
  size_t lineNumber = 0;
  while (!source.empty()) {
    size_t end = source.find('\n');
    std::string_view line = Trim(source.substr(0, end));
    source.remove_prefix(end == std::string_view::npos ? source.size() : end + 1);
    ++lineNumber;
    if (line.empty() || line.front() == '#') continue;
    if (line.front() == '[' && line.back() == ']') {
      std::string_view name = line.substr(1, line.size() - 2);
      haveTable = false;
      for (const TableInfo& info : kTables) {
        if (name == info.shortName) {
          table = info.table;
          haveTable = true;
        }
      }
      if (!haveTable) {
        *error = "line " + std::to_string(lineNumber) + ": no table " + std::string(name);
        return false;
      }
      continue;
    }
    std::string rowError;
    if (!haveTable) {
      rowError = "a row before any [table]";
    } else {
      // The result can be ignored because AddRow fills rowError whenever it returns false. Rows
      // from earlier lines stay added when a later one fails.
      AddRow(table, line, &rowError);
    }
    if (!rowError.empty()) {
      *error = "line " + std::to_string(lineNumber) + ": " + rowError;
      return false;
    }
  }
  return true;
}

size_t Writer::RowCount(Table table) const {
  auto found = dataRows_.find(table);
  return found == dataRows_.end() ? 0 : found->second;
}

std::vector<File> Writer::Files(const Damage& damage) const {
  std::vector<File> files;
  File list;
  list.name = "inf\\slg\\gb\\slist.txt";
  std::string error;
  name_list_writer::Write(names_, {}, &list.bytes, &error);
  files.push_back(std::move(list));
  for (Table table : kAllTables) {
    if (damage.missing.count(table) != 0) continue;
    std::vector<table_writer::Row> rows;
    auto found = rows_.find(table);
    if (found != rows_.end()) rows = found->second;
    // Data row r's place among the rows with comments.
    std::vector<size_t> place;
    // Damage counts data rows only, while the table writer counts comments and blank lines too.
    // For comment, A, blank, B the places are 1 and 3, so damage of data row 1 goes to row 3.
    for (size_t i = 0; i < rows.size(); ++i) {
      if (!rows[i].cells.empty()) place.push_back(i);
    }
    auto shortRows = damage.shortRows.find(table);
    if (shortRows != damage.shortRows.end()) {
      for (size_t r : shortRows->second) {
        // Shortens the copy, not the stored row. Damage aimed at the field dropped here makes
        // WriteTable abort, since that field no longer exists.
        if (r < place.size()) rows[place[r]].cells.pop_back();
      }
    }
    table_writer::TableOptions options;
    auto tableDamage = damage.table.find(table);
    if (tableDamage != damage.table.end()) {
      for (table_writer::Damage d : tableDamage->second) {
        if (d.row < place.size()) d.row = place[d.row];
        options.damage.push_back(d);
      }
    }
    File file;
    file.name = FileName(table);
    // A table without rows never reaches WriteTable, so damage asked of it is ignored instead of
    // refused.
    file.bytes = rows.empty() ? std::string() : table_writer::WriteTable(rows, options).bytes;
    files.push_back(std::move(file));
  }
  return files;
}

bool Put(const std::vector<File>& files, std::string* error) {
  // Parents come first, as each folder is made inside the one before.
  if (!plat::MakeFolder("inf") || !plat::MakeFolder("inf\\slg") || !plat::MakeFolder("inf\\slg\\gb")) {
    *error = "cannot make inf\\slg\\gb";
    return false;
  }
  for (const File& file : files) {
    // Stops at the first failure; files written before it remain on disk.
    if (!plat::WriteWholeFile(file.name, file.bytes.data(), file.bytes.size())) {
      *error = "cannot write " + file.name;
      return false;
    }
  }
  return true;
}

}  // namespace battle_data
