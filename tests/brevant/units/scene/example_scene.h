// The example battle scene of the parser's tests: two party units and two enemies, a win and a
// lose condition, three close-up positions, four events (two placing the sides, a dialogue in
// round 2 or 3, a herb once enemy01 is gone) and two boxes (a chest and a hidden box).
#pragma once

#include <string>

#include "tools/battle_data/scene/scene_writer.h"

// As a hand-written file would hold it.
inline const char kExampleSceneFile[] =
    "; s01.txt: a minimal battle (comments run from ';' to the end of the line)\r\n"
    "<scene>\r\n"
    "<no>1</no>\r\n"
    "<map>0,,,map\\slg\\m01.map</map>\r\n"
    "<wincondition><condition>106,survive three rounds,3,,,,,0</condition></wincondition>\r\n"
    "<lostcondition><condition>301,leader down,npc000,,,,,0</condition></lostcondition>\r\n"
    "<army><npc>0,npc000,<coordinate>2,4,2</coordinate></npc><npc>1,npc001,<coordinate>3,4,2</coordinate></npc></"
    "army>\r\n"
    "<enemy><npc>0,enemy01,<coordinate>6,9,0</coordinate></npc><npc>1,enemy02,<coordinate>7,9,0</coordinate></npc></"
    "enemy>\r\n"
    "<coors><coordinate>3,6,1</coordinate><coordinate>4,6,1</coordinate><coordinate>6,5,3</coordinate></coors>\r\n"
    "<events>\r\n"
    "<event>1,1,<singleevent>600,place the party,1,,,,</singleevent></event>\r\n"
    "<event>2,1,<singleevent>600,place the enemies,0,,,,</singleevent></event>\r\n"
    "<event>3,1,<condition>103,,2,,,,,1</condition><condition>103,,3,,,,,0</condition>"
    "<singleevent>802,,hero_face,Line one,Line two,,</singleevent></event>\r\n"
    "<event>4,1,<condition>301,,enemy01,,,,,0</condition><singleevent>703,,prop_herb,,,,</singleevent></event>\r\n"
    "</events>\r\n"
    "<boxs>\r\n"
    "<box>2,PROP,prop_herb,chest01,0, found a herb,<coordinate>4,5,0</coordinate></box>\r\n"
    "<box>1,AT,,none,5, feels stronger,<coordinate>5,7,0</coordinate></box>\r\n"
    "</boxs>\r\n"
    "</scene>\r\n";

// The same scene as the writer's readable source.
inline const char kExampleSceneSource[] = R"(# the example battle
no 1
map 0,,,map\slg\m01.map
win 106,survive three rounds,3,,,,,0
lost 301,leader down,npc000,,,,,0
army 0,npc000,2,4,2
army 1,npc001,3,4,2
enemy 0,enemy01,6,9,0
enemy 1,enemy02,7,9,0
coor 3,6,1
coor 4,6,1
coor 6,5,3
event 1,1
  do 600,place the party,1,,,,
event 2,1
  do 600,place the enemies,0,,,,
event 3,1
  if 103,,2,,,,,1
  if 103,,3,,,,,0
  do 802,,hero_face,Line one,Line two,,
event 4,1
  if 301,,enemy01,,,,,0
  do 703,,prop_herb,,,,
box 2,PROP,prop_herb,chest01,0, found a herb,4,5,0
box 1,AT,,none,5, feels stronger,5,7,0
)";

// The example scene's description; an empty one when the source cannot be read.
inline scene_writer::Scene ExampleScene() {
  scene_writer::Scene scene;
  std::string error;
  if (!scene_writer::ParseSource(kExampleSceneSource, &scene, &error)) return {};
  return scene;
}
