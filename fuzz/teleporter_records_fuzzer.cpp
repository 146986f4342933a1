// The teleporter's path record (kind 88) as its constructor and its arrival read it: the input's
// record in the camera's cell, a second record of the input's in the cell to the right, where the
// teleport lands, the teleporter built from the first, a controlled character at a place and size
// of the input's choosing, some frames in which the switch toggles, the electrocution lasts a
// while or not, and the camera moves to the landing cell, another cell or another level.
//
// Input: byte 0 what every switch reads at first, bytes 1 and 2 the character's x and y in the
// camera's cell (0xFF: no character), byte 3 its kind (bit 0 half size, bit 6 it is not a living
// object, bit 7 it is already teleporting), bytes 4 and 5 the frames in which the teleporter's
// switch toggles (the same frame twice: no change), byte 6 the frames the electrocution lasts,
// byte 7 the frame of the camera change, byte 8 where it goes (0 the landing cell, 1 another
// level, 2 another cell of the path), byte 9 the length of the first record's payload from offset
// 16 (at most 24). The rest, at most 24 bytes, is the second record's payload, so that a short
// input makes records too short for their fields.

#include "FuzzSupport.hpp"
#include "PathWorldFuzz.hpp"

#include "Core/BaseZaduzGameObject.hpp"
#include "Core/MivoMemory.hpp"
#include "Core/ObjectIds.hpp"
#include "Core/SwitchStates.hpp"
#include "Hero/Jex.hpp"
#include "Mechanisms/Teleporter.hpp"

#include <algorithm>
#include <cstring>

namespace teleporter_records_fuzzer {

namespace {

constexpr std::size_t kHeadBytes = 10;
constexpr std::size_t kMostPayload = 24;
constexpr s32 kFrames = 24;
constexpr u8 kNone = 0xFF;

Fuzz::PathWorld::World* sWorld = nullptr;

class Creature : public BaseZaduzGameObject
{
public:
    void Make() { ctor_408240(0); }
};

class Bodiless : public BaseGameObject
{
public:
    void Make() { BaseGameObject_ctor_4DBFA0(1, 0); }
};

Fixtures::PathRecordDesc RecordOf(s16 left, s16 right, const std::uint8_t* from, std::size_t bytes)
{
    Fixtures::PathRecordDesc record;
    record.kind = static_cast<u16>(TlvTypes::Teleporter_88);
    record.left = left;
    record.top = 100;
    record.right = right;
    record.bottom = 220;
    record.payload.assign(from, from + bytes);
    return record;
}

void ChangeCamera(u8 where)
{
    switch (where)
    {
        case 0:
            gMap_5C3030.camCellX = 2;
            gMap_5C3030.cameraWorldX = FP_FromInteger(2 * Fuzz::PathWorld::kCellWidth);
            Fuzz::PathWorld::ChangeScreenOfEveryObject(gMap_5C3030.currentLevel, gMap_5C3030.currentPath);
            break;
        case 1:
            Fuzz::PathWorld::ChangeScreenOfEveryObject(static_cast<s16>(gMap_5C3030.currentLevel + 1),
                                                       gMap_5C3030.currentPath);
            break;
        default:
            gMap_5C3030.camCellX = 0;
            gMap_5C3030.cameraWorldX = FP_FromInteger(0);
            Fuzz::PathWorld::ChangeScreenOfEveryObject(gMap_5C3030.currentLevel, gMap_5C3030.currentPath);
            break;
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    sWorld = &Fuzz::PathWorld::InitOnce({});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < kHeadBytes)
    {
        return 0;
    }
    const std::uint8_t* payload = data + kHeadBytes;
    const std::size_t left = size - kHeadBytes;
    const std::size_t ownBytes = std::min<std::size_t>({data[9], kMostPayload, left});
    const std::size_t targetBytes = std::min(left - ownBytes, kMostPayload);
    sWorld->Use(Fuzz::PathWorld::Describe(
        {{}, {RecordOf(500, 541, payload, ownBytes)}, {RecordOf(900, 940, payload + ownBytes, targetBytes)}}));
    std::memset(&sSwitchStates_5C1A28, static_cast<s8>(data[0]), sizeof(sSwitchStates_5C1A28));

    Fuzz::RunOneInput([&] {
        auto* teleporter = Fuzz::PathWorld::BuildFromRecord(*sWorld, TlvTypes::Teleporter_88, &Teleporter::ctor_4DC1E0);
        if (!teleporter)
        {
            return;
        }
        const s32 teleporterId = teleporter->mObjectId;
        const u16 switchId = static_cast<u16>(teleporter->mData.mSwitchId);

        Jex* hero = Fuzz::PathWorld::MakeHero();
        if (data[1] != kNone && data[2] != kNone)
        {
            if (data[3] & 0x40)
            {
                auto* thing = mivo_new<Bodiless>();
                thing->Make();
                sControlledCharacter_5C1B8C = thing;
            }
            else
            {
                auto* creature = mivo_new<Creature>();
                creature->Make();
                creature->mPosX = FP_FromInteger(Fuzz::PathWorld::kCellWidth + data[1] * 2);
                creature->mPosY = FP_FromInteger(data[2]);
                creature->mSpriteScale = (data[3] & 0x1) ? FP_FromDouble(0.5) : FP_FromInteger(1);
                creature->mScale = (data[3] & 0x1) ? 0 : 1;
                if (data[3] & 0x80)
                {
                    creature->mLivingFlags |= BaseZaduzGameObject::kTeleporting;
                }
                sControlledCharacter_5C1B8C = creature;
            }
        }

        for (s32 frame = 0; frame < kFrames; ++frame)
        {
            for (const std::uint8_t toggleFrame : {data[4], data[5]})
            {
                if (frame == toggleFrame)
                {
                    SwitchStates_Do_Operation_465F00(static_cast<s16>(switchId), SwitchOp::eToggle_2);
                }
            }
            if (auto* live = static_cast<Teleporter*>(sObjectIds_5C1B70.Find_449CF0(teleporterId)))
            {
                // A lasting electrocution, as the full effect is.
                BaseGameObject* shock = sObjectIds_5C1B70.Find_449CF0(live->mElectrocuteId);
                if (shock && frame < data[6])
                {
                    shock->mFlags.Clear(BaseGameObject::kDead);
                }
                else if (shock)
                {
                    shock->mFlags.Set(BaseGameObject::kDead);
                }
            }
            if (frame == data[7])
            {
                ChangeCamera(data[8]);
            }
            Fuzz::PathWorld::StepWithoutHero(hero);
        }
    });
    gMap_5C3030.teleportTransition = 0;
    sWorld->Clear();
    return 0;
}

} // namespace teleporter_records_fuzzer
