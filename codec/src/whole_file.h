// A file written whole or not at all: the bytes go to "<name>.tmp", which replaces the file at
// Commit. A writer destroyed without a successful Commit removes its temporary file.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>

namespace tresmol {

class WholeFile {
 public:
  explicit WholeFile(const char* name);
  ~WholeFile();
  WholeFile(const WholeFile&) = delete;
  WholeFile& operator=(const WholeFile&) = delete;

  bool IsOpen() const { return m_file != nullptr; }
  // Appends; false once any write has failed.
  bool Write(const void* data, size_t size);
  // Writes over bytes already written, at `offset`, and goes back to the end.
  bool Overwrite(long offset, const void* data, size_t size);
  bool Commit();

 private:
  std::string m_name;
  std::string m_temp;
  FILE* m_file;
  bool m_ok;
};

}  // namespace tresmol
