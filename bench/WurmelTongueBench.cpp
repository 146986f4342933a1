// Drawing one full-size crawler's tongue, 150 units from its mouth to its prey with a wave in it:
// four segments, each an opaque and a glowing quad tinted by the shadow zone it crosses, then the
// page, into the display's ordering table, measured against the 33.3 ms frame budget ("of_budget",
// next to BM_FrameBudget in the same run); it is meant to stay within 0.05 % of it.

#include "Core/MivoMemory.hpp"
#include "Creatures/Wurmel/Wurmel.hpp"
#include "Effects/ShadowZone.hpp"
#include "Psx/PsxDisplay.hpp"
#include "fixtures/Mivo/ObjectList.hpp"
#include "fixtures/Mivo/WurmelFiles.hpp"

#include "BenchSupport.hpp"

#include <benchmark/benchmark.h>


namespace WurmelTongueBench {

namespace {

// Sets up a crawler with a hand-set tongue and a shadow zone across its path, then times a loop
// that empties the ordering table and calls the crawler's draw. The loop runs no object update
// itself, so the pose comes from World's constructor. World is built after video memory and the
// renderer are ready, and its ok flag decides whether timing starts.
constexpr s16 kCellWidth = 375;
constexpr s16 kCellHeight = 260;
constexpr s16 kMouthX = 480;
constexpr s16 kMouthY = 190;

struct World
{
    // Declared first, so it is destroyed last, after the destructor body has deleted the objects
    // and the zone.
    BenchSupport::ScreenCameraLists lists{kCellWidth, kCellHeight, 16};
    // Read before the constructor body replaces the global, so the destructor has the right
    // pointer to restore even after an early return.
    DynamicArrayT<BaseGameObject>* savedZones = sShadowZone_dArray_5C1B80;
    DynamicArrayT<BaseGameObject>* zones = nullptr;
    ShadowZone* zone = nullptr;
    Wurmel* wurmel = nullptr;
    bool ok = false;

    World()
    {
        u8** file = BenchSupport::PutAnimInHeap(static_cast<u32>(Fixtures::kWurmelAnimResource),
                                                Fixtures::WurmelAnimation());
        if (!file)
        {
            return;
        }
        lists.KeepFile(file);

        zones = Fixtures::NewList<BaseGameObject>(2);
        sShadowZone_dArray_5C1B80 = zones;
        zone = mivo_new<ShadowZone>();
        zone->BaseGameObject_ctor_4DBFA0(0, 0);
        // Centre 580 with half width 60 spans x 520 to 640. The tongue runs from x 480 to 620, so
        // it starts outside the zone and ends within that span.
        zone->mCentreX = kMouthX + 100;
        zone->mCentreY = kMouthY;
        zone->mHalfWidth = 60;
        zone->mHalfHeight = 40;
        zone->mCoreHalfWidth = 30;
        zone->mCoreHalfHeight = 20;
        zone->mRed = FP_FromInteger(-40);
        zone->mGreen = FP_FromInteger(-40);
        zone->mBlue = FP_FromInteger(-40);
        zone->mScaleKind = ShadowZone::kAllScales;
        zones->Push_Back(zone);

        // The braces zero every field not set below.
        Path_Wurmel record{};
        record.mLength = sizeof(Path_Wurmel);
        record.mTlvType = TlvTypes::Wurmel_83;
        record.mTopLeft = {kMouthX, kMouthY};
        record.mBottomRight = {static_cast<s16>(kMouthX + 20), static_cast<s16>(kMouthY + 10)};
        record.mFacing = 1;
        wurmel = mivo_new<Wurmel>();
        wurmel->ctor_429DC0(&record, static_cast<s32>(Wurmel::kNoRecordId));
        // Set after the constructor call so that these values stand. The tip lies 140 across and
        // 40 up, about 146 in a straight line.
        wurmel->mTongueOriginX = kMouthX;
        wurmel->mTongueOriginY = kMouthY;
        wurmel->mTongueTipX = kMouthX + 140;
        wurmel->mTongueTipY = kMouthY - 40;
        wurmel->mTongueWave = 6;
        wurmel->mTongueFlags = Wurmel::kTongueDrawn;
        ok = !wurmel->mFlags.Get(BaseGameObject::kDead);
    }

    ~World()
    {
        BenchSupport::OneCameraLists::DeleteObjects();
        delete zone;
        Fixtures::DeleteList(zones);
        sShadowZone_dArray_5C1B80 = savedZones;
    }

    World(const World&) = delete;
    World& operator=(const World&) = delete;
};

void BM_WurmelTongueDraw(benchmark::State& state)
{
    BenchSupport::QuietLog quiet;
    if (!BenchSupport::EnsureVideoMemory())
    {
        state.SkipWithError("no video memory");
        return;
    }
    BenchSupport::BorrowedRenderer renderer;
    World world;
    if (!world.ok)
    {
        state.SkipWithError("the crawler could not be set up");
        return;
    }
    PrimHeader** ot = gPsxDisplay_5C1130.OrderingTable();
    const double elapsed = BenchSupport::TimedIterations(state, [ot, &world] {
        // Each pass starts from an empty table, otherwise primitives would be linked onto the
        // previous pass's chains. The clearing is part of the measured time.
        PSX_ClearOTag_4F6290(ot, kPsxDisplayOtSlots);
        world.wurmel->RenderEx_42C5A0(ot);
    });
    BenchSupport::ReportShareOfFrameBudget(state, elapsed);
}
BENCHMARK(BM_WurmelTongueDraw);

} // namespace

} // namespace WurmelTongueBench
