// The guard dogs' benchmarks.
//
// One engine frame (update, animations, render into the ordering table, removal of the dead) of a
// camera with 64 guard dogs chasing the hero among 128 living objects in all, over a path of 256
// collision lines: each dog in its chasing brain and running at him, so that every update looks for
// a target along the living list, for a bone along the object list, for a stopper among the path
// records and for walls ahead, moves along the floor and draws itself with its shadow. A dog that
// comes within four blocks of the hero, where it would stop or leap, is put back at the left of the
// camera, still running, by an object updated first in the frame. Measured against the 33.3 ms
// frame budget in the same run ("of_budget" is the share of one frame; target: 1 %).
//
// Once the camera is loaded nothing here allocates per frame: no dog bites, barks only play a
// sound, and the frame fails when the lists grow.
//
// Also the update of one frozen dog (the one of the sample's own path, far from the controlled
// character) next to one bare ray over that path's lines at the dog's point (target: within 0.1
// times the ray).

#include "Animation/AnimResources.hpp"
#include "Core/BaseZaduzGameObject.hpp"
#include "Core/GameLists.hpp"
#include "Core/MivoMemory.hpp"
#include "Creatures/Durg/Durg.hpp"
#include "Effects/Shadow.hpp"
#include "Hero/Jex.hpp"
#include "Map/Collisions.hpp"
#include "Map/Map.hpp"
#include "Map/Path.hpp"
#include "Map/PathTables.hpp"
#include "Psx/PsxDisplay.hpp"
#include "Resources/ResourceManager.hpp"
#include "Screen/ScreenManager.hpp"
#include "fixtures/Mivo/AnimationResource.hpp"
#include "fixtures/Mivo/DurgFiles.hpp"
#include "fixtures/Mivo/JexFiles.hpp"
#include "fixtures/Common/LevelArchive.hpp"
#include "fixtures/Mivo/PathResource.hpp"
#include "fixtures/Mivo/SampleGame.hpp"

#include "BenchSupport.hpp"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace DurgBench {

namespace {

// The dogs' five blocks, made 8-bit over a palette as the game's files are, so that 64 of the
// dogs' frames (121 x 57 each) fit in video memory.
class DogFiles
{
public:
    DogFiles()
    {
        for (s32 block = 0; block < Fixtures::kDurgBlockCount; ++block)
        {
            u8** file = BenchSupport::PutAnimInHeap(static_cast<u32>(Fixtures::kDurgFirstBlockResource + block),
                                                    BenchSupport::EightBit(Fixtures::DurgBlockAnimation(block)));
            ok = ok && file;
            mFiles.push_back(file);
        }
    }
    ~DogFiles()
    {
        for (u8** file : mFiles)
        {
            if (file)
            {
                ResourceManager::FreeResource_49C330(file);
            }
        }
    }
    DogFiles(const DogFiles&) = delete;
    DogFiles& operator=(const DogFiles&) = delete;

    bool ok = true;

private:
    std::vector<u8**> mFiles;
};

// What a rig with dogs changes of the dogs' own globals comes back when it goes.
class DogGlobals
{
public:
    DogGlobals() : mCount(sDurgCount_BAF7F2), mRandom(sDurgRandomIdx_BAF7F0)
    {
        sDurgCount_BAF7F2 = 0;
        sDurgRandomIdx_BAF7F0 = 0;
    }
    ~DogGlobals()
    {
        sDurgCount_BAF7F2 = mCount;
        sDurgRandomIdx_BAF7F0 = mRandom;
    }
    DogGlobals(const DogGlobals&) = delete;
    DogGlobals& operator=(const DogGlobals&) = delete;

private:
    s16 mCount;
    u8 mRandom;
};

// ---- 64 chasing dogs ----

constexpr s32 kDogs = 64;
constexpr s32 kLiving = 128;
// The rest of the living, less the hero.
constexpr s32 kBystanders = kLiving - kDogs - 1;
constexpr s32 kLines = 256;
constexpr s16 kCellWidth = 375;
constexpr s16 kCellHeight = 260;
constexpr s16 kFloorY = 200;
// The dogs run from the camera's left towards the hero at its right; one that passes kRunToX is
// put back at kRunFromX (they would stop or leap within three blocks of him).
constexpr s16 kRunFromX = 400;
constexpr s16 kRunToX = 640;
constexpr s16 kHeroX = 740;
// The bystanders stand on a ledge above the dogs' floor.
constexpr s16 kBystanderY = 120;
constexpr s32 kWarmUpFrames = 40;
constexpr u32 kShadowResourceId = 2035;
constexpr u16 kChaseRunSubState = 2;

// The hero without his files, standing where the dogs run at him: his own update is not measured.
class ChasedHero : public Jex
{
};

class Bystander : public BaseZaduzGameObject
{
public:
    void Make(u8** resource, s32 n)
    {
        ctor_408240(0);
        BenchSupport::GiveSmallFigure(*this, resource);
        mPosX = FP_FromInteger(kCellWidth + 10 + (n * (kCellWidth - 20)) / kBystanders);
        mPosY = FP_FromInteger(kBystanderY);
    }
};

// Updated first in the frame: notes every dog that the frame before left out of its run at the
// hero, and puts back at the left those that came near him.
class RunKeeper : public BaseGameObject
{
public:
    void Make()
    {
        BaseGameObject_ctor_4DBFA0(1, 0);
    }

