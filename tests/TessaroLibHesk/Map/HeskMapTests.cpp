/*
 * These tests drive the one global map through starts, camera changes and delayed moves, using
 * small level archives generated into a temporary folder that is also the working directory. A
 * test describes paths as cameras and record chains, writes them as archives, starts the map, and
 * asks for a change that ScreenChange_4444D0 then makes. Probe objects and counting factories
 * append what the map does to them to file-level logs, which the fixture empties before each test.
 * Objects belong to the game's object list and are destroyed by EndRun, so tests that run several
 * cases call it between them.
 */
#include "Map/HeskMap.hpp"

#include "AutoPlayer/BaseGameAutoPlayer.hpp"
#include "Core/HeskGameAutoPlayer.hpp"
#include "Core/HeskGameLists.hpp"
#include "Core/HeskMemory.hpp"
#include "Core/HeskPsx.hpp"
#include "Core/HeskSwitchStates.hpp"
#include "Creatures/HeskYarb.hpp"
#include "Game/HeskGameLoop.hpp"
#include "Game/HeskGameRun.hpp"
#include "Hero/HeskJex.hpp"
#include "Map/HeskCamera.hpp"
#include "Map/HeskCollisions.hpp"
#include "Map/HeskMapChange.hpp"
#include "Map/HeskPathTables.hpp"
#include "Movie/HeskMovie.hpp"
#include "Psx/PsxCd.hpp"
#include "Renderer/IRenderer.hpp"
#include "Resources/HeskLoadingFile.hpp"
#include "Resources/HeskLvlArchive.hpp"
#include "Resources/HeskResourceManager.hpp"
#include "Screen/HeskFG1.hpp"
#include "Screen/HeskScreenManager.hpp"
#include "Sdl/SdlSystem.hpp"
#include "TessaroLibCommon/Psx/PsxVramFixture.hpp"
#include "fixtures/Common/CameraFile.hpp"
#include "fixtures/Common/CdEmulation.hpp"
#include "fixtures/Common/FatalErrors.hpp"
#include "fixtures/Common/ForegroundLayer.hpp"
#include "fixtures/Common/LevelArchive.hpp"
#include "fixtures/Common/LogCapture.hpp"
#include "fixtures/Common/TempDir.hpp"
#include "fixtures/Hesk/HeskPathBlock.hpp"
#include "fixtures/Hesk/HeskSampleGame.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace HeskMapTests {

namespace {

using Fixtures::HeskPathRecord;
using Hesk::CameraPos;
using Hesk::CameraSwapEffects;
using Hesk::LevelIds;
using Hesk::LoadMode;
using Hesk::Map;
using Hesk::ResourceManager;
using Hesk::TlvTypes;

Map& TheMap()
{
    return Hesk::gMap_507BA8;
}

// ---- The test's levels ---------------------------------------------------------------------

// Camera numbers that say nothing of where their cells lie, so that a wrong cell shows.
struct TestCamera
{
    // Must stay below 100: a camera's resource id is path * 100 + number, and CameraNumberAt takes
    // the number back with % 100. Camera 16 of path 1 has id 116.
    s16 number;
    u32 x;
    u32 y;
    bool foreground = false;
};

struct TestPath
{
    s16 path;
    // Cells that no camera names keep an empty name in the path block, and the map then has no
    // camera there. No two cameras here should share a cell, as the later one would overwrite the
    // earlier one's name.
    std::vector<TestCamera> cameras;
    // Per cell (x + y * across), its chain.
    std::map<u32, std::vector<HeskPathRecord>> chains;
    // Written in place of the block the description makes: a malformed one.
    std::vector<u8> replacement;
};

u32 CellOf(s16 level, s16 path, u32 x, u32 y)
{
    // The width comes from the game's path table and not from the cameras given. In path 1 of
    // level 0, which is 4 cells across, cell (1, 1) is 1 + 1 * 4 = 5.
    return x + y * Fixtures::HeskPathBlockOfRow(level, path).camerasAcross;
}

// Level 0's path 1 (4 x 10 cells): two rows of cameras; the start camera (cell 1, 1) has a
// foreground layer.
TestPath MenuPath()
{
    // As a grid, the first row reads 21, 32, 13, 44 and the second 55, 16, 37, 8. Camera 16
    // therefore has 55 to its left, 37 to its right, 32 above and nothing below, and many
    // expectations further down rest on this layout.
    return TestPath{1,
                    {{21, 0, 0}, {32, 1, 0}, {13, 2, 0}, {44, 3, 0}, {55, 0, 1}, {16, 1, 1, true}, {37, 2, 1}, {8, 3, 1}},
                    {},
                    {}};
}

// Level 1's paths 15 (12 x 3) and 16 (10 x 3), a camera each at their first two cells.
TestPath LevelOnePath(s16 path)
{
    return TestPath{path, {{1, 0, 0}, {2, 1, 0}}, {}, {}};
}

// Packs values as little-endian 16-bit words, the form in which record fields are stored: 300,
// which is 0x012C, becomes the bytes 0x2C, 0x01. Negative values go through u16 so that the shift
// works on their bit pattern; -1 gives 0xFF, 0xFF.
std::vector<u8> Fields(std::initializer_list<s16> values)
{
    std::vector<u8> bytes;
    for (const s16 value : values)
    {
        bytes.push_back(static_cast<u8>(value));
        bytes.push_back(static_cast<u8>(static_cast<u16>(value) >> 8));
    }
    return bytes;
}

// Without fields a record is 24 bytes long, so consecutive ones in a cell lie at offsets 0, 24 and
// 48. Those are the offsets the factory tests expect. Given fields start at byte 24.
HeskPathRecord Record(s16 type, s16 x1, s16 y1, s16 x2, s16 y2, std::vector<u8> fields = {})
{
    HeskPathRecord record;
    record.type = type;
    record.x1 = x1;
    record.y1 = y1;
    record.x2 = x2;
    record.y2 = y2;
    record.fields = std::move(fields);
    return record;
}

// A path-transition record's fields: level, path, camera, movie, wipe index, scale.
HeskPathRecord Transition(s16 x1, s16 y1, s16 x2, s16 y2, s16 level, s16 path, s16 camera, s16 wipe, s16 scale)
{
    // The fourth field, the movie, is fixed at 0. The six fields add 12 bytes after the 24 of the
    // bare record, and the map reads the target level from the first of them.
    return Record(static_cast<s16>(TlvTypes::PathTransition_1), x1, y1, x2, y2,
                  Fields({level, path, camera, 0, wipe, scale}));
}

Fixtures::ChainResource Unreferenced(Fixtures::ChainResource resource)
{
    // As the game's files store them: only their holders count.
    resource.refCount = 0;
    return resource;
}

// Builds the resource chain of a camera file: a one-colour picture whose colour depends on level,
// path and camera number, and for a foreground camera also a layer resource. The picture's id is
// the one the tests look for in the resource heap, such as 116.
std::vector<u8> CameraFileOf(s16 level, const TestPath& path, const TestCamera& camera)
{
    const u32 id = Fixtures::CameraBitsId(static_cast<u32>(path.path), static_cast<u32>(camera.number));
    std::vector<Fixtures::ChainResource> resources = {Unreferenced(
        {Fixtures::ResourceType("Bits"), id,
         Fixtures::SolidCameraBits(Fixtures::HeskSampleCameraPixel(level, path.path, camera.number))})};
    if (camera.foreground)
    {
        resources.push_back(Unreferenced(Fixtures::ForegroundLayerResource(
            Fixtures::HeskSampleForegroundLayer(), static_cast<u32>(path.path), static_cast<u32>(camera.number), 0)));
    }
    return Fixtures::WriteResourceChain(resources);
}

// Writes one level's archive: a path file holding a block per path, then the files the caller
// passed, then the camera files. It must run before the map loads the level. Writing the same
// level again replaces the archive, which tests use between runs to try another set of records.
void WriteLevel(const std::filesystem::path& folder, s16 level, const std::vector<TestPath>& paths,
                std::vector<Fixtures::ArchiveFile> files = {})
{
    std::vector<Fixtures::ChainResource> blocks;
    for (const TestPath& path : paths)
    {
        Fixtures::HeskPathBlockDesc desc = Fixtures::HeskPathBlockOfRow(level, path.path);
        // Sized to the whole grid first, because cameras are placed by cell index below and the
        // cells left over must hold empty names.
        desc.cameraNames.resize(desc.camerasAcross * desc.camerasDown);
        for (const TestCamera& camera : path.cameras)
        {
            const std::string name = Fixtures::HeskCameraFileName(level, path.path, camera.number);
            // The table holds the name without its extension: the first 8 characters of
            // HMP01C16.CAM are HMP01C16.
            desc.cameraNames[camera.x + camera.y * desc.camerasAcross] = name.substr(0, 8);
            files.push_back({name, CameraFileOf(level, path, camera)});
        }
        for (const auto& [cell, chain] : path.chains)
        {
            // Grows the list just far enough for this cell and never shrinks it; the cells skipped
            // on the way get empty chains. A single chain at cell 5 gives six entries, the first
            // five empty.
            desc.chains.resize(std::max<std::size_t>(desc.chains.size(), cell + 1));
            desc.chains[cell] = chain;
        }
        blocks.push_back(Unreferenced({Fixtures::ResourceType("Path"), static_cast<u32>(path.path),
                                       path.replacement.empty() ? Fixtures::WriteHeskPathBlock(desc)
                                                                : path.replacement}));
    }
    // Placed last in the code but first in the archive, since the blocks are complete only after
    // the loop has also collected the camera files.
    files.insert(files.begin(), {Hesk::kLevelNames[level].mPathFileName, Fixtures::WriteResourceChain(blocks)});
    Fixtures::WriteFile(folder / Fixtures::HeskLevelArchiveFileName(level), Fixtures::WriteLevelArchive(files));
}

// ---- Objects that report what the change does to them ----------------------------------------

struct ObjectLog
{
    // Keyed by probe id. A probe that was never called has no entry at all, so comparing whole
    // maps also proves that no unexpected probe was told.
    std::map<int, int> screenChanges;
    std::map<int, int> updates;
    std::vector<int> destroyed;
    // What an update saw of the map: the level and the current camera.
    std::vector<std::pair<s16, s16>> seenByUpdates;
};
// Static because probes outlive the test body: those still alive are destroyed in TearDown, and
// their destructors write here. Within a test that runs several cases it keeps growing unless the
// test clears it.
ObjectLog sLog;

enum class OnScreenChange
{
    kBaseRule,    // the base rule: dead when the level or the path changes
    kStay,        // never dies
    kDieAtFirst,  // dead at its first call
    kDieAtSecond, // dead at its second call
    kKillOther,   // at its second call marks another object dead
};

// An object whose answer to a screen change is chosen per instance and which logs its calls under
// its id. Two probes with the same id would be counted together, so a test that tells them apart
// gives each its own.
class Probe : public Hesk::BaseGameObject
{
public:
    // Pushing to a vector keeps the order in which objects went, which lets a test tell an object
    // removed between the two passes from one removed after them.
    ~Probe() override { sLog.destroyed.push_back(mId); }

