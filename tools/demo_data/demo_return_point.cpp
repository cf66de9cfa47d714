// demo_return_point OUTPUT_FOLDER: writes the demo's return point, map\MagicDoor.map, which the
// town's return cell restores: the town's script again, the leader at the town gate (49, 40)
// facing south, and the view state's return names cleared.
#include <cstdio>
#include <string>

#include "tools/avi/avi_writer.h"
#include "tools/saves/srb_writer.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: demo_return_point OUTPUT_FOLDER\n");
    return 2;
  }
  save_writers::MagicDoorWriter door;
  door.CurrentMacro("town").PreviousMacro("Init");
  door.Leader("bSlotUsed", 1).Leader("bVisible", 1).Leader("nCellX", 49).Leader("nCellY", 40);
  door.Leader("nTargetX", 49).Leader("nTargetY", 40).Leader("nFacing", 4);
  const std::string path = std::string(argv[1]) + "/map/MagicDoor.map";
  if (!avi_writer::SaveFile(path, door.Bytes())) {
    std::fprintf(stderr, "demo_return_point: cannot write %s\n", path.c_str());
    return 1;
  }
  return 0;
}
