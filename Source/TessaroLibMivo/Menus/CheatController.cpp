/*
 * Matches new pad presses against a table of direction sequences and runs an entry's action when
 * its last code arrives. Progress is kept in the global table, not in the controller, and each
 * entry allowed on the current level advances independently from the same press. Two actions flip
 * a flag; the third replaces the active save image and restarts the game from it.
 */
#include "Menus/CheatController.hpp"

#include "Game/GameRun.hpp"
#include "Input/Input.hpp"
#include "Input/InputCommands.hpp"
#include "Input/InputObject.hpp"
#include "Logging/Logging.hpp"
#include "Map/Map.hpp"
#include "Menus/MainMenu/MainMenuController.hpp"
#include "Menus/Quicksave.hpp"
#include "Resources/LvlArchive.hpp"
#include "Resources/ResourceManager.hpp"

#include <cstdio>
#include <cstring>

namespace {

using Cmd = InputCommands::Enum;

constexpr s16 kCheatCamera = 1;
constexpr u32 kMainMenuLevelOnly = 0x1;
constexpr u32 kEveryLevelButMenu = 0xFFFFFFFE;

// Built byte by byte, low byte first, so neither the alignment of the image nor the host's byte
// order matters.
u16 GetU16(const u8* p)
{
    return static_cast<u16>(p[0] | (p[1] << 8));
}

void PutU32(u8* p, u32 value)
{
    p[0] = static_cast<u8>(value);
    p[1] = static_cast<u8>(value >> 8);
    p[2] = static_cast<u8>(value >> 16);
    p[3] = static_cast<u8>(value >> 24);
}

} // namespace

const u32 kCheatFmvCodes[kCheatFmvLength] = {Cmd::eUp,   Cmd::eUp,   Cmd::eDown, Cmd::eDown,
                                             Cmd::eLeft, Cmd::eRight, Cmd::eLeft, Cmd::eRight};
const u32 kCheatLevelSelectCodes[kCheatLevelSelectLength] = {Cmd::eDown,  Cmd::eUp,   Cmd::eLeft, Cmd::eLeft,
                                                             Cmd::eRight, Cmd::eRight, Cmd::eUp,  Cmd::eDown};
// No up: on a level, up at a door would take the hero through it while the sequence is typed.
const u32 kCheatPathSkipCodes[kCheatPathSkipLength] = {Cmd::eDown,  Cmd::eLeft, Cmd::eRight,
                                                       Cmd::eDown, Cmd::eRight, Cmd::eLeft};

// The rows stand in the order of kCheatFmvEntry, kCheatLevelSelectEntry and kCheatPathSkipEntry,
// which are their indices.
CheatEntry sCheatTable[kCheatEntryCount] = {
    {kMainMenuLevelOnly, kCheatFmvLength, kCheatFmvCodes, 0, CheatController_Cheat_FMV_421AD0},
    {kMainMenuLevelOnly, kCheatLevelSelectLength, kCheatLevelSelectCodes, 0, CheatController_Cheat_LevelSelect_421B00},
    {kEveryLevelButMenu, kCheatPathSkipLength, kCheatPathSkipCodes, 0, CheatController_Cheat_PathSkip_421B30},
};

CheatController* pCheatController_5BC120 = nullptr;

void CheatController::ctor_421BD0()
{
    BaseGameObject_ctor_4DBFA0(1, 0);
    // A path skip clears the object list from inside this object's own update, so the controller
    // has to survive that call.
    mFlags.Set(kKeepOnDestroyAll);
    SetType(MivoTypes::eNone_0);
}

CheatController::~CheatController()
{
    if (pCheatController_5BC120 == this)
    {
        pCheatController_5BC120 = nullptr;
    }
}

void CheatController::Update_421C70()
{
    const InputObject::PadRecord& pad = Input().mPads[sCurrentControllerIndex_5C1BBE];
    // Leaving here keeps all progress: there is no time limit between presses, and letting go of
    // run does not start a sequence over.
    if (!pad.mPressed || !(pad.mHeld & Cmd::eRun))
    {
        return;
    }

    // The cast keeps the shift in range for a negative level: -1 becomes 65535, which gives bit
    // 31.
    const u32 levelBit = 1u << (static_cast<u32>(static_cast<u16>(gMap_5C3030.currentLevel)) % 32u);
    for (CheatEntry& entry : sCheatTable)
    {
        if (!(entry.levelMask & levelBit))
        {
            continue;
        }
        // The whole set of new presses must equal the code, so two buttons in one frame, or run
        // itself pressed anew, count as a miss. A miss is not tried as a first code: after up, up,
        // a third up sets the first sequence back to 0, and both ups are needed again.
        if (pad.mPressed == entry.codes[entry.progress])
        {
            if (++entry.progress == entry.length)
            {
                entry.progress = 0;
                entry.action();
            }
        }
        else
        {
            entry.progress = 0;
        }
    }
}

void CheatController_Cheat_FMV_421AD0()
{
    // On any other camera the completed sequence is used up without effect.
    if (gMap_5C3030.currentCamera == kCheatCamera)
    {
        sEnableCheatFMV_5C1BEC = !sEnableCheatFMV_5C1BEC;
    }
}

void CheatController_Cheat_LevelSelect_421B00()
{
    if (gMap_5C3030.currentCamera == kCheatCamera)
    {
        sEnableCheatLevelSelect_5C1BEE = !sEnableCheatLevelSelect_5C1BEE;
    }
}

void CheatController_Cheat_PathSkip_421B30()
{
    // Read before the archive image is loaded, because that load overwrites the same buffer. An id
    // of 7 gives the name NXTP0007.SAV.
    const s16 saveId =
        static_cast<s16>(GetU16(sActiveQuicksaveData_BAF7F8 + kQuicksaveWorldInfoOffset + kWorldInfoSaveFileIdOffset));
    char name[32] = {};
    std::snprintf(name, sizeof(name), "NXTP%04d.SAV", saveId);

    // Everything that can refuse the skip is looked at while the running game still stands: a
    // refused image leaves it, and the active image, as they were.
    if (!Quicksave_ReadArchiveImage(name, sActiveQuicksaveData_BAF7F8))
    {
        return;
    }
    // Written after the read, which would overwrite it, and before the load that uses the image.
    PutU32(sActiveQuicksaveData_BAF7F8 + kQuicksaveObjectCountOffset, kPathSkipObjectCount);
    DestroyObjects_4A1F20();
    ResourceManager::Reclaim_Memory_49C470(0);
    Quicksave_LoadActive_4C9170();
}