    void vUpdate() override
    {
        for (Durg* dog : dogs)
        {
            if (dog->mBrainIndex != Durg::eBrainChasingJex_2 || dog->mBrainSubState != kChaseRunSubState ||
                dog->mCurrentMotion != Durg::eRun_2 || !dog->mCollisionLine)
            {
                ++notRunning;
            }
            if (FP_GetExponent(dog->mPosX) > kRunToX)
            {
                dog->mPosX = FP_FromInteger(kRunFromX);
                dog->mPosY = startY;
                dog->mCollisionLine = startLine;
                ++putBacks;
            }
        }
        if (gBaseGameObject_list_BB47C4->Size() != listed)
        {
            ++grown;
        }
    }

    std::vector<Durg*> dogs;
    PathLine* startLine = nullptr;
    FixedPoint startY{};
    s32 listed = 0;
    s64 notRunning = 0;
    s64 putBacks = 0;
    s64 grown = 0;
};

class ChaseWorld
{
public:
    ChaseWorld() : mSavedCollisions(sCollisions_DArray_5C1128), mSavedHero(sActiveHero_5C1B68),
                   mSavedControlled(sControlledCharacter_5C1B8C), mSavedScreen(pScreenManager_5BB5F4),
                   mSavedWidth(gPsxDisplay_5C1130.mWidth), mSavedHeight(gPsxDisplay_5C1130.mHeight)
    {
        Fixtures::PathResourceDesc desc;
        desc.cellsAcross = 3;
        desc.cellsDown = 1;
        desc.lines = BenchSupport::FloorInPiecesAndHighWalls(kCellWidth, kFloorY, kLines);
        desc.records.resize(3);
        if (!mWorld.Install(desc, kCellWidth, kCellHeight) || !mDogFiles.ok)
        {
            return;
        }
        mFiles.push_back(BenchSupport::PutSmallFigureInHeap());
        mFiles.push_back(BenchSupport::PutAnimInHeap(kShadowResourceId, Fixtures::JexAnimResource(kShadowResourceId)));
        for (u8** file : mFiles)
        {
            if (!file)
            {
                return;
            }
        }

        gPsxDisplay_5C1130.mWidth = 640;
        gPsxDisplay_5C1130.mHeight = 240;
        mScreen = mivo_new<ScreenManager>();
        mScreen->BaseGameObject_ctor_4DBFA0(0, 0);
        mScreen->mCameraOffset = gMap_5C3030.CameraWorldPosition();
        pScreenManager_5BB5F4 = mScreen;

        keeper = mivo_new<RunKeeper>();
        keeper->Make();

        hero = mivo_new<ChasedHero>();
        hero->ctor_408240(0);
        hero->SetType(MivoTypes::eJex_69);
        BenchSupport::GiveSmallFigure(*hero, mFiles.front());
        hero->mPosX = FP_FromInteger(kHeroX);
        hero->mPosY = FP_FromInteger(kFloorY);
        hero->mScale = 1;
        hero->mHealth = FP_FromInteger(1);
        hero->mFlags.Clear(BaseGameObject::kUpdatable);
        hero->mFlags.Clear(BaseGameObject::kDrawable);
        sActiveHero_5C1B68 = hero;
        sControlledCharacter_5C1B8C = hero;

        for (s32 n = 0; n < kBystanders; ++n)
        {
            auto* bystander = mivo_new<Bystander>();
            bystander->Make(mFiles.front(), n);
        }

        // Spread over the run, so that the dogs are put back at their own times.
        for (s32 n = 0; n < kDogs; ++n)
        {
            auto* dog = mivo_new<Durg>();
            const s32 x = kRunFromX + (n * (kRunToX - kRunFromX)) / kDogs;
            dog->ctor_4C4540(FP_FromInteger(x), FP_FromInteger(kFloorY - 10), FP_FromInteger(1), 1, 0);
            if (dog->mFlags.Get(BaseGameObject::kDead) || !dog->mCollisionLine)
            {
                return;
            }
            keeper->dogs.push_back(dog);
        }
        // Where a dog put back stands: on the floor's piece under kRunFromX.
        PathLine* line = nullptr;
        FixedPoint hitX{};
        FixedPoint hitY{};
        if (!sCollisions_DArray_5C1128->Raycast_417A60(FP_FromInteger(kRunFromX), FP_FromInteger(kFloorY - 10),
                                                       FP_FromInteger(kRunFromX), FP_FromInteger(kFloorY + 10), &line,
                                                       &hitX, &hitY, 0x1))
        {
            return;
        }
        keeper->startLine = line;
        keeper->startY = hitY;

        // Past the chase's start and its pause, into the run.
        for (s32 frame = 0; frame < kWarmUpFrames; ++frame)
        {
            BenchSupport::ObjectFrame();
        }
        keeper->listed = gBaseGameObject_list_BB47C4->Size();
        keeper->notRunning = 0;
        keeper->putBacks = 0;
        keeper->grown = 0;
        BenchSupport::ObjectFrame();
        ok = gBaseZaduzGameObjects_5C1B7C->Size() == kLiving && !Fault();
        keeper->putBacks = 0;
    }