    void VScreenChanged() override
    {
        // Counted before the rule is applied, so the first call sees 1 and the second 2. Changes
        // made earlier in the probe's life count as well, which is why probes are made after
        // Start.
        const int calls = ++sLog.screenChanges[mId];
        switch (mRule)
        {
            case OnScreenChange::kBaseRule:
                VScreenChanged_487E70();
                break;
            case OnScreenChange::kStay:
                break;
            case OnScreenChange::kDieAtFirst:
                SetDead();
                break;
            case OnScreenChange::kDieAtSecond:
                if (calls == 2)
                {
                    SetDead();
                }
                break;
            case OnScreenChange::kKillOther:
                if (calls == 2)
                {
                    // MakeProbe leaves mOther null, so whoever picks this rule must set it before
                    // the change. SetDead only marks the other object; its destruction waits for a
                    // delete pass.
                    mOther->SetDead();
                }
                break;
        }
    }

    void VUpdate() override
    {
        ++sLog.updates[mId];
        // Reads the map at the moment of the update, not afterwards, so that a test can tell
        // whether the update ran before or after the map moved to the new place.
        sLog.seenByUpdates.emplace_back(TheMap().mCurrentLevel, TheMap().mCurrentCamera);
    }

    int mId = 0;
    OnScreenChange mRule = OnScreenChange::kBaseRule;
    BaseGameObject* mOther = nullptr;
};

// Returns a pointer the caller must not delete. After these calls the probe is reached by screen
// changes and destroyed by the game's delete passes or by EndRun, with nothing more to register.
// The pointer is good only until the probe is destroyed.
Probe* MakeProbe(int id, OnScreenChange rule = OnScreenChange::kBaseRule)
{
    Probe* probe = Hesk::hesk_new<Probe>();
    probe->ctor_487E10(1);
    probe->mId = id;
    probe->mRule = rule;
    return probe;
}

// A hero that records what the map tells it and survives every change, as the hero does.
class HeroProbe : public Hesk::Jex
{
public:
    void VScreenChanged() override {}
    // The three spawn calls go into one list, so comparing it checks which call was made, with
    // what values, and that no second one followed.
    void VSetXSpawn(s16 cameraWorldX, s32 gridColumn) override { mSpawns.push_back({'x', cameraWorldX, gridColumn}); }
    void VSetYSpawn(s32 cameraWorldY, s16 side) override { mSpawns.push_back({'y', cameraWorldY, side}); }
    void VOnPathTransition(s16 cameraWorldX, s32 cameraWorldY, CameraPos side) override
    {
        mSpawns.push_back({'t', cameraWorldX, cameraWorldY});
        mTransitionSide = side;
    }
    void VCheckCollisionLineStillValid(s32 distance) override { mLineChecks.push_back(distance); }

    // The meaning of a and b depends on kind: camera x and grid column for 'x', camera y and side
    // for 'y', camera x and camera y for 't'. The side of a 't' entry does not fit and is kept in
    // mTransitionSide.
    struct Spawn
    {
        char kind;
        s32 a;
        s32 b;
        bool operator==(const Spawn&) const = default;
    };
    std::vector<Spawn> mSpawns;
    // Starts as a value that stands for no side, so a transition that was never reported cannot
    // pass for one through a real side.
    CameraPos mTransitionSide = CameraPos::eCamNone_5;
    std::vector<s32> mLineChecks;
};

// Stands in for the hero's mount. It too ignores screen changes, so it lives on across a path
// change, and it records only the line checks; its scale and render layer are read from the object
// directly.
class MountProbe : public Hesk::Yarb
{
public:
    void VScreenChanged() override {}
    void VCheckCollisionLineStillValid(s32 distance) override { mLineChecks.push_back(distance); }
    std::vector<s32> mLineChecks;
};

// Makes an object of the given type that stands in a level, path and world position, at full
// sprite scale. The position matters: the map finds transition records by it, so it must lie in
// the current camera's cell and, where wanted, inside the record's rectangle. The object list owns
// the result.
template <class T>
T* MakeLiving(s16 level, s16 path, s32 x, s32 y)
{
    T* object = Hesk::hesk_new<T>();
    object->ctor_487E10(1);
    object->mLevelId = level;
    object->mPathNumber = path;
    object->mPosX = FP_FromInteger(x);
    object->mPosY = FP_FromInteger(y);
    object->mSpriteScale = FP_FromInteger(1);
    return object;
}

// ---- Factories that count --------------------------------------------------------------------

struct FactoryCall
{
    // One call of a factory, copied at the time of the call. The flags are stored by value,
    // because the loader marks the record after the factory returns and a pointer would show only
    // the marked state.
    s16 type;
    s16 mode;
    u16 offset;
    u8 flagsBefore;
};
std::vector<FactoryCall> sFactoryCalls;

void CountingFactory(Hesk::Path_TLV* tlv, Map* /*map*/, Hesk::TlvItemInfoUnion info, s16 loadMode)
{
    sFactoryCalls.push_back({tlv->mTlvType, loadMode, info.TlvOffset(), tlv->mFlags});
}

// Gives its record back at once, as the hoist and the other record-only types do.
void ResettingFactory(Hesk::Path_TLV* tlv, Map* map, Hesk::TlvItemInfoUnion info, s16 loadMode)
{
    // Logged before the reset, so that flagsBefore shows the record as the loader handed it over.
    // The reset is limited to construct mode; the loading modes only fetch resources and have no
    // object to give a record back for.
    CountingFactory(tlv, map, info, loadMode);
    if (loadMode == static_cast<s16>(LoadMode::Construct_0))
    {
        map->TLV_Reset_446870(info.all, -1, 0, 0);
    }
}

// Slots in a path's factory table that SetUp points at the two factories above. Records of these
// types therefore reach the test's own code and make no game object.
constexpr s16 kCountedType = 40;
constexpr s16 kResettingType = 41;

// The record offsets of the logged calls of one load mode, in call order. Filtering is needed
// because starting a camera calls the same factory in more than one mode: first to queue
// resources, then to construct.
std::vector<u16> CallOffsets(s16 mode)
{
    std::vector<u16> offsets;
    for (const FactoryCall& call : sFactoryCalls)
    {
        if (call.mode == mode)
        {
            offsets.push_back(call.offset);
        }
    }
    return offsets;
}

// ---- The fixture -----------------------------------------------------------------------------

class HeskMapTest : public PsxVramTest
{
protected:
    HeskMapTest()
        : mCwd(mDir.path())
    {
    }

