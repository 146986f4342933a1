// The water stream's (kind 77) and the door flame's (kind 51) path records as their readers take
// them: the record in the camera's cell of the path world with its state byte, the object built
// from it, every switch on or off, frames of it updated and drawn (the drops' and the sparks'
// quads drawn into video memory through the ordering-table walk), a hero's death and a screen
// change within the path, then screen changes within the path and out of it.
//
// Input: byte 0 the scene (bit 0: 0 a stream, 1 a flame; bits 1 to 3 the record's state byte),
// byte 1 what every switch reads, byte 2 the frame of a hero's death, byte 3 the frame of a screen
// change within the path (0xFF: never, for each), bytes 4 to 11 the record's rectangle (s16 left,
// top, right and bottom, from the camera's top-left corner). The rest, at most 12 bytes, is the
// record's payload from offset 16, so that a short input makes a record too short for its fields.

#include "FuzzSupport.hpp"
#include "PathWorldFuzz.hpp"
#include "PulledSwitchFuzzWorld.hpp"

#include "Core/ObjectIds.hpp"
#include "Core/SwitchStates.hpp"
#include "Effects/DoorFlame.hpp"
#include "Effects/Water.hpp"
#include "Game/GameRun.hpp"
#include "Psx/Psx.hpp"
#include "Psx/PsxDrawOTag.hpp"
#include "Renderer/Bitmap.hpp"
#include "Renderer/IRenderer.hpp"
#include "fixtures/Mivo/DoorFlameFiles.hpp"
#include "fixtures/Mivo/SparkFiles.hpp"
#include "fixtures/Mivo/WaterFiles.hpp"

#include <array>
#include <vector>

namespace water_flame_records_fuzzer {

namespace {

constexpr std::size_t kHeadBytes = 12;
constexpr std::size_t kMostPayload = 12;
constexpr s32 kFrames = 40;
constexpr s32 kOtLayers = 64;

Fuzz::PathWorld::World* sWorld = nullptr;
Fuzz::PathWorld::MapView sView;

s16 S16(const std::uint8_t* at)
{
    return static_cast<s16>(at[0] | (at[1] << 8));
}

// Every listed object's frame but the hero's drawn as the display draws it: its primitives through the walk.
void DrawInVideoMemory(const BaseGameObject* hero)
{
    std::array<PrimHeader*, kOtLayers> ot{};
    PSX_ClearOTag_4F6290(ot.data(), static_cast<s32>(ot.size()));
    for (s32 i = 0; i < gBaseGameObject_list_BB47C4->Size(); ++i)
    {
        BaseGameObject* obj = gBaseGameObject_list_BB47C4->ItemAt(i);
        if (obj && obj != hero && !obj->mFlags.Get(BaseGameObject::kDead) &&
            obj->mFlags.Get(BaseGameObject::kDrawable))
        {
            obj->vRender(ot.data());
        }
    }
    PSX_DrawOTag_4F6540(ot.data());
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    sWorld = &Fuzz::PathWorld::InitOnce({});
    Fuzz::PulledSwitchWorld::KeepInHeap(Fixtures::kWaterDropResourceId, Fixtures::WaterDropAnimation());
    Fuzz::PulledSwitchWorld::KeepInHeap(Fixtures::kSplashResourceId, Fixtures::SplashAnimation());
    Fuzz::PulledSwitchWorld::KeepInHeap(Fixtures::kFireResourceId, Fixtures::FireAnimation());
    Fuzz::PulledSwitchWorld::KeepInHeap(Fixtures::kGlowResourceId, Fixtures::GlowAnimation());
    Fuzz::PulledSwitchWorld::KeepInHeap(312, Fixtures::SparkFlashAnimResource());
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
    const bool flame = scene & 0x1;
    constexpr s16 kCameraX = Fuzz::PathWorld::kCameraCellX * 375;
    const auto placed = [](s16 v) { return static_cast<s16>(kCameraX + v); };
    Fixtures::PathRecordDesc record =
        Fuzz::PathWorld::RecordOfInput(flame ? 51 : 77, placed(S16(data + 4)), S16(data + 6), placed(S16(data + 8)),
                                       S16(data + 10), data, size, kHeadBytes, kMostPayload);
    record.state = static_cast<std::uint8_t>((scene >> 1) & 0x7);
    sWorld->Use(Fuzz::PathWorld::Describe({{}, {record}}));
    sView.Show();
    for (s32 id = 0; id < 256; ++id)
    {
        SwitchStates_Set_465FF0(static_cast<u16>(id), static_cast<s8>(data[1]));
    }
    sGnFrame_5C1B84 = 16;
    pFlameControllingTheSound_5C2C6C = nullptr;

    PSX_DRAWENV env{};
    PSX_SetDefDrawEnv_4F5AA0(&env, 0, 0, 640, 240);
    PSX_PutDrawEnv_4F5980(&env);

    Fuzz::RunOneInput([&] {
        Jex* hero = Fuzz::PathWorld::MakeHero();
        Path_TLV* first = sWorld->CameraRecord(0);
        const s32 info = static_cast<s32>(sWorld->CurrentPath().TLVInfo_From_TLVPtr_4DB7C0(first));
        BaseGameObject* made = nullptr;
        if (flame)
        {
            made = Fuzz::PathWorld::Build<DoorFlame>([&](DoorFlame* f) { f->ctor_45E460(first, info); });
        }
        else
        {
            made = Fuzz::PathWorld::Build<Water>([&](Water* w) { w->ctor_4E02C0(first, info); });
        }
        if (!made)
        {
            return;
        }
        for (s32 frame = 0; frame < kFrames; ++frame)
        {
            Fuzz::PathWorld::DeathAndScreenChangeOfFrame(frame, data[2], hero, data[3]);
            Fuzz::PathWorld::StepWithoutHero(hero);
            DrawInVideoMemory(hero);
        }
        Fuzz::PathWorld::ChangeCameraThenPath();
    });
    BMP_unlock_4F2100(&sPsxVram_C1D160);
    IRenderer::GetRenderer()->EndFrame();
    sWorld->Clear();
    Fuzz::PathWorld::MapView::Hide();
    pFlameControllingTheSound_5C2C6C = nullptr;
    sActiveHero_5C1B68 = spJex_554D5C;
    return 0;
}

} // namespace water_flame_records_fuzzer