    ~ChaseWorld()
    {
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
        sCollisions_DArray_5C1128 = mSavedCollisions;
        gPsxDisplay_5C1130.mWidth = mSavedWidth;
        gPsxDisplay_5C1130.mHeight = mSavedHeight;
    }

    ChaseWorld(const ChaseWorld&) = delete;
    ChaseWorld& operator=(const ChaseWorld&) = delete;

    // What went wrong in the frames, or null: every dog alive, drawn with its shadow and running at
    // the hero in its chasing brain in every frame, and nothing made.
    const char* Fault() const
    {
        if (keeper->grown)
        {
            return "objects were made in the frames";
        }
        if (keeper->notRunning)
        {
            return "a dog left its run at the hero";
        }
        for (const Durg* dog : keeper->dogs)
        {
            if (dog->mFlags.Get(BaseGameObject::kDead) || dog->mTargetId != hero->mObjectId)
            {
                return "a dog left the chase";
            }
            if (!(dog->mAnimation.mAnimFlags & AnimationBase::eBit3_Render) || dog->mAnimation.mVramRect.w == 0 ||
                !dog->mShadow)
            {
                return "a dog was not drawn with its shadow";
            }
        }
        return nullptr;
    }

    bool ok = false;
    RunKeeper* keeper = nullptr;
    ChasedHero* hero = nullptr;

private:
    DogGlobals mDogGlobals;
    BenchSupport::OneCameraLists mLists{kCellWidth, kCellHeight, 4 * kLiving, 4 * kLiving};
    Collisions* mSavedCollisions;
    Jex* mSavedHero;
    BaseGameObject* mSavedControlled;
    ScreenManager* mSavedScreen;
    u16 mSavedWidth;
    u16 mSavedHeight;
    BenchSupport::InstalledPath mWorld;
    DogFiles mDogFiles;
    std::vector<u8**> mFiles;
    ScreenManager* mScreen = nullptr;
};

void BM_64ChasingDogsAmong128LivingFrame(benchmark::State& state)
{
    BenchSupport::RunObjectFrames<ChaseWorld>(state, [&state](ChaseWorld& world) {
        BenchSupport::FloorWalks(state, 0, kLines / 2 - 1);
        return [&state, &world](double frames) {
            if (state.error_occurred())
            {
                return;
            }
            if (const char* fault = world.Fault())
            {
                state.SkipWithError(fault);
                return;
            }
            state.counters["put_backs_per_frame"] = static_cast<double>(world.keeper->putBacks) / frames;
            BenchSupport::ReportPerObject(state, kDogs);
        };
    });
}
BENCHMARK(BM_64ChasingDogsAmong128LivingFrame);

// ---- end of 64 chasing dogs ----

// ---- a frozen dog ----

constexpr LevelIds kSampleLevel = static_cast<LevelIds>(Fixtures::kSampleLevel);
constexpr u16 kSamplePath = Fixtures::kSamplePath;
// Beyond the 750 in x within which a dog updates.
constexpr s32 kFarAway = 1000;

// The sample's first level path with its lines and the guard dog room's records, the map at the
// dog's camera, and the dog built from its record while the controlled character is far away.
class FrozenDogWorld
{
public:
    FrozenDogWorld() : mSavedCollisions(sCollisions_DArray_5C1128), mSavedControlled(sControlledCharacter_5C1B8C)
    {
        Path_Init_Tables();
        const PathBlyRec* record = Path_Get_Bly_Record_460F30(kSampleLevel, kSamplePath);
        if (!record || !record->pathData || !record->collisionInfo)
        {
            return;
        }
        const std::vector<Fixtures::ArchiveFile> files =
            Fixtures::SampleLevelFiles({}, {{Fixtures::kSampleDurgCamera, Fixtures::SampleDurgRoomRecords()}});
        const auto bundle = std::find_if(files.begin(), files.end(), [](const Fixtures::ArchiveFile& file) {
            return file.name == Path_Get_PathBnd_Name(kSampleLevel);
        });
        // The bundle's first resource is the path.
        if (bundle == files.end() || bundle->bytes.size() < Fixtures::kResourceHeaderSize)
        {
            return;
        }
        u32 resourceSize = 0;
        std::memcpy(&resourceSize, bundle->bytes.data(), sizeof(resourceSize));
        if (resourceSize < Fixtures::kResourceHeaderSize || resourceSize > bundle->bytes.size())
        {
            return;
        }
        const u32 dataSize = resourceSize - static_cast<u32>(Fixtures::kResourceHeaderSize);
        mPathResource = ResourceManager::Alloc_New_Resource_49BED0(ResourceManager::Resource_Path, kSamplePath, dataSize);
        if (!mPathResource || !mDogFiles.ok)
        {
            return;
        }
        std::memcpy(*mPathResource, bundle->bytes.data() + Fixtures::kResourceHeaderSize, dataSize);

        const auto camera = std::find_if(Fixtures::SampleCameras().begin(), Fixtures::SampleCameras().end(),
                                         [](const Fixtures::SampleCamera& c) { return c.number == Fixtures::kSampleDurgCamera; });
        if (camera == Fixtures::SampleCameras().end())
        {
            return;
        }
        const PathData& data = *record->pathData;
        gMap_5C3030.currentLevel = static_cast<s16>(kSampleLevel);
        gMap_5C3030.currentPath = kSamplePath;
        gMap_5C3030.pathData = record->pathData;
        gMap_5C3030.camCellX = camera->cellX;
        gMap_5C3030.camCellY = camera->cellY;
        gMap_5C3030.cameraWorldX = FP_FromInteger(camera->cellX * data.gridWidth);
        gMap_5C3030.cameraWorldY = FP_FromInteger(camera->cellY * data.gridHeight);
        mPath.ctor_4DB170();
        mPath.Init_4DB200(record->pathData, kSampleLevel, static_cast<s16>(kSamplePath),
                          static_cast<s16>(Fixtures::kSampleDurgCamera), mPathResource);
        sPath_dword_BB47C0 = &mPath;
        mCollisions.ctor_418930(record->collisionInfo, *mPathResource, dataSize);
        sCollisions_DArray_5C1128 = &mCollisions;
        lines = mCollisions.mStaticLineCount;

        Path_TLV* tlv = mPath.TLV_First_Of_Type_In_Camera_4DB6D0(TlvTypes::Durg_16, 0);
        if (!tlv)
        {
            return;
        }
        // The hero without his files, standing far off.
        Jex* hero = mivo_new<Jex>();
        hero->ctor_408240(0);
        hero->SetType(MivoTypes::eJex_69);
        hero->mPosX = FP_FromInteger(tlv->mTopLeft.x - kFarAway);
        hero->mPosY = FP_FromInteger(tlv->mTopLeft.y);
        hero->mFlags.Clear(BaseGameObject::kUpdatable);
        hero->mFlags.Clear(BaseGameObject::kDrawable);
        sControlledCharacter_5C1B8C = hero;
        dog = mivo_new<Durg>();
        dog->ctor_4C42E0(tlv, static_cast<s32>(mPath.TLVInfo_From_TLVPtr_4DB7C0(tlv)));
        ok = !dog->mFlags.Get(BaseGameObject::kDead) && dog->mCollisionLine && !Fault();
        mMotion = dog->mCurrentMotion;
        mSubState = dog->mBrainSubState;
    }

