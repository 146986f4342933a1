// A player's frame: the game loop's own frame (update, the animations, render into the ordering
// table, rasterisation into video memory, the present into the window's texture and the removal of
// the dead) in each of the sample's five busiest rooms, against the frame budget. The rooms are the
// sample's own level data as the fixture writer lays it out, entered as the game enters them: the
// hero made at the start camera, the camera changed to the room, and the hero come out of the room's
// door back, standing there. The measured frames follow a settling stretch, so that what a room keeps
// making (the plates' sparks and their debris) is at the count it keeps.
//
// "Busiest" is by objects in view (ObjectsInView below) over the first 23 seconds in each
// camera: the switch room and the bar room with their sparking plates, the chisel room with its
// worker and its portal's doves, the pack room's web spinners and the dove room's flock and
// critters, the next in line (the right-hand camera) as busy as the dove room but running fewer
// animations.
//
// Each room also says how many allocations its frames made (allocs_per_frame): none per frame is
// the rule once the camera is loaded.

#include "AllocationCount.hpp"
#include "BenchSupport.hpp"

#include "AutoPlayer/BaseGameAutoPlayer.hpp"
#include "Core/BaseAnimatedWithPhysicsGameObject.hpp"
#include "Core/GameLists.hpp"
#include "Creatures/Dove.hpp"
#include "Game/GameLoop.hpp"
#include "Hero/Jex.hpp"
#include "Map/Collisions.hpp"
#include "Map/Map.hpp"
#include "Map/Path.hpp"
#include "Map/PathTables.hpp"
#include "Math/Math.hpp"
#include "Mechanisms/LCDMessages.hpp"
#include "Renderer/IRenderer.hpp"
#include "Resources/ResourceManager.hpp"
#include "Renderer/VGA.hpp"
#include "Screen/ScreenManager.hpp"
#include "Sdl/SdlSystem.hpp"
#include "Sdl/SdlWindow.hpp"
#include "Sys/SysWindow.hpp"
#include "fixtures/Common/CdEmulation.hpp"
#include "fixtures/Common/ScriptedPads.hpp"
#include "fixtures/Common/TempDir.hpp"
#include "fixtures/Mivo/SampleGame.hpp"
#include "fixtures/Mivo/SampleScene.hpp"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <string>

namespace SampleRoomFrameBench {

namespace {

struct Room
{
    const char* name;
    int camera;
    // The middle of the room's door back, which the hero comes out of.
    s16 (*doorBackX)();
};

const Room kRooms[] = {
    {"SwitchRoom", Fixtures::kSampleSwitchRoomCamera, Fixtures::SampleRoomDoorX},
    {"BarRoom", Fixtures::kSampleBarCamera, Fixtures::SampleBarDoorX},
    {"ChiselRoom", Fixtures::kSampleChiselCamera, Fixtures::SampleChiselDoorX},
    {"PackRoom", Fixtures::kSamplePackCamera, Fixtures::SamplePackDoorX},
    {"DoveRoom", Fixtures::kSampleDoveCamera, Fixtures::SampleDoveDoorX},
};

// Twenty seconds of play in the room before the measured frames.
constexpr s32 kSettleFrames = 600;

// One hidden window for the process, as the present benchmarks have: the headless video driver's
// unless another is asked for.
SDL_Window* Window()
{
    static SDL_Window* const window = [] {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        if (!Sdl::Init(Sdl::kInitVideo | Sdl::kInitEvents))
        {
            return static_cast<SDL_Window*>(nullptr);
        }
        return sHwnd_BBB9F4 ? sHwnd_BBB9F4 : Sdl::CreateHiddenWindow(640, 480);
    }();
    return window;
}

// The objects drawn in the current camera: those of the drawable list that are drawn, and of the
// animated ones only those shown whose position or box lies in the camera.
s32 ObjectsInView()
{
    PSX_RECT camera{};
    gMap_5C3030.Get_Camera_World_Rect_481410(CameraPos::eCamCurrent_0, &camera);
    s32 count = 0;
    for (s32 i = 0; i < gObjList_drawables_5C1124->Size(); ++i)
    {
        BaseGameObject* obj = gObjList_drawables_5C1124->ItemAt(i);
        if (!obj || !obj->mFlags.Get(BaseGameObject::kDrawable) || obj->mFlags.Get(BaseGameObject::kDead))
        {
            continue;
        }
        if (auto* animated = dynamic_cast<BaseAnimatedWithPhysicsGameObject*>(obj))
        {
            if (!(animated->mAnimation.mAnimFlags & AnimationBase::eBit3_Render))
            {
                continue;
            }
            PSX_RECT box{};
            animated->vGetBoundingRect(&box, 1);
            const s32 x = FP_GetExponent(animated->mPosX);
            const s32 y = FP_GetExponent(animated->mPosY);
            const bool at = x >= camera.x && x <= camera.w && y >= camera.y && y <= camera.h;
            const bool meets = box.x <= camera.w && box.w >= camera.x && box.y <= camera.h && box.h >= camera.y;
            if (!at && !meets)
            {
                continue;
            }
        }
        ++count;
    }
    return count;
}

// The sample folder written and its first level entered at the room, with the hero standing at the
// room's door back and the room settled; the display shows into the process's window. What it
// changed comes back when it goes. fault says what went wrong, or is null.
class RoomRig
{
public:
    explicit RoomRig(const Room& room)
        : mCwd(mDir.path())
    {
        // The scene starts from no path and no lines of its own and frees them when it stops: a
        // rig before this one may have left its own there.
        sPath_dword_BB47C0 = nullptr;
        sCollisions_DArray_5C1128 = nullptr;
        mSavedHero = sActiveHero_5C1B68;
        mSavedControlled = sControlledCharacter_5C1B8C;
        mSavedFrame = sGnFrame_5C1B84;
        mSavedSeed = sRandomSeed_5D1E10;
        mHadRenderer = IRenderer::GetRenderer() != nullptr;
        fault = Enter(room);
    }