    // Puts every global the map relies on into a known state, since the game keeps them outside
    // the map and a previous test has used them. The lists are made before the map can start,
    // because starting adds cameras' files, requests and objects to them.
    void SetUp() override
    {
        PsxVramTest::SetUp();
        Hesk::Vram_reset_450840();
        IRenderer::CreateRenderer(IRenderer::Renderers::Software);
        Sdl::Init(Sdl::kInitEvents);
        mSavedAutoPlayer = GetGameAutoPlayer();
        SetGameAutoPlayer(&mAutoPlayer);
        ASSERT_TRUE(Fixtures::ResetCdEmulation());
        ResourceManager::Init_454DA0();
        Hesk::gFilesPending_507714 = 0;
        Hesk::bLoadingAFile_50768C = 0;
        Hesk::gBaseGameObject_list_9F2DF0 = Hesk::NewObjectList<Hesk::BaseGameObject>(20);
        Hesk::gObjList_drawables_504618 = Hesk::NewObjectList<Hesk::BaseGameObject>(20);
        Hesk::gObjList_animations_505564 = Hesk::NewObjectList<Hesk::AnimationBase>(20);
        Hesk::ObjListPlatforms_50766C = Hesk::NewObjectList<Hesk::BaseGameObject>(5);
        Hesk::ObjList_5009E0 = Hesk::NewObjectList<ResourceManager::ResourceManager_FileRecord>(10);
        Hesk::gBaseZaduzGameObjects_4FC8A0 = Hesk::NewObjectList<Hesk::BaseGameObject>(5);
        Hesk::gLoadingFiles = Hesk::NewObjectList<Hesk::LoadingFile>(20);
        Hesk::sLvlArchive_4FFD60 = Hesk::LvlArchive{};
        Hesk::pScreenManager_4FF7C8 = nullptr;
        Hesk::sCollisions_DArray_504C6C = nullptr;
        // Replacing the whole map gives it no current level, which the first start of a test
        // relies on: it counts as entering another level, and there is no place to go back to if
        // it fails.
        TheMap() = Map{};
        sLog = {};
        sFactoryCalls.clear();
        // The factory tables are global, so the old entries are saved here and put back in
        // TearDown. A test that places counted records in any other level or path must first add
        // that pair to this list, or the game's own factories would run.
        for (const auto& [level, path] : {std::pair<s16, s16>{0, 1}, {1, 15}, {1, 16}})
        {
            mSavedFactories.push_back({level, path, PathDataOf(level, path).mObjectFuncs[kCountedType],
                                       PathDataOf(level, path).mObjectFuncs[kResettingType]});
            PathDataOf(level, path).mObjectFuncs[kCountedType] = &CountingFactory;
            PathDataOf(level, path).mObjectFuncs[kResettingType] = &ResettingFactory;
        }
    }

    void TearDown() override
    {
        // First, while the lists, the renderer and the replaced factories still exist. Tests that
        // end their own last run reach this with nothing running, so EndRun has to work on an
        // already ended run too.
        EndRun();
        for (const SavedFactories& saved : mSavedFactories)
        {
            PathDataOf(saved.level, saved.path).mObjectFuncs[kCountedType] = saved.counted;
            PathDataOf(saved.level, saved.path).mObjectFuncs[kResettingType] = saved.resetting;
        }
        Hesk::DeleteObjectList(Hesk::gLoadingFiles);
        Hesk::DeleteObjectList(Hesk::gBaseZaduzGameObjects_4FC8A0);
        Hesk::DeleteObjectList(Hesk::ObjList_5009E0);
        Hesk::DeleteObjectList(Hesk::ObjListPlatforms_50766C);
        Hesk::DeleteObjectList(Hesk::gObjList_animations_505564);
        Hesk::DeleteObjectList(Hesk::gObjList_drawables_504618);
        Hesk::DeleteObjectList(Hesk::gBaseGameObject_list_9F2DF0);
        PSX_CD_CloseFile();
        Hesk::gFilesPending_507714 = 0;
        SetGameAutoPlayer(mSavedAutoPlayer);
        IRenderer::FreeRenderer();
        Hesk::Vram_reset_450840();
        PsxVramTest::TearDown();
    }

    // The end of a run: the loads finish, the map shuts down and every object goes.
    static void EndRun()
    {
        // Pending loads are finished before the shutdown, so no queued file is left to be
        // delivered to a camera that is gone. The shutdown and the clearing of the global pointers
        // then come before the objects they point at are destroyed.
        ResourceManager::LoadingLoop_41EAD0(0);
        TheMap().Shutdown_443F90();
        Hesk::sActiveHero_507678 = nullptr;
        Hesk::sControlledCharacter_50767C = nullptr;
        Hesk::gYarb_507680 = nullptr;
        // The platform list shares its entries with the object list, which destroys them below.
        // Only the count is cleared here, so that no object is destroyed twice.
        Hesk::ObjListPlatforms_50766C->mCount = 0;
        while (!Hesk::gBaseGameObject_list_9F2DF0->IsEmpty())
        {
            Hesk::BaseGameObject* obj = Hesk::gBaseGameObject_list_9F2DF0->ItemAt(0);
            // Taken out of the list before it is destroyed, and always from the front, so the loop
            // ends whatever order the swaps leave. The reference count is zeroed next because some
            // tests hold an object on purpose to carry it through a change.
            Hesk::gBaseGameObject_list_9F2DF0->RemoveAt_SwapLast(0);
            obj->mRefCount = 0;
            obj->Vdtor(1);
        }
    }

    // Returns a reference into the game's own table, so writing through it changes the table for
    // every later test until it is restored. The path is used as an index without a check and must
    // be one the level has.
    static Hesk::PathData& PathDataOf(s16 level, s16 path)
    {
        return Hesk::Path_Get_PathDatas(static_cast<LevelIds>(level))[path];
    }

    void WriteMenuLevel(TestPath path = MenuPath()) { WriteLevel(mDir.path(), 0, {path}); }
    void WriteLevelOne(TestPath path15 = LevelOnePath(15), TestPath path16 = LevelOnePath(16))
    {
        WriteLevel(mDir.path(), 1, {path15, path16});
    }

    // The start and the delete pass of its frame, which removes the instant change's swapper.
    static void Start(s16 level, s16 path, s16 camera)
    {
        TheMap().Init_443EE0(static_cast<LevelIds>(level), path, camera, CameraSwapEffects::eInstantChange_0, 0, 0);
        Hesk::Game_DeleteDeadObjects();
    }

    // A camera change asked for during a frame and made at its end.
    static void ChangeTo(s16 level, s16 path, s16 camera,
                         CameraSwapEffects effect = CameraSwapEffects::eInstantChange_0, s16 movie = 0)
    {
        // Asking only records the change; ScreenChange_4444D0 makes it before returning. The
        // request is unforced, so asking for the place the map is already at fails here. A failed
        // assertion leaves this helper alone, and the calling test goes on.
        ASSERT_EQ(TheMap().SetActiveCam_444660(static_cast<LevelIds>(level), path, camera, effect, movie, 0), 1);
        TheMap().ScreenChange_4444D0();
    }

    // Null where the neighbouring cell is empty or outside the grid, so check with CameraNumberAt,
    // which gives -1 for that, before following the pointer of a neighbour.
    static Hesk::Camera* Slot(CameraPos position) { return TheMap().mCameras[static_cast<s32>(position)]; }

    static s16 CameraNumberAt(CameraPos position)
    {
        const Hesk::Camera* camera = Slot(position);
        return camera ? static_cast<s16>(camera->mResourceId % 100) : -1;
    }

    // Blocks of a type and id in the heap.
    static s32 BlocksOf(u32 type, u32 id)
    {
        // Counts duplicates too: an expected 1 shows both that a resource is loaded and that it
        // was not loaded a second time, and 0 shows that it was freed or never read.
        s32 count = 0;
        for (const ResourceHeapBlock& block : Hesk::HeskResourceHeapBlocks())
        {
            count += block.mType == type && block.mId == id ? 1 : 0;
        }
        return count;
    }

    struct SavedFactories
    {
        s16 level;
        s16 path;
        Hesk::TFactoryFn counted;
        Hesk::TFactoryFn resetting;
    };

