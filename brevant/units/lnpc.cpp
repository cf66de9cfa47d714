// LNPC's life: construction loads the tables, destruction gives everything back; the battle map's
// hooks in their plain form.
#include "brevant/units/lnpc.h"

LNPC::LNPC() {
  lpSpriteSets = nullptr;
  nSpriteSetCapacity = 0;
  nSpriteSetCount = 0;
  InitNpcData();  // its result stays in bTablesRead, which the battle's start-up reads
}

LNPC::~LNPC() {
  RemoveAllNpc();
  FreeTables();
  delete[] lpBag;
  lpBag = nullptr;
  nBagAllocated = 0;
  nBagCount = 0;
  ReleaseAllImages();
  delete[] lpSpriteSets;
  lpSpriteSets = nullptr;
  nSpriteSetCapacity = 0;
}

void LNPC::ShowPrompt(const char*, int32_t) {}

bool LNPC::IsSameCell(int32_t, int32_t, int32_t, int32_t) { return false; }

int32_t LNPC::GetActionState() { return 0; }
