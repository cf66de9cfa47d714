// libFuzzer target for the battle library's AGG group and AGF file readers. The first input byte
// picks the reader, the rest is the file: 0 an AGG group (fnNpcLoadImage), each of its images then
// opened where it lies and its frames decoded, copied out and drawn, as the sprite sets do; 1 and
// 2 an AGF file opened mapped or copied (fnAgfOpen), its frames stepped through and drawn. A group
// either loads with every image inside the file or gives 0 with nothing mapped; an AGF either
// gives its frame count or 0 with the record closed.
#include <sys/stat.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "brevant/engine/images_agf.h"
#include "platform/backend.h"
#include "platform/files.h"
#include "tests/fuzz/fuzz_one.h"
#include "tests/support/scratch_folder.h"
#include "tools/image/agf_writer.h"

namespace {

std::string gFolder;

void Setup() {
  if (!gFolder.empty()) return;
  plat::UseBackend(plat::BackendKind::kHeadless);
  plat::headless::Reset();
  gFolder = test_support::ProcessScratchFolder("brevant-agg-fuzz");
  plat::SetDataFolder(gFolder);
  // The game log goes nowhere: a folder stands where the file would be.
  mkdir((gFolder + "/gamelog.txt").c_str(), 0700);
}

void Check(bool ok) {
  if (!ok) __builtin_trap();
}

// Steps through up to 40 frames of an open animation, drawing each partly off a small screen and
// copying the current one out.
void Play(AgfAnim* anim, int32_t frames) {
  static std::vector<uint16_t> screen(160 * 120);
  for (int32_t i = 0; i < frames + 1 && i < 40; ++i) {
    fnAgfNextFrame(anim, 1);
    fnAgfDrawFrameFaded(&anim->sView, screen.data(), -3 + i, -2, 160, 120, i % 32);
  }
  AgfFrameView copy;
  fnAgfFrameToImage(anim, &copy);
  fnAgfDrawFrame(&copy, screen.data(), 5, 5, 160, 120);
  fnAgfFreeImage(&copy);
}

std::vector<uint8_t> SoundAgf(int frames, uint16_t w, uint16_t h) {
  std::vector<image_writers::AgfFrame> all;
  for (int i = 0; i < frames; ++i) {
    all.push_back(image_writers::MakeFrame(
        w, h, [i](int x, int y) { return (i * 977 + x * 31 + y * 2053 + 1) & 0xFFFF; },
        [i](int x, int y) { return (x * 7 + y * 3 + i) % 32; }));
  }
  return image_writers::WriteAgf(all).bytes;
}

}  // namespace

// The seeds: a group of three images, a one-frame and a three-frame AGF under both open modes.
std::vector<std::string> IntactFuzzInputs() {
  const std::vector<uint8_t> one = SoundAgf(1, 6, 4);
  const std::vector<uint8_t> three = SoundAgf(3, 9, 7);
  const std::vector<uint8_t> group = image_writers::WriteAgg({one, three, one}).bytes;
  std::vector<std::string> inputs = {std::string(1, '\0') + std::string(group.begin(), group.end())};
  for (const char reader : {'\1', '\2'}) {
    for (const auto* file : {&one, &three})
      inputs.push_back(std::string(1, reader) + std::string(file->begin(), file->end()));
  }
  return inputs;
}

int FuzzOne(const uint8_t* data, size_t size) {
  Setup();
  if (size < 1) return 0;
  const int reader = data[0] % 3;
  {
    // Test files are written plainly (the fuzzer writes thousands).
    std::ofstream out(gFolder + (reader == 0 ? "/f.agg" : "/f.agf"), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data + 1), static_cast<std::streamsize>(size - 1));
  }
  if (reader == 0) {
    ImageGroup group;
    if (fnNpcLoadImage("f.agg", &group, 0) == 1) {
      Check(group.lpView != nullptr && group.nImageCount > 0 && group.lpImages != nullptr);
      for (int32_t i = 0; i < group.nImageCount; ++i) {
        // Every image lies inside the file.
        Check(group.lpImages[i] >= group.lpView &&
              group.lpImages[i] + group.lpImageSizes[i] <= group.lpView + group.nFileSize);
        AgfAnim anim;
        const int32_t frames = fnAgfOpenMemory(group.lpImages[i], group.lpImageSizes[i], &anim);
        if (frames > 0) Play(&anim, frames);
        fnAgfClose(&anim);
      }
    } else {
      Check(group.lpView == nullptr && group.nImageCount == 0);
    }
    fnNpcFreeImage(&group);
    fnNpcFreeImage(&group);
  } else {
    AgfAnim anim;
    const int32_t frames = fnAgfOpen("f.agf", &anim, reader == 1 ? 1 : 0);
    Check(frames >= 0);
    if (frames > 0) Play(&anim, frames);
    fnAgfClose(&anim);
  }
  return 0;
}
