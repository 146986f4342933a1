// One engine frame (update, animations, render into the ordering table, removal of the dead) of 32
// crawlers built from their records and patrolling awake, among 64 living objects in all, over a
// path of 256 collision lines, measured against the 33.3 ms frame budget ("of_budget", next to
// BM_FrameBudget in the same run); it is meant to stay within 1 % of it.
//
// The crawlers lie in the camera, eight to a floor on four floors, and crawl to and fro inside their
// patrol ranges: every frame each one's prey search walks the living objects (past 31 bystanders of
// no kind it hunts, and a hero of the other size it cannot hunt), its search for a Vorn or Spindrel
// walks the whole object list, and its ledge search looks for a hoist record over it. The other
// lines lie in the cell to the left, where every ray still goes through them.

#include "Core/BaseZaduzGameObject.hpp"
#include "Core/GameLists.hpp"
#include "Core/MivoMemory.hpp"
#include "Creatures/Wurmel/Wurmel.hpp"
#include "Game/GameLoop.hpp"
#include "Hero/Jex.hpp"
#include "Map/Path.hpp"
#include "fixtures/Mivo/JexFiles.hpp"
#include "fixtures/Mivo/ObjectList.hpp"
#include "fixtures/Mivo/PathRecords.hpp"
#include "fixtures/Mivo/PathResource.hpp"
#include "fixtures/Mivo/WurmelFiles.hpp"

#include "BenchSupport.hpp"

#include <benchmark/benchmark.h>

#include <vector>

namespace WurmelPatrolBench {

namespace {

constexpr s32 kCrawlers = 32;
constexpr s32 kLivingObjects = 64;
constexpr s32 kFloors = 4;
constexpr s32 kPerFloor = kCrawlers / kFloors;
constexpr s32 kLines = 256;
constexpr s16 kCellWidth = 375;
constexpr s16 kCellHeight = 260;
constexpr s16 kFirstFloorY = 70;
constexpr s16 kFloorGap = 55;
constexpr s16 kFloorLeft = 380;
constexpr s16 kSpacing = 45;
constexpr s16 kHeroX = 550;

// The hero without his files, of the other size, standing: his own update is not measured here.
class StandingHero : public Jex
{
};

s16 FloorY(s32 floor)
{
    return static_cast<s16>(kFirstFloorY + floor * kFloorGap);
}

std::vector<Fixtures::PathLineDesc> FloorsAndFiller()
{
    std::vector<Fixtures::PathLineDesc> lines;
    for (s32 floor = 0; floor < kFloors; ++floor)
    {
        lines.push_back(BenchSupport::FloorLine(kFloorLeft, static_cast<s16>(kFloorLeft + kPerFloor * kSpacing), FloorY(floor)));
    }
    BenchSupport::FillWithHighWallsOnTheLeft(lines, kLines);
    return lines;
}

class PatrolRig
{
public:
    PatrolRig() : mLists(kCellWidth, kCellHeight, kLivingObjects + 40, kLivingObjects + 40)
    {
        if (!BenchSupport::PutAnimInHeap(static_cast<u32>(Fixtures::kWurmelAnimResource), Fixtures::WurmelAnimation()) ||
            !BenchSupport::PutAnimInHeap(static_cast<u32>(Fixtures::kWurmelBlowResource),
                                         Fixtures::JexAnimResource(Fixtures::kWurmelBlowResource)))
        {
            return;
        }
        u8** figure = BenchSupport::PutSmallFigureInHeap();
        if (!figure)
        {
            return;
        }

        // Awake and calm, each patrols two blocks either way of where it starts.
        std::vector<Fixtures::PathRecordDesc> camera;
        Fixtures::WurmelFields fields;
        fields.attackAngerBonus = 0;
        fields.patrolRangeInBlocks = 2;
        for (s32 i = 0; i < kCrawlers; ++i)
        {
            const s16 x = static_cast<s16>(kFloorLeft + (i % kPerFloor) * kSpacing + kSpacing / 2 - 10);
            const s16 floorY = FloorY(i / kPerFloor);
            fields.facing = static_cast<s16>(i % 2);
            camera.push_back(
                Fixtures::WurmelRecord(x, static_cast<s16>(floorY - 10), static_cast<s16>(x + 20), floorY, fields));
        }
        Fixtures::PathResourceDesc desc;
        desc.cellsAcross = 3;
        desc.cellsDown = 1;
        desc.lines = FloorsAndFiller();
        desc.records = {{}, camera, {}};
        if (!mWorld.Install(desc, kCellWidth, kCellHeight))
        {
            return;
        }

        hero = BenchSupport::HeroAside<StandingHero>(figure, kHeroX, FloorY(kFloors - 1));
        sControlledCharacter_5C1B8C = hero;

        for (s32 i = 0; i < kLivingObjects - kCrawlers - 1; ++i)
        {
            BenchSupport::SmallBystanderAt(figure, kCellWidth + 5 + i * 11, FloorY(i % kFloors));
        }

        for (s32 i = 0; i < kCrawlers; ++i)
        {
            auto* pTlv = reinterpret_cast<Path_TLV*>(*mWorld.path.pathResource +
                                                     mWorld.layout.RecordStart(1, static_cast<std::size_t>(i)));
            auto* crawler = mivo_new<Wurmel>();
            crawler->ctor_429DC0(pTlv, static_cast<s32>(mWorld.path.TLVInfo_From_TLVPtr_4DB7C0(pTlv)));
            if (crawler->mFlags.Get(BaseGameObject::kDead) || !crawler->mCollisionLine)
            {
                return;
            }
            crawlers.push_back(crawler);
        }
        ok = gBaseZaduzGameObjects_5C1B7C->Size() == kLivingObjects;
    }