    // Must stay above mCwd. Members are built in the order they are declared and mCwd is built
    // from this folder's path; in reverse, mCwd is destroyed while the folder object still exists.
    Fixtures::TempDir mDir;
    Fixtures::ScopedWorkingDirectory mCwd;
    Hesk::GameAutoPlayer mAutoPlayer;
    BaseGameAutoPlayer* mSavedAutoPlayer = nullptr;
    std::vector<SavedFactories> mSavedFactories;
};

const u32 kBits = ResourceManager::Resource_Bits;

// ---- Tables ----------------------------------------------------------------------------------

TEST(HeskMapWipeTableTest, EachWipeIndexHasItsSwapEffectAndAnyOtherIsFatal)
{
    // The position in this array is the wipe index that a transition record stores. It is not the
    // effect's own number: index 1 gives effect 2, and index 2 gives effect 1.
    const std::array<CameraSwapEffects, 9> expected = {
        CameraSwapEffects::ePlay1FMV_5,      CameraSwapEffects::eLeftToRight_2,     CameraSwapEffects::eRightToLeft_1,
        CameraSwapEffects::eTopToBottom_4,   CameraSwapEffects::eBottomToTop_3,     CameraSwapEffects::eBoxOut_8,
        CameraSwapEffects::eVerticalSplit_6, CameraSwapEffects::eHorizontalSplit_7, CameraSwapEffects::ePlay1FMVThenInstant_11};
    for (s16 index = 0; index < 9; ++index)
    {
        EXPECT_EQ(Hesk::MapWipeEffect(index), expected[static_cast<std::size_t>(index)]) << index;
    }
    // The values just outside both ends of the table, one below 0 and one above 8.
    for (const s16 index : {s16{-1}, s16{9}})
    {
        EXPECT_NE(Fixtures::FatalOf([index] { Hesk::MapWipeEffect(index); }).find("Wipe index " + std::to_string(index)),
                  std::string::npos);
    }
}

// ---- Starting and camera changes -------------------------------------------------------------

TEST_F(HeskMapTest, StartingLoadsTheCameraOfItsCellAndQueuesItsNeighbours)
{
    WriteMenuLevel();
    // Path 0 asks for path 1.
    Start(0, 0, 16);

    Map& map = TheMap();
    EXPECT_EQ(map.mCurrentLevel, 0);
    EXPECT_EQ(map.mCurrentPath, 1);
    EXPECT_EQ(map.mCurrentCamera, 16);
    EXPECT_EQ(map.mChangeState, 0);
    EXPECT_EQ(Hesk::loading_ticks_5076A4, 0) << "the change's loading ticks start again";
    EXPECT_EQ(map.mCamera_X_Idx, 1);
    EXPECT_EQ(map.mCamera_Y_Idx, 1);
    EXPECT_EQ(map.mMaxCamsX, 4);
    EXPECT_EQ(map.mMaxCamsY, 10);
    // The cell's top-left corner plus (440, 240).
    EXPECT_EQ(FP_GetExponent(map.mCamPos.x), 1024 + 440);
    // Cells are 1024 wide and 480 high, so cell (1, 1) starts at (1024, 480) and the camera
    // position is (1464, 720). The door swap test counts from these numbers.
    EXPECT_EQ(FP_GetExponent(map.mCamPos.y), 480 + 240);
    EXPECT_EQ(CameraNumberAt(CameraPos::eCamCurrent_0), 16);
    EXPECT_EQ(CameraNumberAt(CameraPos::eCamLeft_3), 55);
    EXPECT_EQ(CameraNumberAt(CameraPos::eCamRight_4), 37);
    EXPECT_EQ(CameraNumberAt(CameraPos::eCamTop_1), 32);
    EXPECT_EQ(CameraNumberAt(CameraPos::eCamBottom_2), -1) << "an empty cell has no camera";
    EXPECT_STREQ(Slot(CameraPos::eCamCurrent_0)->mFileName, "HMP01C16.CAM");
    EXPECT_EQ(Slot(CameraPos::eCamCurrent_0)->mResourceId, 116);

    // The current camera's file is in, through the camera's own loaded operation; the neighbours'
    // are still on their way.
    Hesk::Camera* current = Slot(CameraPos::eCamCurrent_0);
    EXPECT_TRUE(current->mCameraFlags & Hesk::Camera::kLoaded);
    EXPECT_EQ(current->mCameraBitsHandle, ResourceManager::GetLoadedResource_4554F0(kBits, 116, 0, 0));
    EXPECT_FALSE(Slot(CameraPos::eCamLeft_3)->mCameraFlags & Hesk::Camera::kLoaded);
    // Left, right and top each queued a file, and the empty cell below queued none. Starting waits
    // only for the current camera, which is why these are still pending until the loading loop
    // runs.
    EXPECT_EQ(Hesk::gLoadingFiles->Size(), 3);
    ResourceManager::LoadingLoop_41EAD0(0);
    EXPECT_TRUE(Slot(CameraPos::eCamLeft_3)->mCameraFlags & Hesk::Camera::kLoaded);

    // The screen manager looks at the map's camera position; the camera's foreground layer is made.
    ASSERT_NE(Hesk::pScreenManager_4FF7C8, nullptr);
    // Compares addresses, not values: the screen manager must hold a pointer into the map so that
    // it follows later moves without being told.
    EXPECT_EQ(Hesk::pScreenManager_4FF7C8->mCamPos, &map.mCamPos);
    s32 layers = 0;
    for (s32 i = 0; i < Hesk::gBaseGameObject_list_9F2DF0->Size(); ++i)
    {
        layers += dynamic_cast<Hesk::FG1*>(Hesk::gBaseGameObject_list_9F2DF0->ItemAt(i)) ? 1 : 0;
    }
    EXPECT_EQ(layers, 1);
    EXPECT_NE(Hesk::sCollisions_DArray_504C6C, nullptr);
}

TEST_F(HeskMapTest, EveryObjectHearsOfAChangeTwiceAndTheDeadGoAfterEachCall)
{
    WriteMenuLevel();
    Start(0, 1, 16);
    Probe* first = MakeProbe(1, OnScreenChange::kStay);
    MakeProbe(2, OnScreenChange::kDieAtFirst);
    MakeProbe(3, OnScreenChange::kDieAtSecond);
    Probe* held = MakeProbe(4, OnScreenChange::kDieAtFirst);
    // A dead object with a non-zero reference count is passed over by the delete pass, so this
    // probe is still listed in the second pass. That gives it two calls, where probe 2, dead in
    // the same way but not held, gets one.
    held->mRefCount = 1;
    MakeProbe(5, OnScreenChange::kStay);
    // Kills the first probe after its second call: only the sweep after the two passes finds it.
    MakeProbe(6, OnScreenChange::kKillOther)->mOther = first;
    MakeProbe(7, OnScreenChange::kBaseRule);

    ChangeTo(0, 1, 37);

    // The probe made dead at its first call got no second one; the swap of the last entry into its
    // slot still let every other probe be told twice.
    EXPECT_EQ(sLog.screenChanges, (std::map<int, int>{{1, 2}, {2, 1}, {3, 2}, {4, 2}, {5, 2}, {6, 2}, {7, 2}}));
    // Sorted in a copy, because which of probes 2 and 3 went first is not the point. The check
    // that probe 1 went last uses the unsorted log.
    std::vector<int> destroyed = sLog.destroyed;
    std::sort(destroyed.begin(), destroyed.end());
    EXPECT_EQ(destroyed, (std::vector<int>{1, 2, 3})) << "a held object survives dead; a camera change kills nobody";
    EXPECT_EQ(sLog.destroyed.back(), 1) << "the first probe goes in the sweep after both passes";
    EXPECT_EQ(TheMap().mCurrentCamera, 37);
}

TEST_F(HeskMapTest, ARequestForWhereTheMapIsIsRefusedUnlessForcedAndAForcedOneKillsNobody)
{
    WriteMenuLevel();
    Start(0, 1, 16);
    MakeProbe(1);
    MakeProbe(2);
    Hesk::Camera* current = Slot(CameraPos::eCamCurrent_0);

    EXPECT_EQ(TheMap().SetActiveCam_444660(LevelIds::eMenu_0, 1, 16, CameraSwapEffects::eInstantChange_0, 0, 0), 0);
    EXPECT_EQ(TheMap().mChangeState, 0);
    // Nothing was queued by the refused request, so this call must return without telling any
    // object. The empty log shows it.
    TheMap().ScreenChange_4444D0();
    EXPECT_TRUE(sLog.screenChanges.empty());

    // The last argument forces the change. It is the only difference from the refused request
    // above, and both passes over the objects then run even though the place stays the same.
    EXPECT_EQ(TheMap().SetActiveCam_444660(LevelIds::eMenu_0, 1, 16, CameraSwapEffects::eInstantChange_0, 0, 1), 1);
    TheMap().ScreenChange_4444D0();
    EXPECT_EQ(sLog.screenChanges, (std::map<int, int>{{1, 2}, {2, 2}}));
    EXPECT_TRUE(sLog.destroyed.empty());
    EXPECT_EQ(Slot(CameraPos::eCamCurrent_0), current) << "the camera is taken over, not made again";
    EXPECT_EQ(TheMap().mChangeState, 0);
}

TEST_F(HeskMapTest, MovingRightTakesOverTheRightCameraAndDestroysTheCamerasNoLongerNear)
{
    WriteMenuLevel();
    Start(0, 1, 32); // cell (1, 0): left 21, right 13, down 16
    // Brings in the neighbours' files first. Otherwise the right camera would have no picture yet,
    // and there would be no handle or serial to compare after the move.
    ResourceManager::LoadingLoop_41EAD0(0);
    Hesk::Camera* oldCurrent = Slot(CameraPos::eCamCurrent_0);
    Hesk::Camera* oldRight = Slot(CameraPos::eCamRight_4);
    u8** rightPicture = oldRight->mCameraBitsHandle;
    // The handle alone could look the same if the block had been freed and read again into the
    // same spot. The serial tells those two apart.
    const u32 rightSerial = Hesk::HeskResourceHeapBlockSerial(rightPicture);
    MakeProbe(1);

    ChangeTo(0, 1, 13);

    EXPECT_EQ(Slot(CameraPos::eCamCurrent_0), oldRight);
    EXPECT_EQ(Slot(CameraPos::eCamLeft_3), oldCurrent);
    EXPECT_EQ(oldRight->mCameraBitsHandle, rightPicture);
    EXPECT_EQ(Hesk::HeskResourceHeapBlockSerial(rightPicture), rightSerial) << "its file is not read again";
    EXPECT_EQ(BlocksOf(kBits, 113), 1);
    // The old left and down cameras went, and their pictures with them.
    EXPECT_EQ(BlocksOf(kBits, 121), 0);
    EXPECT_EQ(BlocksOf(kBits, 116), 0);
    // The new right and down cameras are made and queued.
    EXPECT_EQ(CameraNumberAt(CameraPos::eCamRight_4), 44);
    EXPECT_EQ(CameraNumberAt(CameraPos::eCamBottom_2), 37);
    EXPECT_EQ(CameraNumberAt(CameraPos::eCamTop_1), -1);
    // Cameras 44 and 37, the two new neighbours. The one taken over on the left is already loaded,
    // and cell (2, 0) has nothing above it.
    EXPECT_EQ(Hesk::gLoadingFiles->Size(), 2);
    ResourceManager::LoadingLoop_41EAD0(0);
    EXPECT_EQ(BlocksOf(kBits, 144), 1);
    EXPECT_EQ(BlocksOf(kBits, 137), 1);
    EXPECT_TRUE(sLog.destroyed.empty()) << "a camera change alone keeps every object";
}

TEST_F(HeskMapTest, TheQueuedRequestsOfACameraThatIsNoLongerNearAreWithdrawn)
{
    // The left camera's record asks for a resource of a file of its own; the file keeps its
    // resource in memory once read, so that a delivered request shows.
    TestPath path = MenuPath();
    path.chains[CellOf(0, 1, 0, 0)] = {Record(kCountedType, 10, 10, 20, 20)};
    const u32 kAnim = Fixtures::ResourceType("Anim");
    WriteLevel(mDir.path(), 0, {path}, {{"REC.BAN", Fixtures::WriteResourceChain({{kAnim, 900, {1, 2, 3, 4}}})}});
    // Replaces the counting factory with one that queues a resource. TearDown still restores the
    // game's own entry, which SetUp saved earlier. The lambda must not capture anything, as it is
    // stored as a plain function pointer, so it works out the resource type again.
    PathDataOf(0, 1).mObjectFuncs[kCountedType] = [](Hesk::Path_TLV*, Map*, Hesk::TlvItemInfoUnion, s16 mode) {
        ResourceManager::LoadResource_446C90("REC.BAN", Fixtures::ResourceType("Anim"), 900,
                                             static_cast<LoadMode>(mode), 0);
    };
    // Camera 21 at cell (0, 0) owns the record. From 32 at (1, 0) it is the left neighbour. From
    // 13 at (2, 0) it is two cells away, so its camera goes and its request with it before the
    // file is read.
    struct Case
    {
        s16 camera;
        s32 delivered;
    };
    // Staying keeps the left camera; moving right leaves it behind before its request was read.
    for (const Case c : {Case{32, 1}, Case{13, 0}})
    {
        SCOPED_TRACE(c.camera);
        Start(0, 1, 32);
        ASSERT_EQ(Hesk::ObjList_5009E0->Size(), 1);
        // Forced, because the first case asks for the camera the map is already at and would
        // otherwise be refused.
        ASSERT_EQ(TheMap().SetActiveCam_444660(LevelIds::eMenu_0, 1, c.camera, CameraSwapEffects::eInstantChange_0, 0,
                                               1),
                  1);
        TheMap().ScreenChange_4444D0();
        ResourceManager::LoadingLoop_41EAD0(0);
        EXPECT_EQ(Hesk::ObjList_5009E0->Size(), 0);
        EXPECT_EQ(BlocksOf(kAnim, 900), c.delivered);
        EndRun();
        // The delivered resource stays in the heap by design, so the heap is set up afresh.
        // Without this the second case would still find the first one's block and count 1 instead
        // of 0.
        ResourceManager::Init_454DA0();
    }
}

TEST_F(HeskMapTest, ALevelChangeClearsTheSwitchesBelow236AndACameraChangeNone)
{
    WriteMenuLevel();
    WriteLevelOne();
    Start(0, 1, 16);
    // Marks all 256 switches with a value that is neither 0 nor 1, so a switch that was cleared
    // and one that was left alone cannot be confused. The ids checked below include 235 and 236,
    // the two sides of the limit.
    std::memset(Hesk::sSwitchStates_505568.mData, 7, sizeof(Hesk::sSwitchStates_505568.mData));

    ChangeTo(0, 1, 37);
    EXPECT_EQ(std::count(std::begin(Hesk::sSwitchStates_505568.mData), std::end(Hesk::sSwitchStates_505568.mData), 7),
              256);

    MakeProbe(1);
    ChangeTo(1, 15, 2);
    EXPECT_EQ(TheMap().mCurrentLevel, 1);
    EXPECT_EQ(CameraNumberAt(CameraPos::eCamCurrent_0), 2);
    for (const u16 id : {0, 1, 2, 100, 235})
    {
        EXPECT_EQ(Hesk::sSwitchStates_505568.mData[id], 0) << id;
    }
    for (const u16 id : {236, 240, 255})
    {
        EXPECT_EQ(Hesk::sSwitchStates_505568.mData[id], 7) << id;
    }
    EXPECT_EQ(sLog.destroyed, std::vector<int>{1}) << "a level change kills what the base rule kills";
    EXPECT_NE(Hesk::sLvlArchive_4FFD60.Find_File_Record_41BED0("HAPATH.BND"), nullptr);
    EXPECT_EQ(TheMap().GetPathResource(1), nullptr) << "the menu's path resource went with its level";
    EXPECT_NE(TheMap().GetPathResource(15), nullptr);
    // Path 16 is there although the change asked for path 15: a level's path file holds all its
    // paths, and they come in together.
    EXPECT_NE(TheMap().GetPathResource(16), nullptr);
}

TEST_F(HeskMapTest, TheMapMarksAChangeIntoAnotherLevelOrPathUntilAChangeWithinThePath)
{
    WriteMenuLevel();
    WriteLevelOne();
    Start(1, 15, 1);
    EXPECT_TRUE(TheMap().mEnteredOtherLevelOrPath) << "from no level";
    struct Step
    {
        s16 level;
        s16 path;
        s16 camera;
        bool entered;
    };
    // The steps run on from one another without a restart, so their order is part of the test: a
    // new camera, a new path, a new camera in it, then a new level. Reordering them changes the
    // expected flags.
    for (const Step step : {Step{1, 15, 2, false}, Step{1, 16, 1, true}, Step{1, 16, 2, false}, Step{0, 1, 16, true}})
    {
        SCOPED_TRACE(std::to_string(step.level) + " " + std::to_string(step.path) + " " + std::to_string(step.camera));
        ChangeTo(step.level, step.path, step.camera);
        EXPECT_EQ(TheMap().mEnteredOtherLevelOrPath, step.entered);
    }
}

TEST_F(HeskMapTest, TheMovieOfEffect11PlaysBeforeTheNewLevelIsLoadedAndThatOf5After)
{
    struct Case
    {
        CameraSwapEffects effect;
        const char* movie;
        // What the update pass of effect 11 saw: the level and camera being left.
        std::vector<std::pair<s16, s16>> seen;
    };
    // The movie's name follows from the level the map is in when it plays. Movie 1 is HM01.STR
    // while level 0 is current and HA01.STR once level 1 is, so the name shows on which side of
    // the load it was played.
    const Case cases[] = {
        {CameraSwapEffects::ePlay1FMVThenInstant_11, "HM01.STR", {{0, 16}}},
        {CameraSwapEffects::ePlay1FMV_5, "HA01.STR", {}},
    };
    WriteMenuLevel();
    WriteLevelOne();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.effect));
        Start(0, 1, 16);
        // Updated in the swap, as the movie is.
        MakeProbe(1, OnScreenChange::kStay)->mFlags.Set(Hesk::BaseGameObject::kUpdateDuringCameraSwap);
        // Drops the updates made while starting, so that what remains comes from the change alone.
        // The movie names are wiped next, or the first case's name could be left for the second.
        sLog.seenByUpdates.clear();
        std::memset(Hesk::sMovieNames_508B08, 0, sizeof(Hesk::sMovieNames_508B08));

        ASSERT_EQ(TheMap().SetActiveCam_444660(LevelIds::eLevel1_1, 15, 1, c.effect, 1, 0), 1);
        EXPECT_EQ(Hesk::sMap_bDoPurpleLightEffect_507C9C, 1);
        TheMap().ScreenChange_4444D0();

        EXPECT_STREQ(Hesk::sMovieNames_508B08[0], c.movie);
        EXPECT_EQ(sLog.seenByUpdates, c.seen);
        EXPECT_EQ(TheMap().mCurrentLevel, 1);
        EndRun();
    }
}

