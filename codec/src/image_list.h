// The encoder's list file: one image name per line.
//
// Trailing control characters (CR, LF) are cut from each line, and a name may be of any length.
// The list ends at an empty line, at the end of the file, or at a line equal to the one before.
#pragma once

#include <cstdio>
#include <string>

namespace tresmol {

class ImageList {
 public:
  explicit ImageList(const char* listFile);
  ~ImageList();
  ImageList(const ImageList&) = delete;
  ImageList& operator=(const ImageList&) = delete;

  bool IsOpen() const { return m_file != nullptr; }
  // The next name; false at the end of the list.
  bool Next(std::string* name);

 private:
  FILE* m_file;
  std::string m_previous;
  bool m_ended;
};

}  // namespace tresmol
