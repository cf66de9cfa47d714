// Alpha row blends over 16-bit pixels, one routine per screen layout, and the pointer through
// which the sprite drawers call the one chosen for the screen.
//
// Built into both the program and the battle library; each has its own pointer and sets it once
// it knows its screen's layout.
//
// fnBlendRow565 and fnBlendRow555 run 16 pixels a step with AVX2 where the processor has it,
// else 8 a step with SSE2; the plain forms, one pixel at a time, are the reference they equal.
#pragma once

#include <cstdint>

struct AgfFrameView;

// n pixels of dst blended with src at one alpha (0..31): 31 copies src exactly, 0 leaves dst,
// otherwise each channel becomes (d x (31 - alpha) + s x alpha) >> 5.
using BlendRowFunc = void (*)(uint16_t* dst, const uint16_t* src, uint32_t alpha, int32_t n);

void fnBlendRow565(uint16_t* dst, const uint16_t* src, uint32_t alpha, int32_t n);
void fnBlendRow555(uint16_t* dst, const uint16_t* src, uint32_t alpha, int32_t n);

// The row blend for the screen's layout; RGB565 until the deliverable chooses.
extern BlendRowFunc lpfnBlendRow;

// The forms behind fnBlendRow565 / fnBlendRow555 (the Avx2 ones only where fnHaveAvx2()).
bool fnHaveAvx2();
void fnBlendRow565Plain(uint16_t* dst, const uint16_t* src, uint32_t alpha, int32_t n);
void fnBlendRow555Plain(uint16_t* dst, const uint16_t* src, uint32_t alpha, int32_t n);
void fnBlendRow565Sse2(uint16_t* dst, const uint16_t* src, uint32_t alpha, int32_t n);
void fnBlendRow555Sse2(uint16_t* dst, const uint16_t* src, uint32_t alpha, int32_t n);
void fnBlendRow565Avx2(uint16_t* dst, const uint16_t* src, uint32_t alpha, int32_t n);
void fnBlendRow555Avx2(uint16_t* dst, const uint16_t* src, uint32_t alpha, int32_t n);

// The AGF run walk (agf.h) with the blend of one layout inlined into it, for the drawers when the
// row blend is fnBlendRow565 or fnBlendRow555; `lower` as in fnAgfDrawFrameFaded.
void fnAgfDrawRunsSse2(const AgfFrameView* view, uint16_t* buf, int32_t x, int32_t y, int32_t bufW, int32_t bufH,
                       int32_t lower, bool b555);
void fnAgfDrawRunsAvx2(const AgfFrameView* view, uint16_t* buf, int32_t x, int32_t y, int32_t bufW, int32_t bufH,
                       int32_t lower, bool b555);

// Two pixels at a time: each pixel spread over 32 bits so that its channels have room to be
// multiplied by up to 32 without touching each other (green in the upper half, red and blue in
// the lower), two such words side by side in 64 bits.
namespace pixel_pairs {

constexpr uint32_t kSpread565 = 0x07E0F81Fu;
constexpr uint32_t kSpread555 = 0x03E07C1Fu;

inline uint64_t Spread2(const uint16_t* p, uint32_t mask) {
  uint64_t a = (p[0] | (static_cast<uint32_t>(p[0]) << 16)) & mask;
  uint64_t b = (p[1] | (static_cast<uint32_t>(p[1]) << 16)) & mask;
  return a | (b << 32);
}

inline void Pack2(uint64_t v, uint16_t* p) {
  uint32_t a = static_cast<uint32_t>(v);
  uint32_t b = static_cast<uint32_t>(v >> 32);
  p[0] = static_cast<uint16_t>(a | (a >> 16));
  p[1] = static_cast<uint16_t>(b | (b >> 16));
}

inline uint32_t Spread1(uint16_t p, uint32_t mask) { return (p | (static_cast<uint32_t>(p) << 16)) & mask; }
inline uint16_t Pack1(uint32_t v) { return static_cast<uint16_t>(v | (v >> 16)); }

}  // namespace pixel_pairs