TEST_F(HeskMapTest, APendingSavedStateComesBackInTheChangeBeforeTheNewCamerasObjectsAreMade)
{
    WriteMenuLevel();
    TestPath path15 = LevelOnePath(15);
    path15.chains[CellOf(1, 15, 0, 0)] = {Record(kCountedType, 10, 10, 20, 20), Record(kCountedType, 30, 10, 40, 20)};
    WriteLevelOne(path15);
    Start(0, 1, 16);
    // The buffer begins with the switch states, followed by two bytes per record: its flags, then
    // its state. Thus 0x2, 5 marks the first record used with state 5, and 0x4, 6 gives the second
    // the end-of-chain flag and state 6.
    std::vector<u8> saved(Map::kSavedStateSize, 0);
    std::fill(saved.begin(), saved.begin() + Map::kSavedSwitchStatesSize, u8{9});
    // Path 15's two records: the first used up, the second, the last of its chain, free.
    const std::vector<u8> records = {0x2, 5, 0x4, 6};
    std::copy(records.begin(), records.end(), saved.begin() + Map::kSavedSwitchStatesSize);
    // The map only borrows this memory, so the vector has to live until the change has read it.
    // The map sets its pointer to null once it has, and the state is therefore restored a single
    // time.
    TheMap().mRestoreBlyData = saved.data();
    sFactoryCalls.clear();

    ChangeTo(1, 15, 1);

    EXPECT_EQ(TheMap().mRestoreBlyData, nullptr);
    EXPECT_EQ(std::count(std::begin(Hesk::sSwitchStates_505568.mData), std::end(Hesk::sSwitchStates_505568.mData), 9),
              256)
        << "the saved switches, not those the level change cleared";
    // Only the second record, 24 bytes into the chain, is made. The restored flag of the first
    // must already be in place when the construct walk runs; had the restore come later, offset 0
    // would be listed as well.
    EXPECT_EQ(CallOffsets(static_cast<s16>(LoadMode::Construct_0)), std::vector<u16>{24});
    Hesk::Path_TLV* first = TheMap().Get_First_TLV_For_Offsetted_Camera_4463B0(0, 0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->mTlvState, 5);
    EXPECT_EQ(Hesk::Path_TLV::Next(first)->mTlvState, 6);
}

