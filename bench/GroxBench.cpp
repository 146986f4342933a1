// One engine frame (update, animations, render into the ordering table, removal of the dead) of 32
// armed guards built from their records, standing on the floor of one camera over a path of 256
// collision lines, their shadow-zone colour unchanged (so no palette is rebuilt), each drawn with
// its shadow; next to a copy of the 1 MiB of emulated video memory, the frame meant to stay below
// it. Also one rebuild and upload of a guard's tinted palette next to one bare ray over the same
// lines, the rebuild meant to stay below it.

#include "Animation/FrameCallbacks.hpp"
#include "Core/GameLists.hpp"
#include "Core/MivoMemory.hpp"
#include "Creatures/Grox/Grox.hpp"
#include "Creatures/ShadowZoneTintedPalette.hpp"
#include "Effects/BulletShell.hpp"
#include "Effects/Particle.hpp"
#include "Effects/Shadow.hpp"
#include "Hazards/Bullet.hpp"
#include "Hero/Jex.hpp"
#include "Map/Collisions.hpp"
#include "Map/Map.hpp"
#include "Map/Path.hpp"
#include "Psx/Psx.hpp"
#include "Resources/ResourceManager.hpp"
#include "Screen/ScreenManager.hpp"
#include "fixtures/Mivo/AnimationResource.hpp"
#include "fixtures/Mivo/GroxFiles.hpp"
#include "fixtures/Mivo/JexFiles.hpp"
#include "fixtures/Mivo/ObjectList.hpp"
#include "fixtures/Mivo/PathRecords.hpp"
#include "fixtures/Mivo/PathResource.hpp"

#include "BenchSupport.hpp"

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

namespace GroxBench {

namespace {

constexpr s32 kGuards = 32;
constexpr s32 kLines = 256;
constexpr s16 kCellWidth = 375;
constexpr s16 kCellHeight = 260;
constexpr s16 kFloorY = 200;
constexpr s16 kFirstGuardX = 400;
constexpr s16 kGuardSpacing = 10;
constexpr s16 kGuardRecordAboveFloor = 20;
constexpr std::size_t kVideoMemoryBytes = 1024 * 1024;
constexpr u32 kShadowResourceId = 2035;
constexpr s16 kKeptEntries[] = {61, 62};
// The longest pause a record gives; the frames of a standing guard stay within it, since a guard
// whose pause runs out sets off on its patrol.
constexpr s16 kLongestPause = 32767;
constexpr s64 kStandingFrames = 30000;

// The camera with its 256 lines, the 32 guards' records in its cell, the guard's basic file and the
// shadow's in the heap, a screen manager over it, and the guards built from their records, for as
// long as it lives; what it replaced comes back afterwards.
class GroxRig
{
public:
    explicit GroxRig(s32 guardCount = kGuards)
        : mObjects(gBaseGameObject_list_BB47C4),
          mLiving(gBaseZaduzGameObjects_5C1B7C),
          mPlatforms(ObjList_5C1B78),
          mAnimations(gObjList_animations_5C1A24),
          mDrawables(gObjList_drawables_5C1124),
          mScreen(pScreenManager_5BB5F4),
          mSavedPath(sPath_dword_BB47C0),
          mSavedCollisions(sCollisions_DArray_5C1128),
          mMap(gMap_5C3030)
    {
        BenchSupport::ResetEngineState();
        gBaseGameObject_list_BB47C4 = Fixtures::NewList<BaseGameObject>(2 * guardCount + 8);
        gBaseZaduzGameObjects_5C1B7C = Fixtures::NewList<BaseGameObject>(guardCount + 8);
        ObjList_5C1B78 = Fixtures::NewList<BaseGameObject>(8);
        gObjList_animations_5C1A24 = Fixtures::NewList<AnimationBase>(2 * guardCount + 8);
        gObjList_drawables_5C1124 = Fixtures::NewList<BaseGameObject>(2 * guardCount + 8);

        const std::vector<Fixtures::PathLineDesc> lines =
            BenchSupport::FloorInPiecesAndHighWalls(kCellWidth, kFloorY, kLines);
        Fixtures::PathResourceDesc desc;
        desc.cellsAcross = 3;
        desc.cellsDown = 1;
        desc.lines = lines;
        desc.records.resize(3);
        Fixtures::GroxFields fields;
        fields.startState = 1;
        // Long enough that no guard sets off on its patrol while it is measured standing.
        fields.pauseTime = kLongestPause;
        for (s32 i = 0; i < guardCount; ++i)
        {
            desc.records[1].push_back(Fixtures::GroxPathRecord(static_cast<s16>(kFirstGuardX + i * kGuardSpacing),
                                                               static_cast<s16>(kFloorY - kGuardRecordAboveFloor), fields));
        }
        if (!mWorld.Install(desc, kCellWidth, kCellHeight))
        {
            return;
        }

        mFiles.push_back(BenchSupport::PutAnimInHeap(static_cast<u32>(Fixtures::kGroxBasicResource),
                                                     Fixtures::GroxAnimation(Fixtures::kGroxBasicResource)));
        mFiles.push_back(BenchSupport::PutAnimInHeap(kShadowResourceId, Fixtures::JexAnimResource(kShadowResourceId)));
        for (u8** file : mFiles)
        {
            if (!file)
            {
                return;
            }
        }

        pScreenManager_5BB5F4 = mivo_new<ScreenManager>();
        pScreenManager_5BB5F4->BaseGameObject_ctor_4DBFA0(0, 0);
        pScreenManager_5BB5F4->mCameraOffset = gMap_5C3030.CameraWorldPosition();

        for (Path_TLV* tlv = mWorld.path.Get_First_TLV_For_Offsetted_Camera_4DB610(0, 0); tlv; tlv = Path::Next_TLV_4DB6A0(tlv))
        {
            Grox* guard = mivo_new<Grox>();
            if (!guard)
            {
                return;
            }
            guard->ctor_4B1370(tlv, static_cast<s32>(mWorld.path.TLVInfo_From_TLVPtr_4DB7C0(tlv)));
            guards.push_back(guard);
        }
        // Past the first frame, which tints every palette once.
        BenchSupport::ObjectFrame();
        ok = guards.size() == static_cast<std::size_t>(guardCount) && !Fault();
    }

