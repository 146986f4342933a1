// The land mine's (kind 24) and the timed mine's (kind 14) path records as their constructors read
// them: the record in the camera's cell over the path world's floors, perhaps on a lift's line and
// beside a second mine of its kind, the mine built from it, something that may stand on it, a
// press, a thrown item or a blow, a hero's death and a screen change within the path, frames of it
// drawn, and screen changes within the path and out of it.
//
// Input: byte 0 the scene (bit 0 a timed mine, else a land mine; bit 1 a lift under it; bit 2 a
// second mine beside it; bit 3 something that sets off explosives stands on it, bit 4 at half size;
// bit 5 the camera is drawn), byte 1 the frame of a press, byte 2 the frame of a hit, byte 3 the
// hit (bit 7 a thrown item, else a blow from an attacker of that type), byte 4 the frame of a
// hero's death, byte 5 the frame of a screen change within the path (0xFF: never, for each), byte
// 6 the frame counter at the start. The rest, at most 12 bytes, is the record's payload from offset
// 16, so that a short input makes a record too short for its fields.

#include "FuzzSupport.hpp"
#include "PathWorldFuzz.hpp"
#include "PulledSwitchFuzzWorld.hpp"

#include "Animation/AnimResources.hpp"
#include "Core/BaseZaduzGameObject.hpp"
#include "Core/ObjectIds.hpp"
#include "Hazards/Mine.hpp"
#include "Hazards/TimedMine.hpp"
#include "Map/Camera.hpp"
#include "Mechanisms/LiftPoint.hpp"
#include "Screen/ScreenManager.hpp"
#include "fixtures/Mivo/MineFiles.hpp"

#include <vector>

namespace mine_records_fuzzer {

namespace {

constexpr std::size_t kHeadBytes = 7;
constexpr std::size_t kMostPayload = 12;
constexpr s32 kFrames = 40;
constexpr s16 kLeft = 500;
constexpr s16 kRight = 521;
constexpr s16 kBesideLeft = 600;
constexpr s16 kBesideRight = 621;
// The lift's line, and the record's top above it or above the floors.
constexpr s16 kLiftLineY = 150;
constexpr s16 kTopOverLift = 144;
constexpr s16 kTopOverFloor = 185;

Fuzz::PathWorld::World* sWorld = nullptr;
Fuzz::PathWorld::MapView sView;

// An animated body of the mine's art, for the lift and what stands on the mine.
void InitBody(BaseAnimatedWithPhysicsGameObject& obj)
{
    const FlatAnimRecord row = AnimRec_Mivo(Mine::kBodyAnimId);
    u8** res = obj.Add_Resource_4DC130(ResourceManager::Resource_Anim, row.mResourceId);
    obj.Animation_Init_424E10(row.mFrameTableOffset, row.mMaxW, row.mMaxH, res, 1, 1);
}

// A lift that stays where it was built; its line runs along its rectangle's top.
class StillLift : public LiftPoint
{
public:
    void Make(s16 x1, s16 y1, s16 x2)
    {
        ctor_408240(0);
        SetType(MivoTypes::eLiftPoint_78);
        Path_TLV record{};
        record.mTopLeft = PSX_Point{x1, y1};
        record.mBottomRight = PSX_Point{x2, static_cast<s16>(y1 + 30)};
        const FlatAnimRecord row = AnimRec_Mivo(Mine::kBodyAnimId);
        u8** res = Add_Resource_4DC130(ResourceManager::Resource_Anim, row.mResourceId);
        AddDynamicCollision_4971C0(row.mFrameTableOffset, row.mMaxW, row.mMaxH, res, &record, &gMap_5C3030, -1);
    }
    void vUpdate() override {}
    void vRender(PrimHeader** ppOt) override { Render_424B90(ppOt); }
    void vScreenChanged() override { ScreenChanged_4DC0A0(); }
};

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
        }
        InitBody(*this);
        mPosX = FP_FromInteger(x);
        mPosY = FP_FromInteger(y);
        mLivingFlags |= kCanSetOffExplosives;
    }
};