// ---- The record loader -----------------------------------------------------------------------

TEST_F(HeskMapTest, AConstructWalkMakesEachRecordOnceEvenWhenItsFactoryGivesItBack)
{
    TestPath path = MenuPath();
    path.chains[CellOf(0, 1, 1, 1)] = {Record(kCountedType, 1100, 500, 1120, 520),
                                       Record(kResettingType, 1200, 500, 1220, 520),
                                       Record(kCountedType, 1300, 500, 1320, 520)};
    WriteMenuLevel(path);
    Start(0, 1, 16);

    const s16 construct = static_cast<s16>(LoadMode::Construct_0);
    // One call each, in chain order. The middle factory clears its own record while the walk is
    // still going on, which must not lead to the record being made again.
    EXPECT_EQ(CallOffsets(construct), (std::vector<u16>{0, 24, 48}));
    for (const FactoryCall& call : sFactoryCalls)
    {
        if (call.mode == construct)
        {
            EXPECT_EQ(call.flagsBefore & 0x3, 0) << "a record not made yet";
        }
    }
    EXPECT_EQ(CallOffsets(static_cast<s16>(LoadMode::QueueResources_1)), (std::vector<u16>{0, 24, 48}))
        << "the camera's file load walks every record for its resources";

    Hesk::Path_TLV* tlv = TheMap().Get_First_TLV_For_Offsetted_Camera_4463B0(0, 0);
    for (s32 i = 0; i < 3; ++i, tlv = Hesk::Path_TLV::Next(tlv))
    {
        ASSERT_NE(tlv, nullptr);
        EXPECT_EQ(tlv->mFlags & 0x3, 0x3) << "record " << i << ", the reset one too: the marking comes after";
    }

    sFactoryCalls.clear();
    // A second construct walk of the same cell for all types finds the three records marked and
    // calls no factory. The loading walk after it is limited to one type and ignores the marks.
    TheMap().Loader_446590(1, 1, LoadMode::Construct_0, TlvTypes::None_m1);
    EXPECT_TRUE(sFactoryCalls.empty());
    TheMap().Loader_446590(1, 1, LoadMode::LoadResourcesNow_2, static_cast<TlvTypes>(kResettingType));
    EXPECT_EQ(CallOffsets(static_cast<s16>(LoadMode::LoadResourcesNow_2)), std::vector<u16>{24})
        << "the loading modes use every record of the type";
}

TEST_F(HeskMapTest, AFirstRecordBeyondTheLimitsMakesTheWholeCellEmptyForTheWalk)
{
    struct Case
    {
        u16 length;
        s32 field8;
        bool walked;
    };
    // Both limits are inclusive, so each is tried at its last accepted value and one above it.
    // They are judged on the first record alone: when it fails, the ordinary second record is not
    // walked either.
    const Case cases[] = {
        {24, 16'777'216, true},
        {24, 16'777'217, false},
        {8192, 0, true},
        {8193, 0, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.length) + " " + std::to_string(c.field8));
        HeskPathRecord first = Record(kCountedType, 1100, 500, 1120, 520);
        first.length = c.length;
        first.field8 = c.field8;
        TestPath path = MenuPath();
        path.chains[CellOf(0, 1, 1, 1)] = {first, Record(kCountedType, 1200, 500, 1220, 520)};
        WriteMenuLevel(path);
        sFactoryCalls.clear();
        Start(0, 1, 16);
        // A first record whose length the length rule refuses ends the chain at itself.
        const std::size_t records = c.length > 480 ? 1 : 2;
        // Traced by case: length 24 with field8 at the limit gives 2 calls, one above it gives 0,
        // length 8192 gives 1 because the chain ends at that record, and 8193 gives 0.
        EXPECT_EQ(CallOffsets(static_cast<s16>(LoadMode::Construct_0)).size(), c.walked ? records : 0);
        EndRun();
    }
}

// ---- The delayed change ----------------------------------------------------------------------

