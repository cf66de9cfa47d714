// Writes a property tree as a tagged-text file, for test fixtures and the demo data.
//
// The file is the root's block: [ROOT NAME], one line per child (KEY<TAG>VALUE, numbers in
// decimal), each container line followed at once by its own block, and [ROOT NAME] again.
// Names and texts are written as the tree holds them (GB2312 bytes). A tree that the format
// cannot hold is refused with a message: a line break in a name or text, "//" anywhere (it
// starts a comment; in an address, only after a blank), a "<" in a name, a blank at the start of a name or the end of a
// text, "[" or "]" in a container's name, a name ending inside a two-byte character, a line over 1022 bytes, an EMPTY
// node, or a text holding the header of a block around it. Every file written is read back and compared with the tree
// before it is handed out.
//
// DumpContent prints a tree one node a line, for comparing trees in tests.
#pragma once

#include <string>
#include <vector>

#include "menu/property_tree.h"
#include "menu/tagged_text.h"

namespace tagged_text_writer {

struct Style {
  tagged_text::TagSpelling tags = tagged_text::TagSpelling::kEnglish;
  bool crlf = false;  // end lines with CR LF, as files made on the original platform do
};

// The file's bytes for the container `root`. False, with a message in `error`, when the tree
// cannot be written. The texts of the root's own PROPERTY children named in `addressKeys` are web
// addresses, which the game reads again from their line (tagged_text::ReadAddressValue, as it
// reads the about page): they may hold "//" where no blank stands before it.
bool Write(CPropertyNode& root, const Style& style, std::string* out, std::string* error,
           const std::vector<std::string>& addressKeys = {});
// Writes it as the data file `name` (whole or not at all).
bool WriteFile(const char* name, CPropertyNode& root, const Style& style, std::string* error,
               const std::vector<std::string>& addressKeys = {});

// The children of `node`, one a line: indent, kind, quoted name and content, e.g.
//   CONTAINER "SMITH1" (2)
//     PROPERTY "SHOP_TITLE" = "Smithy"
//     OBJECT "SWORD" = 3
// Bytes outside printable ASCII, '"' and '\' are shown as \xNN.
std::string DumpContent(CPropertyNode& node);

}  // namespace tagged_text_writer
