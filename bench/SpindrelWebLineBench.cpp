// Drawing one half-size web line the camera's height: 35 segments, each tinted by the shadow zones
// where it hangs and cut to the line's ends, with its shine, into the display's ordering table,
// measured against the 33.3 ms frame budget ("of_budget", next to BM_FrameBudget in the same run);
// it is meant to stay within 0.2 % of it. A dark zone covers the lower half of the line and a second
// one lies beside it, so each segment's colour walks both.

#include "Core/MivoMemory.hpp"
#include "Creatures/SpindrelWebLine.hpp"
#include "Effects/ShadowZone.hpp"
#include "Map/Collisions.hpp"
#include "Map/Path.hpp"
#include "Psx/PsxDisplay.hpp"
#include "fixtures/Mivo/ObjectList.hpp"
#include "fixtures/Mivo/ParticleFiles.hpp"
#include "fixtures/Mivo/PathResource.hpp"
#include "fixtures/Mivo/SpindrelWebFiles.hpp"

#include "BenchSupport.hpp"

#include <benchmark/benchmark.h>

#include <vector>

namespace SpindrelWebLineBench {

namespace {

constexpr s16 kCellWidth = 375;
constexpr s16 kCellHeight = 260;
constexpr s16 kLineX = 500;
constexpr s32 kShineRow = 697;
constexpr u32 kShineResourceId = 312;
constexpr s16 kHalfSizeRecord = 1;
constexpr s32 kExpectedSegments = 35;

struct WebLineRecord
{
    Path_TLV tlv;
    s16 scale;
    s16 pad;
};

struct World
{
    BenchSupport::ScreenCameraLists lists{kCellWidth, kCellHeight, 32};
    std::vector<u8> lineBytes;
    CollisionInfo info{};
    Collisions collisions{};
    Collisions* savedCollisions = sCollisions_DArray_5C1128;
    DynamicArrayT<BaseGameObject>* savedZones = sShadowZone_dArray_5C1B80;
    DynamicArrayT<BaseGameObject>* zones = nullptr;
    std::vector<ShadowZone*> zoneObjects;
    SpindrelWebLine* line = nullptr;
    bool ok = false;

    World()
    {
        u8** web = BenchSupport::PutAnimInHeap(static_cast<u32>(Fixtures::kWebResourceId), Fixtures::WebResource());
        u8** shine = BenchSupport::PutAnimInHeap(kShineResourceId, Fixtures::ParticleAnimResource(kShineRow));
        if (!web || !shine)
        {
            return;
        }
        lists.KeepFile(web);
        lists.KeepFile(shine);

        Fixtures::PathResourceDesc desc;
        desc.lines = {Fixtures::WebLine(kLineX, -100, 400)};
        lineBytes = Fixtures::WritePathResource(desc).bytes;
        info.lineCount = 1;
        collisions.ctor_418930(&info, lineBytes.data(), static_cast<u32>(lineBytes.size()));
        sCollisions_DArray_5C1128 = &collisions;

        zones = Fixtures::NewList<BaseGameObject>(4);
        sShadowZone_dArray_5C1B80 = zones;
        AddZone(kLineX, 180, 60, 60, -60);
        AddZone(kLineX + 150, 60, 100, 60, 40);

        WebLineRecord record{};
        record.tlv.mLength = sizeof(WebLineRecord);
        record.tlv.mTlvType = TlvTypes::SpindrelWebLine_99;
        record.tlv.mTopLeft = {static_cast<s16>(kLineX - 10), 40};
        record.scale = kHalfSizeRecord;
        line = mivo_new<SpindrelWebLine>();
        line->ctor_4E1FC0(&record.tlv, -1);
        // The shine is drawn too, still at the top.
        line->mShineDelay = 0;
        ok = line->mSegmentCount == kExpectedSegments && !line->mFlags.Get(BaseGameObject::kDead);
    }

    ~World()
    {
        BenchSupport::OneCameraLists::DeleteObjects();
        for (ShadowZone* zone : zoneObjects)
        {
            delete zone;
        }
        Fixtures::DeleteList(zones);
        sShadowZone_dArray_5C1B80 = savedZones;
        collisions.dtor_4189F0();
        sCollisions_DArray_5C1128 = savedCollisions;
    }

    World(const World&) = delete;
    World& operator=(const World&) = delete;

    void AddZone(s16 centreX, s16 centreY, s16 halfWidth, s16 halfHeight, s32 tint)
    {
        auto* zone = mivo_new<ShadowZone>();
        zone->BaseGameObject_ctor_4DBFA0(0, 0);
        zone->mCentreX = centreX;
        zone->mCentreY = centreY;
        zone->mHalfWidth = halfWidth;
        zone->mHalfHeight = halfHeight;
        zone->mCoreHalfWidth = static_cast<s16>(halfWidth / 2);
        zone->mCoreHalfHeight = static_cast<s16>(halfHeight / 2);
        zone->mRed = FP_FromInteger(tint);
        zone->mGreen = FP_FromInteger(tint);
        zone->mBlue = FP_FromInteger(tint);
        zone->mScaleKind = 0;
        zones->Push_Back(zone);
        zoneObjects.push_back(zone);
    }
};

void BM_SpindrelWebLineDraw(benchmark::State& state)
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
        state.SkipWithError("the web line could not be set up");
        return;
    }
    PrimHeader** ot = gPsxDisplay_5C1130.OrderingTable();
    const double elapsed = BenchSupport::TimedIterations(state, [ot, &world] {
        PSX_ClearOTag_4F6290(ot, kPsxDisplayOtSlots);
        world.line->vRender(ot);
    });
    BenchSupport::ReportShareOfFrameBudget(state, elapsed);
}
BENCHMARK(BM_SpindrelWebLineDraw);

} // namespace

} // namespace SpindrelWebLineBench
