/*
 * Collects output in a temporary file, remembers the first failure in m_ok, and renames the file
 * into place only if everything succeeded.
 */
#include "whole_file.h"

#include <cstdio>

namespace tresmol {

WholeFile::WholeFile(const char* name) : m_name(name), m_temp(m_name + ".tmp") {
  m_file = std::fopen(m_temp.c_str(), "wb");
  m_ok = m_file != nullptr;
}

WholeFile::~WholeFile() {
  if (m_file != nullptr) {
    std::fclose(m_file);
    std::remove(m_temp.c_str());
  }
}

bool WholeFile::Write(const void* data, size_t size) {
  if (m_ok && size != 0) m_ok = std::fwrite(data, 1, size, m_file) == size;
  return m_ok;
}

bool WholeFile::Overwrite(long offset, const void* data, size_t size) {
  if (m_ok) m_ok = std::fseek(m_file, offset, SEEK_SET) == 0;
  // The result is kept in m_ok, which the next line tests.
  Write(data, size);
  if (m_ok) m_ok = std::fseek(m_file, 0, SEEK_END) == 0;
  return m_ok;
}

bool WholeFile::Commit() {
  if (m_file == nullptr) return false;
  const bool closed = std::fclose(m_file) == 0;
  m_file = nullptr;
  // Closing comes before the rename because buffered bytes may fail to reach the disk only then.
  if (!m_ok || !closed || std::rename(m_temp.c_str(), m_name.c_str()) != 0) {
    std::remove(m_temp.c_str());
    m_ok = false;
  }
  return m_ok;
}

}  // namespace tresmol