    ~GroxRig()
    {
        BenchSupport::OneCameraLists::DeleteObjects();
        delete pScreenManager_5BB5F4;
        for (u8** file : mFiles)
        {
            if (file)
            {
                ResourceManager::FreeResource_49C330(file);
            }
        }
        Fixtures::DeleteList(gObjList_drawables_5C1124);
        Fixtures::DeleteList(gObjList_animations_5C1A24);
        Fixtures::DeleteList(ObjList_5C1B78);
        Fixtures::DeleteList(gBaseZaduzGameObjects_5C1B7C);
        Fixtures::DeleteList(gBaseGameObject_list_BB47C4);
        gBaseGameObject_list_BB47C4 = mObjects;
        gBaseZaduzGameObjects_5C1B7C = mLiving;
        ObjList_5C1B78 = mPlatforms;
        gObjList_animations_5C1A24 = mAnimations;
        gObjList_drawables_5C1124 = mDrawables;
        pScreenManager_5BB5F4 = mScreen;
        sPath_dword_BB47C0 = mSavedPath;
        sCollisions_DArray_5C1128 = mSavedCollisions;
        gMap_5C3030 = mMap;
    }

    GroxRig(const GroxRig&) = delete;
    GroxRig& operator=(const GroxRig&) = delete;

    // What went wrong with the guards, or null: each one alive, standing on a line, drawn with its
    // shadow.
    const char* Fault() const
    {
        for (const Grox* guard : guards)
        {
            if (guard->mFlags.Get(BaseGameObject::kDead))
            {
                return "a guard died";
            }
            if (!guard->mCollisionLine || guard->mCurrentMotion != 0)
            {
                return "a guard does not stand on the floor";
            }
            if (guard->mLastTintR == 0 || !guard->mShadow ||
                !(guard->mShadow->mAnimation.mAnimFlags & AnimationBase::eBit3_Render))
            {
                return "a guard was not drawn with its shadow";
            }
        }
        return nullptr;
    }

