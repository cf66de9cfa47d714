// A short readable source for property trees (UTF-8 text), turned into a tree whose names and
// texts are GB2312 bytes. One definition a line:
//   # comment          a line whose first non-blank character is "#"; blank lines are skipped
//   NAME {             opens a CONTAINER: the lines up to the matching "}" fill it
//   }                  closes it
//   NAME = "text"      a PROPERTY: the text between the first and the last quote, as it stands
//   NAME = 12          a VALUE: decimal, or hexadecimal after 0x; a sign is allowed
//   NAME += 3          an OBJECT (a count)
// NAME is the text before the operator, trimmed of blanks. A container opened again merges with
// the first; an OBJECT defined again adds up; any other name defined twice is an error.
#pragma once

#include <string>
#include <string_view>

#include "menu/property_tree.h"

namespace tagged_text_writer {

// Fills the container `root` from `source`. False, with "line N: ..." in `error`, on a mistake.
bool ParseTreeSource(std::string_view source, CPropertyNode* root, std::string* error);

// UTF-8 to GB2312. False when the text is no UTF-8 or holds a character GB2312 lacks.
bool Utf8ToGb2312(std::string_view utf8, std::string* gb2312);

}  // namespace tagged_text_writer
