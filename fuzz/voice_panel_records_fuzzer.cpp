// The security door's (kind 58) and the boss switch's (kind 108) path records as their
// constructors read them: the record alone in the camera's cell, the panel built from it, a
// controlled character that may stand in its rectangle and come and go, a speaker that says the
// input's words into the voice-command buffer, perhaps a hero's death, screen changes within the
// path and out of it, and the panel built again from the record its destructor left.
//
// Input: byte 0 bit 0 picks the kind (0 the door, 1 the boss switch) and bit 1 leaves the game
// without its voice-command buffer; byte 1 what every switch reads at first; byte 2 the record's
// state byte; byte 3 the frame counter at the start; byte 4 where the character is (0 nowhere, 1
// inside, 2 outside, 3 on the rectangle's left edge); byte 5 the frame / 4 at which it steps out of
// the rectangle or into it (0xFF: never); byte 6 the frame / 4 of a hero's death (0xFF: never);
// bytes 7 to 22 eight words, each a delay in frames after the one before and the word (0xFF: none
// said). The rest,
// at most 12 bytes, is the record's payload from offset 16, so that a short input makes a record
// too short for its fields.

#include "FuzzSupport.hpp"
#include "PulledSwitchFuzzWorld.hpp"

#include "Core/BaseGameObject.hpp"
#include "Core/MivoMemory.hpp"
#include "Core/ObjectIds.hpp"
#include "Core/SwitchStates.hpp"
#include "Core/Voxcall.hpp"
#include "Events/Events.hpp"
#include "Game/GameLoop.hpp"
#include "Hero/Jex.hpp"
#include "Mechanisms/BostrelSwitch.hpp"
#include "Mechanisms/SecurityDoor.hpp"
#include "fixtures/Mivo/SecurityDoorFiles.hpp"

#include <cstring>

namespace voice_panel_records_fuzzer {

namespace {

constexpr std::size_t kWords = 8;
constexpr s16 kNoWord = 0xFF;
constexpr std::size_t kHeadBytes = 7 + 2 * kWords;
constexpr std::size_t kMostPayload = 12;
// Long enough for the recital and the answer of a ten-digit code.
constexpr s32 kFrames = 640;
constexpr s32 kFramesAfterRebuild = 40;
constexpr s16 kLeft = 480;
constexpr s16 kTop = 100;
constexpr s16 kRight = 560;
constexpr s16 kBottom = 200;

Fuzz::PathWorld::World* sWorld = nullptr;

// Says its words into the buffer in the frames they fall on, after the buffer's own update.
class Speaker : public BaseGameObject
{
public:
    void Make(const std::uint8_t* script, u32 startFrame)
    {
        BaseGameObject_ctor_4DBFA0(1, 0);
        u32 frame = startFrame;
        for (std::size_t i = 0; i < kWords; ++i)
        {
            frame += script[2 * i];
            mFrames[i] = frame;
            mWords[i] = script[2 * i + 1];
        }
    }

