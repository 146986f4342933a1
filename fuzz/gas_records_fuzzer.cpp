// The gas vent's (kind 71) and the laughing gas's (kind 81) path records as their readers take
// them: the record in the camera's cell of the path world, the object built from it, the gas out or
// not, its switch on or off, frames of it updated and drawn (the cloud's primitive drawn into video
// memory through the ordering-table walk, so that its rectangle and its buffer must agree), a
// hero's death and a screen change within the path, then screen changes within the path and out of
// it.
//
// Input: byte 0 the scene (bit 0: 0 a vent, 1 a laughing gas; bit 1 the gas countdown has run
// out), byte 1 what every switch reads, byte 2 the frame of a hero's death, byte 3 the frame of a
// screen change within the path (0xFF: never, for each), bytes 4 to 11 the record's rectangle (s16
// left, top, right and bottom, from the camera's top-left corner). The rest, at most 16 bytes, is
// the record's payload from offset 16, so that a short input makes a record too short for its
// fields.

#include "FuzzSupport.hpp"
#include "PathWorldFuzz.hpp"

#include "Core/ObjectIds.hpp"
#include "Core/SwitchStates.hpp"
#include "Effects/LaughingGas.hpp"
#include "Game/GameRun.hpp"
#include "Hazards/GasEmitter.hpp"
#include "Map/Camera.hpp"
#include "Psx/Psx.hpp"
#include "Psx/PsxDrawOTag.hpp"
#include "Renderer/Bitmap.hpp"
#include "Renderer/IRenderer.hpp"
#include "Screen/ScreenManager.hpp"

#include <array>
#include <vector>

namespace gas_records_fuzzer {

namespace {

constexpr std::size_t kHeadBytes = 12;
constexpr std::size_t kMostPayload = 16;
constexpr s32 kFrames = 24;
constexpr s16 kGasLayer = 39;
constexpr s32 kOtLayers = 64;

Fuzz::PathWorld::World* sWorld = nullptr;
Fuzz::PathWorld::MapView sView;

s16 S16(const std::uint8_t* at)
{
    return static_cast<s16>(at[0] | (at[1] << 8));
}

// The object's frame drawn as the display draws it: its primitives through the walk.
void DrawInVideoMemory(BaseGameObject* obj)
{
    std::array<PrimHeader*, kOtLayers> ot{};
    PSX_ClearOTag_4F6290(ot.data(), static_cast<s32>(ot.size()));
    obj->vRender(ot.data());
    PSX_DrawOTag_4F6540(ot.data());
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    sWorld = &Fuzz::PathWorld::InitOnce({});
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
    const bool cloud = scene & 0x1;
    constexpr s16 kCameraX = Fuzz::PathWorld::kCameraCellX * 375;
    const auto placed = [](s16 v) { return static_cast<s16>(kCameraX + v); };
    std::vector<Fixtures::PathRecordDesc> records = {Fuzz::PathWorld::RecordOfInput(
        cloud ? 81 : 71, placed(S16(data + 4)), S16(data + 6), placed(S16(data + 8)), S16(data + 10), data, size,
        kHeadBytes, kMostPayload)};
    sWorld->Use(Fuzz::PathWorld::Describe({{}, records}));
    sView.Show();
    for (s32 id = 0; id < 256; ++id)
    {
        SwitchStates_Set_465FF0(static_cast<u16>(id), static_cast<s8>(data[1]));
    }
    gGasOn_5C1C00 = (scene & 0x2) ? 1 : 0;
    sGnFrame_5C1B84 = 16;
    sMainGasEmitter_5BD4C8 = nullptr;
    gGasInstanceCount_5BC214 = 0;

    PSX_DRAWENV env{};
    PSX_SetDefDrawEnv_4F5AA0(&env, 0, 0, 640, 240);
    PSX_PutDrawEnv_4F5980(&env);

    Fuzz::RunOneInput([&] {
        Jex* hero = Fuzz::PathWorld::MakeHero();
        Path_TLV* first = sWorld->CameraRecord(0);
        const s32 info = static_cast<s32>(sWorld->CurrentPath().TLVInfo_From_TLVPtr_4DB7C0(first));
        BaseGameObject* made = nullptr;
        if (cloud)
        {
            made = Fuzz::PathWorld::Build<LaughingGas>(
                [&](LaughingGas* gas) { gas->ctor_432400(static_cast<Layer>(kGasLayer), 2, first, info); });
        }
        else
        {
            made = Fuzz::PathWorld::Build<GasEmitter>([&](GasEmitter* vent) { vent->ctor_43CAA0(first, info); });
        }
        if (!made)
        {
            return;
        }
        const s32 id = made->mObjectId;
        for (s32 frame = 0; frame < kFrames; ++frame)
        {
            Fuzz::PathWorld::DeathAndScreenChangeOfFrame(frame, data[2], hero, data[3]);
            Fuzz::PathWorld::StepWithoutHero(hero);
            if (BaseGameObject* live = sObjectIds_5C1B70.Find_449CF0(id); live && !live->mFlags.Get(BaseGameObject::kDead))
            {
                DrawInVideoMemory(live);
            }
            ++sGnFrame_5C1B84;
        }
        Fuzz::PathWorld::ChangeCameraThenPath();
    });
    BMP_unlock_4F2100(&sPsxVram_C1D160);
    IRenderer::GetRenderer()->EndFrame();
    sWorld->Clear();
    Fuzz::PathWorld::MapView::Hide();
    sMainGasEmitter_5BD4C8 = nullptr;
    gGasOn_5C1C00 = 0;
    sActiveHero_5C1B68 = spJex_554D5C;
    return 0;
}

} // namespace gas_records_fuzzer