TEST_F(HeskMapTest, ADelayedMoveGoesOneCellAndTakesTheCameraNumberFromTheCellsName)
{
    using Spawn = HeroProbe::Spawn;
    struct Case
    {
        Map::MapDirections direction;
        s16 camera;
        CameraSwapEffects effect;
        Spawn spawn;
    };
    // From cell (1, 1): 16, whose left is 55, right 37 and top 32.
    const Case cases[] = {
        {Map::MapDirections::eMapLeft_0, 55, CameraSwapEffects::eLeftToRight_2, {'x', 0, 15}},
        {Map::MapDirections::eMapRight_1, 37, CameraSwapEffects::eRightToLeft_1, {'x', 2048, 1}},
        {Map::MapDirections::eMapTop_2, 32, CameraSwapEffects::eTopToBottom_4, {'y', 0, 1}},
    };
    WriteMenuLevel();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.direction));
        Start(0, 1, 16);
        auto* hero = MakeLiving<HeroProbe>(0, 1, 1500, 700);
        // The -1 passes no swap effect, and with no transition record under the hero the effect
        // follows from the direction. The hero at (1500, 700) lies in cell (1, 1). The spawn's
        // camera position is that of the cell entered: moving right reaches cell 2, which starts
        // at 2 * 1024 = 2048.
        EXPECT_EQ(TheMap().SetActiveCameraDelayed_444CA0(c.direction, hero, -1), 1);
        EXPECT_EQ(TheMap().mChangeState, 1);
        TheMap().ScreenChange_4444D0();
        EXPECT_EQ(TheMap().mCurrentCamera, c.camera);
        EXPECT_EQ(CameraNumberAt(CameraPos::eCamCurrent_0), c.camera);
        EXPECT_EQ(TheMap().mSwapEffect, c.effect);
        EXPECT_EQ(hero->mSpawns, std::vector<Spawn>{c.spawn});
        EndRun();
    }

    // Down from (1, 1) there is no camera: refused, nothing queued.
    Start(0, 1, 16);
    // Returns before any object is needed, so null will do here. The refusal leaves the change
    // state at 0, and no screen change has to follow.
    EXPECT_EQ(TheMap().SetActiveCameraDelayed_444CA0(Map::MapDirections::eMapBottom_3, nullptr, -1), 0);
    EXPECT_EQ(TheMap().mChangeState, 0);

    // An object that dies of the change is forgotten; the move goes on without it.
    auto* doomed = MakeLiving<Hesk::Jex>(0, 1, 1500, 700);
    doomed->mFlags.Set(Hesk::BaseGameObject::kDead);
    EXPECT_EQ(TheMap().SetActiveCameraDelayed_444CA0(Map::MapDirections::eMapRight_1, doomed, -1), 1);
    TheMap().ScreenChange_4444D0();
    EXPECT_EQ(TheMap().mChangeObject, nullptr);
    EXPECT_EQ(TheMap().mCurrentCamera, 37);
}

TEST_F(HeskMapTest, AResizingTransitionRecordSetsTheScaleAndLayerOfTheHeroAndTheMount)
{
    struct Case
    {
        s16 scale;
        FixedPoint heroScale;
        s16 heroLayer;
        s16 mountLayer;
        bool logged;
    };
    // The first two scales set both objects to fixed values. Scale 2 is not a valid one: it is
    // logged, and the objects keep the 0.25 and the layers 3 and 4 they are given below, values
    // that differ from those of the valid scales.
    const Case cases[] = {
        {0, FP_FromInteger(1), 32, 28, false},
        {1, FP_FromDouble(0.5), 13, 9, false},
        {2, FP_FromDouble(0.25), 3, 4, true},
    };
    TestPath path15 = LevelOnePath(15);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.scale);
        // Wipe index 1: the left-to-right wipe.
        path15.chains[CellOf(1, 15, 1, 0)] = {Transition(1100, 100, 1200, 300, 1, 16, 2, 1, c.scale)};
        WriteLevelOne(path15);
        Start(1, 15, 2);
        auto* hero = MakeLiving<HeroProbe>(1, 15, 1150, 200);
        auto* mount = MakeLiving<MountProbe>(1, 15, 1160, 200);
        hero->mSpriteScale = mount->mSpriteScale = FP_FromDouble(0.25);
        hero->mAnimation.mRenderLayer = 3;
        mount->mAnimation.mRenderLayer = 4;
        Hesk::sActiveHero_507678 = hero;
        Hesk::gYarb_507680 = mount;
        // The map moves the hero to the record's path, but the mount is put there by hand, so that
        // after the change both stand on path 16 and have their collision lines checked.
        mount->mPathNumber = 16;
        // Created after the start, so the captured lines come from the change and not from loading
        // the level.
        Fixtures::LogCapture log;

        ASSERT_EQ(TheMap().SetActiveCameraDelayed_444CA0(Map::MapDirections::eMapRight_1, hero, 0), 1);
        TheMap().ScreenChange_4444D0();

        EXPECT_EQ(TheMap().mCurrentPath, 16);
        EXPECT_EQ(TheMap().mCurrentCamera, 2);
        // The record's wipe index decides here. Moving right without a record gives the
        // right-to-left wipe, as the test before this one shows, so the opposite effect proves
        // that the record was used.
        EXPECT_EQ(TheMap().mSwapEffect, CameraSwapEffects::eLeftToRight_2);
        EXPECT_EQ(hero->mPathNumber, 16) << "the object goes with the record";
        EXPECT_EQ(hero->mSpriteScale, c.heroScale);
        EXPECT_EQ(mount->mSpriteScale, c.heroScale) << "the mount takes the hero's scale";
        EXPECT_EQ(hero->mAnimation.mRenderLayer, c.heroLayer);
        EXPECT_EQ(mount->mAnimation.mRenderLayer, c.mountLayer);
        EXPECT_EQ(log.Contains("Invalid scale 2"), c.logged);
        // Told where the new camera's cell lies and through which side it went.
        EXPECT_EQ(hero->mSpawns, (std::vector<HeroProbe::Spawn>{{'t', 1024, 0}}));
        EXPECT_EQ(hero->mTransitionSide, CameraPos::eCamRight_4);
        // On the new path, each checks its line.
        EXPECT_EQ(hero->mLineChecks, std::vector<s32>{10});
        EXPECT_EQ(mount->mLineChecks, std::vector<s32>{10});

        EndRun();
    }
}

// ---- Mends and guards ------------------------------------------------------------------------

TEST_F(HeskMapTest, ACameraMissingFromTheNameTableLeavesTheMapWhereItIs)
{
    WriteMenuLevel();
    WriteLevelOne();
    Start(0, 1, 16);
    // Compared only in the first block, where the map must not touch its cameras. The second block
    // unloads the level and makes them again, after which this pointer must not be used.
    Hesk::Camera* current = Slot(CameraPos::eCamCurrent_0);
    MakeProbe(1);

    {
        // Within the level: refused before any object hears of it.
        Fixtures::LogCapture log;
        // The request itself is accepted, since the path exists in the level's table; the missing
        // camera is noticed when the change is made. The map then drops the change and returns to
        // state 0, ready for another.
        ChangeTo(0, 1, 99);
        EXPECT_TRUE(log.Contains("The camera-name table of level 0 path 1 has no camera 99")) << "error line";
        EXPECT_TRUE(sLog.screenChanges.empty());
        EXPECT_EQ(Slot(CameraPos::eCamCurrent_0), current);
        EXPECT_EQ(TheMap().mCurrentCamera, 16);
        EXPECT_EQ(TheMap().mChangeState, 0);
        // A path of the level without data is the same.
        ChangeTo(0, 2, 1);
        EXPECT_TRUE(sLog.screenChanges.empty());
        EXPECT_EQ(TheMap().mCurrentPath, 1);
    }
    {
        // To another level: the new level shows its table only once loaded; the map then loads the
        // place it left again.
        Fixtures::LogCapture log;
        ChangeTo(1, 15, 99);
        EXPECT_TRUE(log.Contains("The camera-name table of level 1 path 15 has no camera 99; the map goes back to "
                                 "level 0 path 1 camera 16"));
        EXPECT_EQ(TheMap().mCurrentLevel, 0);
        EXPECT_EQ(TheMap().mCurrentPath, 1);
        EXPECT_EQ(TheMap().mCurrentCamera, 16);
        EXPECT_EQ(CameraNumberAt(CameraPos::eCamCurrent_0), 16);
        EXPECT_NE(Hesk::sLvlArchive_4FFD60.Find_File_Record_41BED0("HMPATH.BND"), nullptr);
        EXPECT_EQ(TheMap().GetPathResource(15), nullptr);
        EXPECT_EQ(sLog.destroyed, std::vector<int>{1}) << "what the level change had already done";
    }
}

TEST_F(HeskMapTest, AStartAtACameraMissingFromTheNameTableLoadsNothing)
{
    WriteMenuLevel();
    Fixtures::LogCapture log;
    Start(0, 1, 99);
    EXPECT_TRUE(log.Contains("The camera-name table of level 0 path 1 has no camera 99; no level is loaded"));
    // Unlike a failed change, a failed first start has no earlier place to return to. The map is
    // left with no level and no camera, and no archive, path resource or screen manager remains.
    EXPECT_EQ(TheMap().mCurrentLevel, -1);
    EXPECT_EQ(TheMap().mCurrentCamera, -1);
    EXPECT_EQ(TheMap().GetPathResource(1), nullptr);
    EXPECT_EQ(Hesk::sLvlArchive_4FFD60.mHeaderHandle, nullptr);
    EXPECT_EQ(Hesk::pScreenManager_4FF7C8, nullptr);
}

