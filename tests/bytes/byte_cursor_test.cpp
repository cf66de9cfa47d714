// The byte vocabulary: each width written as its little-endian bytes and read back; a short input
// fails the reader, its reads yield 0 and it stays failed; the bytes taken are bounded by those
// left, whatever the count asked for; strings longer than their bound or than the input are
// refused; a fixed span that is full fails the writer without writing past it; the fields read and
// written at any offset.
#include "bytes/byte_cursor.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// One field of each width: how it is written, read back (as 64 bits), and its bytes.
struct Width {
  const char* name;
  std::function<void(ByteWriter&)> write;
  std::function<uint64_t(ByteReader&)> read;
  uint64_t value;
  Bytes bytes;
};

const std::vector<Width>& Widths() {
  // clang-format off
  static const std::vector<Width> widths = {
      {"u8",  [](ByteWriter& w) { w.U8(0xA5); },                  [](ByteReader& r) { return uint64_t{r.U8()}; },
       0xA5, {0xA5}},
      {"i8",  [](ByteWriter& w) { w.I8(-2); },                    [](ByteReader& r) { return uint64_t(r.I8()); },
       uint64_t(int64_t{-2}), {0xFE}},
      {"u16", [](ByteWriter& w) { w.U16(0xBEEF); },               [](ByteReader& r) { return uint64_t{r.U16()}; },
       0xBEEF, {0xEF, 0xBE}},
      {"i16", [](ByteWriter& w) { w.I16(-32768); },               [](ByteReader& r) { return uint64_t(r.I16()); },
       uint64_t(int64_t{-32768}), {0x00, 0x80}},
      {"u32", [](ByteWriter& w) { w.U32(0x12345678); },           [](ByteReader& r) { return uint64_t{r.U32()}; },
       0x12345678, {0x78, 0x56, 0x34, 0x12}},
      {"i32", [](ByteWriter& w) { w.I32(-3); },                   [](ByteReader& r) { return uint64_t(r.I32()); },
       uint64_t(int64_t{-3}), {0xFD, 0xFF, 0xFF, 0xFF}},
      {"u64", [](ByteWriter& w) { w.U64(0x0102030405060708); },   [](ByteReader& r) { return r.U64(); },
       0x0102030405060708, {0x08, 0x07, 0x06, 0x05, 0x04, 0x03, 0x02, 0x01}},
      {"i64", [](ByteWriter& w) { w.I64(-256); },                 [](ByteReader& r) { return uint64_t(r.I64()); },
       uint64_t(int64_t{-256}), {0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
  };
  // clang-format on
  return widths;
}

TEST(ByteCursor, EachWidthRoundTripsAsItsLittleEndianBytes) {
  for (const Width& c : Widths()) {
    Bytes appended;
    ByteWriter grow(&appended);
    c.write(grow);
    EXPECT_EQ(appended, c.bytes) << c.name;
    // The same into a span that holds it exactly, then a byte after it that no longer fits.
    Bytes fixed(c.bytes.size(), 0x55);
    ByteWriter span(fixed.data(), fixed.size());
    c.write(span);
    EXPECT_TRUE(span.Ok()) << c.name;
    span.U8(0);
    EXPECT_FALSE(span.Ok()) << c.name;
    EXPECT_EQ(fixed, c.bytes) << c.name;
    ByteReader r(appended);
    EXPECT_EQ(c.read(r), c.value) << c.name;
    EXPECT_TRUE(r.AtEnd()) << c.name;
  }
}

TEST(ByteCursor, AShortInputFailsTheReaderAndItsReadsYieldZero) {
  for (const Width& c : Widths()) {
    const Bytes shortBy1(c.bytes.begin(), c.bytes.end() - 1);
    ByteReader r(shortBy1);
    EXPECT_EQ(c.read(r), 0u) << c.name;
    EXPECT_FALSE(r.Ok()) << c.name;
    EXPECT_EQ(r.Position(), 0u) << c.name;
    // Sticky: the bytes that are there are not read either.
    if (!shortBy1.empty()) {
      EXPECT_EQ(r.U8(), 0u) << c.name;
    }
    EXPECT_EQ(r.Position(), 0u) << c.name;
    EXPECT_FALSE(r.AtEnd()) << c.name;
  }
  // A string, a copy and a text field past the end: empty, zeroed.
  const Bytes three = {1, 2, 3};
  ByteReader r(three);
  EXPECT_EQ(r.U16(), 0x0201u);
  uint8_t copied[2] = {9, 9};
  r.Copy(copied, sizeof copied);
  EXPECT_FALSE(r.Ok());
  EXPECT_EQ(copied[0], 0);
  EXPECT_EQ(copied[1], 0);
  EXPECT_EQ(r.Bytes(1), nullptr);
}

TEST(ByteCursor, TheBytesTakenAreBoundedByThoseLeft) {
  // Ten bytes; `first` taken, then `second`: whether each is given, and the position and the bytes
  // left after both. A count that would wrap the position round is refused like any other too long.
  struct Case {
    const char* what;
    size_t first, second;
    bool firstGiven, secondGiven;
    size_t position, left;
  };
  constexpr size_t kHuge = std::numeric_limits<size_t>::max();
  const std::vector<Case> cases = {
      {"all of them", 10, 0, true, true, 10, 0},
      {"none, then all", 0, 10, true, true, 10, 0},
      {"some, then the rest", 4, 6, true, true, 10, 0},
      {"some, then one too many", 4, 7, true, false, 4, 6},
      {"one too many at once", 11, 0, false, false, 0, 10},
      {"a count that wraps", 1, kHuge, true, false, 1, 9},
      {"the largest count", kHuge, 1, false, false, 0, 10},
  };
  const Bytes ten = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
  for (const Case& c : cases) {
    ByteReader r(ten);
    const uint8_t* a = r.Bytes(c.first);
    const uint8_t* b = r.Bytes(c.second);
    EXPECT_EQ(a != nullptr, c.firstGiven) << c.what;
    EXPECT_EQ(b != nullptr, c.secondGiven) << c.what;
    if (a != nullptr) {
      EXPECT_EQ(a, ten.data()) << c.what;
    }
    if (b != nullptr) {
      EXPECT_EQ(b, ten.data() + c.first) << c.what;
    }
    EXPECT_EQ(r.Ok(), c.secondGiven) << c.what;
    EXPECT_EQ(r.Position(), c.position) << c.what;
    EXPECT_EQ(r.Left(), c.left) << c.what;
  }
  // Skipping is taking: past the end it fails the reader, and the later reads yield 0.
  ByteReader r(ten);
  r.Skip(8);
  EXPECT_EQ(r.U16(), 0x0908u);
  EXPECT_TRUE(r.AtEnd());
  r.Skip(1);
  EXPECT_FALSE(r.Ok());
  EXPECT_EQ(r.U8(), 0u);
  EXPECT_EQ(r.Left(), 0u);
  // An empty input: nothing but nothing can be taken.
  ByteReader empty(nullptr, 0);
  EXPECT_TRUE(empty.AtEnd());
  EXPECT_EQ(empty.U8(), 0u);
  EXPECT_FALSE(empty.Ok());
}

TEST(LeBytes, EachFieldAtAnOddOffsetIsItsLittleEndianBytes) {
  const Bytes field = {0xEE, 0xF8, 0xFF, 0xFF, 0xFF, 0x7F, 0x80, 0x01, 0x02};
  const uint8_t* p = field.data() + 1;  // no alignment
  EXPECT_EQ(fnReadU16(p), 0xFFF8u);
  EXPECT_EQ(fnReadI16(p), -8);
  EXPECT_EQ(fnReadU32(p), 0xFFFFFFF8u);
  EXPECT_EQ(fnReadI32(p), -8);
  EXPECT_EQ(fnReadI32(p + 2), static_cast<int32_t>(0x807FFFFF));
  EXPECT_EQ(fnReadU64(p), 0x0201807FFFFFFFF8ull);
  Bytes out(9, 0xEE);
  fnWriteU16(out.data() + 1, 0xFFF8);
  fnWriteU32(out.data() + 3, 0x807FFFFF);
  EXPECT_EQ(out, (Bytes{0xEE, 0xF8, 0xFF, 0xFF, 0xFF, 0x7F, 0x80, 0xEE, 0xEE}));
  fnWriteU64(out.data() + 1, 0x0201807FFFFFFFF8ull);
  EXPECT_EQ(out, field);
}

TEST(ByteCursor, StringsLongerThanTheirBoundOrTheInputAreRefused) {
  struct Case {
    const char* what;
    Bytes bytes;
    uint32_t limit;
    bool ok;
    std::string text;
  };
  const std::vector<Case> cases = {
      {"at the bound", {3, 0, 0, 0, 'a', 'b', 'c'}, 3, true, "abc"},
      {"empty", {0, 0, 0, 0}, 0, true, ""},
      {"one past the bound", {4, 0, 0, 0, 'a', 'b', 'c', 'd'}, 3, false, ""},
      {"a length of 4 GiB", {0xFF, 0xFF, 0xFF, 0xFF, 'a'}, 0xFFFFFFFF, false, ""},
      {"past the input", {5, 0, 0, 0, 'a', 'b', 'c', 'd'}, 255, false, ""},
      {"no whole length", {1, 0, 0}, 255, false, ""},
  };
  for (const Case& c : cases) {
    ByteReader r(c.bytes);
    EXPECT_EQ(r.String(c.limit), c.text) << c.what;
    EXPECT_EQ(r.Ok(), c.ok) << c.what;
    EXPECT_EQ(r.AtEnd(), c.ok) << c.what;
    if (!c.ok) {
      EXPECT_EQ(r.Position(), 0u) << c.what;
    }
  }
  // A text field must hold its end within its bytes.
  const Bytes field = {'a', 'b', 0, 'z', 'x', 'y', 'w', 'v'};
  char text[4] = {};
  ByteReader r(field);
  r.Text(text, sizeof text);
  EXPECT_TRUE(r.Ok());
  EXPECT_EQ(std::string(text, 4), std::string("ab\0z", 4));
  r.Text(text, sizeof text);  // "xywv": no zero byte
  EXPECT_FALSE(r.Ok());
  EXPECT_EQ(std::string(text, 4), std::string(4, '\0'));
  EXPECT_EQ(r.Position(), 4u);
}

TEST(ByteCursor, AFullSpanFailsTheWriterWithoutWritingPastIt) {
  Bytes bytes(7, 0x55);
  ByteWriter w(bytes.data(), 6);
  w.U32(0x04030201);
  w.U32(0x08070605);  // two bytes left: it does not fit
  EXPECT_FALSE(w.Ok());
  w.U8(9);  // would fit, but the writer has failed
  w.String("");
  EXPECT_EQ(w.Position(), 4u);
  EXPECT_EQ(bytes, (Bytes{1, 2, 3, 4, 0x55, 0x55, 0x55}));
  // A string is its length word and its bytes, or nothing when they do not fit whole.
  Bytes out;
  ByteWriter grow(&out);
  grow.String("hi");
  EXPECT_EQ(out, (Bytes{2, 0, 0, 0, 'h', 'i'}));
  Bytes five(5, 0x55);
  ByteWriter tight(five.data(), five.size());
  tight.String("hi");
  EXPECT_FALSE(tight.Ok());
  EXPECT_EQ(five, Bytes(5, 0x55));
}

}  // namespace
