// libFuzzer target for the table reader. The first input byte steers the order of the reads, the
// rest is the table. Every read must stay within its buffer, every row search must end, and the
// results must be ones the reader can give.
#include <stdlib.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "brevant/engine/tables.h"
#include "platform/files.h"
#include "tests/fuzz/damage.h"
#include "tests/fuzz/fuzz_one.h"
#include "tests/support/scratch_folder.h"
#include "tools/battle_data/tables/table_writer.h"

namespace {

std::string gFolder;

void Setup() {
  if (!gFolder.empty()) return;
  gFolder = test_support::ProcessScratchFolder("brevant-tables-fuzz");
  plat::SetDataFolder(gFolder);
}

void Check(bool ok) {
  if (!ok) __builtin_trap();
}

// A read into a buffer of `capacity` bytes with canaries behind it.
template <typename Read>
void ReadInto(int32_t capacity, Read read) {
  std::vector<char> buffer(static_cast<size_t>(capacity) + 8, '#');
  const int32_t result = read(buffer.data(), capacity);
  for (size_t i = static_cast<size_t>(capacity); i < buffer.size(); ++i) Check(buffer[i] == '#');
  if (result >= 0 && capacity > 0) {
    Check(std::memchr(buffer.data(), '\0', static_cast<size_t>(capacity)) != nullptr);
    Check(std::strlen(buffer.data()) < static_cast<size_t>(capacity));
  }
}

}  // namespace

// The tables the replay damages: every field kind, number forms, comments, blank lines.
std::vector<std::string> IntactFuzzInputs() {
  using namespace table_writer;
  Cell after = String("name");
  after.after = " trailing";
  const std::vector<Row> rows = {
      Row{{}, "a table of every field kind", ""},
      Row{{Number(12), Number(-12), Number(-12, NumberForm::kMinusInside), Number(31, NumberForm::kHexH)}, "", ""},
      Row{{Number(5, NumberForm::kBinaryB), Number(15, NumberForm::kOctalZero), Number(9, NumberForm::kDecimalD),
           Number(-31, NumberForm::kHexLowerH), Number(15, NumberForm::kOctalLowerO)},
          "row comment",
          "  "},
      Row{},
      Row{{String("a\"b\\c"), Empty(), after, String("\xB2\xDD\xD2\xA9")}, "", "\b"},
      Row{{Number(1), String("x"), Number(2)}, "", ""},
  };
  TableOptions lf;
  lf.lfEnds = true;
  lf.lastLineEnd = false;
  return {WriteTable(rows).bytes, WriteTable(rows, lf).bytes};
}

int FuzzOne(const uint8_t* data, size_t size) {
  Setup();
  if (size < 1) return 0;
  fuzz::Draws steer(data[0] | 0x100u);
  const std::string table(reinterpret_cast<const char*>(data) + 1, size - 1);
  {
    std::ofstream out(gFolder + "/t.txt", std::ios::binary | std::ios::trunc);
    out.write(table.data(), static_cast<std::streamsize>(table.size()));
  }
  TextTableReader reader;
  Check(reader.Open("t.txt") == 0);

  // The whole-table pattern: the count of lines, then fields row after row.
  const int32_t lines = reader.CountLines();
  Check(lines >= 0 && static_cast<size_t>(lines) <= table.size());
  for (int32_t row = 0; row < lines && reader.HasData(); ++row) {
    for (int step = 0; step < 6; ++step) {
      const int32_t capacity = static_cast<int32_t>(steer.Below(12));
      switch (steer.Below(6)) {
        case 0: {
          const int32_t token = reader.PeekToken();
          Check(token == 0 || token == 1 || token == 3 || token == -1);
          break;
        }
        case 1: reader.ReadNumber(); break;
        case 2:
          ReadInto(capacity, [&](char* b, int32_t c) {
            const int32_t n = reader.ReadString(b, c);
            Check(n >= -1 && (n <= 0 || n < c));
            return n;
          });
          break;
        case 3: ReadInto(capacity, [&](char* b, int32_t c) { return reader.ReadLine(b, c); }); break;
        case 4: Check(reader.ReadString(nullptr, 0) <= 0); break;
        default: Check(reader.SkipLines(1, 0) == 1); break;
      }
    }
  }

  // The row-search pattern ends: every pass takes at least one byte.
  reader.SkipLines(0, 1);
  size_t passes = 0;
  while (reader.HasData()) {
    Check(++passes <= table.size());
    reader.ReadNumber();
    reader.SkipLines(1, 0);
  }
  Check(reader.PeekToken() == -1 && reader.ReadNumber() == -1);
  Check(reader.SafeClose() == 0);
  return 0;
}