    ~RoomRig()
    {
        SetGameAutoPlayer(mSavedPlayer);
        if (mStarted)
        {
            mScene.Stop();
        }
        // The window surface goes with the scene's renderer; a renderer there before comes back.
        VGA_Shutdown_4F3170();
        if (mHadRenderer)
        {
            VGA_DisplaySet_4F32C0(640, 480, 16, 2, nullptr);
        }
        mWorld.Restore();
        sActiveHero_5C1B68 = mSavedHero;
        sControlledCharacter_5C1B8C = mSavedControlled;
        sGnFrame_5C1B84 = mSavedFrame;
        sRandomSeed_5D1E10 = mSavedSeed;
        // The paths' messages lie in the bundles that the next reading of the archives frees.
        for (s16 level = 0; level < kLevelCount; ++level)
        {
            for (u32 path = 0; path < static_cast<u32>(kPathsPerLevel); ++path)
            {
                LCDMessages::SetMessage(nullptr, level, path);
            }
        }
    }

    RoomRig(const RoomRig&) = delete;
    RoomRig& operator=(const RoomRig&) = delete;

    const char* fault = nullptr;

private:
    const char* Enter(const Room& room)
    {
        if (!Window())
        {
            return "no window";
        }
        sHwnd_BBB9F4 = Window();
        // The game's start-up makes the flock list.
        if (!gDovesArray_5BC100.mItems)
        {
            Dove_static_ctor_41F3A0();
        }
        Fixtures::WriteSampleGame(mDir.path(), true);
        if (!Fixtures::ResetCdEmulation())
        {
            return "the disc emulation could not be reset";
        }
        // Every run of a room plays the same frames.
        sRandomSeed_5D1E10 = 0;
        sActiveHero_5C1B68 = spJex_554D5C;
        const auto level = static_cast<LevelIds>(Fixtures::kSampleLevel);
        mScene.Start(level, Fixtures::kSamplePath, Fixtures::kSampleStartCamera, true, true);
        mStarted = true;
        if (!pScreenManager_5BB5F4 || gMap_5C3030.currentCamera != Fixtures::kSampleStartCamera)
        {
            return "the sample's first level could not be entered";
        }
        mSavedPlayer = GetGameAutoPlayer();
        SetGameAutoPlayer(&mPads);
        // The window's surface and a renderer that presents into the window, as the game's start-up
        // makes them, in place of the scene's renderer without a window.
        IRenderer::FreeRenderer();
        if (VGA_DisplaySet_4F32C0(640, 480, 16, 2, nullptr) != 0 || !IRenderer::GetRenderer())
        {
            return "no renderer for the window";
        }

        if (!RunUntil([] { return Hero() && Hero()->mCurrentMotion == 0; }, 120))
        {
            return "the hero did not stand at the start";
        }
        gMap_5C3030.SetActiveCam_480D30(level, Fixtures::kSamplePath, static_cast<s16>(room.camera),
                                        CameraSwapEffects::eInstantChange_0, 0, 0);
        if (!RunUntil([&room] { return gMap_5C3030.currentCamera == room.camera; }, 20))
        {
            return "the room's camera did not come";
        }
        // Out of the door back as its arrival puts him when no floor is in reach of the ray: at the
        // door's middle and top, falling onto its floor.
        const s32 doorX = room.doorBackX();
        Path_TLV* door = sPath_dword_BB47C0->TLV_First_Of_Type_In_Camera_4DB6D0(TlvTypes::Door_5, 0);
        while (door && !(door->mTopLeft.x <= doorX && doorX <= door->mBottomRight.x))
        {
            door = Path::TLV_Next_Of_Type_4DB720(door, TlvTypes::Door_5);
        }
        if (!door)
        {
            return "no door back in the room";
        }
        Jex* hero = Hero();
        hero->mPosX = FP_FromInteger(door->mTopLeft.x + (door->mBottomRight.x - door->mTopLeft.x) / 2);
        hero->mPosY = FP_FromInteger(door->mTopLeft.y);
        hero->mCollisionLine = nullptr;
        hero->mLastLineY = hero->mPosY;
        hero->mCurrentMotion = kFallMotion;
        hero->mLivingFlags |= BaseZaduzGameObject::kMotionChanged;
        if (!RunUntil([] { return Hero()->mCurrentMotion == 0; }, 120))
        {
            return "the hero did not stand at the door back";
        }
        for (s32 i = 0; i < kSettleFrames; ++i)
        {
            if (Game_Loop_RunOneFrame())
            {
                return "the game loop asked to quit";
            }
        }
        if (gMap_5C3030.currentCamera != room.camera || !Hero() || Hero()->mHealth.fpValue <= 0)
        {
            return "the hero did not stay in the room";
        }
        return nullptr;
    }

