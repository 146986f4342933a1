// One frame of a 128-drop water stream in full flow in the middle camera: the engine's own frame
// (update, the animations, render into the display's ordering table, removal of the dead) with the
// stream and the splash sprites it leaves, against a plain copy of the bytes of its drop block.
// "live_drops" is the number of drops alive after the measured frames.

#include "Core/MivoMemory.hpp"
#include "Core/SwitchStates.hpp"
#include "Effects/Water.hpp"
#include "Map/Camera.hpp"
#include "Map/Map.hpp"
#include "Map/Path.hpp"
#include "fixtures/Mivo/PathRecords.hpp"
#include "fixtures/Mivo/WaterFiles.hpp"

#include "BenchSupport.hpp"

#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

namespace WaterBench {

namespace {

constexpr s16 kCellWidth = 375;
constexpr s16 kCellHeight = 260;
constexpr u16 kSwitch = 70;
constexpr s32 kWarmUpFrames = 120;

class WaterWorld
{
public:
    WaterWorld()
        : mLists(kCellWidth, kCellHeight, 400)
    {
        u8** drop = BenchSupport::PutAnimInHeap(Fixtures::kWaterDropResourceId, Fixtures::WaterDropAnimation());
        u8** splash = BenchSupport::PutAnimInHeap(Fixtures::kSplashResourceId, Fixtures::SplashAnimation());
        if (!drop || !splash)
        {
            return;
        }
        mLists.KeepFile(drop);
        mLists.KeepFile(splash);
        // The stream runs only while its place is in the current camera.
        mCamera = mivo_new<Camera>();
        mCamera->ctor_480DD0();
        mCamera->cameraCellX = 1;
        mCamera->cameraCellY = 0;
        gMap_5C3030.cameras[static_cast<s32>(CameraPos::eCamCurrent_0)] = mCamera;
        mSavedSwitch = static_cast<u8>(SwitchStates_Get_466020(kSwitch));
        SwitchStates_Set_465FF0(kSwitch, 1);

        Fixtures::WaterFields fields;
        fields.dropCount = Water::kMaxDrops;
        fields.state = Water::kFlowing;
        fields.speed = 64;
        fields.switchId = kSwitch;
        mRecord = BenchSupport::LoneRecord(TlvTypes::Water_77, Fixtures::WaterRecord(kCellWidth + 100, 10,
                                                                                      kCellWidth + 160, 200, fields));
        reinterpret_cast<Path_TLV*>(mRecord.data())->mTlvState = Water::kFlowing;
        // A reference to no level, so that giving the record back touches no path.
        const s32 nowhere = static_cast<s32>(TlvItemInfoUnion::Make(0, 0xFF, 0xFF).all);
        water = mivo_new<Water>();
        water->ctor_4E02C0(reinterpret_cast<Path_TLV*>(mRecord.data()), nowhere);
        ok = water->mDrops != nullptr;
        for (s32 i = 0; ok && i < kWarmUpFrames; ++i)
        {
            BenchSupport::ObjectFrame();
        }
        ok = ok && water->mLiveDrops > Water::kMaxDrops / 2;
    }

    ~WaterWorld()
    {
        BenchSupport::OneCameraLists::DeleteObjects();
        if (mCamera)
        {
            gMap_5C3030.cameras[static_cast<s32>(CameraPos::eCamCurrent_0)] = nullptr;
            mCamera->dtor_480E00();
            mivo_delete_free_495540(mCamera);
        }
        SwitchStates_Set_465FF0(kSwitch, mSavedSwitch);
    }

    WaterWorld(const WaterWorld&) = delete;
    WaterWorld& operator=(const WaterWorld&) = delete;

    bool ok = false;
    Water* water = nullptr;

private:
    BenchSupport::ScreenCameraLists mLists;
    std::vector<u8> mRecord;
    Camera* mCamera = nullptr;
    u8 mSavedSwitch = 0;
};

void BM_WaterStreamFrame(benchmark::State& state)
{
    BenchSupport::RunObjectFrames<WaterWorld>(state, [&state](WaterWorld& world) {
        Water* water = world.water;
        return [&state, water](double) { state.counters["live_drops"] = water->mLiveDrops; };
    });
}
BENCHMARK(BM_WaterStreamFrame)->Unit(benchmark::kMicrosecond);

void BM_WaterDropBlockCopy(benchmark::State& state)
{
    BenchSupport::MemcpyBaseline(state, sizeof(WaterDrop) * Water::kMaxDrops);
}
BENCHMARK(BM_WaterDropBlockCopy)->Unit(benchmark::kMicrosecond);

} // namespace

} // namespace WaterBench