    bool ok = false;
    std::vector<Grox*> guards;

private:
    DynamicArrayT<BaseGameObject>* mObjects;
    DynamicArrayT<BaseGameObject>* mLiving;
    DynamicArrayT<BaseGameObject>* mPlatforms;
    DynamicArrayT<AnimationBase>* mAnimations;
    DynamicArrayT<BaseGameObject>* mDrawables;
    ScreenManager* mScreen;
    Path* mSavedPath;
    Collisions* mSavedCollisions;
    Map mMap;
    BenchSupport::InstalledPath mWorld;
    std::vector<u8**> mFiles;
};

void BM_32StandingGuardsFrame(benchmark::State& state)
{
    BenchSupport::RunInWorld<GroxRig>(
        state, true, kGuards,
        [](benchmark::State& s, GroxRig&) {
            if (!BenchSupport::FloorWalks(s, 0, kLines / 2 - 1))
            {
                return;
            }
            for (auto _ : s)
            {
                BenchSupport::ObjectFrame();
                benchmark::ClobberMemory();
            }
        },
        [](const GroxRig& rig) { return rig.Fault(); });
}
BENCHMARK(BM_32StandingGuardsFrame)->Iterations(kStandingFrames);

void BM_GuardsVideoMemoryCopy(benchmark::State& state)
{
    BenchSupport::MemcpyBaseline(state, kVideoMemoryBytes);
}
BENCHMARK(BM_GuardsVideoMemoryCopy);

void BM_TintedPaletteRebuildAndUpload(benchmark::State& state)
{
    BenchSupport::RunInWorld<GroxRig>(
        state, true, 1,
        [](benchmark::State& s, GroxRig& rig) {
            Grox* guard = rig.guards.front();
            s16 red = 100;
            for (auto _ : s)
            {
                // Another colour every time, as a walk from zone to zone would bring.
                red = red == 100 ? 101 : 100;
                RebuildTintedPalette(guard->mAnimation, guard->mTintedPalette, kTintedPaletteMaxEntries, red, 127, 118,
                                     kKeptEntries, 2, &guard->mPaletteRect);
                benchmark::ClobberMemory();
            }
        },
        [](const GroxRig&) -> const char* { return nullptr; });
}
BENCHMARK(BM_TintedPaletteRebuildAndUpload);

void BM_GuardsBareRay(benchmark::State& state)
{
    BenchSupport::RunInWorld<GroxRig>(
        state, true, 1,
        [](benchmark::State& s, GroxRig& rig) {
            const Grox* guard = rig.guards.front();
            PathLine* line = nullptr;
            FixedPoint hitX;
            FixedPoint hitY;
            for (auto _ : s)
            {
                benchmark::DoNotOptimize(sCollisions_DArray_5C1128->Raycast_417A60(
                    guard->mPosX, FP_Subtract(guard->mPosY, FP(20)), guard->mPosX, FP_Add(guard->mPosY, FP(20)), &line,
                    &hitX, &hitY, 0x1));
                benchmark::ClobberMemory();
            }
        },
        [](const GroxRig&) -> const char* { return nullptr; });
}
BENCHMARK(BM_GuardsBareRay);

// ---- guards firing ----

constexpr s32 kShooters = 16;

// The camera of the guards' frame with 16 guards in it.
class ShootersRig : public GroxRig
{
public:
    ShootersRig() : GroxRig(kShooters) {}
};

// The flash's and the spent case's files in the heap, for as long as it lives.
class ShotFiles
{
public:
    ShotFiles()
    {
        for (const s32 id : {Fixtures::kGroxFlashResource, Fixtures::kGroxShellResource})
        {
            mFiles.push_back(BenchSupport::PutAnimInHeap(static_cast<u32>(id), Fixtures::GroxAnimation(id)));
            ok = ok && mFiles.back();
        }
    }
    ~ShotFiles()
    {
        for (u8** file : mFiles)
        {
            if (file)
            {
                ResourceManager::FreeResource_49C330(file);
            }
        }
    }
    ShotFiles(const ShotFiles&) = delete;
    ShotFiles& operator=(const ShotFiles&) = delete;

