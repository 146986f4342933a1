// One engine frame (update, animations, render into the ordering table, removal of the dead) of 32
// guards built from their records, patrolling between bounds at 450 and 720 over a path of 256
// collision lines with `percentBeatWorker` 255, among 64 workers standing on the same floor: nearly
// every frame each walking guard draws under its chance and searches the whole living list, its
// fellows, the hero and the workers, for a worker standing across its probe two blocks ahead. The
// workers are short of the probe's two blocks, so none is found and every search runs to the end
// of the list; they stand, and their own update does nothing. The hero stands out of sight behind
// a wall. Next to a copy of the 1 MiB of emulated video memory, in the same run.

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

#include <vector>

namespace GroxBeatBench {

namespace {

constexpr s32 kGuards = 32;
constexpr s32 kWorkers = 64;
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
constexpr s16 kBeatEveryFrame = 255;
constexpr std::size_t kVideoMemoryBytes = 1024 * 1024;

class StandingHero : public Jex
{
};

// A worker as the guards' search sees it: a living object of the worker's type with a body.
class StandingWorker : public BaseZaduzGameObject
{
public:
    void Make(u8** figure, s16 x)
    {
        ctor_408240(0);
        SetType(MivoTypes::eTallek_110);
        BenchSupport::GiveSmallFigure(*this, figure);
        mPosX = FP_FromInteger(x);
        mPosY = FP_FromInteger(kFloorY);
        mScale = 1;
        mHealth = FP_FromInteger(1);
        // Its box is its frame's, as a worker's is.
        mBoxIsFrameBox = true;
    }
    void vUpdate() override {}
};

void LinkFloorPieces(std::vector<Fixtures::PathLineDesc>& lines, s32 count)
{
    for (s32 i = 0; i < count; ++i)
    {
        Fixtures::PathLineDesc& piece = lines[static_cast<std::size_t>(i)];
        piece.previous = static_cast<s16>(i > 0 ? i - 1 : -1);
        piece.next = static_cast<s16>(i + 1 < count ? i + 1 : -1);
    }
}

class BeatRig
{
public:
    BeatRig() : mLists(kCellWidth, kCellHeight, kGuards * 3 + kWorkers + 16, kGuards * 3 + kWorkers + 16)
    {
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

        // The guards' records, their bounds, and an invisible zone away from the hero that every
        // sighting looks through. No pause: a guard at its bound turns at once and walks on.
        std::vector<Fixtures::PathRecordDesc> camera;
        for (s32 i = 0; i < kGuards; ++i)
        {
            Fixtures::GroxFields fields;
            fields.startState = 1;
            fields.boundId = kBoundId;
            fields.startDirection = static_cast<std::int16_t>(i % 2);
            Fixtures::PathRecordDesc record =
                Fixtures::GroxPathRecord(static_cast<s16>(kLeftBound + 10 + i * 8), kGuardTop, fields);
            Fixtures::PutS16(record.payload, GroxRecord::kPercentBeatWorker - 16, kBeatEveryFrame);
            camera.push_back(record);
        }
        camera.push_back(Fixtures::GroxBoundRecord(32, kLeftBound, kGuardTop, kBoundId));
        camera.push_back(Fixtures::GroxBoundRecord(45, kRightBound, kGuardTop, kBoundId));
        camera.push_back(Fixtures::InvisibleZoneRecord(kCellWidth + 200, 0, kCellWidth + 220, 20));

        std::vector<Fixtures::PathLineDesc> lines = BenchSupport::FloorInPiecesAndHighWalls(kCellWidth, kFloorY, kLines);
        LinkFloorPieces(lines, kLines / 2);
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
        mSavedHero = sActiveHero_5C1B68;
        mSavedControlled = sControlledCharacter_5C1B8C;
        sActiveHero_5C1B68 = hero;
        sControlledCharacter_5C1B8C = hero;

        for (s32 i = 0; i < kGuards; ++i)
        {
            auto* pTlv = reinterpret_cast<Path_TLV*>(*mWorld.path.pathResource +
                                                     mWorld.layout.RecordStart(1, static_cast<std::size_t>(i)));
            auto* guard = mivo_new<Grox>();
            guard->ctor_4B1370(pTlv, static_cast<s32>(mWorld.path.TLVInfo_From_TLVPtr_4DB7C0(pTlv)));
            if (guard->mFlags.Get(BaseGameObject::kDead) || !guard->mCollisionLine)
            {
                return;
            }
            guards.push_back(guard);
        }
        // After the guards in the living list, so that every search passes them all first.
        for (s32 i = 0; i < kWorkers; ++i)
        {
            auto* worker = mivo_new<StandingWorker>();
            if (!worker)
            {
                return;
            }
            worker->Make(figure, static_cast<s16>(kHidingWallX + 20 + i * 5));
        }
        ok = true;
    }

    ~BeatRig()
    {
        BenchSupport::OneCameraLists::DeleteObjects();
        sActiveHero_5C1B68 = mSavedHero;
        sControlledCharacter_5C1B8C = mSavedControlled;
    }

    BeatRig(const BeatRig&) = delete;
    BeatRig& operator=(const BeatRig&) = delete;

    // What went wrong during the frames, or null.
    const char* Fault() const
    {
        if (gBaseGameObject_list_BB47C4->Size() > kGuards * 3 + kWorkers + 8)
        {
            return "objects piled up";
        }
        for (Grox* guard : guards)
        {
            if (guard->mFlags.Get(BaseGameObject::kDead))
            {
                return "a guard left";
            }
            if (FP_GetExponent(guard->mPosX) <= kHidingWallX)
            {
                return "a guard got past the wall";
            }
            if (guard->SightingTest(Grox::SightingRow::eIdleOrWalking))
            {
                return "a guard sees the hero";
            }
            // A guard that found a worker beats it, and the frame no longer measures the search.
            if (guard->BrainIs(&Grox::Brain_StoppingNextToTallek_20_4BF1E0) ||
                guard->BrainIs(&Grox::Brain_BeatingUp_24_4BF2B0))
            {
                return "a guard found a worker";
            }
        }
        return nullptr;
    }

    bool ok = false;
    StandingHero* hero = nullptr;
    std::vector<Grox*> guards;

private:
    BenchSupport::OneCameraLists mLists;
    BenchSupport::InstalledPath mWorld;
    Jex* mSavedHero = nullptr;
    BaseGameObject* mSavedControlled = nullptr;
};

void BM_ThirtyTwoGuardsBeatSearchFrame(benchmark::State& state)
{
    BenchSupport::RunObjectFrames<BeatRig>(state, [&state](BeatRig& rig) {
        return [&state, &rig](double) {
            if (const char* fault = rig.Fault())
            {
                state.SkipWithError(fault);
                return;
            }
            // The guards still walking when the frames end: all but those turning at a bound.
            s32 walking = 0;
            for (Grox* guard : rig.guards)
            {
                walking += guard->BrainIs(&Grox::Brain_Walking_21_4BE0C0) ? 1 : 0;
            }
            state.counters["walking_at_end"] = walking;
            BenchSupport::ReportPerObject(state, kGuards);
        };
    });
}
BENCHMARK(BM_ThirtyTwoGuardsBeatSearchFrame);

void BM_GuardBeatVideoMemoryCopy(benchmark::State& state)
{
    BenchSupport::MemcpyBaseline(state, kVideoMemoryBytes);
}
BENCHMARK(BM_GuardBeatVideoMemoryCopy);

} // namespace

} // namespace GroxBeatBench