    ~FrozenDogWorld()
    {
        // The dog gives its record back to the path, which must still be there.
        BenchSupport::OneCameraLists::DeleteObjects();
        if (mCollisions.mPathLines)
        {
            mCollisions.dtor_4189F0();
        }
        sCollisions_DArray_5C1128 = mSavedCollisions;
        sControlledCharacter_5C1B8C = mSavedControlled;
        if (mPathResource)
        {
            ResourceManager::FreeResource_49C330(mPathResource);
        }
    }

    FrozenDogWorld(const FrozenDogWorld&) = delete;
    FrozenDogWorld& operator=(const FrozenDogWorld&) = delete;

    // Null while the dog stays frozen as it was: neither shown nor animated, its motion and brain
    // untouched.
    const char* Fault() const
    {
        if (dog->mFlags.Get(BaseGameObject::kDead))
        {
            return "the dog died";
        }
        if (dog->mAnimation.mAnimFlags & (AnimationBase::eBit2_Animate | AnimationBase::eBit3_Render))
        {
            return "the dog did not freeze";
        }
        if (ok && (dog->mCurrentMotion != mMotion || dog->mBrainSubState != mSubState))
        {
            return "the frozen dog moved or thought";
        }
        return nullptr;
    }

    bool ok = false;
    Durg* dog = nullptr;
    s32 lines = 0;

private:
    DogGlobals mDogGlobals;
    BenchSupport::OneCameraLists mLists{kCellWidth, kCellHeight, 16, 16};
    DogFiles mDogFiles;
    Collisions* mSavedCollisions;
    BaseGameObject* mSavedControlled;
    u8** mPathResource = nullptr;
    Path mPath{};
    Collisions mCollisions{};
    s16 mMotion = 0;
    s16 mSubState = 0;
};

void BM_FrozenDogUpdate(benchmark::State& state)
{
    BenchSupport::RunInWorld<FrozenDogWorld>(
        state, true, 1,
        [](benchmark::State& s, FrozenDogWorld& world) {
            Durg* dog = world.dog;
            for (auto _ : s)
            {
                dog->vUpdate();
                benchmark::ClobberMemory();
            }
        },
        [](const FrozenDogWorld& world) { return world.Fault(); });
}
BENCHMARK(BM_FrozenDogUpdate);

void BM_FrozenDogBareRay(benchmark::State& state)
{
    BenchSupport::RunInWorld<FrozenDogWorld>(
        state, true, 1,
        [](benchmark::State& s, FrozenDogWorld& world) {
            const Durg* dog = world.dog;
            PathLine* line = nullptr;
            FixedPoint hitX;
            FixedPoint hitY;
            for (auto _ : s)
            {
                benchmark::DoNotOptimize(sCollisions_DArray_5C1128->Raycast_417A60(
                    dog->mPosX, FP_Subtract(dog->mPosY, FP(20)), dog->mPosX, FP_Add(dog->mPosY, FP(20)), &line, &hitX,
                    &hitY, 0x1));
                benchmark::ClobberMemory();
            }
            s.counters["lines"] = world.lines;
        },
        [](const FrozenDogWorld&) -> const char* { return nullptr; });
}
BENCHMARK(BM_FrozenDogBareRay);

// ---- end of a frozen dog ----

} // namespace

} // namespace DurgBench
