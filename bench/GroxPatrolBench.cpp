// One engine frame (update, animations, render into the ordering table, removal of the dead) of 32
// guards built from their records, patrolling between bounds at 450 and 720 over a path of 256
// collision lines, with the hero standing in view at the camera's left behind a wall: each guard's
// brain runs its sighting test (same level, facing, the invisible-zone records and, for those that
// face him, the wall ray that finds the wall), its enemy-stopper lookup and its draw, and its
// motion moves it along the line. Unseen, he leaves them to their patrol, frame after frame. Next to
// a copy of the 1 MiB of emulated video memory, in the same run.
//
// A guard pauses two blocks before its bound but walks on to the stop frame of its walk cycle, up to
// some two blocks further, so the left bound lies two blocks short of the wall and no walk reaches
// it. The wall stands on a block's edge all the same: a guard stopped by a wall is snapped to the
// middle of its block, and from a wall inside a block that snap would carry it past the wall to the
// hero, who is then seen, and a guard that sees him stands for good.

#include "Core/BaseZaduzGameObject.hpp"
#include "Core/GameLists.hpp"
#include "Core/MivoMemory.hpp"
#include "Creatures/Grox/Grox.hpp"
#include "Game/GameLoop.hpp"
#include "Hero/Jex.hpp"
#include "Map/Collisions.hpp"
#include "Map/Map.hpp"
#include "Map/Path.hpp"
#include "Resources/ResourceManager.hpp"
#include "fixtures/Mivo/GroxFiles.hpp"
#include "fixtures/Mivo/ObjectList.hpp"
#include "fixtures/Mivo/PathRecords.hpp"
#include "fixtures/Mivo/PathResource.hpp"

#include "BenchSupport.hpp"

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

namespace GroxPatrolBench {

namespace {

constexpr s32 kGuards = 32;
constexpr s32 kLines = 256;
constexpr s16 kCellWidth = 375;
constexpr s16 kCellHeight = 260;
constexpr s16 kFloorY = 200;
constexpr s16 kGuardTop = 180;
constexpr s16 kLeftBound = 450;
constexpr s16 kRightBound = 720;
constexpr s16 kBoundId = 5;
constexpr s16 kHeroX = 385;
constexpr s16 kHidingWallX = 400;
constexpr std::size_t kVideoMemoryBytes = 1024 * 1024;

// The hero without his files, standing: his own update is not measured here.
class StandingHero : public Jex
{
};

class PatrolRig
{
public:
    PatrolRig()
    {
        BenchSupport::QuietLog quiet;
        if (!BenchSupport::EnsureVideoMemory())
        {
            return;
        }
        BenchSupport::BorrowedRenderer renderer;
        BenchSupport::ResetEngineState();

        gBaseGameObject_list_BB47C4 = Fixtures::NewList<BaseGameObject>(120);
        gBaseZaduzGameObjects_5C1B7C = Fixtures::NewList<BaseGameObject>(80);
        ObjList_5C1B78 = Fixtures::NewList<BaseGameObject>(8);
        gObjList_animations_5C1A24 = Fixtures::NewList<AnimationBase>(120);
        gObjList_drawables_5C1124 = Fixtures::NewList<BaseGameObject>(120);

        for (const s32 id : {412, 413, 414})
        {
            if (!BenchSupport::PutAnimInHeap(static_cast<u32>(id), Fixtures::GroxAnimation(id)))
            {
                return;
            }
        }
        u8** figure = BenchSupport::PutSmallFigureInHeap();
        if (!figure)
        {
            return;
        }

        // The guards' records first in the camera's cell, then their bounds and an invisible zone
        // away from the hero, which every sighting looks through.
        std::vector<Fixtures::PathRecordDesc> camera;
        for (s32 i = 0; i < kGuards; ++i)
        {
            Fixtures::GroxFields fields;
            fields.startState = 1;
            fields.boundId = kBoundId;
            fields.startDirection = static_cast<std::int16_t>(i % 2);
            Fixtures::PathRecordDesc record =
                Fixtures::GroxPathRecord(static_cast<s16>(kLeftBound + 10 + i * 8), kGuardTop, fields);
            Fixtures::PutS16(record.payload, GroxRecord::kPauseLeftMin - 16, 10);
            Fixtures::PutS16(record.payload, GroxRecord::kPauseLeftMax - 16, 40);
            Fixtures::PutS16(record.payload, GroxRecord::kPauseRightMin - 16, 10);
            Fixtures::PutS16(record.payload, GroxRecord::kPauseRightMax - 16, 40);
            Fixtures::PutS16(record.payload, GroxRecord::kPercentBeatWorker - 16, 0);
            camera.push_back(record);
        }
        camera.push_back(Fixtures::GroxBoundRecord(32, kLeftBound, kGuardTop, kBoundId));
        camera.push_back(Fixtures::GroxBoundRecord(45, kRightBound, kGuardTop, kBoundId));
        camera.push_back(Fixtures::InvisibleZoneRecord(kCellWidth + 200, 0, kCellWidth + 220, 20));

        // The last of the high walls comes down between the hero and the guards' beat.
        std::vector<Fixtures::PathLineDesc> lines = BenchSupport::FloorInPiecesAndHighWalls(kCellWidth, kFloorY, kLines);
        lines.back().x1 = kHidingWallX;
        lines.back().x2 = kHidingWallX;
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

        hero = mivo_new<StandingHero>();
        hero->ctor_408240(0);
        hero->SetType(MivoTypes::eJex_69);
        BenchSupport::GiveSmallFigure(*hero, figure);
        hero->mPosX = FP_FromInteger(kHeroX);
        hero->mPosY = FP_FromInteger(kFloorY);
        hero->mScale = 1;
        hero->mHealth = FP_FromInteger(1);
        hero->mFlags.Clear(BaseGameObject::kUpdatable);
        hero->mFlags.Clear(BaseGameObject::kDrawable);
        sActiveHero_5C1B68 = hero;
        sControlledCharacter_5C1B8C = hero;

        for (s32 i = 0; i < kGuards; ++i)
        {
            auto* pTlv = reinterpret_cast<Path_TLV*>(*mWorld.path.pathResource + mWorld.layout.RecordStart(1, static_cast<std::size_t>(i)));
            auto* guard = mivo_new<Grox>();
            guard->ctor_4B1370(pTlv, static_cast<s32>(mWorld.path.TLVInfo_From_TLVPtr_4DB7C0(pTlv)));
            if (guard->mFlags.Get(BaseGameObject::kDead) || !guard->mCollisionLine)
            {
                return;
            }
            guards.push_back(guard);
        }
        ok = true;
    }

