/*
 * Turns macro source into bytes in one pass over the lines and a second over the label references.
 * Assemble hands each line to Line, which splits it into tokens, records leading labels and picks
 * a handler by the first word. Instructions run through Open, Operand and Close, which append to
 * one code buffer; labels and field places are offsets in that buffer. Finish must come last,
 * since a label may be used before it is defined. It alone fills the result, so a failed run
 * leaves the output empty.
 */
#include "macro_asm.h"

#include <cctype>
#include <cstring>
#include <optional>
#include <vector>

#include "game/macro/macro_opcodes.h"
#include "game/macro/macro_vm.h"
#include "tree_source.h"

namespace macro_asm {

// clang-format off
const char* const kMacroMnemonics[0x78] = {
    /*00*/ "nop00", "nop01", "ret", "jnot", "undef04", "undef05", "jnot06", "undef07",
    /*08*/ "goto", "call", "ret0a", "set", "add", "sub", "mul", "div",
    /*10*/ "rand", "scene", "free_scene", "rec13", "rec14", "fade", "rec16", "rec17",
    /*18*/ "talk", "nop19", "text", "wait_talk", "map", "view", "redraw", "pan_to",
    /*20*/ "pan", "wait_pan", "follow", "sprites", "place", "visible", "face", "talk_proc",
    /*28*/ "walk", "wait_walk", "reset_npcs", "place_at", "anim_ms", "wait_ms", "file", "nop2f",
    /*30*/ "back", "portrait", "scene_view", "file_only", "music", "stop_music", "sound", "stop_sounds",
    /*38*/ "nop38", "nop39", "nop3a", "nop3b", "nop3c", "nop3d", "question", "answer",
    /*40*/ "nop40", "nop41", "nop42", "nop43", "nop44", "nop45", "nop46", "nop47",
    /*48*/ "nop48", "nop49", "nop4a", "nop4b", "nop4c", "nop4d", "nop4e", "movie",
    /*50*/ "nop50", "animate", "won", "animate_switch", "gain", "file_return", "nop56", "itc_anim",
    /*58*/ "nop58", "nop59", "wait_anims", "wait_talk5b", "nop5c", "movie5d", "card_join", "card_leave",
    /*60*/ "card_battle", "wander", "scene_point", "rec63", "shop", "return_point", "save_prompt", "defeat",
    /*68*/ "marker", "unmarker", "load_shops", "map_anim", "slg", "join", "member", "leave",
    /*70*/ "in_party", "unmap_anim", "earn", "pay", "money", "get_item", "has_item", "lose_item",
};
// clang-format on

namespace {

enum class Tok { kWord, kNumber, kString, kChar, kTag, kOption, kLabelDef };

// The number is the value of a kNumber or the character code of a kChar; other kinds leave it 0. A
// kNumber keeps its text too, for error messages.
struct Token {
  Tok kind;
  std::string text;  // word, label, string bytes, tag kind, option name
  int64_t number = 0;
};

// A T operand that names a label. Four zero bytes wait at this offset until Finish overwrites
// them, and the line lets an undefined label be reported where it was used.
struct Fixup {
  size_t at;  // offset in the code
  std::string label;
  int line;
};

class Assembler {
 public:
  Assembler(Assembly* out, std::string* error) : out_(out), error_(error) {
    for (int32_t& e : procs_) e = -1;
  }

  bool Line(std::string_view text, int line) {
    line_ = line;
    std::vector<Token> toks;
    if (!Tokenize(text, &toks)) return false;
    size_t i = 0;
    // Several labels may precede one instruction or stand alone on a line. Each takes the offset
    // of the next byte to be written, so a label on its own line belongs to whatever code follows.
    while (i < toks.size() && toks[i].kind == Tok::kLabelDef) {
      if (labels_.count(toks[i].text)) return Fail("label \"" + toks[i].text + "\" is defined twice");
      labels_[toks[i].text] = static_cast<int32_t>(code_.size());
      ++i;
    }
    if (i == toks.size()) return true;
    if (toks[i].kind != Tok::kWord) return Fail("an instruction or directive is expected");
    const std::string word = toks[i].text;
    std::vector<Token> rest(toks.begin() + static_cast<long>(i) + 1, toks.end());
    if (word == "proc") return Proc(rest);
    if (word == "mark") return Mark(rest);
    if (word == "raw") return Raw(rest);
    if (word == "op") return TaggedOp(rest);
    for (int op = 0; op < kMacroOpcodeCount; ++op)
      if (word == kMacroMnemonics[op]) return Mnemonic(static_cast<uint8_t>(op), rest);
    return Fail("unknown instruction \"" + word + "\"");
  }