    void vUpdate() override
    {
        for (std::size_t i = 0; i < kWords; ++i)
        {
            if (mFrames[i] == sGnFrame_5C1B84 && mWords[i] != kNoWord && pEventSystem_5BC11C)
            {
                pEventSystem_5BC11C->PushEvent_4218D0(static_cast<VoxcallEvents>(mWords[i]));
            }
        }
    }

private:
    u32 mFrames[kWords] = {};
    s16 mWords[kWords] = {};
};

// The controlled character: it stands where it is put and, as the player's character does, stays
// through camera and path changes.
class Character : public BaseAnimatedWithPhysicsGameObject
{
public:
    void Make(s32 x, s32 y)
    {
        BaseAnimatedWithPhysicsGameObject_ctor_424930(0);
        mPosX = FP_FromInteger(x);
        mPosY = FP_FromInteger(y);
    }
    void vScreenChanged() override {}
};

BaseAnimatedWithPhysicsGameObject* BuildPanel(bool bossSwitch)
{
    if (bossSwitch)
    {
        return Fuzz::PulledSwitchWorld::BuildFromRecord(*sWorld, TlvTypes::BostrelSwitch_108,
                                                        &BostrelSwitch::ctor_444E60);
    }
    return Fuzz::PulledSwitchWorld::BuildFromRecord(*sWorld, TlvTypes::SecurityDoor_58, &SecurityDoor::ctor_4ABFC0);
}

s32 CharacterX(std::uint8_t where, bool inside)
{
    if (!inside)
    {
        return kRight + 40;
    }
    return where == 3 ? kLeft : (kLeft + kRight) / 2;
}

// Frames in which the character comes and goes, a death may be told, everything updates and the
// panel, while it lives, is drawn.
void RunFrames(s32 frames, s32 panelId, const std::uint8_t* data, s32 first)
{
    static PrimHeader* ot[64] = {};
    auto* character = static_cast<BaseAnimatedWithPhysicsGameObject*>(sControlledCharacter_5C1B8C);
    bool inside = data[4] == 1 || data[4] == 3;
    for (s32 frame = first; frame < first + frames; ++frame)
    {
        BaseGameObject* panel = sObjectIds_5C1B70.Find_449CF0(panelId);
        if (character && data[5] != 0xFF && frame == 4 * data[5])
        {
            inside = !inside;
            character->mPosX = FP_FromInteger(CharacterX(data[4], inside));
        }
        if (panel && data[6] != 0xFF && frame == 4 * data[6])
        {
            Event_Broadcast_422BC0(kEventDeathReset, panel);
        }
        Fuzz::PathWorld::StepWithoutHero(nullptr);
        if ((panel = sObjectIds_5C1B70.Find_449CF0(panelId)) != nullptr)
        {
            panel->vRender(ot);
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    sWorld = &Fuzz::PathWorld::InitOnce({});
    Fuzz::PulledSwitchWorld::KeepInHeap(Fixtures::kSecurityDoorResourceId, Fixtures::SecurityDoorAnimation());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < kHeadBytes)
    {
        return 0;
    }
    const bool bossSwitch = data[0] & 0x1;
    const TlvTypes kind = bossSwitch ? TlvTypes::BostrelSwitch_108 : TlvTypes::SecurityDoor_58;
    Fixtures::PathRecordDesc record = Fuzz::PathWorld::RecordOfInput(static_cast<u16>(kind), kLeft, kTop, kRight,
                                                                     kBottom, data, size, kHeadBytes, kMostPayload);
    record.state = data[2];
    sWorld->Use(Fuzz::PathWorld::Describe({{}, {record}}));
    std::memset(&sSwitchStates_5C1A28, static_cast<s8>(data[1]), sizeof(sSwitchStates_5C1A28));
    sGnFrame_5C1B84 = data[3];

    Fuzz::RunOneInput([&] {
        // In list order: the buffer, the speaker, then the panel.
        if (!(data[0] & 0x2))
        {
            pEventSystem_5BC11C = mivo_new<Voxcall>();
            pEventSystem_5BC11C->ctor_421820();
        }
        mivo_new<Speaker>()->Make(data + 7, sGnFrame_5C1B84);
        if (data[4] != 0)
        {
            auto* character = mivo_new<Character>();
            character->Make(CharacterX(data[4], data[4] != 2), 150);
            sControlledCharacter_5C1B8C = character;
        }

        BaseAnimatedWithPhysicsGameObject* panel = BuildPanel(bossSwitch);
        if (!panel)
        {
            return;
        }
        RunFrames(kFrames, panel->mObjectId, data, 0);
        Fuzz::PathWorld::ChangeCameraThenPath();
        // The change's dead are deleted, and their records reset, in the next frame.
        Fuzz::PathWorld::StepWithoutHero(nullptr);
        if ((panel = BuildPanel(bossSwitch)) != nullptr)
        {
            RunFrames(kFramesAfterRebuild, panel->mObjectId, data, kFrames);
        }
    });
    sWorld->Clear();
    pEventSystem_5BC11C = nullptr;
    return 0;
}

} // namespace voice_panel_records_fuzzer