    // What went wrong during the frames, or null.
    const char* Fault() const
    {
        if (gBaseGameObject_list_BB47C4->Size() > kGuards * 3 + 8)
        {
            return "objects piled up";
        }
        for (Grox* guard : guards)
        {
            if (guard->mFlags.Get(BaseGameObject::kDead))
            {
                return "a guard left";
            }
            // A guard that sees the hero stands for good, and the frame no longer measures a patrol.
            if (FP_GetExponent(guard->mPosX) <= kHidingWallX)
            {
                return "a guard got past the wall";
            }
            if (guard->SightingTest(Grox::SightingRow::eIdleOrWalking))
            {
                return "a guard sees the hero";
            }
        }
        return nullptr;
    }

    bool ok = false;
    StandingHero* hero = nullptr;
    std::vector<Grox*> guards;

private:
    BenchSupport::InstalledPath mWorld;
};

PatrolRig& Rig()
{
    static PatrolRig rig;
    return rig;
}

void BM_ThirtyTwoGuardsPatrolFrame(benchmark::State& state)
{
    BenchSupport::BorrowedRenderer renderer;
    PatrolRig& rig = Rig();
    if (!rig.ok)
    {
        state.SkipWithError("the rig could not be set up");
        return;
    }
    BenchSupport::QuietLog quiet;
    if (!BenchSupport::FloorWalks(state, 0, kLines / 2 - 1))
    {
        return;
    }
    double travelled = 0;
    for (auto _ : state)
    {
        const FixedPoint before = rig.guards.front()->mPosX;
        BenchSupport::ObjectFrame();
        travelled += FP_GetDouble(FP_Abs(rig.guards.front()->mPosX - before));
        benchmark::ClobberMemory();
    }
    if (const char* fault = rig.Fault())
    {
        state.SkipWithError(fault);
        return;
    }
    // How far the first guard walked, per frame: 0 while the guards only stand.
    state.counters["walked_per_frame"] =
        travelled / static_cast<double>(state.iterations() ? state.iterations() : 1);
    BenchSupport::ReportPerObject(state, kGuards);
}
BENCHMARK(BM_ThirtyTwoGuardsPatrolFrame);

void BM_GuardPatrolVideoMemoryCopy(benchmark::State& state)
{
    BenchSupport::MemcpyBaseline(state, kVideoMemoryBytes);
}
BENCHMARK(BM_GuardPatrolVideoMemoryCopy);

} // namespace

} // namespace GroxPatrolBench