    static Jex* Hero() { return sActiveHero_5C1B68 == spJex_554D5C ? nullptr : sActiveHero_5C1B68; }

    // Frames until the condition holds, at most limit; false also when the loop asks to quit.
    template <class Condition>
    static bool RunUntil(Condition done, s32 limit)
    {
        for (s32 i = 0; i < limit && !done(); ++i)
        {
            if (Game_Loop_RunOneFrame())
            {
                return false;
            }
        }
        return done();
    }

    static constexpr s16 kFallMotion = 3;

    // The lists, the path, the lines, the managers and the map the scene replaces, as they were.
    struct World
    {
        void Restore() const
        {
            gBaseGameObject_list_BB47C4 = objects;
            gObjList_drawables_5C1124 = drawables;
            gFG1List_5D1E28 = foreground;
            gObjList_animations_5C1A24 = animations;
            sShadowZone_dArray_5C1B80 = shadowZones;
            gBaseZaduzGameObjects_5C1B7C = living;
            ObjList_5C1B78 = platforms;
            pResourceManager_5C1BB0 = resources;
            pScreenManager_5BB5F4 = screen;
            sPath_dword_BB47C0 = path;
            sCollisions_DArray_5C1128 = collisions;
            gMap_5C3030 = map;
        }

        DynamicArrayT<BaseGameObject>* objects = gBaseGameObject_list_BB47C4;
        DynamicArrayT<BaseGameObject>* drawables = gObjList_drawables_5C1124;
        DynamicArrayT<BaseGameObject>* foreground = gFG1List_5D1E28;
        DynamicArrayT<AnimationBase>* animations = gObjList_animations_5C1A24;
        DynamicArrayT<BaseGameObject>* shadowZones = sShadowZone_dArray_5C1B80;
        DynamicArrayT<BaseGameObject>* living = gBaseZaduzGameObjects_5C1B7C;
        DynamicArrayT<BaseGameObject>* platforms = ObjList_5C1B78;
        ResourceManager* resources = pResourceManager_5C1BB0;
        ScreenManager* screen = pScreenManager_5BB5F4;
        Path* path = sPath_dword_BB47C0;
        Collisions* collisions = sCollisions_DArray_5C1128;
        Map map = gMap_5C3030;
    };

    // First: it keeps what was there before anything is changed.
    World mWorld;
    Fixtures::TempDir mDir;
    Fixtures::ScopedWorkingDirectory mCwd;
    Fixtures::SampleScene mScene;
    Fixtures::ScriptedPads mPads;
    bool mStarted = false;
    bool mHadRenderer = false;
    BaseGameAutoPlayer* mSavedPlayer = nullptr;
    Jex* mSavedHero = nullptr;
    BaseGameObject* mSavedControlled = nullptr;
    u32 mSavedFrame = 0;
    u8 mSavedSeed = 0;
};

void BM_SampleRoomFrame(benchmark::State& state, const Room& room)
{
    BenchSupport::QuietLog quiet;
    RoomRig rig(room);
    if (rig.fault)
    {
        state.SkipWithError(rig.fault);
        return;
    }
    const s32 inView = ObjectsInView();
    const s32 listed = gBaseGameObject_list_BB47C4->Size();
    const u64 allocationsBefore = AllocationCount::Now();
    bool quit = false;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state)
    {
        quit = Game_Loop_RunOneFrame() || quit;
    }
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    const u64 allocations = AllocationCount::Now() - allocationsBefore;
    if (quit || gMap_5C3030.currentCamera != room.camera)
    {
        state.SkipWithError("the frames left the room");
        return;
    }
    BenchSupport::ReportShareOfFrameBudget(state, elapsed.count());
    state.counters["in_view"] = inView;
    state.counters["objects"] = listed;
    if (AllocationCount::Kept())
    {
        state.counters["allocs_per_frame"] =
            static_cast<double>(allocations) / static_cast<double>(state.iterations());
    }
}

const bool sRegistered = [] {
    for (const Room& room : kRooms)
    {
        const std::string name = std::string("BM_SampleRoomFrame/") + room.name;
        benchmark::RegisterBenchmark(name.c_str(), BM_SampleRoomFrame, room)->Unit(benchmark::kMicrosecond);
    }
    return true;
}();

} // namespace

} // namespace SampleRoomFrameBench