  bool Finish() {
    for (const Fixup& f : fixups_) {
      auto it = labels_.find(f.label);
      if (it == labels_.end()) {
        line_ = f.line;
        return Fail("label \"" + f.label + "\" is not defined");
      }
      // The offset goes in as it stands, counted from the start of the code, without the header's
      // length.
      PutAt(f.at, static_cast<uint32_t>(it->second));
    }
    image_writers::WrittenFile& file = out_->file;
    // Zeros fill the header up to the mark; the mark, the PROC entries and the code then follow in
    // file order.
    file.bytes.assign(kMacroMarkOffset, 0);
    file.PutU8("mark", mark_);
    for (int n = 0; n < kMacroProcCount; ++n)
      file.PutU32("proc[" + std::to_string(n) + "]", static_cast<uint32_t>(procs_[n]));
    file.bytes.insert(file.bytes.end(), code_.begin(), code_.end());
    // Code places become file places here. This holds only while kMacroHeaderBytes equals the
    // number of bytes put before the code.
    for (const auto& [name, place] : codeFields_) file.Add(name, kMacroHeaderBytes + place.offset, place.size);
    out_->labels = labels_;
    out_->codeSize = static_cast<int32_t>(code_.size());
    return true;
  }

 private:
  bool Fail(const std::string& what) {
    *error_ = "line " + std::to_string(line_) + ": " + what;
    return false;
  }

  static bool WordChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '+' || c == '.';
  }

  // Gives nothing for text that is not wholly a number, such as "-", "0x" or "1.5"; Tokenize then
  // takes it as a word.
  static std::optional<int64_t> ParseNumber(const std::string& s) {
    size_t i = 0;
    bool negative = false;
    if (i < s.size() && (s[i] == '-' || s[i] == '+')) negative = s[i++] == '-';
    int base = 10;
    if (s.size() - i > 2 && s[i] == '0' && (s[i + 1] == 'x' || s[i + 1] == 'X')) {
      base = 16;
      i += 2;
    }
    if (i == s.size()) return std::nullopt;
    int64_t v = 0;
    for (; i < s.size(); ++i) {
      const int d = std::isdigit(static_cast<unsigned char>(s[i])) ? s[i] - '0'
                    : (base == 16 && std::isxdigit(static_cast<unsigned char>(s[i])))
                        ? std::tolower(static_cast<unsigned char>(s[i])) - 'a' + 10
                        : -1;
      if (d < 0) return std::nullopt;
      v = v * base + d;
      // Checked after every digit, so v cannot overflow 64 bits however long the text is. The sign
      // is applied last, so the limit is on the magnitude.
      if (v > 0xFFFFFFFFLL) return std::nullopt;
    }
    return negative ? -v : v;
  }

