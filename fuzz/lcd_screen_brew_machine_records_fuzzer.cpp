// The message screen's (kind 60) and the brew machine's (kind 101) path records as their
// constructors read them, and the path's message list as the screen reads it: the record alone in
// the camera's cell, the object built from it, frames in which it updates and draws itself (the
// screen through message changes, the machine while drinks are taken), perhaps a hero's death or a
// running camera swap, then screen changes within the path and out of it.
//
// Input: byte 0 bit 0 picks the kind (0 the screen, 1 the machine), bit 1 a camera swap runs in
// every other frame, bit 2 a screen manager looks at the camera; byte 1 what every switch reads
// (the screen) or the record's state byte (the machine); byte 2 the frame of a hero's death (0xFF:
// never); byte 3 the random seed; byte 4 bit f takes a drink in frame 4f; byte 5 0xFF for a path
// without its own messages, anything else for a list. Then at most 12 bytes of the record's payload
// from offset 16, so that a short input makes a record too short for its fields; the bytes after
// them are the list's messages, each ended by a zero byte (the last by the input's end).

#include "FuzzSupport.hpp"
#include "PathWorldFuzz.hpp"
#include "PulledSwitchFuzzWorld.hpp"

#include "Core/SwitchStates.hpp"
#include "Game/GameLoop.hpp"
#include "Math/Math.hpp"
#include "Mechanisms/BrewMachine.hpp"
#include "Mechanisms/LCDMessages.hpp"
#include "Mechanisms/LCDScreen.hpp"
#include "Screen/Font.hpp"
#include "Screen/ScreenManager.hpp"
#include "fixtures/Mivo/BrewMachineFiles.hpp"
#include "fixtures/Mivo/FontResource.hpp"
#include "fixtures/Mivo/LCDScreenFiles.hpp"

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace lcd_screen_brew_machine_records_fuzzer {

namespace {

constexpr std::size_t kHeadBytes = 6;
constexpr std::size_t kMostPayload = 12;
constexpr std::size_t kMostMessages = 32;
constexpr s32 kFrames = 48;
constexpr s32 kFramesPerDrink = 4;
constexpr u8 kNoList = 0xFF;
constexpr s32 kOtLayers = 64;

Fuzz::PathWorld::World* sWorld = nullptr;
// Kept out of the object list, so that clearing the world leaves it.
ScreenManager* sScreen = nullptr;

void KeepFontInHeap()
{
    const std::vector<u8> font = Fixtures::BuiltInFontImage(kFontResourceId2);
    u8** handle = ResourceManager::Alloc_New_Resource_49BED0(ResourceManager::Resource_Font, kFontResourceId2,
                                                             static_cast<u32>(font.size()));
    if (!handle)
    {
        std::abort();
    }
    std::memcpy(*handle, font.data(), font.size());
}

// The messages after the record's payload, split at zero bytes.
std::vector<std::string> MessagesOfInput(const std::uint8_t* data, std::size_t size)
{
    std::vector<std::string> messages;
    const std::size_t start = kHeadBytes + kMostPayload;
    if (size <= start)
    {
        return messages;
    }
    std::string current;
    for (std::size_t i = start; i < size && messages.size() < kMostMessages; ++i)
    {
        if (data[i] == 0)
        {
            messages.push_back(current);
            current.clear();
            continue;
        }
        current += static_cast<char>(data[i]);
    }
    if (!current.empty() && messages.size() < kMostMessages)
    {
        messages.push_back(current);
    }
    return messages;
}

void RunFrames(s32 objectId, bool brew, bool swaps, u8 drinks, s32 deathFrame)
{
    static PrimHeader* ot[kOtLayers] = {};
    for (s32 frame = 0; frame < kFrames; ++frame)
    {
        BaseGameObject* live = sObjectIds_5C1B70.Find_449CF0(objectId);
        if (live && frame == deathFrame)
        {
            Event_Broadcast_422BC0(kEventDeathReset, live);
        }
        if (live && brew && frame % kFramesPerDrink == 0 && frame / kFramesPerDrink < 8 &&
            (drinks & (1u << (frame / kFramesPerDrink))))
        {
            auto* machine = static_cast<BrewMachine*>(live);
            if (machine->mBrewCount > 0)
            {
                machine->mBrewCount--;
            }
        }
        Fuzz::PathWorld::StepWithoutHero(nullptr);
        sNum_CamSwappers_5C1B66 = swaps && (frame & 1) ? 1 : 0;
        if (BaseGameObject* drawn = sObjectIds_5C1B70.Find_449CF0(objectId))
        {
            std::fill(std::begin(ot), std::end(ot), kOrderingTableEnd);
            drawn->vRender(ot);
        }
    }
    sNum_CamSwappers_5C1B66 = 0;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    sWorld = &Fuzz::PathWorld::InitOnce({});
    KeepFontInHeap();
    sScreen = mivo_new<ScreenManager>();
    if (!sScreen)
    {
        std::abort();
    }
    Fuzz::PulledSwitchWorld::KeepInHeap(Fixtures::kBrewMachineResourceId, Fixtures::BrewMachineAnimation());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < kHeadBytes)
    {
        return 0;
    }
    const bool brew = data[0] & 0x1;
    const TlvTypes kind = brew ? TlvTypes::BrewMachine_101 : TlvTypes::LCD_60;
    Fixtures::PathRecordDesc record =
        Fuzz::PathWorld::RecordOfInput(static_cast<u16>(kind), 420, 100, 600, 130, data, size, kHeadBytes, kMostPayload);
    if (brew)
    {
        record.state = data[1];
    }
    sWorld->Use(Fuzz::PathWorld::Describe({{}, {record}}));
    std::memset(&sSwitchStates_5C1A28, brew ? 0 : static_cast<s8>(data[1]), sizeof(sSwitchStates_5C1A28));
    sRandomSeed_5D1E10 = data[3];

    std::unique_ptr<Fixtures::PathMessageList> list;
    if (data[5] != kNoList)
    {
        list = std::make_unique<Fixtures::PathMessageList>(MessagesOfInput(data, size));
        LCDMessages::SetMessage(list->Table(), gMap_5C3030.currentLevel, static_cast<u32>(gMap_5C3030.currentPath));
    }
    if (data[0] & 0x4)
    {
        sScreen->mCameraOffset = gMap_5C3030.CameraWorldPosition();
        pScreenManager_5BB5F4 = sScreen;
    }

    Fuzz::RunOneInput([&] {
        BaseGameObject* obj = nullptr;
        if (brew)
        {
            obj = Fuzz::PathWorld::BuildFromRecord(*sWorld, kind, &BrewMachine::ctor_413060);
        }
        else
        {
            obj = Fuzz::PathWorld::BuildFromRecord(*sWorld, kind, &LCDScreen::ctor_460680);
        }
        if (!obj)
        {
            return;
        }
        // 0xFF lies past the last frame: no death.
        RunFrames(obj->mObjectId, brew, data[0] & 0x2, data[4], data[2]);
        Fuzz::PathWorld::ChangeCameraThenPath();
    });
    sWorld->Clear();
    pScreenManager_5BB5F4 = nullptr;
    LCDMessages::SetMessage(nullptr, gMap_5C3030.currentLevel, static_cast<u32>(gMap_5C3030.currentPath));
    return 0;
}

} // namespace lcd_screen_brew_machine_records_fuzzer
