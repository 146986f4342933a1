// The security orb's (kind 19), the electric wall's (kind 38), the moving bomb's (kind 52) and its
// stopper's (kind 53) path records as their readers take them: the record in the camera's cell
// over the path world's floors and a bomb's track, the object built from it, perhaps a living
// thing on its spot and the hero near it or far, the hero's chant or an alarm, a thrown item or a
// blow, a hero's death and a screen change within the path, frames of it drawn, and screen
// changes within the path and out of it.
//
// Input: byte 0 the scene (bits 0-1: 0 an orb, 1 a wall, 2 a bomb, 3 a rolling bomb of the fixture
// writer's record running into a stopper of the input's record; bit 2 a living thing that sets off
// explosives stands on the spot, bit 3 at half size; bit 4 the hero stands on the spot, else far
// off), byte 1 the frame of a chant and an alarm, byte 2 the frame of a hit, byte 3 the hit (bit 7
// a thrown item, else a blow from an attacker of that type), byte 4 the frame of a hero's death,
// byte 5 the frame of a screen change within the path (0xFF: never, for each), byte 6 what every
// switch reads. The rest, at most 16 bytes, is the record's payload from offset 16, so that a short
// input makes a record too short for its fields.

#include "FuzzSupport.hpp"
#include "PathWorldFuzz.hpp"
#include "PulledSwitchFuzzWorld.hpp"

#include "Animation/AnimResources.hpp"
#include "Core/BaseZaduzGameObject.hpp"
#include "Core/ObjectIds.hpp"
#include "Core/SwitchStates.hpp"
#include "Hazards/ElectricWall.hpp"
#include "Hazards/MovingBomb.hpp"
#include "Hazards/SecurityOrb.hpp"
#include "Map/Camera.hpp"
#include "Screen/ScreenManager.hpp"
#include "fixtures/Mivo/ElectricHazardsFiles.hpp"
#include "fixtures/Mivo/TorturedTallekFiles.hpp"

#include <vector>

namespace electric_hazards_records_fuzzer {

namespace {

constexpr std::size_t kHeadBytes = 7;
constexpr std::size_t kMostPayload = 16;
constexpr s32 kFrames = 48;
constexpr s16 kLeft = 450;
constexpr s16 kRight = 470;
constexpr s16 kTrackY = 190;
constexpr s16 kStopperLeft = 480;
constexpr s16 kStopperRight = 500;

Fuzz::PathWorld::World* sWorld = nullptr;
Fuzz::PathWorld::MapView sView;

// A living object standing where it is put, one that sets off explosives; its update does nothing.
class Stander : public BaseZaduzGameObject
{
public:
    void Make(s32 x, s32 y, bool halfSize)
    {
        ctor_408240(0);
        if (halfSize)
        {
            mSpriteScale = FP_FromDouble(0.5);
            mScale = 0;
        }
        const FlatAnimRecord row = AnimRec_Mivo(SecurityOrb::kAnimId);
        u8** res = Add_Resource_4DC130(ResourceManager::Resource_Anim, row.mResourceId);
        Animation_Init_424E10(row.mFrameTableOffset, row.mMaxW, row.mMaxH, res, 1, 1);
        mPosX = FP_FromInteger(x);
        mPosY = FP_FromInteger(y);
        mLivingFlags |= kCanSetOffExplosives;
    }
};

// The hero without his files or his motions: a blow is taken and nothing follows.
class StandInHero : public Jex
{
public:
    s16 vTakeDamage(BaseGameObject* /*pFrom*/) override { return 1; }
};

template <class T>
BaseGameObject* BuildAt(Path_TLV* tlv, void (T::*ctor)(Path_TLV*, s32))
{
    const s32 info = static_cast<s32>(sWorld->CurrentPath().TLVInfo_From_TLVPtr_4DB7C0(tlv));
    return Fuzz::PathWorld::Build<T>([&](T* obj) { (obj->*ctor)(tlv, info); });
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    sWorld = &Fuzz::PathWorld::InitOnce({});
    Fuzz::PulledSwitchWorld::KeepInHeap(Fixtures::kSecurityOrbResourceId, Fixtures::SecurityOrbAnimation());
    Fuzz::PulledSwitchWorld::KeepInHeap(Fixtures::kMovingBombResourceId, Fixtures::MovingBombAnimation());
    Fuzz::PulledSwitchWorld::KeepInHeap(Fixtures::kElectricWallResourceId, Fixtures::ElectricWallAnimation());
    sView = Fuzz::PathWorld::MakeMapView();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < kHeadBytes)
    {
        return 0;
    }
    const u8 scene = data[0];
    const u8 kind = scene & 0x3;
    const u16 kinds[] = {19, 38, 52, 53};
    std::vector<Fixtures::PathRecordDesc> records = {Fuzz::PathWorld::RecordOfInput(
        kinds[kind], kLeft, 180, kRight, 210, data, size, kHeadBytes, kMostPayload)};
    if (kind == 3)
    {
        Fixtures::MovingBombFields rolling;
        rolling.topSpeed = 0x200;
        rolling.startSpeed = 0x100;
        rolling.switchId = 1;
        records = {Fixtures::MovingBombRecord(kLeft - 30, kTrackY - 10, kLeft - 10, kTrackY + 10, rolling),
                   Fuzz::PathWorld::RecordOfInput(53, kStopperLeft, kTrackY - 10, kStopperRight, kTrackY + 10, data,
                                                  size, kHeadBytes, kMostPayload)};
    }
    Fixtures::PathResourceDesc desc = Fuzz::PathWorld::Describe({{}, records});
    desc.lines.push_back(Fixtures::MovingBombTrackLine(375, kTrackY, 700));
    sWorld->Use(desc);
    sView.Show();
    for (s32 id = 2; id < 256; ++id)
    {
        SwitchStates_Set_465FF0(static_cast<u16>(id), static_cast<s8>(data[6]));
    }
    sGnFrame_5C1B84 = 16;
    gMovingBomb_5C300C = nullptr;

