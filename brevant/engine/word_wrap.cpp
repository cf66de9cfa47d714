#include "brevant/engine/word_wrap.h"

void fnSlgWrapText(const char* text, int32_t fontSize, int32_t width, std::string* out) {
  out->clear();
  if (text == nullptr || fontSize <= 0) return;
  const int64_t limit = static_cast<int64_t>(width / fontSize) * 2;
  const unsigned char* p = reinterpret_cast<const unsigned char*>(text);
  size_t start = 0;
  size_t i = 0;
  int64_t columns = 0;
  while (p[i] != 0) {
    if (p[i] & 0x80) {
      columns += 2;
      // A lead byte at the very end has no second byte to skip (stepping two would pass the
      // end of the text).
      i += p[i + 1] != 0 ? 2 : 1;
    } else {
      columns += 1;
      i += 1;
    }
    if (columns > limit) {
      out->append(text + start, i - start);
      out->push_back('\n');
      start = i;
      columns = 0;
    }
  }
  if (columns > 0) {
    out->append(text + start, i - start);
    out->push_back('\n');
  }
}
