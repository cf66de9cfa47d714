// CD-audio music: the disc's audio tracks through the layer's CD player (plat::OpenCdDevice),
// asked for by a 0-based music number (music number n is CD track n + 2: track 1 is data), with a
// repeat mode that the frame step's poll serves by restarting a track that has ended.
//
// fnCdCommand runs one operation; results are 0, -1, a track count, or 0xFFFF (the low 16 bits)
// for ops that need an open device when none is open and for an unknown op. A failing command of
// the device closes it for the rest of the run.
#pragma once

#include <cstdint>

#include "engine/sound/sound_settings.h"
#include "platform/cdaudio.h"

constexpr int32_t kCdMaxTracks = 100;
constexpr uint16_t kCdNoTrack = 0xFFFF;
constexpr int32_t kCdNotOpen = 0xFFFF;  // the result of ops 4, 5 and 8 without an open device

struct CdTrackLength {
  uint16_t wMinute;
  uint16_t wSecond;
  uint16_t wFrame;
};

struct CdTrackTable {
  uint16_t bOpen;
  plat::CdDevice wDeviceId;
  uint16_t wCurrentTrack;  // device-level track index, kCdNoTrack for none
  uint16_t wTrackCount;
  CdTrackLength aLengths[kCdMaxTracks];
};
extern CdTrackTable sCdTrackTable;

enum CdOp : int32_t {
  kCdOpOpen = 1,
  kCdOpReadTracks = 2,
  kCdOpPlayTrack = 3,
  kCdOpReplayIfStopped = 4,
  kCdOpStatus = 5,
  kCdOpStop = 6,
  kCdOpIsOpen = 7,
  kCdOpHasTrack = 8,
  kCdOpClose = 9,
};

int32_t fnCdCommand(int32_t op, int32_t arg);

// 0, or -1 when the device cannot be opened (no disc).
int32_t fnCdOpen();
// The number of tracks (their lengths go into the table); -1 without a device, on a failure, or for
// more than 100 tracks (which also closes the device).
int32_t fnCdReadTracks();
// Plays device track t + 1 whole; -1 without a device, for t not below the track count, or on a
// failure; 0 (at once) when t is the current track and still plays.
int32_t fnCdPlayTrack(int32_t t);
// When the device has stopped and a track is current: plays it again. Returns fnCdStatus's result.
int32_t fnCdReplayIfStopped();
// 0 when stopped, -1 in any other mode, 0xFFFF without a device or on a failure.
int32_t fnCdStatus();
// -1 without a device or on a failure; else 0 (the current track is none).
int32_t fnCdStop();
// 0 when open, else -1.
int32_t fnCdIsOpen();
// 0xFFFF without a device; 0 when a track is current, else -1.
int32_t fnCdHasTrack();
// -1 without a device; stops, closes; 0.
int32_t fnCdClose();

// Game-level calls.
void fnPlayCdTrack(int32_t n, int32_t mode);
void fnStopCdMusic();
// fnStopCdMusic, as the exit callback start-up registers.
void fnStopCdMusicAtExit();
// Called by every frame tick: restarts a repeating track when it has ended.
void fnPollCdRepeat();
