// The tagged-text configuration format, read into a property tree (CPropertyNode::LoadFile).
//
// A file is read line by line. Each line is cut at the first "//" (the rest is a comment), then
// trimmed of trailing and leading spaces and tabs; empty lines are dropped. A CR before the LF
// ends the line too, so files with CR LF line ends read as with LF. A line holds at most 1022
// bytes: a longer one is cut there (never inside a two-byte character) and its rest dropped. A
// NUL byte ends the line's content.
//
// A block is a header line [NAME], body lines and the same [NAME] again as its closing. The
// outermost block holds the whole file; its name is ignored. A body line is KEY<TAG>VALUE: KEY
// is the text before the first "<", TAG runs to the first ">" after it, VALUE is the rest; all
// blanks inside them stay. The tag names the kind of the node, in one of three spellings
// (English, GB2312 or Big5 bytes). A CONTAINER line is followed by the block of its key, which
// fills the child of that name; blocks of one key merge. Lines with no known tag are skipped.
//
// Damaged structure never stops the reader: a block whose closing header never comes ends with
// the text, a header with no "]" on its line ends the reading, and reading never goes back over
// text already read. Containers nest at most kMaxNesting levels below the loading node; a deeper
// block is read over and not stored.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "menu/property_tree.h"

namespace tagged_text {

constexpr size_t kMaxLineBytes = 1022;
// The largest file read: the game's menu and settings files are some KiB.
constexpr size_t kFileLimit = size_t{4} << 20;
constexpr int kMaxNesting = 64;

enum class TagSpelling { kEnglish = 0, kGb2312 = 1, kBig5 = 2 };

// The tag of `kind` in `spelling`, "<" and ">" included ("<VALUE>", GB2312 "<数值>", Big5 bytes
// of "<數值>"); null for EMPTY.
const char* Tag(PropertyNodeType kind, TagSpelling spelling);

// The number of a VALUE or OBJECT line: 0 for an empty text; a text holding "0x" or "0X" anywhere
// is read as hexadecimal from its start, any other as decimal (number_text::Read: leading white
// space, a sign, an optional 0x prefix for hex, digits up to the first other character). No digit
// gives 0. Decimal numbers beyond the 32-bit range stop at its ends; a hex number beyond 32 bits
// reads as FFFFFFFF.
int32_t ReadNumber(std::string_view text);

// Reads the bytes of a whole file into the container `target`, adding to what it holds.
// False only when `target` is null or no container.
bool Parse(std::string_view bytes, CPropertyNode* target);

// A web address as the value of a PROPERTY line, which the comment rule cuts after "https:"
// ("ABOUT_PAGE<PROPERTY>https://example.com/x" reads as "https:"). For such a setting the value is
// read again from its line in `bytes` (a whole file): the first line that, after leading blanks,
// is `key`, a PROPERTY tag and a value, and that gives `cut` (the text the tree holds) when read by
// the comment rule, so it is the line the tree's text came from. In that value a "//" starts a
// comment only after a blank or a tab, so the address keeps its "//" and may still be followed by
// " // a comment"; the value ends there, trailing blanks trimmed (lines are cut as the reader
// cuts them: at CR LF, NUL, 1022 bytes). False when no line is such.
bool ReadAddressValue(std::string_view bytes, std::string_view key, std::string_view cut, std::string* address);

}  // namespace tagged_text