    bool ok = true;

private:
    std::vector<u8**> mFiles;
};

template <class T>
s32 LiveCount()
{
    s32 n = 0;
    for (s32 i = 0; i < gBaseGameObject_list_BB47C4->Size(); i++)
    {
        BaseGameObject* obj = gBaseGameObject_list_BB47C4->ItemAt(i);
        n += dynamic_cast<T*>(obj) && !obj->mFlags.Get(BaseGameObject::kDead) ? 1 : 0;
    }
    return n;
}

// One engine frame of a camera of 16 guards that all fire at once, each through its
// shot frame event (bullet, muzzle flash, gunshot, spent case); the bullets of the frame before
// do their shots in it, and flashes and cases fly and go as a game frame has them. Next to the
// copy of the 1 MiB of video memory, meant to stay below it.
void BM_16GuardsFireAtOnceFrame(benchmark::State& state)
{
    bool filesOk = false;
    s32 bulletsMade = 0;
    s32 flashesMade = 0;
    BenchSupport::RunInWorld<ShootersRig>(
        state, true, kShooters,
        [&](benchmark::State& s, ShootersRig& rig) {
            ShotFiles files;
            filesOk = files.ok;
            if (!filesOk)
            {
                return;
            }
            s16 muzzle[2] = {Fixtures::kGroxMuzzleX, Fixtures::kGroxMuzzleY};
            const auto fire = [&] {
                for (s32 i = 0; i < kShooters; i++)
                {
                    Animation_OnFrame_Grox_4C0600(rig.guards[static_cast<std::size_t>(i)], muzzle);
                }
            };
            for (auto _ : s)
            {
                fire();
                BenchSupport::ObjectFrame();
                benchmark::ClobberMemory();
            }
            // Once more, unmeasured: every guard's shot made its bullet and flash.
            const s32 bulletsBefore = LiveCount<Bullet>();
            const s32 flashesBefore = LiveCount<Particle>();
            fire();
            bulletsMade = LiveCount<Bullet>() - bulletsBefore;
            flashesMade = LiveCount<Particle>() - flashesBefore;
            // What the shots made goes before its files do.
            for (s32 i = 0; i < gBaseGameObject_list_BB47C4->Size(); i++)
            {
                BaseGameObject* obj = gBaseGameObject_list_BB47C4->ItemAt(i);
                if (dynamic_cast<Bullet*>(obj) || dynamic_cast<Particle*>(obj) || dynamic_cast<BulletShell*>(obj))
                {
                    obj->mFlags.Set(BaseGameObject::kDead);
                }
            }
            BenchSupport::ObjectFrame();
        },
        [&](const ShootersRig& rig) -> const char* {
            if (!filesOk)
            {
                return "the shot's files could not be put in the heap";
            }
            if (bulletsMade != kShooters || flashesMade != kShooters)
            {
                return "the guards did not all fire";
            }
            return rig.Fault();
        });
}
BENCHMARK(BM_16GuardsFireAtOnceFrame)->Iterations(kStandingFrames);

// ---- end of guards firing ----

// ---- alerted and chasing guards ----
// One engine frame of 32 guards in the brains of a guard that has noticed something, in one camera
// over 256 collision lines, with the hero standing in view behind a wall at the camera's left, so
// that every sighting test runs to its wall ray: eight that called freeze and wait to shoot, eight
// alerted and listening, eight panicking, running and turning between their bounds, and eight
// chasing, which run into view each frame without their target and stop chasing. A chase in view
// ends within its first frame, so the chasers are put back at the start of their chase before
// every frame (two fields each). Against the video-memory copy above.

constexpr s16 kAlertLeftBound = 450;
constexpr s16 kAlertRightBound = 720;
constexpr s16 kAlertBoundId = 6;
constexpr s16 kAlertHeroX = 385;
constexpr s16 kAlertHidingWallX = 400;
constexpr s16 kAlertGuardTop = 180;
constexpr s32 kAlertGroup = 8;
// Far enough that no wait ends while measured.
constexpr s32 kNeverBefore = 0x3FFFFFFF;

// The hero without his files, standing: his own update is not measured here.
class AlertStandingHero : public Jex
{
};

class AlertRig
{
public:
    AlertRig()
        : mLists(kCellWidth, kCellHeight, 4 * kGuards, 4 * kGuards),
          mSavedCollisions(sCollisions_DArray_5C1128),
          mSavedHero(sActiveHero_5C1B68),
          mSavedControlled(sControlledCharacter_5C1B8C)
    {
        for (const s32 id : {412, 413, 414})
        {
            mFiles.push_back(BenchSupport::PutAnimInHeap(static_cast<u32>(id), Fixtures::GroxAnimation(id)));
        }
        mFiles.push_back(BenchSupport::PutSmallFigureInHeap());
        for (u8** file : mFiles)
        {
            if (!file)
            {
                return;
            }
        }

        std::vector<Fixtures::PathRecordDesc> camera;
        for (s32 i = 0; i < kGuards; ++i)
        {
            Fixtures::GroxFields fields;
            fields.startState = 1;
            fields.boundId = kAlertBoundId;
            fields.startDirection = static_cast<std::int16_t>(Group(i) == 2 ? i % 2 : 0);
            camera.push_back(Fixtures::GroxPathRecord(StartX(i), kAlertGuardTop, fields));
        }
        camera.push_back(Fixtures::GroxBoundRecord(32, kAlertLeftBound, kAlertGuardTop, kAlertBoundId));
        camera.push_back(Fixtures::GroxBoundRecord(45, kAlertRightBound, kAlertGuardTop, kAlertBoundId));

        // The last of the high walls comes down between the hero and the guards.
        std::vector<Fixtures::PathLineDesc> lines = BenchSupport::FloorInPiecesAndHighWalls(kCellWidth, kFloorY, kLines);
        lines.back().x1 = kAlertHidingWallX;
        lines.back().x2 = kAlertHidingWallX;
        lines.back().y1 = kFloorY - 100;
        lines.back().y2 = kFloorY;
        lines.back().length = 100;
        Fixtures::PathResourceDesc desc;
        desc.cellsAcross = 3;
        desc.cellsDown = 1;
        desc.lines = lines;
        desc.records = {{}, camera, {}};
        if (!mWorld.Install(desc, kCellWidth, kCellHeight))
        {
            return;
        }

        hero = mivo_new<AlertStandingHero>();
        hero->ctor_408240(0);
        hero->SetType(MivoTypes::eJex_69);
        BenchSupport::GiveSmallFigure(*hero, mFiles.back());
        hero->mPosX = FP_FromInteger(kAlertHeroX);
        hero->mPosY = FP_FromInteger(kFloorY);
        hero->mScale = 1;
        hero->mHealth = FP_FromInteger(1);
        hero->mFlags.Clear(BaseGameObject::kUpdatable);
        hero->mFlags.Clear(BaseGameObject::kDrawable);
        sActiveHero_5C1B68 = hero;
        sControlledCharacter_5C1B8C = hero;

        for (s32 i = 0; i < kGuards; ++i)
        {
            auto* pTlv = reinterpret_cast<Path_TLV*>(*mWorld.path.pathResource +
                                                     mWorld.layout.RecordStart(1, static_cast<std::size_t>(i)));
            auto* guard = mivo_new<Grox>();
            if (!guard)
            {
                return;
            }
            guard->ctor_4B1370(pTlv, static_cast<s32>(mWorld.path.TLVInfo_From_TLVPtr_4DB7C0(pTlv)));
            if (guard->mFlags.Get(BaseGameObject::kDead) || !guard->mCollisionLine)
            {
                return;
            }
            guard->mBrainTimer = kNeverBefore;
            switch (Group(i))
            {
                case 0:
                    guard->SetBrain(&Grox::Brain_SpottedEnemy_7_4B3240);
                    break;
                case 1:
                    guard->SetBrain(&Grox::Brain_GetAlerted_23_4BEC40);
                    break;
                case 2:
                    guard->SetBrain(&Grox::Brain_PanicRunning_13_4BC780);
                    guard->mNextMotion = 4;
                    break;
                default:
                    guard->mIsChasing = 1;
                    guard->mNextMotion = 4;
                    chasers.push_back(guard);
                    break;
            }
            guards.push_back(guard);
        }
        // Into their stride: the panicking and the chasing guards run from here on.
        for (s32 frame = 0; frame < 8; ++frame)
        {
            RestartChases();
            BenchSupport::ObjectFrame();
        }
        ok = !Fault();
    }