TEST_F(HeskMapTest, ADoorChangesSwapIsCentredAtTheArrivalDoorOrElseAtTheScreensMiddle)
{
    struct Case
    {
        s16 doorTransition;
        s16 targetDoor;
        PSX_Point centre;
    };
    // The doors' tops in camera 16's cell (1, 1), whose position is (1464, 720): door 3 from
    // x 1300 to 1400 at y 600, door 5 from 1500 to 1540 at 650.
    const Case cases[] = {
        {1, 5, {1520 + 184 - 1464, 650 + 120 - 720}},
        {1, 3, {1350 + 184 - 1464, 600 + 120 - 720}},
        {1, 4, {184, 120}},
        {0, 5, {184, 120}},
    };
    TestPath path = MenuPath();
    // A door's number is the fifth of its fields. The counted record between the doors has the
    // same rectangle as door 5 but no fields, so the search has to go by record type and step over
    // it.
    const s16 door = static_cast<s16>(TlvTypes::Door_6);
    path.chains[CellOf(0, 1, 1, 1)] = {Record(door, 1300, 600, 1400, 700, Fields({0, 0, 0, 0, 3, 0})),
                                       Record(kCountedType, 1500, 650, 1540, 700),
                                       Record(door, 1500, 650, 1540, 700, Fields({0, 0, 0, 0, 5, 0}))};
    WriteMenuLevel(path);
    // The swap reads the door records; the doors' objects, and the files they check, are not
    // what this is about.
    Hesk::TFactoryFn& doorFactory = PathDataOf(0, 1).mObjectFuncs[door];
    const Hesk::TFactoryFn savedDoorFactory = doorFactory;
    doorFactory = [](Hesk::Path_TLV*, Hesk::Map*, TlvItemInfoUnion, s16) {};
    Start(0, 1, 16);
    auto* hero = MakeLiving<HeroProbe>(0, 1, 1500, 700);
    Hesk::sActiveHero_507678 = hero;
    for (const Case& c : cases)
    {
        // Both inputs are set by hand and the centre is computed directly, with no change made.
        // The hero must also be the active one, as the door wanted is read from its mDestId.
        TheMap().mDoorTransition = c.doorTransition;
        hero->mDestId = c.targetDoor;
        const PSX_Point centre = Hesk::CameraSwapCentre(TheMap());
        EXPECT_EQ(centre.x, c.centre.x) << c.targetDoor;
        EXPECT_EQ(centre.y, c.centre.y) << c.targetDoor;
    }
    // SetUp saves only the two counted slots, so this one is put back here. Nothing above may
    // leave the test early, which is why the loop uses EXPECT and not ASSERT.
    doorFactory = savedDoorFactory;
}

TEST_F(HeskMapTest, ARequestForAnEmptyLevelOrOneOutsideTheTablesIsFatalAndNamesIt)
{
    WriteMenuLevel();
    Start(0, 1, 16);
    struct Case
    {
        s16 level;
        s16 path;
        const char* says;
    };
    // Levels 7 and 11 are in the level table but have no paths, 16 is outside that table, and path
    // 99 is outside the path table of a level that does have paths. The check comes at the
    // request, before anything is queued.
    const Case cases[] = {
        {7, 1, "Camera change to level 7 path 1 camera 3: the level has no paths"},
        {11, 2, "Camera change to level 11 path 2 camera 3: the level has no paths"},
        {16, 1, "Camera change to level 16 path 1 camera 3: the level is not in the level table"},
        {1, 99, "Camera change to level 1 path 99 camera 3: the path is not in the level's path table"},
    };
    for (const Case& c : cases)
    {
        const std::string fatal = Fixtures::FatalOf([&c] {
            TheMap().SetActiveCam_444660(static_cast<LevelIds>(c.level), c.path, 3, CameraSwapEffects::eInstantChange_0,
                                         0, 0);
        });
        EXPECT_EQ(fatal, c.says);
    }
    EXPECT_EQ(TheMap().mChangeState, 0) << "nothing was queued";

    // A path-transition record naming an empty level is the same.
    TestPath path = MenuPath();
    path.chains[CellOf(0, 1, 1, 1)] = {Transition(1100, 500, 1200, 600, 7, 1, 3, 1, 0)};
    // The running level was loaded from the old archive, so the run ends before the file is
    // written again and the new record is read by a fresh start.
    EndRun();
    WriteMenuLevel(path);
    Start(0, 1, 16);
    auto* hero = MakeLiving<HeroProbe>(0, 1, 1150, 550);
    EXPECT_EQ(Fixtures::FatalOf([hero] {
                  TheMap().SetActiveCameraDelayed_444CA0(Map::MapDirections::eMapRight_1, hero, -1);
              }),
              "Camera change to level 7 path 1 camera 3: the level has no paths");
}

TEST_F(HeskMapTest, ATransitionRecordTooShortForItsFieldsIsFatalAndNamesTheRecord)
{
    TestPath path = MenuPath();
    // Made without fields, the record ends at byte 24, exactly where its first field would begin.
    // Reading the target level from there would run past the record.
    path.chains[CellOf(0, 1, 1, 1)] = {Record(static_cast<s16>(TlvTypes::PathTransition_1), 1100, 500, 1200, 600)};
    WriteMenuLevel(path);
    Start(0, 1, 16);
    auto* hero = MakeLiving<HeroProbe>(0, 1, 1150, 550);
    EXPECT_EQ(Fixtures::FatalOf([hero] {
                  TheMap().SetActiveCameraDelayed_444CA0(Map::MapDirections::eMapRight_1, hero, -1);
              }),
              "Path record of type 1 at (1100, 500) of level 0 path 1 is 24 bytes long, too short for its field at 24");
}

TEST_F(HeskMapTest, ALevelsPathBlocksAreCheckedWhenItIsLoaded)
{
    TestPath path = MenuPath();
    Fixtures::HeskPathBlockDesc desc = Fixtures::HeskPathBlockOfRow(0, 1);
    desc.cameraNames = {"HMP01C16"};
    std::vector<u8> block = Fixtures::WriteHeskPathBlock(desc);
    // Cell 0's index entry names a record far past the record area.
    const u32 at = desc.indexTableOffset;
    // Little-endian bytes 00 10 00 00 make 0x1000, the 4096 named in the message. Only cell 0 is
    // damaged, and the load fails on it although the start asks for a camera by name: the whole
    // index is checked before use.
    block[at] = 0x00;
    block[at + 1] = 0x10;
    block[at + 2] = 0x00;
    block[at + 3] = 0x00;
    path.replacement = block;
    WriteMenuLevel(path);
    const std::string fatal = Fixtures::FatalOf([] { Start(0, 1, 16); });
    EXPECT_NE(fatal.find("\"Path\" 1 of HMPATH.BND: cell 0: index entry 4096"), std::string::npos) << fatal;
}

TEST_F(HeskMapTest, APathChangeWithAVornOfTheOldPathOrAPlatformLeftIsFatal)
{
    WriteLevelOne();
    struct Case
    {
        bool vorn;
        bool platform;
        const char* says;
    };
    // Each leak has its own fatal text. The platform case also logs how many are left, and the
    // vorn case must not log that line.
    const Case cases[] = {
        {true, false, "Vorn(s) leaked!"},
        {false, true, "Platforms leaked!"},
    };
    for (const Case& c : cases)
    {
        Start(1, 15, 1);
        if (c.vorn)
        {
            auto* vorn = MakeLiving<Hesk::Jex>(1, 15, 100, 100);
            // Any object of this type id will do for the check. It belongs to path 15, so the
            // change to path 16 marks it dead by the base rule, and the held reference keeps it in
            // the list where the check finds it.
            vorn->mTypeId = Hesk::Types::eVorn_77;
            // Held, it outlives the change dead.
            vorn->mRefCount = 1;
        }
        if (c.platform)
        {
            // The probe sits in the platform list as well as in the object list. As it never dies,
            // it is still there when the path changes. EndRun empties the platform list and then
            // destroys the probe through the object list.
            Hesk::ObjListPlatforms_50766C->Push_Back(MakeProbe(1, OnScreenChange::kStay));
        }
        Fixtures::LogCapture log;
        EXPECT_EQ(Fixtures::FatalOf([] { ChangeTo(1, 16, 1); }), c.says);
        EXPECT_EQ(log.Contains("1 Platforms have been leaked!"), c.platform);

        // The fatal error stops the change partway, so this has to clear a map that is neither at
        // the old path nor fully at the new one before the next case starts.
        EndRun();
    }
}

} // namespace

} // namespace HeskMapTests
