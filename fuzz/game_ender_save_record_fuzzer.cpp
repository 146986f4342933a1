// The game ender's 16-byte save record as a quick load reads it: the controller rebuilt from it on
// the final level, some frames of it with the hero's portal, a screen change, and the record
// written back out.
//
// Input: the record. It is read from a buffer of exactly 16 bytes, padded with zero bytes; a
// shorter input is read with only its own length left, as at the end of a save file. A 17th byte,
// when there is one, sets the scene: bit 0 switch 100 on, bit 1 the hero's portal has carried him
// off (else it is open), bit 2 confirm pressed every other frame, bit 3 a death reset in the first
// frame, bit 4 a pause menu, bit 5 an alarm, bit 6 the screen change goes to another level. The
// 18th and 19th bytes are the rescued and killed worker counts. The frame counter starts just
// below its wrap, so the record's relative timer crosses it.

#include "FuzzSupport.hpp"
#include "PathWorldFuzz.hpp"

#include "Core/SwitchStates.hpp"
#include "Effects/Alarm.hpp"
#include "Game/GameRun.hpp"
#include "Input/Input.hpp"
#include "Input/InputCommands.hpp"
#include "Input/InputObject.hpp"
#include "Menus/GameEnderController.hpp"
#include "Menus/PauseMenu.hpp"

#include <algorithm>
#include <cstring>
#include <vector>

namespace game_ender_save_record_fuzzer {

namespace {

constexpr std::size_t kRecordBytes = 16;
constexpr s16 kEndLevel = 10;
constexpr s16 kEndPath = 1;
constexpr s32 kFrames = 6;
constexpr u32 kFirstFrame = 0xFFFFFFFDu;

enum SceneBits : u8
{
    kSwitchOn = 0x1,
    kCarriedOff = 0x2,
    kConfirm = 0x4,
    kDeathReset = 0x8,
    kPauseMenu = 0x10,
    kAlarm = 0x20,
    kNewLevel = 0x40,
};

BaseGameObject* Plain()
{
    auto* obj = mivo_new<BaseGameObject>();
    obj->BaseGameObject_ctor_4DBFA0(1, 0);
    return obj;
}

void Scene(u8 scene, s16 rescued, s16 killed)
{
    gMap_5C3030.currentLevel = kEndLevel;
    gMap_5C3030.currentPath = kEndPath;
    gMap_5C3030.currentCamera = 5;
    gMap_5C3030.nextLevel = -1;
    gMap_5C3030.nextPath = -1;
    gMap_5C3030.nextCamera = -1;
    gMap_5C3030.freeAnimsOnChange = 0;
    std::memset(&sSwitchStates_5C1A28, 0, sizeof(sSwitchStates_5C1A28));
    SwitchStates_Set_465FF0(GameEnderController::kEndSwitch, (scene & kSwitchOn) ? 1 : 0);
    sRescuedTalleks_5C1BC2 = rescued;
    sKilledTalleks_5C1BC0 = killed;
    sGnFrame_5C1B84 = kFirstFrame;
    Input().mPads[sCurrentControllerIndex_5C1BBE] = {};

    auto* hero = mivo_new<Jex>();
    hero->ctor_408240(0);
    sActiveHero_5C1B68 = hero;
    auto* portal = mivo_new<BirdPortal>();
    portal->BaseGameObject_ctor_4DBFA0(1, 0);
    portal->SetType(MivoTypes::eBirdPortal_99);
    portal->mState = (scene & kCarriedOff) ? BirdPortal::CollapseTerminators_10 : BirdPortal::kStateOpen;
    hero->mBirdPortalId = portal->mObjectId;

    sAlarmObjId_550D70 = (scene & kAlarm) ? Plain()->mObjectId : -1;
    pPauseMenu_5C9300 = nullptr;
    if (scene & kPauseMenu)
    {
        auto* menu = mivo_new<PauseMenu>();
        menu->BaseGameObject_ctor_4DBFA0(1, 0);
        pPauseMenu_5C9300 = menu;
    }
}

// Only the controllers update; everything dead is deleted.
void Step(bool confirm)
{
    Events_Reset_Active_422DA0();
    Input().mPads[sCurrentControllerIndex_5C1BBE].mPressed = confirm ? InputCommands::eConfirm : 0;
    for (s32 i = 0; i < gBaseGameObject_list_BB47C4->Size(); i++)
    {
        BaseGameObject* obj = gBaseGameObject_list_BB47C4->ItemAt(i);
        if (obj && obj->Type() == MivoTypes::eGameEnderController_57 && !obj->mFlags.Get(BaseGameObject::kDead))
        {
            obj->vUpdate();
        }
    }
    for (s32 i = 0; i < gBaseGameObject_list_BB47C4->Size(); i++)
    {
        BaseGameObject* obj = gBaseGameObject_list_BB47C4->ItemAt(i);
        if (obj && obj->mFlags.Get(BaseGameObject::kDead))
        {
            i = gBaseGameObject_list_BB47C4->RemoveAt(i);
            delete obj;
        }
    }
    sGnFrame_5C1B84++;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    Fuzz::Init();
    ResourceManager::Init_49BCE0();
    Fuzz::PathWorld::InitLists();
    if (!ResourceManager::Alloc_New_Resource_49BED0(ResourceManager::Resource_Anim, 349, 16))
    {
        std::abort();
    }
    sQelsThresholds[kEndLevel][kEndPath] = QelsThresholds{200, 40, 150};
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::vector<u8> record(kRecordBytes, 0);
    std::memcpy(record.data(), data, std::min(size, kRecordBytes));
    const std::size_t bytesLeft = std::min(size, kRecordBytes);
    const u8 scene = size > kRecordBytes ? data[kRecordBytes] : 0;
    const s16 rescued = size > kRecordBytes + 1 ? data[kRecordBytes + 1] : 0;
    const s16 killed = size > kRecordBytes + 2 ? data[kRecordBytes + 2] : 0;

    Scene(scene, rescued, killed);
    Fuzz::RunOneInput([&] {
        GameEnderController::CreateFromSaveState_43BD10(record.data(), bytesLeft);
        if (scene & kDeathReset)
        {
            Event_Broadcast_422BC0(kEventDeathReset, gBaseGameObject_list_BB47C4->ItemAt(0));
        }
        for (s32 frame = 0; frame < kFrames; ++frame)
        {
            Step((scene & kConfirm) && (frame & 1));
        }
        gMap_5C3030.nextLevel = (scene & kNewLevel) ? 16 : kEndLevel;
        for (s32 i = 0; i < gBaseGameObject_list_BB47C4->Size(); i++)
        {
            BaseGameObject* obj = gBaseGameObject_list_BB47C4->ItemAt(i);
            if (obj && obj->Type() == MivoTypes::eGameEnderController_57)
            {
                obj->vScreenChanged();
                std::vector<u8> out(kRecordBytes, 0);
                obj->vGetSaveState(out.data());
            }
        }
    });
    Fuzz::PathWorld::World::DestroyAllObjects();
    pPauseMenu_5C9300 = nullptr;
    Events_Reset_422D70();
    return 0;
}

} // namespace game_ender_save_record_fuzzer