    ~AlertRig()
    {
        BenchSupport::OneCameraLists::DeleteObjects();
        for (u8** file : mFiles)
        {
            if (file)
            {
                ResourceManager::FreeResource_49C330(file);
            }
        }
        sCollisions_DArray_5C1128 = mSavedCollisions;
        sActiveHero_5C1B68 = mSavedHero;
        sControlledCharacter_5C1B8C = mSavedControlled;
    }

    AlertRig(const AlertRig&) = delete;
    AlertRig& operator=(const AlertRig&) = delete;

    // Each chaser back at its start, running, in the brain Chasing.
    void RestartChases()
    {
        for (std::size_t i = 0; i < chasers.size(); ++i)
        {
            chasers[i]->mPosX = FP_FromInteger(StartX(static_cast<s32>(3 * kAlertGroup + i)));
            chasers[i]->SetBrain(&Grox::Brain_Chasing_17_4BCBD0);
        }
    }

    // What went wrong, or null: each guard alive, on its floor, unseeing, in its group's brains.
    const char* Fault() const
    {
        if (gBaseGameObject_list_BB47C4->Size() > kGuards * 3 + 8)
        {
            return "objects piled up";
        }
        for (s32 i = 0; i < kGuards; ++i)
        {
            Grox* guard = guards[static_cast<std::size_t>(i)];
            if (guard->mFlags.Get(BaseGameObject::kDead))
            {
                return "a guard left";
            }
            const s32 x = FP_GetExponent(guard->mPosX);
            if (x <= kAlertHidingWallX || x >= 2 * kCellWidth || !guard->mCollisionLine)
            {
                return "a guard left its floor";
            }
            const bool inGroup[] = {
                guard->BrainIs(&Grox::Brain_SpottedEnemy_7_4B3240),
                guard->BrainIs(&Grox::Brain_GetAlerted_23_4BEC40),
                guard->BrainIs(&Grox::Brain_PanicRunning_13_4BC780) ||
                    guard->BrainIs(&Grox::Brain_PanicTurning_12_4BC490),
                guard->BrainIs(&Grox::Brain_StopChasing_16_4BCE30),
            };
            if (!inGroup[Group(i)])
            {
                return "a guard left its group's brains";
            }
        }
        return nullptr;
    }

