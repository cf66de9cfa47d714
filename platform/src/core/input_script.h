// The input script that both back ends read (its format is in platform/backend.h): the parser,
// and the feed that turns its events into the window's messages at their times. The headless
// back end feeds it from its virtual clock, the window back end from the real one, beside the
// window's own events.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace plat::detail {

class InputScript {
 public:
  // Reads a script and adds its events to those already loaded. False, with `error` saying
  // "input script line N: ..." and nothing added, when a line cannot be read.
  bool Load(std::string_view text, std::string* error);
  // Reads the script GORSIN_INPUT names, if any; a script that cannot be read or is refused ends
  // the process with code 2 after saying why on stderr.
  void LoadFromEnvironment();
  // Forgets every event, the keys held and the pending shot.
  void Clear();

  // Posts every timed event due at `now` (milliseconds since the back end started). A scripted
  // move or click moves the cursor to (*cursorX, *cursorY).
  void DeliverDue(uint64_t now, int32_t* cursorX, int32_t* cursorY);
  // When the next timed event is due; UINT64_MAX when none is.
  uint64_t NextDue() const;

  // The `frame`-th frame (counted from 1) was presented at `now`: a shot asked for is written
  // from its pixels (800 x 600, rows `pitch` bytes apart, RGB555 or RGB565), the events that
  // waited for that frame become due, and so do those of the next wait when every timed event
  // before it has been delivered and this frame shows its picture.
  void FramePresented(uint64_t frame, uint64_t now, const uint16_t* pixels, int32_t pitch, bool is555);

 private:
  enum class Kind { kKeyDown, kKeyUp, kMouseMove, kButtonDown, kButtonUp, kActivate, kClose, kShot };

  struct Event {
    uint64_t time = 0;   // for timed events
    uint64_t frame = 0;  // for frame events (0: timed)
    uint64_t delay = 0;  // for frame events: how long after the frame it comes
    Kind kind = Kind::kClose;
    uint8_t scan = 0;
    bool extended = false;
    int button = 0;  // 0 left, 1 right, 2 middle
    int x = 0, y = 0;
    int value = 0;
    std::string file;
    uint64_t order = 0;  // keeps events of the same moment in script order
  };

  // A "when" line: the rectangle (corners inclusive), the picture's pixels in it (0xRRGGBB, row
  // by row), and the timed events after it, their times counted from the frame that showed it.
  struct Wait {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    std::vector<uint32_t> rgb;
    std::vector<Event> events;
  };

  bool ParseLine(const std::vector<std::string>& w, std::vector<Event>* out);
  static bool ParseWait(const std::vector<std::string>& w, Wait* out);
  static bool Shows(const Wait& wait, const uint16_t* pixels, int32_t pitch, bool is555);
  void Push(std::vector<Event>* out, Event e);
  void InsertTimed(const Event& e);
  void Deliver(const Event& e, int32_t* cursorX, int32_t* cursorY);

  std::vector<Event> timed_;   // by time, then script order
  std::vector<Event> framed_;  // waiting for their frame
  std::vector<Wait> waits_;    // in script order, the next first
  uint64_t order_ = 0;
  bool held_[256] = {};  // scripted keys held down, by scan code (| 0x80 when extended)
  std::string pendingShot_;
};

// A pixel of a frame as 0xRRGGBB, each channel widened by repeating its top bits (as the shots
// hold it).
uint32_t FramePixelRgb(uint16_t pixel, bool is555);

// Writes an 800 x 600 frame as a 24-bit BMP at `path` (as given: absolute, or from the current
// folder), whole or not at all. False when it cannot be written.
bool WriteFrameBmp(const std::string& path, const uint16_t* pixels, int32_t pitch, bool is555);

}  // namespace plat::detail
