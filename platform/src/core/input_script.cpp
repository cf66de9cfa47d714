/*
 * Turns a text script of keys, mouse actions, activation, closes and screenshots into messages
 * posted as if a device had sent them. Load parses lines into events: those with a time go into
 * timed_, kept sorted, and those tied to a frame wait in framed_. FramePresented moves frame
 * events into timed_ once their frame has come, and DeliverDue takes due events off its front and
 * hands them to Deliver. A shot only records its path on delivery; the next FramePresented writes
 * the picture.
 */
#include "core/input_script.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "bytes/le_bytes.h"
#include "core/backend_ops.h"
#include "platform/window.h"

namespace plat::detail {
namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 600;

bool Fail(std::string* error, int line, const std::string& what) {
  if (error) *error = "input script line " + std::to_string(line) + ": " + what;
  return false;
}

// Base 0 lets scripts write 30 or 0x1E for the same value, while a leading zero means octal, so
// 010 is 8. Trailing characters and out-of-range values are refused, and errno is cleared first
// because strtoll sets it only on failure.
bool Number(const std::string& s, long long* v) {
  char* end = nullptr;
  errno = 0;
  long long n = std::strtoll(s.c_str(), &end, 0);
  if (errno != 0 || !end || *end != '\0' || s.empty()) return false;
  *v = n;
  return true;
}

}  // namespace

bool InputScript::Load(std::string_view text, std::string* error) {
  std::istringstream in{std::string(text)};
  std::string line;
  int lineNo = 0;
  bool sawHeader = false;
  // Events gather here and join the live lists only after the last line has parsed, which is how a
  // refused script adds nothing.
  std::vector<Event> parsed;
  while (std::getline(in, line)) {
    ++lineNo;
    // A '#' cuts the line wherever it stands, even inside a shot's file name. Blank and comment
    // lines still count towards the number reported in errors.
    if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    std::istringstream words(line);
    std::vector<std::string> w;
    for (std::string s; words >> s;) w.push_back(s);
    if (w.empty()) continue;
    if (!sawHeader) {
      if (w.size() != 2 || w[0] != "gorsin-input" || w[1] != "1")
        return Fail(error, lineNo, "expected 'gorsin-input 1'");
      sawHeader = true;
      continue;
    }
    if (!ParseLine(w, &parsed)) return Fail(error, lineNo, "cannot read '" + line + "'");
  }
  if (!sawHeader) return Fail(error, 0, "empty script");
  for (Event& e : parsed) {
    if (e.frame) {
      framed_.push_back(e);
    } else {
      InsertTimed(e);
    }
  }
  return true;
}