  // A quoted text: UTF-8 runs converted to GB2312, escapes as bytes.
  bool String(std::string_view text, size_t* i, std::string* bytes) {
    std::string run;
    // Converts the text gathered so far and empties it. It reports no error itself; its callers
    // do.
    auto flush = [&]() {
      std::string gb;
      if (!tagged_text_writer::Utf8ToGb2312(run, &gb)) return false;
      *bytes += gb;
      run.clear();
      return true;
    };
    for (++*i; *i < text.size(); ++*i) {
      const char c = text[*i];
      if (c == '"') {
        ++*i;
        return flush() || Fail("a text that is not UTF-8, or a character GB2312 lacks");
      }
      if (c != '\\') {
        run += c;
        continue;
      }
      if (++*i >= text.size()) break;
      const char e = text[*i];
      if (e == '"' || e == '\\') {
        run += e;
      } else if (e == 'x' && *i + 2 < text.size() && std::isxdigit(static_cast<unsigned char>(text[*i + 1])) &&
                 std::isxdigit(static_cast<unsigned char>(text[*i + 2]))) {
        // The text before the escape must be converted first, to keep the bytes in order and keep
        // the raw byte out of the conversion. In "ab\xFFc", "ab" is converted, FF is appended, and
        // "c" waits for the closing quote.
        if (!flush()) return Fail("a text that is not UTF-8, or a character GB2312 lacks");
        *bytes += static_cast<char>(std::stoi(std::string(text.substr(*i + 1, 2)), nullptr, 16));
        *i += 2;
      } else {
        return Fail("unknown escape \\" + std::string(1, e));
      }
    }
    return Fail("a text without its closing quote");
  }

  bool Tokenize(std::string_view text, std::vector<Token>* toks) {
    size_t i = 0;
    while (i < text.size()) {
      const char c = text[i];
      // A ';' inside a quoted text or character does not get here, as those branches consume it
      // whole.
      if (c == ';') break;
      if (std::isspace(static_cast<unsigned char>(c)) || c == ',') {
        ++i;
      } else if (c == '"') {
        Token t{Tok::kString, {}, 0};
        if (!String(text, &i, &t.text)) return false;
        toks->push_back(t);
      } else if (c == '\'') {
        // Exactly one byte may stand between the quotes, so a character of several UTF-8 bytes is
        // refused.
        if (i + 2 >= text.size() || text[i + 2] != '\'') return Fail("a character is written 'c'");
        toks->push_back(Token{Tok::kChar, {}, static_cast<unsigned char>(text[i + 1])});
        i += 3;
      } else if (c == '<' || c == '=' || c == '>') {
        toks->push_back(Token{Tok::kChar, {}, c});
        ++i;
      } else if (WordChar(c)) {
        size_t j = i;
        while (j < text.size() && WordChar(text[j])) ++j;
        std::string word(text.substr(i, j - i));
        const char next = j < text.size() ? text[j] : 0;
        // These four names directly before a colon are operand tags, even at the start of a line,
        // so they cannot be defined as labels.
        if (next == ':' && (word == "n" || word == "t" || word == "c" || word == "s")) {
          toks->push_back(Token{Tok::kTag, word, 0});
          ++j;
        } else if (next == ':') {
          toks->push_back(Token{Tok::kLabelDef, word, 0});
          ++j;
        } else if (next == '=' && (word == "len" || word == "kind")) {
          // Only these two words with '=' right behind them are options. In "proc 3=5" the '=' is
          // left for the next round and becomes a kChar, which Proc looks for.
          toks->push_back(Token{Tok::kOption, word, 0});
          ++j;
        } else if (auto v = ParseNumber(word)) {
          toks->push_back(Token{Tok::kNumber, word, *v});
        } else {
          toks->push_back(Token{Tok::kWord, word, 0});
        }
        i = j;
      } else {
        return Fail(std::string("unexpected character '") + c + "'");
      }
    }
    return true;
  }

  void PutAt(size_t at, uint32_t v) {
    for (int b = 0; b < 4; ++b) code_[at + b] = static_cast<uint8_t>(v >> (8 * b));
  }
  void Put32(uint32_t v) {
    code_.resize(code_.size() + 4);
    PutAt(code_.size() - 4, v);
  }

  // Moves *i on only when the token is a number within low..high, both included; otherwise it
  // records the error and leaves *i in place.
  bool Number(const std::vector<Token>& t, size_t* i, int64_t low, int64_t high, int64_t* v, const char* what) {
    if (*i >= t.size() || t[*i].kind != Tok::kNumber) return Fail(std::string("a number is expected for ") + what);
    *v = t[*i].number;
    if (*v < low || *v > high) return Fail(std::string("the number ") + t[*i].text + " does not fit " + what);
    ++*i;
    return true;
  }

