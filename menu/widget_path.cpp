/*
 * Splits and joins widget paths at the separator, copying each piece into a string within its size
 * limit.
 */
#include "menu/widget_path.h"

#include "menu/property_tree.h"

namespace widget_path {

namespace {
std::string Cut(std::string_view text, size_t limit) {
  return std::string(text.substr(0, dbcs::CutLength(text, limit)));
}
}  // namespace

// Only the first separator counts: "A:=:B:=:C" gives "A" and "B:=:C".
void Split(std::string_view path, std::string* first, std::string* rest) {
  const size_t at = path.find(kSeparator);
  if (at == std::string_view::npos) {
    *first = Cut(path, kMaxSegmentBytes);
    rest->clear();
    return;
  }
  *first = Cut(path.substr(0, at), kMaxSegmentBytes);
  *rest = Cut(path.substr(at + kSeparator.size()), kMaxRestBytes);
}

std::string Join(std::string_view name, std::string_view childPath) {
  std::string path(name);
  if (!childPath.empty()) {
    path += kSeparator;
    path += childPath;
  }
  // The limit covers the joined whole, so an overlong path loses its tail.
  return Cut(path, kMaxPathBytes);
}

}  // namespace widget_path