template <class T>
BaseZaduzGameObject* BuildMines(Path_TLV* first, Path_TLV* second, void (T::*ctor)(Path_TLV*, s32))
{
    Path& path = sWorld->CurrentPath();
    T* mine = Fuzz::PathWorld::Build<T>(
        [&](T* obj) { (obj->*ctor)(first, static_cast<s32>(path.TLVInfo_From_TLVPtr_4DB7C0(first))); });
    if (mine && second)
    {
        Fuzz::PathWorld::Build<T>(
            [&](T* obj) { (obj->*ctor)(second, static_cast<s32>(path.TLVInfo_From_TLVPtr_4DB7C0(second))); });
    }
    return mine;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    sWorld = &Fuzz::PathWorld::InitOnce({});
    Fuzz::PulledSwitchWorld::KeepInHeap(Fixtures::kMineBodyResourceId, Fixtures::MineBodyAnimation());
    Fuzz::PulledSwitchWorld::KeepInHeap(Fixtures::kMineLightResourceId, Fixtures::MineLightAnimation());
    Fuzz::PulledSwitchWorld::KeepInHeap(Fixtures::kTimedMineBodyResourceId, Fixtures::TimedMineBodyAnimation());
    Fuzz::PulledSwitchWorld::KeepInHeap(Fixtures::kBombLightResourceId, Fixtures::BombLightAnimation());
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
    const bool timed = scene & 0x1;
    const bool onLift = scene & 0x2;
    const u16 kind = timed ? 14 : 24;
    const s16 top = onLift ? kTopOverLift : kTopOverFloor;
    std::vector<Fixtures::PathRecordDesc> records = {
        Fuzz::PathWorld::RecordOfInput(kind, kLeft, top, kRight, 210, data, size, kHeadBytes, kMostPayload)};
    if (scene & 0x4)
    {
        records.push_back(Fuzz::PathWorld::RecordOfInput(kind, kBesideLeft, kTopOverFloor, kBesideRight, 210, data,
                                                         size, kHeadBytes, kMostPayload));
    }
    sWorld->Use(Fuzz::PathWorld::Describe({{}, records}));
    sView.Show(scene & 0x20);
    sGnFrame_5C1B84 = data[6];
    sMineSFXOwner_5C3008 = nullptr;

    Fuzz::RunOneInput([&] {
        if (onLift)
        {
            mivo_new<StillLift>()->Make(kLeft - 20, kLiftLineY, kRight + 20);
        }
        if (scene & 0x8)
        {
            mivo_new<Stander>()->Make((kLeft + kRight) / 2, onLift ? kLiftLineY : Fuzz::PathWorld::kFloorY,
                                      scene & 0x10);
        }
        Path_TLV* first = sWorld->CameraRecord(0);
        Path_TLV* second = records.size() > 1 ? sWorld->CameraRecord(1) : nullptr;
        BaseZaduzGameObject* mine = timed ? BuildMines(first, second, &TimedMine::ctor_410600)
                                          : BuildMines(first, second, &Mine::ctor_46B120);
        if (!mine)
        {
            return;
        }
        const s32 id = mine->mObjectId;
        auto* attacker = mivo_new<Fuzz::PulledSwitchWorld::Bodiless>();
        attacker->Make();
        attacker->SetType(static_cast<MivoTypes>(data[3] & 0x7F));

        for (s32 frame = 0; frame < kFrames; ++frame)
        {
            auto* live = static_cast<BaseZaduzGameObject*>(sObjectIds_5C1B70.Find_449CF0(id));
            if (live && frame == data[1])
            {
                live->vOnPickUpOrSlapped();
            }
            if (live && frame == data[2])
            {
                Fuzz::PathWorld::HitWith(*live, attacker, data[3] & 0x80);
            }
            Fuzz::PathWorld::DeathAndScreenChangeOfFrame(frame, data[4], attacker, data[5]);
            Fuzz::PathWorld::StepWithoutHero(nullptr);
            Fuzz::PathWorld::RenderEveryObject();
        }
        Fuzz::PathWorld::ChangeCameraThenPath();
    });
    sWorld->Clear();
    Fuzz::PathWorld::MapView::Hide();
    sMineSFXOwner_5C3008 = nullptr;
    return 0;
}

} // namespace mine_records_fuzzer