    bool ok = false;
    AlertStandingHero* hero = nullptr;
    std::vector<Grox*> guards;
    std::vector<Grox*> chasers;

private:
    static s32 Group(s32 i) { return i / kAlertGroup; }
    // Spread over the beat; the panicking guards start in its middle.
    static s16 StartX(s32 i)
    {
        const s32 group = Group(i);
        const s32 n = i % kAlertGroup;
        return static_cast<s16>(group == 2 ? 560 + n * 6 : kAlertLeftBound + 20 + group * 60 + n * 7);
    }

    BenchSupport::OneCameraLists mLists;
    Collisions* mSavedCollisions;
    Jex* mSavedHero;
    BaseGameObject* mSavedControlled;
    BenchSupport::InstalledPath mWorld;
    std::vector<u8**> mFiles;
};

void BM_32AlertAndChasingGuardsFrame(benchmark::State& state)
{
    BenchSupport::RunInWorld<AlertRig>(
        state, true, kGuards,
        [](benchmark::State& s, AlertRig& rig) {
            if (!BenchSupport::FloorWalks(s, 0, kLines / 2 - 1))
            {
                return;
            }
            s32 turns = 0;
            for (auto _ : s)
            {
                rig.RestartChases();
                BenchSupport::ObjectFrame();
                turns += rig.guards[2 * kAlertGroup]->BrainIs(&Grox::Brain_PanicTurning_12_4BC490) ? 1 : 0;
                benchmark::ClobberMemory();
            }
            // Frames in which the first panicking guard was turning: 0 if it only ran.
            s.counters["panic_turning_frames"] = turns;
        },
        [](const AlertRig& rig) { return rig.Fault(); });
}
BENCHMARK(BM_32AlertAndChasingGuardsFrame);
// ---- end of alerted and chasing guards ----

} // namespace

} // namespace GroxBench
