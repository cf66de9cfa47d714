/*
 * Turns a list of scenes into table rows and leaves the quoting, line ends and requested damage to
 * the table writer. Write only builds the bytes in memory. Put makes the folders, calls Write and
 * stores its bytes under one fixed name.
 */
#include "tools/battle_data/scene_list/scene_list_writer.h"

#include "platform/files.h"

namespace scene_list_writer {

namespace {

table_writer::Row EntryRow(const Entry& entry, bool withSecond) {
  table_writer::Row row;
  row.cells.push_back(table_writer::Number(entry.number));
  row.cells.push_back(table_writer::String(entry.file));
  if (withSecond) row.cells.push_back(table_writer::String(entry.second));
  return row;
}

}  // namespace

table_writer::WrittenTable Write(const std::vector<Entry>& entries, const ListOptions& options) {
  std::vector<table_writer::Row> rows;
  if (!options.heading.empty()) {
    table_writer::Row heading;
    heading.comment = options.heading;
    // The heading takes row 0, so with one the entry at index 0 is row 1 in the damage list and
    // the field names.
    rows.push_back(heading);
  }
  for (size_t i = 0; i < entries.size(); ++i) {
    // The index is compared as a signed number, so the default withoutSecond of -1 matches no
    // entry.
    table_writer::Row row = EntryRow(entries[i], static_cast<int32_t>(i) != options.withoutSecond);
    if (options.commentsOnly) {
      // The entry's own bytes behind a ';': a line the list does not count.
      table_writer::TableOptions one;
      // This text becomes the comment of another row, which gets its line end from the outer
      // table.
      one.lastLineEnd = false;
      table_writer::Row comment;
      comment.comment = table_writer::WriteTable({row}, one).bytes;
      row = comment;
    }
    rows.push_back(row);
  }
  table_writer::TableOptions tableOptions;
  tableOptions.damage = options.damage;
  return table_writer::WriteTable(rows, tableOptions);
}

bool Put(const std::vector<Entry>& entries, const ListOptions& options, std::string* error) {
  if (!plat::MakeFolder("inf") || !plat::MakeFolder("inf\\slg") || !plat::MakeFolder("inf\\slg\\gb")) {
    *error = "cannot make inf\\slg\\gb";
    return false;
  }
  const std::string bytes = Write(entries, options).bytes;
  if (!plat::WriteWholeFile("inf\\slg\\gb\\slggame.dat", bytes.data(), bytes.size())) {
    *error = "cannot write inf\\slg\\gb\\slggame.dat";
    return false;
  }
  return true;
}

}  // namespace scene_list_writer
