// Writer of the characters' sprite sets: an AGG group of eight facing images (0 up, 1 down, 2 left,
// 3 right, 4 up-right, 5 down-left, 6 up-left, 7 down-right) of eight frames or more, drawn from a
// short description of size and colours. Fields are the AGG writer's ("count", "size[i]",
// "image[i]"), so a test can damage any of them.
//
// A frame: a body of the main colour over the lower part of the frame (alpha 31), a head of the
// second colour above it, a stripe at column (frame + facing) % width in the stripe colour, and a
// transparent surround; so every frame and facing differs from the others.
//
// A person's frame (`person` set, the demo's characters): a figure with a dark outline, seen from
// the way it faces: the face with its eyes from the front, turned to the side with one eye, the
// back of the head from behind; hair of the hair colour, a shirt of the main colour shaded round,
// a belt of the stripe colour, darker trousers and shoes, the head of the second colour (the
// skin). The frames are a walk: the legs and arms swing and the body bobs, the feet at the foot of
// the frame.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/image/written_file.h"

namespace map_writers {

struct NpcSetSpec {
  uint16_t width = 16;
  uint16_t height = 24;
  int32_t hotX = 8;  // the point of the image placed on the character's cell
  int32_t hotY = 22;
  uint16_t body = 0xF800;
  uint16_t head = 0xFFE0;
  uint16_t stripe = 0x001F;
  int32_t frames = 8;
  int32_t images = 8;
  bool person = false;
  uint16_t hair = 0;
};

image_writers::WrittenFile WriteNpcSet(const NpcSetSpec& spec);
// A set whose image i is drawn from entries[i] as image i of WriteNpcSet, each with its own size,
// hot spot, frame count and colours (`images` is not used).
image_writers::WrittenFile WriteSpriteSet(const std::vector<NpcSetSpec>& entries);
// The file names of set m: "NPC%03d.NPC", then with "_run", then "_wait0" .. "_wait3".
std::vector<std::string> NpcSetFileNames(int32_t m);

}  // namespace map_writers
