// The background animation's (kind 13), the snooze-letter spawner's (kind 72) and the rock-dropping
// hoist's (kind 2) path records as their readers take them: the record in the camera's cell of the
// path world (floors of both planes below it), the object built from it, its switch on or off,
// frames of it and of what it makes updated and drawn into video memory through the
// ordering-table walk (letters rising and bursting, pebbles falling, bouncing and leaving), a
// hero's death and a screen change within the path, then screen changes within the path and out
// of it.
//
// Input: byte 0 the scene (0 an animation, 1 a spawner, 2 a hoist; the rest of the byte is
// ignored), byte 1 what every switch reads, byte 2 the frame of a hero's death, byte 3 the frame of
// a screen change within the path (0xFF: never, for each), byte 4 the debug x offset, bytes 5 to 12
// the record's rectangle (s16 left, top, right and bottom, from the camera's top-left corner). The
// rest, at most 16 bytes, is the record's payload from offset 16, so that a short input makes a
// record too short for its fields.

#include "FuzzSupport.hpp"
#include "PathWorldFuzz.hpp"

#include "Animation/AnimResources.hpp"
#include "Core/ObjectIds.hpp"
#include "Core/SwitchStates.hpp"
#include "Effects/BackgroundAnimation.hpp"
#include "Effects/HoistRocksEffect.hpp"
#include "Effects/ZzzSpawner.hpp"
#include "Map/PathRecordField.hpp"
#include "Menus/QwCheat.hpp"
#include "Psx/Psx.hpp"
#include "Psx/PsxDrawOTag.hpp"
#include "Renderer/Bitmap.hpp"
#include "Renderer/IRenderer.hpp"
#include "Screen/ScreenManager.hpp"

#include <array>
#include <vector>

namespace ambient_decor_records_fuzzer {

namespace {

constexpr std::size_t kHeadBytes = 13;
constexpr std::size_t kMostPayload = 16;
constexpr s32 kFrames = 90;
constexpr s32 kOtLayers = 64;
constexpr u16 kHoistKindRocks = 2;

Fuzz::PathWorld::World* sWorld = nullptr;
Fuzz::PathWorld::MapView sView;

s16 S16(const std::uint8_t* at)
{
    return static_cast<s16>(at[0] | (at[1] << 8));
}

// Every live object's frame drawn as the display draws it: its primitives through the walk.
void DrawEverythingInVideoMemory()
{
    std::array<PrimHeader*, kOtLayers> ot{};
    PSX_ClearOTag_4F6290(ot.data(), static_cast<s32>(ot.size()));
    for (s32 i = 0; i < gBaseGameObject_list_BB47C4->Size(); i++)
    {
        BaseGameObject* obj = gBaseGameObject_list_BB47C4->ItemAt(i);
        if (obj && !obj->mFlags.Get(BaseGameObject::kDead) && obj->mFlags.Get(BaseGameObject::kDrawable))
        {
            obj->vRender(ot.data());
        }
    }
    PSX_DrawOTag_4F6540(ot.data());
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    sWorld = &Fuzz::PathWorld::InitOnce({HoistRocksEffect::kAnimResourceId,
                                         static_cast<s32>(BgAnimId::Menu_Decoration_1201)});
    sView = Fuzz::PathWorld::MakeMapView();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < kHeadBytes)
    {
        return 0;
    }
    const u8 scene = static_cast<u8>(data[0] % 3);
    constexpr u16 kKinds[3] = {13, 72, 2};
    constexpr s16 kCameraX = Fuzz::PathWorld::kCameraCellX * Fuzz::PathWorld::kCellWidth;
    const auto placed = [](s16 v) { return static_cast<s16>(kCameraX + v); };
    std::vector<Fixtures::PathRecordDesc> records = {Fuzz::PathWorld::RecordOfInput(
        kKinds[scene], placed(S16(data + 5)), S16(data + 7), placed(S16(data + 9)), S16(data + 11), data, size,
        kHeadBytes, kMostPayload)};
    sWorld->Use(Fuzz::PathWorld::Describe({{}, records}));
    sView.Show();
    for (s32 id = 0; id < 256; ++id)
    {
        SwitchStates_Set_465FF0(static_cast<u16>(id), static_cast<s8>(data[1]));
    }
    sTweakX_5C1BD0 = static_cast<s8>(data[4]);
    sTweakY_5C1BD4 = 0;
    sGnFrame_5C1B84 = 16;

    PSX_DRAWENV env{};
    PSX_SetDefDrawEnv_4F5AA0(&env, 0, 0, 640, 240);
    PSX_PutDrawEnv_4F5980(&env);

    Fuzz::RunOneInput([&] {
        Jex* hero = Fuzz::PathWorld::MakeHero();
        Path_TLV* first = sWorld->CameraRecord(0);
        const s32 info = static_cast<s32>(sWorld->CurrentPath().TLVInfo_From_TLVPtr_4DB7C0(first));
        BaseGameObject* made = nullptr;
        if (scene == 0)
        {
            made = Fuzz::PathWorld::Build<BackgroundAnimation>(
                [&](BackgroundAnimation* anim) { anim->ctor_40D270(first, info); });
        }
        else if (scene == 1)
        {
            made = Fuzz::PathWorld::Build<ZzzSpawner>([&](ZzzSpawner* spawner) { spawner->ctor_4C4070(first, info); });
        }
        else if (ReadRecordField<u16>(first, 16) == kHoistKindRocks)
        {
            // The factory's test: only rock-dropping hoists make the effect.
            made = Fuzz::PathWorld::Build<HoistRocksEffect>(
                [&](HoistRocksEffect* effect) { effect->ctor_45D270(first, info); });
        }
        if (!made)
        {
            return;
        }
        const s32 id = made->mObjectId;
        for (s32 frame = 0; frame < kFrames; ++frame)
        {
            Fuzz::PathWorld::DeathAndScreenChangeOfFrame(frame, data[2], sObjectIds_5C1B70.Find_449CF0(id), data[3]);
            Fuzz::PathWorld::StepWithoutHero(hero);
            DrawEverythingInVideoMemory();
        }
        Fuzz::PathWorld::ChangeCameraThenPath();
    });
    BMP_unlock_4F2100(&sPsxVram_C1D160);
    IRenderer::GetRenderer()->EndFrame();
    sWorld->Clear();
    Fuzz::PathWorld::MapView::Hide();
    sTweakX_5C1BD0 = 0;
    sActiveHero_5C1B68 = spJex_554D5C;
    return 0;
}

} // namespace ambient_decor_records_fuzzer
