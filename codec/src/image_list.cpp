/*
 * Reads a text list one line at a time through a FILE that the constructor opens and the
 * destructor closes. A failed open leaves a list that yields no names.
 */
#include "image_list.h"

namespace tresmol {

ImageList::ImageList(const char* listFile)
    : m_file(listFile != nullptr ? std::fopen(listFile, "r") : nullptr), m_ended(false) {}

ImageList::~ImageList() {
  if (m_file != nullptr) std::fclose(m_file);
}

bool ImageList::Next(std::string* name) {
  if (m_file == nullptr || m_ended) return false;
  std::string line;
  int ch = std::fgetc(m_file);
  if (ch == EOF) {
    m_ended = true;
    return false;
  }
  for (; ch != EOF && ch != '\n'; ch = std::fgetc(m_file)) line.push_back(static_cast<char>(ch));
  // Lists written on other systems end their lines with CR LF.
  while (!line.empty() && static_cast<unsigned char>(line.back()) < ' ') line.pop_back();
  // A list of a, b, b, c gives a and b and then ends for good: m_ended stays set, so c is not
  // reached.
  if (line.empty() || line == m_previous) {
    m_ended = true;
    return false;
  }
  m_previous = line;
  *name = line;
  return true;
}

}  // namespace tresmol