    ~PatrolRig()
    {
        // The rig's path is in no level table: the records are not reset.
        for (Wurmel* crawler : crawlers)
        {
            crawler->mWurmelTlvInfo = Wurmel::kNoRecordId;
        }
        sActiveHero_5C1B68 = nullptr;
        sControlledCharacter_5C1B8C = nullptr;
    }

    PatrolRig(const PatrolRig&) = delete;
    PatrolRig& operator=(const PatrolRig&) = delete;

    // What went wrong during the frames, or null.
    const char* Fault() const
    {
        if (gBaseGameObject_list_BB47C4->Size() > kLivingObjects + 40)
        {
            return "objects piled up";
        }
        for (const Wurmel* crawler : crawlers)
        {
            if (crawler->mFlags.Get(BaseGameObject::kDead))
            {
                return "a crawler left";
            }
            if (crawler->mBrainIndex != Wurmel::eBrainPatrol_0)
            {
                return "a crawler stopped patrolling";
            }
            if (!crawler->mCollisionLine)
            {
                return "a crawler left its floor";
            }
        }
        return nullptr;
    }

    bool ok = false;
    StandingHero* hero = nullptr;
    std::vector<Wurmel*> crawlers;

private:
    BenchSupport::OneCameraLists mLists;
    BenchSupport::InstalledPath mWorld;
};

void BM_ThirtyTwoWurmelsPatrolFrame(benchmark::State& state)
{
    BenchSupport::RunInWorld<PatrolRig>(
        state, true, kCrawlers,
        [](benchmark::State& s, PatrolRig& rig) {
            s64 crawling = 0;
            const double elapsed = BenchSupport::TimedIterations(s, [&rig, &crawling] {
                BenchSupport::ObjectFrame();
                for (const Wurmel* crawler : rig.crawlers)
                {
                    crawling += crawler->mCurrentMotion == Wurmel::eCrawl_4 ? 1 : 0;
                }
            });
            BenchSupport::ReportShareOfFrameBudget(s, elapsed);
            // The crawlers' frames spent crawling, a share of all: 0 would mean they lie still and
            // the frame no longer measures a patrol.
            s.counters["crawling_share"] =
                static_cast<double>(crawling) / (static_cast<double>(s.iterations()) * kCrawlers);
        },
        [](const PatrolRig& rig) { return rig.Fault(); });
}
BENCHMARK(BM_ThirtyTwoWurmelsPatrolFrame);

} // namespace

} // namespace WurmelPatrolBench
