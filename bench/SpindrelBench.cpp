// One engine frame (update, animations, render into the ordering table, removal of the dead) of 32
// web spinners built from their records, among 64 living objects in all, over a path of 256
// collision lines, measured against the 33.3 ms frame budget ("of_budget", next to BM_FrameBudget
// in the same run); it is meant to stay within 1 % of it.
//
// The web spinners stand on the camera's floor with their shadows, each on patrol: every frame
// each one asks whether the camera shows it (for its hunting music), whether another web spinner is
// in view, and how far it is from the controlled character, runs its brain and its motion (the
// idle's look for a floor under it and the path records at its place) and is drawn; with no target
// of its size in view its patrol idles, turns and calls now and then. The other
// living objects are bystanders spread over the camera and a hero of the other size, who stands.
// Once the camera is loaded nothing here allocates per frame, and the frame fails when the lists
// grow.

#include "Core/BaseZaduzGameObject.hpp"
#include "Core/GameLists.hpp"
#include "Core/MivoMemory.hpp"
#include "Creatures/Spindrel/Spindrel.hpp"
#include "Hero/Jex.hpp"
#include "Map/Collisions.hpp"
#include "Map/Map.hpp"
#include "Map/Path.hpp"
#include "Psx/PsxDisplay.hpp"
#include "Resources/ResourceManager.hpp"
#include "Screen/ScreenManager.hpp"
#include "fixtures/Mivo/JexFiles.hpp"
#include "fixtures/Mivo/ObjectList.hpp"
#include "fixtures/Mivo/PathRecords.hpp"
#include "fixtures/Mivo/PathResource.hpp"
#include "fixtures/Mivo/SpindrelFiles.hpp"
#include "fixtures/Mivo/SpindrelWebFiles.hpp"

#include "BenchSupport.hpp"

#include <benchmark/benchmark.h>

#include <vector>

namespace SpindrelBench {

namespace {

constexpr s32 kSpindrels = 32;
constexpr s32 kLivingObjects = 64;
constexpr s32 kLines = 256;
constexpr s16 kCellWidth = 375;
constexpr s16 kCellHeight = 260;
constexpr s16 kFloorY = 200;
constexpr s16 kHeroX = 550;
constexpr u32 kShadowResourceId = 2035;
// A web spinner stands 12 right of its record's corner, which lies a little above the floor.
constexpr s16 kRecordAbove = 10;
constexpr s16 kRecordWidth = 25;
constexpr s16 kFirstRecordX = kCellWidth + 4;
constexpr s16 kRecordGap = 11;
// A record id of a level other than the rig's, whose reset does nothing.
constexpr u32 kRecordOfNoLevel = 0x00FF0000;

// The hero without his files, of the other size, standing: his own update is not measured here.
class StandingHero : public Jex
{
};

class SpindrelRig
{
public:
    SpindrelRig() : mSavedHero(sActiveHero_5C1B68), mSavedControlled(sControlledCharacter_5C1B8C),
                    mSavedScreen(pScreenManager_5BB5F4), mSavedWidth(gPsxDisplay_5C1130.mWidth),
                    mSavedHeight(gPsxDisplay_5C1130.mHeight)
    {
        for (std::size_t slot = 0; slot < kSpindrelAnimIds.size(); ++slot)
        {
            mFiles.push_back(BenchSupport::PutAnimInHeap(static_cast<u32>(kSpindrelAnimIds[slot]),
                                                         Fixtures::SpindrelSlotAnimation(kSpindrelAnimSlots[slot])));
        }
        mFiles.push_back(BenchSupport::PutAnimInHeap(static_cast<u32>(Fixtures::kWebResourceId), Fixtures::WebResource()));
        mFiles.push_back(BenchSupport::PutAnimInHeap(kShadowResourceId, Fixtures::JexAnimResource(kShadowResourceId)));
        u8** figure = BenchSupport::PutSmallFigureInHeap();
        mFiles.push_back(figure);
        for (u8** file : mFiles)
        {
            if (!file)
            {
                return;
            }
        }

        std::vector<Fixtures::PathRecordDesc> camera;
        for (s32 i = 0; i < kSpindrels; ++i)
        {
            const s16 x = static_cast<s16>(kFirstRecordX + i * kRecordGap);
            camera.push_back(Fixtures::SpindrelRecord(x, static_cast<s16>(kFloorY - kRecordAbove),
                                                      static_cast<s16>(x + kRecordWidth), kFloorY,
                                                      Fixtures::SpindrelFields{}));
        }
        Fixtures::PathResourceDesc desc;
        desc.cellsAcross = 3;
        desc.cellsDown = 1;
        desc.lines = BenchSupport::FloorInPiecesAndHighWalls(kCellWidth, kFloorY, kLines);
        desc.records = {{}, camera, {}};
        if (!mWorld.Install(desc, kCellWidth, kCellHeight))
        {
            return;
        }

        gPsxDisplay_5C1130.mWidth = 640;
        gPsxDisplay_5C1130.mHeight = 240;
        mScreen = mivo_new<ScreenManager>();
        mScreen->BaseGameObject_ctor_4DBFA0(0, 0);
        mScreen->mCameraOffset = gMap_5C3030.CameraWorldPosition();
        pScreenManager_5BB5F4 = mScreen;

        hero = BenchSupport::HeroAside<StandingHero>(figure, kHeroX, kFloorY);
        sControlledCharacter_5C1B8C = hero;

        for (s32 i = 0; i < kLivingObjects - kSpindrels - 1; ++i)
        {
            BenchSupport::SmallBystanderAt(figure, kCellWidth + 5 + i * 11, kFloorY);
        }

        for (s32 i = 0; i < kSpindrels; ++i)
        {
            auto* pTlv = reinterpret_cast<Path_TLV*>(*mWorld.path.pathResource +
                                                     mWorld.layout.RecordStart(1, static_cast<std::size_t>(i)));
            auto* spindrel = mivo_new<Spindrel>();
            spindrel->ctor_4879B0(pTlv, static_cast<s32>(mWorld.path.TLVInfo_From_TLVPtr_4DB7C0(pTlv)));
            if (spindrel->mFlags.Get(BaseGameObject::kDead) || !spindrel->mCollisionLine)
            {
                return;
            }
            spindrels.push_back(spindrel);
        }
        BenchSupport::ObjectFrame();
        mListed = gBaseGameObject_list_BB47C4->Size();
        ok = gBaseZaduzGameObjects_5C1B7C->Size() == kLivingObjects && !Fault();
    }