  // One operand of kind k from the tokens at *i.
  bool Operand(char k, const std::vector<Token>& t, size_t* i) {
    int64_t v = 0;
    switch (k) {
      case 'N': {
        // The range covers signed and unsigned 16-bit values, so -1 and 65535 give the same bytes.
        // The kind byte comes first, then the value, low byte first: "5 kind=2" becomes 02 05 00.
        if (!Number(t, i, -32768, 65535, &v, "an N operand")) return false;
        int64_t kind = 0;
        if (*i < t.size() && t[*i].kind == Tok::kOption && t[*i].text == "kind") {
          ++*i;
          if (!Number(t, i, 0, 255, &kind, "a kind byte")) return false;
        }
        code_.push_back(static_cast<uint8_t>(kind));
        code_.push_back(static_cast<uint8_t>(v));
        code_.push_back(static_cast<uint8_t>(v >> 8));
        return true;
      }
      case 'T':
        if (*i < t.size() && t[*i].kind == Tok::kWord) {
          // The offset must be taken before Put32 adds the four bytes to be patched.
          fixups_.push_back(Fixup{code_.size(), t[*i].text, line_});
          Put32(0);
          ++*i;
          return true;
        }
        // Signed and unsigned 32-bit values are both accepted; -1 and 0xFFFFFFFF give the same
        // four bytes.
        if (!Number(t, i, INT32_MIN, UINT32_MAX, &v, "a T operand")) return false;
        Put32(static_cast<uint32_t>(v));
        return true;
      case 'C':
        if (*i >= t.size() || t[*i].kind != Tok::kChar) return Fail("a comparison character is expected");
        code_.push_back(static_cast<uint8_t>(t[(*i)++].number));
        return true;
      case 'S':
        if (*i >= t.size() || t[*i].kind != Tok::kString) return Fail("a text in double quotes is expected");
        // The length goes into a single byte and counts converted bytes, not characters.
        if (t[*i].text.size() > 255) return Fail("a text longer than 255 bytes");
        code_.push_back(static_cast<uint8_t>(t[*i].text.size()));
        code_.insert(code_.end(), t[*i].text.begin(), t[*i].text.end());
        ++*i;
        return true;
    }
    return Fail("unknown operand kind");
  }

  // The opcode and its length byte; the operands follow; Close sets the length.
  size_t Open(uint8_t op) {
    // Numbered by instructions_, which only Close raises, so bytes from raw take no number.
    const std::string k = std::to_string(instructions_);
    codeFields_["op[" + k + "]"] = image_writers::Field{code_.size(), 1};
    codeFields_["len[" + k + "]"] = image_writers::Field{code_.size() + 1, 1};
    code_.push_back(op);
    code_.push_back(0);
    return code_.size();
  }

  // Takes an optional len=, refuses leftover tokens and fills in the length byte. For example, "op
  // 0x0B n:5 c:'<'" gives 0B 04 00 05 00 3C, where 04 counts three bytes for the N and one for the
  // C.
  bool Close(size_t start, const std::vector<Token>& t, size_t i) {
    int64_t len = static_cast<int64_t>(code_.size() - start);
    if (i < t.size() && t[i].kind == Tok::kOption && t[i].text == "len") {
      ++i;
      if (!Number(t, &i, 0, 255, &len, "a length byte")) return false;
      while (static_cast<int64_t>(code_.size() - start) < len) code_.push_back(0);
    } else if (len > 255) {
      return Fail("operands longer than 255 bytes");
    }
    if (i < t.size()) return Fail("more operands than the instruction takes");
    // Open returned the offset just after the length byte, so that byte is at start - 1.
    code_[start - 1] = static_cast<uint8_t>(len);
    ++instructions_;
    return true;
  }

  bool Mnemonic(uint8_t op, const std::vector<Token>& t) {
    const size_t start = Open(op);
    size_t i = 0;
    const char* kinds = fnMacroOperandKinds(op);
    // An opcode with a null kind list is taken to have no operands; Close then refuses any that
    // were written, though len= can still add zero bytes.
    for (const char* k = kinds ? kinds : ""; *k; ++k)
      if (!Operand(*k, t, &i)) return false;
    return Close(start, t, i);
  }

