// The motion detector's path record (kind 36) as its constructor reads it: the input's record in
// the camera's cell over the path world's floor, the detector built from it with its beam, perhaps
// the hero walking through the beam at either size, a guard moving in it and an alarm already
// running, frames in which its disable switch goes on and off, a camera swap runs, a hero's death
// and a screen change within the path are told, perhaps drawn, then screen changes within the
// path and out of it.
//
// Input: byte 0 the scene (bit 0 the hero walks through the beam, bit 1 at half size; bit 2 the
// camera is drawn; bit 3 a guard moves in the beam; bit 4 an alarm already runs; bit 5 a camera
// swap runs for the first frames), byte 1 the frame its disable switch goes on and byte 2 the frame
// it goes off, byte 3 the frame of a hero's death, byte 4 the frame of a screen change within the
// path (0xFF: never, for each), byte 5 the frame counter at the start. The rest, at most 18 bytes,
// is the record's payload from offset 16, so that a short input makes a record too short for its
// fields.

#include "FuzzSupport.hpp"
#include "PathWorldFuzz.hpp"
#include "PulledSwitchFuzzWorld.hpp"

#include "Core/BaseZaduzGameObject.hpp"
#include "Core/ObjectIds.hpp"
#include "Core/SwitchStates.hpp"
#include "Effects/Alarm.hpp"
#include "Hazards/MotionDetector.hpp"
#include "Map/Camera.hpp"
#include "Screen/ScreenManager.hpp"
#include "fixtures/Mivo/AnimationResource.hpp"
#include "fixtures/Mivo/MotionDetectorFiles.hpp"

#include <cstdlib>
#include <vector>

namespace motion_detector_records_fuzzer {

namespace {

constexpr std::size_t kHeadBytes = 6;
constexpr std::size_t kMostPayload = MotionDetectorRecord::kSize - 16;
constexpr s32 kFrames = 48;
constexpr s32 kSwapFrames = 5;
constexpr s16 kLeft = 450;
constexpr s16 kTop = 140;
constexpr s16 kRight = 550;
// A body for the hero and the guard: one frame standing on the position.
constexpr s32 kBodyResourceId = 36001;
constexpr u32 kBodyTable = 16;
constexpr u8 kBodyWidth = 16;
constexpr u8 kBodyHeight = 30;
constexpr MivoTypes kGuard = static_cast<MivoTypes>(125);

Fuzz::PathWorld::World* sWorld = nullptr;
Fuzz::PathWorld::MapView sView;

Fixtures::AnimResourceDesc Body()
{
    Fixtures::AnimResourceDesc desc;
    desc.frames = {Fixtures::StandingFrame(kBodyWidth, kBodyHeight, 0x7C00)};
    Fixtures::AnimFrameTable table;
    table.offset = kBodyTable;
    table.frames = {0};
    desc.tables = {table};
    return desc;
}

void GiveBody(BaseAnimatedWithPhysicsGameObject& obj, s32 x, bool halfSize)
{
    if (halfSize)
    {
        obj.mSpriteScale = FP_FromDouble(0.5);
    }
    u8** res = obj.Add_Resource_4DC130(ResourceManager::Resource_Anim, kBodyResourceId);
    obj.Animation_Init_424E10(kBodyTable, kBodyWidth, kBodyHeight, res, 1, 1);
    obj.mPosX = FP_FromInteger(x);
    obj.mPosY = FP_FromInteger(Fuzz::PathWorld::kFloorY);
}

// A living object that only moves: its update steps it by its velocity.
class Mover : public BaseZaduzGameObject
{
public:
    void vUpdate() override { FP_AddAssign(mPosX, mVelocityX); }
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    sWorld = &Fuzz::PathWorld::InitOnce({});
    Fuzz::PulledSwitchWorld::KeepInHeap(Fixtures::kMotionFlareResourceId, Fixtures::MotionFlareAnimation());
    Fuzz::PulledSwitchWorld::KeepInHeap(Fixtures::kMotionBeamResourceId, Fixtures::MotionBeamAnimation());
    Fuzz::PulledSwitchWorld::KeepInHeap(kBodyResourceId, Body());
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
    sWorld->Use(Fuzz::PathWorld::Describe(
        {{},
         {Fuzz::PathWorld::RecordOfInput(36, kLeft, kTop, kRight, Fuzz::PathWorld::kFloorY, data, size, kHeadBytes,
                                         kMostPayload)}}));
    sView.Show(scene & 0x4);
    sGnFrame_5C1B84 = data[5];
    alarmInstanceCount_5C1BB4 = 0;
    sAlarmObjId_550D70 = -1;
    for (u16 id = 0; id < 256; ++id)
    {
        SwitchStates_Set_465FF0(id, 0);
    }

    Fuzz::RunOneInput([&] {
        Jex* hero = Fuzz::PathWorld::MakeHero();
        if (scene & 0x1)
        {
            GiveBody(*hero, kLeft, scene & 0x2);
            hero->mCurrentMotion = 1;
        }
        if (scene & 0x8)
        {
            auto* guard = mivo_new<Mover>();
            guard->ctor_408240(0);
            guard->SetType(kGuard);
            GiveBody(*guard, (kLeft + kRight) / 2, false);
            guard->mVelocityX = FP_FromInteger(2);
        }
        if (scene & 0x10)
        {
            if (auto* alarm = mivo_new<Alarm>())
            {
                alarm->ctor_4091F0(30, 0, 0, static_cast<Layer>(39));
            }
        }
        Path& path = sWorld->CurrentPath();
        Path_TLV* tlv = path.TLV_First_Of_Type_In_Camera_4DB6D0(TlvTypes::MotionDetector_36, 0);
        if (!tlv)
        {
            return;
        }
        const s32 info = static_cast<s32>(path.TLVInfo_From_TLVPtr_4DB7C0(tlv));
        MotionDetector* detector = Fuzz::PathWorld::Build<MotionDetector>(
            [&](MotionDetector* obj) { obj->ctor_4683B0(tlv, info, nullptr); });
        if (!detector)
        {
            return;
        }
        const s32 id = detector->mObjectId;
        const u16 disableSwitch = static_cast<u16>(detector->mDisableSwitchId);
        for (s32 frame = 0; frame < kFrames; ++frame)
        {
            if (frame == data[1])
            {
                SwitchStates_Set_465FF0(disableSwitch, 1);
            }
            if (frame == data[2])
            {
                SwitchStates_Set_465FF0(disableSwitch, 0);
            }
            sNum_CamSwappers_5C1B66 = (scene & 0x20) && frame < kSwapFrames ? 1 : 0;
            Fuzz::PathWorld::DeathAndScreenChangeOfFrame(frame, data[3], sObjectIds_5C1B70.Find_449CF0(id), data[4]);
            // The hero walks a pixel a frame, his update being no part of this.
            FP_AddAssign(hero->mPosX, FP_FromInteger(1));
            Fuzz::PathWorld::StepWithoutHero(hero);
            Fuzz::PathWorld::RenderEveryObject();
        }
        sNum_CamSwappers_5C1B66 = 0;
        Fuzz::PathWorld::ChangeCameraThenPath();
    });
    sNum_CamSwappers_5C1B66 = 0;
    sWorld->Clear();
    Fuzz::PathWorld::MapView::Hide();
    alarmInstanceCount_5C1BB4 = 0;
    sAlarmObjId_550D70 = -1;
    return 0;
}

} // namespace motion_detector_records_fuzzer
