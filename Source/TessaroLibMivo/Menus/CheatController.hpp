#pragma once

#include "Core/BaseGameObject.hpp"
#include "Core/Types.hpp"

// One hidden sequence: the levels it works on (bit n for level n modulo 32), its direction codes,
// how far the player has come and what completing it does.
struct CheatEntry
{
    u32 levelMask;
    s32 length;
    const u32* codes;
    s32 progress;
    void (*action)();
};

inline constexpr s32 kCheatEntryCount = 3;
inline constexpr s32 kCheatFmvEntry = 0;
inline constexpr s32 kCheatLevelSelectEntry = 1;
inline constexpr s32 kCheatPathSkipEntry = 2;

inline constexpr s32 kCheatFmvLength = 8;
inline constexpr s32 kCheatLevelSelectLength = 8;
inline constexpr s32 kCheatPathSkipLength = 6;

// The sequences, typed while run is held.
extern const u32 kCheatFmvCodes[kCheatFmvLength];
extern const u32 kCheatLevelSelectCodes[kCheatLevelSelectLength];
extern const u32 kCheatPathSkipCodes[kCheatPathSkipLength];

extern CheatEntry sCheatTable[kCheatEntryCount];

// The accumulated object count a path skip gives the image it loads.
inline constexpr u32 kPathSkipObjectCount = 1024;

// Watches the current pad for the hidden sequences. One lives for the whole run and survives every
// clear of the object list and every level change.
class CheatController : public BaseGameObject
{
public:
    void ctor_421BD0();
    ~CheatController() override;

    void vUpdate() override { Update_421C70(); }
    void vScreenChanged() override {}

    void Update_421C70();
};

extern CheatController* pCheatController_5BC120;

void CheatController_Cheat_FMV_421AD0();
void CheatController_Cheat_LevelSelect_421B00();
// Loads the save image kept in the level archive under the current continue point's save id. A
// missing file, a short or damaged image leaves the running game as it was.
void CheatController_Cheat_PathSkip_421B30();
