#include "Menus/Quicksave.hpp"

#include "Core/BaseAnimatedWithPhysicsGameObject.hpp"
#include "Core/GameLists.hpp"
#include "Core/ObjectIds.hpp"
#include "Core/SwitchStates.hpp"
#include "Game/GameLoop.hpp"
#include "Game/GameRun.hpp"
#include "Hero/Jex.hpp"
#include "Logging/Logging.hpp"
#include "Map/LoadingIcon.hpp"
#include "Map/Map.hpp"
#include "Screen/ScreenManager.hpp"

#include <algorithm>
#include <cstring>

u8 sActiveQuicksaveData_BAF7F8[kQuicksaveImageBytes] = {};
s16 sQuickSave_saved_switchResetters_count_BB234C = 0;

namespace {

// The largest record any class writes; each record is written here first so that one too long
// for the rest of the image never lands in it.
constexpr std::size_t kLargestRecordBytes = 1024;
constexpr std::size_t kTerminatorBytes = 4;

void PutU16(u8* p, u16 v)
{
    p[0] = static_cast<u8>(v);
    p[1] = static_cast<u8>(v >> 8);
}

void PutU32(u8* p, u32 v)
{
    PutU16(p, static_cast<u16>(v));
    PutU16(p + 2, static_cast<u16>(v >> 16));
}

} // namespace

void Quicksave_RestoreSwitchResetterStates_4C9A30()
{
}

void Quicksave_RestoreObjectStates(const u8* /*objectStates*/)
{
}

void Quicksave_SaveWorldInfo_4C9310(u8* pWorldInfo)
{
    s16 controlledX = 0;
    s16 controlledY = 0;
    s16 controlledScale = 0;
    BaseGameObject* controlled = sControlledCharacter_5C1B8C;
    if (controlled && controlled->mFlags.Get(BaseGameObject::kIsAnimatedObject))
    {
        auto* animated = static_cast<BaseAnimatedWithPhysicsGameObject*>(controlled);
        PSX_RECT rect = {};
        animated->vGetBoundingRect(&rect, 1);
        controlledX = static_cast<s16>(FP_GetExponent(animated->mPosX));
        controlledY = rect.h;
        controlledScale = FP_Equal(animated->mSpriteScale, FP_FromInteger(1)) ? 1 : 0;
    }

    PutU32(pWorldInfo + kWorldInfoFrameOffset, sGnFrame_5C1B84);
    PutU16(pWorldInfo + kWorldInfoLevelOffset, static_cast<u16>(gMap_5C3030.currentLevel));
    PutU16(pWorldInfo + kWorldInfoPathOffset, static_cast<u16>(gMap_5C3030.currentPath));
    PutU16(pWorldInfo + kWorldInfoCameraOffset, static_cast<u16>(gMap_5C3030.currentCamera));
    PutU16(pWorldInfo + kWorldInfoControlledXOffset, static_cast<u16>(controlledX));
    PutU16(pWorldInfo + kWorldInfoControlledYOffset, static_cast<u16>(controlledY));
    PutU16(pWorldInfo + kWorldInfoControlledScaleOffset, static_cast<u16>(controlledScale));
    PutU16(pWorldInfo + 0x12, static_cast<u16>(sRescuedTalleks_5C1BC2));
    PutU16(pWorldInfo + 0x14, static_cast<u16>(sKilledTalleks_5C1BC0));
    pWorldInfo[0x16] = static_cast<u8>(sTalleksInArea_5C1BC4);
    // The zone table is stored with its last element first.
    pWorldInfo[0x17] = static_cast<u8>(sSavedKilledQelsPerHollet_5C1B50[20]);
    std::memcpy(pWorldInfo + 0x18, sSavedKilledQelsPerHollet_5C1B50, 20);
    pWorldInfo[0x2C] = sHolletNumber_5C1A20;
    pWorldInfo[0x2D] = gTotalMeterBars_5C1BFA;
    // The alternative save header and the visited-area flags have no owner yet: always 0.
    PutU16(pWorldInfo + 0x2E, 0);
    PutU16(pWorldInfo + 0x30, static_cast<u16>(gbDrawMeterCountDown_5C1BF8));
    PutU16(pWorldInfo + 0x32, 0);
    PutU16(pWorldInfo + 0x34, 0);
    PutU16(pWorldInfo + 0x36, 0);
    PutU32(pWorldInfo + 0x38, static_cast<u32>(sGasTimer_5C1BE8));
    PutU16(pWorldInfo + 0x3C, static_cast<u16>(gJexBulletProof_5C1BDA));
}

void Quicksave_SaveToMemory_4C91A0(u8* pImage)
{
    // A dead hero's world is not worth keeping: the image stays as it was.
    if (!FP_Greater(sActiveHero_5C1B68->mHealth, FixedPoint{}))
    {
        return;
    }
    PutU32(pImage + kQuicksaveObjectCountOffset, static_cast<u32>(sAccumulatedObjectCount_5C1BF4));
    Quicksave_SaveWorldInfo_4C9310(pImage + kQuicksaveWorldInfoOffset);
    std::memcpy(pImage + kQuicksaveSwitchStatesOffset, sSwitchStates_5C1A28.mData, kSwitchStatesCount);

    std::size_t pos = kQuicksaveObjectStatesOffset;
    const std::size_t end = kQuicksaveImageBytes - kTerminatorBytes;
    if (gBaseGameObject_list_BB47C4)
    {
        u8 record[kLargestRecordBytes];
        for (s32 i = 0; i < gBaseGameObject_list_BB47C4->Size(); ++i)
        {
            BaseGameObject* obj = gBaseGameObject_list_BB47C4->ItemAt(i);
            if (!obj)
            {
                break;
            }
            if (obj->mFlags.Get(BaseGameObject::kDead))
            {
                continue;
            }
            std::memcpy(record, pImage + pos, std::min(sizeof(record), end - pos));
            const s32 bytes = obj->vGetSaveState(record);
            if (bytes <= 0)
            {
                continue;
            }
            if (static_cast<std::size_t>(bytes) > end - pos)
            {
                LOG_ERROR("No room in the save image for the record of object type " << obj->mTypeId << " ("
                                                                                       << bytes << " bytes)");
                break;
            }
            std::memcpy(pImage + pos, record, static_cast<std::size_t>(bytes));
            pos += static_cast<std::size_t>(bytes);
        }
    }
    PutU32(pImage + pos, 0);
}

void Quicksave_4C90D0()
{
    Game_ShowLoadingIcon_482D80();
    if (pScreenManager_5BB5F4)
    {
        for (s16 layer = 0; layer < 3; ++layer)
        {
            pScreenManager_5BB5F4->InvalidateRect_40EC90(0, 0, 640, 240, layer);
        }
    }
    Quicksave_SaveToMemory_4C91A0(sActiveQuicksaveData_BAF7F8);
}

void Quicksave_LoadActive_4C9170()
{
    NOT_IMPLEMENTED();
}