  bool TaggedOp(const std::vector<Token>& t) {
    size_t i = 0;
    int64_t op = 0;
    if (!Number(t, &i, 0, 255, &op, "an opcode")) return false;
    const size_t start = Open(static_cast<uint8_t>(op));
    while (i < t.size() && t[i].kind == Tok::kTag) {
      // The lower-case tag becomes the capital kind letter that Operand switches on.
      const char k = static_cast<char>(std::toupper(static_cast<unsigned char>(t[i++].text[0])));
      if (!Operand(k, t, &i)) return false;
    }
    return Close(start, t, i);
  }

  bool Proc(const std::vector<Token>& t) {
    size_t i = 0;
    int64_t n = 0;
    if (!Number(t, &i, 0, kMacroProcCount - 1, &n, "a PROC number (0..254)")) return false;
    // Without "= entry" the PROC begins at the next byte of code. Unlike a label, a PROC number
    // may be given again, and the last entry stands.
    int64_t entry = static_cast<int64_t>(code_.size());
    if (i < t.size() && t[i].kind == Tok::kChar && t[i].number == '=') {
      ++i;
      if (!Number(t, &i, INT32_MIN, INT32_MAX, &entry, "a PROC entry")) return false;
    }
    if (i < t.size()) return Fail("proc takes a number and an optional \"= entry\"");
    procs_[n] = static_cast<int32_t>(entry);
    return true;
  }

  // "mark P" and "mark 'P'" both give the letter's code, but an unquoted digit is a number: "mark
  // 5" gives byte 5, and "mark '5'" gives the character.
  bool Mark(const std::vector<Token>& t) {
    size_t i = 0;
    int64_t v = 0;
    if (i < t.size() && t[i].kind == Tok::kChar) {
      mark_ = static_cast<uint8_t>(t[i++].number);
    } else if (i < t.size() && t[i].kind == Tok::kWord && t[i].text.size() == 1) {
      mark_ = static_cast<uint8_t>(t[i++].text[0]);
    } else {
      if (!Number(t, &i, 0, 255, &v, "the mark")) return false;
      mark_ = static_cast<uint8_t>(v);
    }
    return i == t.size() || Fail("mark takes one byte");
  }

  // Texts go in without the length byte an S operand has. The loop has no step of its own because
  // Number moves i.
  bool Raw(const std::vector<Token>& t) {
    for (size_t i = 0; i < t.size();) {
      if (t[i].kind == Tok::kString) {
        code_.insert(code_.end(), t[i].text.begin(), t[i].text.end());
        ++i;
        continue;
      }
      int64_t v = 0;
      if (!Number(t, &i, 0, 255, &v, "a raw byte")) return false;
      code_.push_back(static_cast<uint8_t>(v));
    }
    return true;
  }

  Assembly* out_;
  std::string* error_;
  int line_ = 0;
  int instructions_ = 0;
  uint8_t mark_ = kMacroMark;
  int32_t procs_[kMacroProcCount];
  std::vector<uint8_t> code_;
  std::map<std::string, int32_t> labels_;
  std::map<std::string, image_writers::Field> codeFields_;
  std::vector<Fixup> fixups_;
};

}  // namespace

bool Assemble(std::string_view source, Assembly* out, std::string* error) {
  *out = Assembly{};
  Assembler a(out, error);
  int line = 0;
  size_t pos = 0;
  while (pos <= source.size()) {
    // With no further newline, find gives npos and min makes the end of the source the end of the
    // line. An empty source, or one ending in a newline, yields one last empty line, which Line
    // accepts.
    const size_t end = std::min(source.find('\n', pos), source.size());
    std::string_view text = source.substr(pos, end - pos);
    if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
    if (!a.Line(text, ++line)) return false;
    pos = end + 1;
  }
  return a.Finish();
}

}  // namespace macro_asm