    ~SpindrelRig()
    {
        // The rig's path is in no level table: the records are not reset.
        for (Spindrel* spindrel : spindrels)
        {
            spindrel->mSpindrelTlvInfo = kRecordOfNoLevel;
        }
        BenchSupport::OneCameraLists::DeleteObjects();
        delete mScreen;
        for (u8** file : mFiles)
        {
            if (file)
            {
                ResourceManager::FreeResource_49C330(file);
            }
        }
        pScreenManager_5BB5F4 = mSavedScreen;
        sActiveHero_5C1B68 = mSavedHero;
        sControlledCharacter_5C1B8C = mSavedControlled;
        gPsxDisplay_5C1130.mWidth = mSavedWidth;
        gPsxDisplay_5C1130.mHeight = mSavedHeight;
    }

    SpindrelRig(const SpindrelRig&) = delete;
    SpindrelRig& operator=(const SpindrelRig&) = delete;

    // What went wrong in the frames, or null: every web spinner alive on its floor, on patrol, shown
    // and moving with its shadow, and nothing made.
    const char* Fault() const
    {
        if (mListed && gBaseGameObject_list_BB47C4->Size() != mListed)
        {
            return "objects were made or removed in the frames";
        }
        for (const Spindrel* spindrel : spindrels)
        {
            if (spindrel->mFlags.Get(BaseGameObject::kDead))
            {
                return "a web spinner left";
            }
            if (!spindrel->BrainIs(&Spindrel::Brain_0_Patrol_4835B0))
            {
                return "a web spinner left its patrol";
            }
            if (!spindrel->mCollisionLine)
            {
                return "a web spinner left its floor";
            }
            constexpr u16 kShownAndAnimating = AnimationBase::eBit2_Animate | AnimationBase::eBit3_Render;
            if ((spindrel->mAnimation.mAnimFlags & kShownAndAnimating) != kShownAndAnimating || !spindrel->mShadow)
            {
                return "a web spinner was not drawn with its shadow";
            }
        }
        return nullptr;
    }

    bool ok = false;
    StandingHero* hero = nullptr;
    std::vector<Spindrel*> spindrels;

private:
    BenchSupport::OneCameraLists mLists{kCellWidth, kCellHeight, kLivingObjects + 40, kLivingObjects + 40};
    Jex* mSavedHero;
    BaseGameObject* mSavedControlled;
    ScreenManager* mSavedScreen;
    u16 mSavedWidth;
    u16 mSavedHeight;
    BenchSupport::InstalledPath mWorld;
    std::vector<u8**> mFiles;
    ScreenManager* mScreen = nullptr;
    s32 mListed = 0;
};

void BM_ThirtyTwoSpindrelsAmong64LivingFrame(benchmark::State& state)
{
    BenchSupport::RunObjectFrames<SpindrelRig>(state, [&state](SpindrelRig& rig) {
        return [&state, &rig](double) {
            if (state.error_occurred())
            {
                return;
            }
            if (const char* fault = rig.Fault())
            {
                state.SkipWithError(fault);
                return;
            }
            BenchSupport::ReportPerObject(state, kSpindrels);
        };
    });
}
BENCHMARK(BM_ThirtyTwoSpindrelsAmong64LivingFrame);

} // namespace

} // namespace SpindrelBench