void InputScript::LoadFromEnvironment() {
  const char* v = std::getenv("GORSIN_INPUT");
  if (!v || !*v) return;
  std::ifstream in(v, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  std::string error;
  if (!in || !Load(text.str(), &error)) {
    std::fprintf(stderr, "GORSIN_INPUT=%s: %s\n", v, in ? error.c_str() : "cannot be read");
    std::exit(2);
  }
}

void InputScript::Clear() {
  timed_.clear();
  framed_.clear();
  order_ = 0;
  std::fill(std::begin(held_), std::end(held_), false);
  pendingShot_.clear();
}

bool InputScript::ParseLine(const std::vector<std::string>& w, std::vector<Event>* out) {
  if (w.size() < 3) return false;
  long long when = 0;
  if (!Number(w[1], &when) || when < 0) return false;
  Event e;
  if (w[0] == "at") {
    e.time = static_cast<uint64_t>(when);
  } else if (w[0] == "frame") {
    // Frame 0 is refused because a zero frame field marks an event as timed.
    if (when < 1) return false;
    e.frame = static_cast<uint64_t>(when);
  } else {
    return false;
  }
  const std::string& what = w[2];
  size_t n = w.size();
  // Shifts the release half of a press or click. "at 100 key press 30" gives a down at 100 and an
  // up at 120; with "frame 5" the 20 goes into delay and counts from that frame's presentation.
  auto later = [&](Event ev, int ms) {
    if (ev.frame) {
      ev.delay += static_cast<uint64_t>(ms);
    } else {
      ev.time += static_cast<uint64_t>(ms);
    }
    return ev;
  };
  if (what == "key" && (n == 5 || n == 6)) {
    long long scan = 0;
    // Keeping codes within 1 to 0x7F leaves bit 0x80 free to mark extended keys in held_.
    if (!Number(w[4], &scan) || scan <= 0 || scan > 0x7F) return false;
    e.scan = static_cast<uint8_t>(scan);
    if (n == 6) {
      if (w[5] != "ext") return false;
      e.extended = true;
    }
    if (w[3] == "down") {
      e.kind = Kind::kKeyDown;
      Push(out, e);
    } else if (w[3] == "up") {
      e.kind = Kind::kKeyUp;
      Push(out, e);
    } else if (w[3] == "press") {
      e.kind = Kind::kKeyDown;
      Push(out, e);
      Event up = later(e, 20);
      up.kind = Kind::kKeyUp;
      Push(out, up);
    } else {
      return false;
    }
    return true;
  }
  if (what == "mouse" && n == 6 && w[3] == "move") {
    long long x, y;
    if (!Number(w[4], &x) || !Number(w[5], &y)) return false;
    e.kind = Kind::kMouseMove;
    e.x = static_cast<int>(x);
    e.y = static_cast<int>(y);
    Push(out, e);
    return true;
  }
  if (what == "mouse" && n == 7) {
    int button = w[3] == "left" ? 0 : w[3] == "right" ? 1 : w[3] == "middle" ? 2 : -1;
    long long x, y;
    if (button < 0 || !Number(w[5], &x) || !Number(w[6], &y)) return false;
    e.button = button;
    e.x = static_cast<int>(x);
    e.y = static_cast<int>(y);
    // A click passes through here for its down event and again through the chain below for its up
    // event.
    if (w[4] == "down" || w[4] == "click") {
      e.kind = Kind::kButtonDown;
      Push(out, e);
    }
    if (w[4] == "up") {
      e.kind = Kind::kButtonUp;
      Push(out, e);
    } else if (w[4] == "click") {
      Event up = later(e, 20);
      up.kind = Kind::kButtonUp;
      Push(out, up);
    } else if (w[4] != "down") {
      return false;
    }
    return true;
  }
  if (what == "activate" && n == 4 && (w[3] == "0" || w[3] == "1")) {
    e.kind = Kind::kActivate;
    e.value = w[3] == "1";
    Push(out, e);
    return true;
  }
  if (what == "close" && n == 3) {
    e.kind = Kind::kClose;
    Push(out, e);
    return true;
  }
  if (what == "shot" && n == 4) {
    e.kind = Kind::kShot;
    e.file = w[3];
    Push(out, e);
    return true;
  }
  return false;
}

void InputScript::Push(std::vector<Event>* out, Event e) {
  // The counter runs on across loads, so at equal times events of an earlier script come before
  // those of a later one.
  e.order = order_++;
  out->push_back(e);
}

void InputScript::InsertTimed(const Event& e) {
  auto pos = std::upper_bound(timed_.begin(), timed_.end(), e, [](const Event& a, const Event& b) {
    return a.time != b.time ? a.time < b.time : a.order < b.order;
  });
  timed_.insert(pos, e);
}

// Events in framed_ are not counted, since their time is unknown until their frame is presented.
uint64_t InputScript::NextDue() const { return timed_.empty() ? UINT64_MAX : timed_.front().time; }

void InputScript::DeliverDue(uint64_t now, int32_t* cursorX, int32_t* cursorY) {
  while (!timed_.empty() && timed_.front().time <= now) {
    // Copied because the erase destroys the element before Deliver uses it.
    Event e = timed_.front();
    timed_.erase(timed_.begin());
    Deliver(e, cursorX, cursorY);
  }
}

void InputScript::FramePresented(uint64_t frame, uint64_t now, const uint16_t* pixels, int32_t pitch, bool is555) {
  // This runs before frame events are released below, so a shot shows the first frame presented
  // after its delivery, not the frame that released it.
  if (!pendingShot_.empty()) {
    if (pixels && !WriteFrameBmp(pendingShot_, pixels, pitch, is555)) {
      std::fprintf(stderr, "input script: the shot %s cannot be written\n", pendingShot_.c_str());
    }
    pendingShot_.clear();
  }
  // Events waiting for this frame become due now.
  for (auto it = framed_.begin(); it != framed_.end();) {
    // An event whose frame number has already passed is released too, at the next presentation.
    if (it->frame <= frame) {
      Event e = *it;
      // For a frame presented at 1000, a delay of 20 makes the event due at 1020. It keeps its
      // script order, which settles ties with events already in timed_.
      e.time = now + e.delay;
      e.frame = 0;
      InsertTimed(e);
      it = framed_.erase(it);
    } else {
      ++it;
    }
  }
}

void InputScript::Deliver(const Event& e, int32_t* cursorX, int32_t* cursorY) {
  static const uint32_t kDown[3] = {kMsgLButtonDown, kMsgRButtonDown, kMsgMButtonDown};
  static const uint32_t kUp[3] = {kMsgLButtonUp, kMsgRButtonUp, kMsgMButtonUp};
  int index = (e.extended ? 0x80 : 0) | e.scan;
  switch (e.kind) {
    case Kind::kKeyDown:
      // held_ is read before it is set, so a second down without an up between them is reported as
      // a repeat of a key already down.
      PostFromDevice(kMsgKeyDown, VirtualKeyForScanCode(e.scan, e.extended),
                     KeyLongParam(e.scan, e.extended, held_[index], false));
      held_[index] = true;
      break;
    case Kind::kKeyUp:
      PostFromDevice(kMsgKeyUp, VirtualKeyForScanCode(e.scan, e.extended),
                     KeyLongParam(e.scan, e.extended, true, true));
      held_[index] = false;
      break;
    case Kind::kMouseMove:
      *cursorX = e.x;
      *cursorY = e.y;
      PostFromDevice(kMsgMouseMove, 0, MouseLongParam(e.x, e.y));
      break;
    case Kind::kButtonDown:
    case Kind::kButtonUp:
      *cursorX = e.x;
      *cursorY = e.y;
      PostFromDevice(e.kind == Kind::kButtonDown ? kDown[e.button] : kUp[e.button], 0, MouseLongParam(e.x, e.y));
      break;
    case Kind::kActivate:
      // The active window changes before the message is posted, so a program handling it already
      // sees the new state.
      if (e.value) {
        SetActiveWindow(MainWindow());
      } else {
        SetActiveWindow(0);
        LoseAllSurfaces();
      }
      PostFromDevice(kMsgActivateApp, static_cast<WordParam>(e.value), 0);
      break;
    case Kind::kClose: PostFromDevice(kMsgClose, 0, 0); break;
    case Kind::kShot: pendingShot_ = e.file; break;
  }
}

bool WriteFrameBmp(const std::string& path, const uint16_t* pixels, int32_t pitch, bool is555) {
  // 2400 bytes is a multiple of four, so the rows need none of the padding BMP otherwise requires.
  const int rowBytes = kWidth * 3;
  // Starts zeroed, so header fields not written below, such as compression, stay 0. The size is 54
  // + 2400 * 600 = 1440054 bytes.
  std::vector<uint8_t> out(54 + static_cast<size_t>(rowBytes) * kHeight);
  out[0] = 'B';
  out[1] = 'M';
  fnWriteU32(&out[2], static_cast<uint32_t>(out.size()));
  fnWriteU32(&out[10], 54);
  fnWriteU32(&out[14], 40);
  fnWriteU32(&out[18], kWidth);
  fnWriteU32(&out[22], kHeight);
  fnWriteU16(&out[26], 1);
  fnWriteU16(&out[28], 24);
  fnWriteU32(&out[34], static_cast<uint32_t>(rowBytes) * kHeight);
  for (int y = 0; y < kHeight; ++y) {
    const uint16_t* src =
        reinterpret_cast<const uint16_t*>(reinterpret_cast<const uint8_t*>(pixels) + static_cast<size_t>(y) * pitch);
    // A positive BMP height means rows run bottom up: the frame's top row lands last, at offset 54
    // + 599 * 2400 = 1437654.
    uint8_t* row = &out[54 + static_cast<size_t>(kHeight - 1 - y) * rowBytes];
    for (int x = 0; x < kWidth; ++x) {
      uint16_t p = src[x];
      int r = is555 ? (p >> 10) & 31 : (p >> 11) & 31;
      int g = is555 ? ((p >> 5) & 31) << 1 : (p >> 5) & 63;
      int b = p & 31;
      // Repeating the top bits stretches five bits over the full range: 31 becomes 248 | 7 = 255,
      // and 16 becomes 128 | 4 = 132.
      row[x * 3 + 0] = static_cast<uint8_t>(b << 3 | b >> 2);
      row[x * 3 + 1] = static_cast<uint8_t>(g << 2 | g >> 4);
      row[x * 3 + 2] = static_cast<uint8_t>(r << 3 | r >> 2);
    }
  }
  // Whole or not at all: a temporary file beside the target, renamed over it.
  const std::string temporary = path + ".part" + std::to_string(getpid());
  FILE* f = std::fopen(temporary.c_str(), "wb");
  if (!f) return false;
  bool written = std::fwrite(out.data(), 1, out.size(), f) == out.size();
  // fclose stands first so the file is closed even after a short write; it can also report a
  // failure to flush buffered data.
  written = std::fclose(f) == 0 && written;
  if (!written || std::rename(temporary.c_str(), path.c_str()) != 0) {
    std::remove(temporary.c_str());
    return false;
  }
  return true;
}

}  // namespace plat::detail