    Fuzz::RunOneInput([&] {
        auto* hero = mivo_new<StandInHero>();
        hero->ctor_408240(0);
        hero->SetType(MivoTypes::eJex_69);
        sActiveHero_5C1B68 = hero;
        hero->mPosX = FP_FromInteger(scene & 0x10 ? (kLeft + kRight) / 2 : 2000);
        hero->mPosY = FP_FromInteger(Fuzz::PathWorld::kFloorY);
        if (scene & 0x4)
        {
            mivo_new<Stander>()->Make((kLeft + kRight) / 2, kind >= 2 ? kTrackY : Fuzz::PathWorld::kFloorY,
                                      scene & 0x8);
        }
        Path_TLV* first = sWorld->CameraRecord(0);
        BaseGameObject* made = nullptr;
        switch (kind)
        {
            case 0:
                made = BuildAt(first, &SecurityOrb::ctor_466350);
                break;
            case 1:
                made = BuildAt(first, &ElectricWall::ctor_421DA0);
                break;
            default:
                made = BuildAt(first, &MovingBomb::ctor_46FD40);
                break;
        }
        if (!made)
        {
            return;
        }
        const s32 id = made->mObjectId;
        auto* attacker = mivo_new<Fuzz::PulledSwitchWorld::Bodiless>();
        attacker->Make();

        for (s32 frame = 0; frame < kFrames; ++frame)
        {
            BaseGameObject* live = sObjectIds_5C1B70.Find_449CF0(id);
            if (frame == data[1])
            {
                Event_Broadcast_422BC0(kEventJexOhm, hero);
                Event_Broadcast_422BC0(kEventAlarm, attacker);
            }
            if (live && frame == data[2])
            {
                if (auto* living = dynamic_cast<BaseZaduzGameObject*>(live))
                {
                    // Of the attacker's type only for the blow: the effects that look for their own
                    // kind among the objects by type would take it for one of theirs.
                    attacker->SetType(static_cast<MivoTypes>(data[3] & 0x7F));
                    Fuzz::PathWorld::HitWith(*living, attacker, data[3] & 0x80);
                    attacker->SetType(MivoTypes::eNone_0);
                }
            }
            Fuzz::PathWorld::DeathAndScreenChangeOfFrame(frame, data[4], attacker, data[5]);
            Fuzz::PathWorld::StepWithoutHero(hero);
            Fuzz::PathWorld::RenderEveryObject();
        }
        Fuzz::PathWorld::ChangeCameraThenPath();
    });
    sWorld->Clear();
    Fuzz::PathWorld::MapView::Hide();
    gMovingBomb_5C300C = nullptr;
    sActiveHero_5C1B68 = spJex_554D5C;
    return 0;
}

} // namespace electric_hazards_records_fuzzer
