// Unit actions: attacks, skills, items and combined attacks started on the chosen target.
#include "brevant/battle/slg_map.h"

bool LSlgMap::IsTargetSide(int32_t /*nTargetKind*/, int32_t /*nActingSide*/, int32_t /*nUnitSide*/) { return false; }
void LSlgMap::FaceUnit(int32_t /*nRosterIndex*/, int32_t /*nFacing*/) {}
bool LSlgMap::StartAttack(SlgUnit* /*pAttacker*/, SlgUnit* /*pTarget*/) { return false; }
bool LSlgMap::CastSkill(SlgUnit* /*pCaster*/, const SkillRecord* /*pSkill*/) { return false; }
bool LSlgMap::UseProp(SlgUnit* /*pUser*/, const PropRecord* /*pItem*/) { return false; }
bool LSlgMap::StartDblhit(SlgUnit* /*pFirst*/, SlgUnit* /*pPartner*/, SlgUnit* /*pTarget*/) { return false; }
