/*
 * Plays a disc's audio tracks, keeping the one device handle, the track lengths and the current
 * track in a single shared table. Game-level calls go through fnCdCommand; the device must be
 * opened and its tracks read before a play can pass the range check. Once it is open, a failing
 * query, play or stop ends in fnCdClose, and the operations then answer with an error until the
 * device is opened again. The frame poll restarts a repeating track after asking the device for
 * its mode.
 */
#include "engine/sound/cd_audio.h"

#include "engine/movie/media_notice.h"
#include "engine/shell/app_shell.h"

CdTrackTable sCdTrackTable = {0, 0, kCdNoTrack, 0, {}};

namespace {

// Timer-3 ticks (5 ms each) that must pass between two repeat checks.
constexpr uint32_t kRepeatPollTicks = 18;

bool IsOpen() { return sCdTrackTable.bOpen != 0; }

bool HasCurrentTrack() { return sCdTrackTable.wCurrentTrack != kCdNoTrack; }

// A failing device command closes the device.
int32_t FailAndClose() {
  fnCdClose();
  return -1;
}

}  // namespace

int32_t fnCdOpen() {
  plat::CdDevice device = plat::OpenCdDevice();
  if (device == 0) return -1;
  sCdTrackTable.wDeviceId = device;
  sCdTrackTable.bOpen = 1;
  sCdTrackTable.wCurrentTrack = kCdNoTrack;
  return 0;
}

int32_t fnCdReadTracks() {
  if (!IsOpen()) return -1;
  // The layer gives lengths in minutes, seconds and frames.
  int32_t n = plat::CdTrackCount(sCdTrackTable.wDeviceId);
  if (n < 0) return FailAndClose();
  // aLengths has room for 100 tracks, so a larger count is refused before the loop writes.
  if (n > kCdMaxTracks) return FailAndClose();
  for (int32_t track = 1; track <= n; ++track) {
    plat::CdLength length;
    if (!plat::CdTrackLength(sCdTrackTable.wDeviceId, static_cast<uint32_t>(track), &length)) return FailAndClose();
    sCdTrackTable.aLengths[track - 1] = {static_cast<uint16_t>(length.minute), static_cast<uint16_t>(length.second),
                                         static_cast<uint16_t>(length.frame)};
  }
  // The count is stored only after every length has been read, so fnCdPlayTrack's range check lets
  // through filled entries only.
  sCdTrackTable.wTrackCount = static_cast<uint16_t>(n);
  return n;
}

int32_t fnCdPlayTrack(int32_t t) {
  if (!IsOpen() || t < 0 || t >= sCdTrackTable.wTrackCount) return -1;
  if (t == sCdTrackTable.wCurrentTrack) {
    int32_t status = fnCdStatus();
    if (status == -1) return 0;  // still playing
    if (status != 0) return -1;  // the status failed and closed the device
  }
  if (fnCdStop() != 0) return -1;
  const CdTrackLength& length = sCdTrackTable.aLengths[t];
  // The table counts from 0 and the device from 1: t 1 plays device track 2, from its start to its
  // stored length.
  uint32_t track = static_cast<uint32_t>(t) + 1;
  plat::CdPosition from = {track, 0, 0, 0};
  plat::CdPosition to = {track, length.wMinute, length.wSecond, length.wFrame};
  if (!plat::PlayCd(sCdTrackTable.wDeviceId, from, to)) return FailAndClose();
  sCdTrackTable.wCurrentTrack = static_cast<uint16_t>(t);
  return 0;
}

int32_t fnCdReplayIfStopped() {
  if (!IsOpen()) return kCdNotOpen;
  int32_t status = fnCdStatus();
  if (status == 0 && HasCurrentTrack()) {
    // The stop forgets the current track, so it is kept first.
    int32_t track = sCdTrackTable.wCurrentTrack;
    fnCdStop();
    fnCdPlayTrack(track);
  }
  // This is the mode found before the restart, so 0 comes back even when the track plays again.
  return status;
}

int32_t fnCdStatus() {
  if (!IsOpen()) return kCdNotOpen;
  plat::CdMode mode;
  if (!plat::GetCdMode(sCdTrackTable.wDeviceId, &mode)) {
    fnCdClose();
    return kCdNotOpen;
  }
  return mode == plat::CdMode::kStopped ? 0 : -1;
}

int32_t fnCdStop() {
  if (!IsOpen()) return -1;
  if (!HasCurrentTrack()) return 0;
  // Cleared before the device call: if StopCd fails, fnCdClose then sees no current track and does
  // not stop the device a second time.
  sCdTrackTable.wCurrentTrack = kCdNoTrack;
  if (!plat::StopCd(sCdTrackTable.wDeviceId)) return FailAndClose();
  return 0;
}

int32_t fnCdIsOpen() { return IsOpen() ? 0 : -1; }

int32_t fnCdHasTrack() {
  if (!IsOpen()) return kCdNotOpen;
  return HasCurrentTrack() ? 0 : -1;
}

int32_t fnCdClose() {
  if (!IsOpen()) return -1;
  if (HasCurrentTrack()) {
    sCdTrackTable.wCurrentTrack = kCdNoTrack;
    plat::StopCd(sCdTrackTable.wDeviceId);
  }
  plat::CloseCdDevice(sCdTrackTable.wDeviceId);
  sCdTrackTable.bOpen = 0;
  sCdTrackTable.wDeviceId = 0;
  return 0;
}

int32_t fnCdCommand(int32_t op, int32_t arg) {
  switch (op) {
    case kCdOpOpen: return fnCdOpen();
    case kCdOpReadTracks: return fnCdReadTracks();
    case kCdOpPlayTrack: return fnCdPlayTrack(arg);
    case kCdOpReplayIfStopped: return fnCdReplayIfStopped();
    case kCdOpStatus: return fnCdStatus();
    case kCdOpStop: return fnCdStop();
    case kCdOpIsOpen: return fnCdIsOpen();
    case kCdOpHasTrack: return fnCdHasTrack();
    case kCdOpClose: return fnCdClose();
    default: return 0xFFFF;
  }
}

void fnPlayCdTrack(int32_t n, int32_t mode) {
  // The stop comes before the range check, so a number out of range ends the music but leaves the
  // stored number and mode as they were.
  fnStopCdMusic();
  if (n < 0 || n >= SoundSettings.nCdTracks) return;
  SoundSettings.nCdMusic = n;
  SoundSettings.nCdRepeat = mode;
  // With music off the choice is still recorded, though nothing plays.
  if (!SoundSettings.bCdMusicOn) return;
  if (fnCdCommand(kCdOpStatus, 0) != 0) fnCdCommand(kCdOpStop, 0);
  fnCdCommand(kCdOpPlayTrack, n + 1);
  // A disc of WAV or FLAC tracks needs FFmpeg only once a track plays: without it the track is
  // silent, and the player is told (once a run).
  fnTellIfMediaOff();
}

void fnStopCdMusic() {
  if (SoundSettings.bCdMusicOn) fnCdCommand(kCdOpStop, 0);
}

void fnStopCdMusicAtExit() { fnStopCdMusic(); }

void fnPollCdRepeat() {
  if (!SoundSettings.bCdMusicOn || SoundSettings.nCdMusic < 0 || SoundSettings.nCdRepeat != 1) return;
  // A count of 18 still returns, so a check runs from the 19th tick on, about 95 ms after the last
  // one.
  if (TickCounters.nTimer3Cd <= kRepeatPollTicks) return;
  fnCdCommand(kCdOpReplayIfStopped, 0);
  TickCounters.nTimer3Cd = 0;
}
