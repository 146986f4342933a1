#pragma once

#include "Animation/AnimResources.hpp"
#include "Animation/AnimationBase.hpp"
#include "Core/BaseZaduzGameObject.hpp"
#include "Core/GameLists.hpp"
#include "Core/Types.hpp"
#include "Core/ObjectIds.hpp"
#include "Game/GameLoop.hpp"
#include "Map/Collisions.hpp"
#include "Map/Map.hpp"
#include "Map/Path.hpp"
#include "Map/PathTables.hpp"
#include "Psx/Psx.hpp"
#include "Psx/PsxDisplay.hpp"
#include "Psx/PsxDrawOTag.hpp"
#include "Psx/VramAllocator.hpp"
#include "Renderer/Bitmap.hpp"
#include "Renderer/DisplayType.hpp"
#include "Renderer/IRenderer.hpp"
#include "Resources/ResourceManager.hpp"
#include "Core/MivoMemory.hpp"
#include "Game/GameMain.hpp"
#include "Hero/Jex.hpp"
#include "Psx/PsxDisplayEnv.hpp"
#include "Renderer/SoftwareRenderer.hpp"
#include "Screen/ScreenManager.hpp"
#include "fixtures/Mivo/AnimationResource.hpp"
#include "fixtures/Mivo/ObjectList.hpp"
#include "fixtures/Mivo/PathResource.hpp"

#include <array>
#include <chrono>
#include <utility>

#include <benchmark/benchmark.h>
#include <easylogging++.h>

#include <cstddef>
#include <cstring>
#include <optional>
#include <vector>

// Pieces the benchmarks share.
namespace BenchSupport {

// Turns the log off while it lives (set-ups that log a line per object would drown the figures).
class QuietLog
{
public:
    QuietLog()
        : mSaved(*el::Loggers::getLogger("default")->configurations())
    {
        el::Configurations off;
        off.setToDefault();
        off.setGlobally(el::ConfigurationType::Enabled, "false");
        el::Loggers::reconfigureLogger("default", off);
    }
    ~QuietLog() { el::Loggers::reconfigureLogger("default", mSaved); }

    QuietLog(const QuietLog&) = delete;
    QuietLog& operator=(const QuietLog&) = delete;

private:
    el::Configurations mSaved;
};

// The emulated video memory, made once for the process; false when it cannot be had.
inline bool EnsureVideoMemory()
{
    if (BMP_Lock_4F1FF0(&sPsxVram_C1D160))
    {
        BMP_unlock_4F2100(&sPsxVram_C1D160);
        return true;
    }
    PSX_EMU_SetDispType_4F9960(2);
    PSX_EMU_Init_4F9CD0(false);
    return PSX_EMU_VideoAlloc_4F9D70() == 0;
}

// The software renderer for as long as it lives, when none exists yet. Benchmarks share one
// process, and a renderer left behind makes a later one's display set-up fail.
class BorrowedRenderer
{
public:
    BorrowedRenderer()
        : mOwn(!IRenderer::GetRenderer())
    {
        if (mOwn)
        {
            IRenderer::CreateRenderer(IRenderer::Renderers::Software);
        }
    }
    ~BorrowedRenderer()
    {
        if (mOwn)
        {
            IRenderer::FreeRenderer();
        }
    }

    BorrowedRenderer(const BorrowedRenderer&) = delete;
    BorrowedRenderer& operator=(const BorrowedRenderer&) = delete;

private:
    bool mOwn;
};

// The state an object rig starts from: an empty resource heap, video memory holding only the
// display's area and palette band, and an empty object-id table.
inline void ResetEngineState()
{
    ResourceManager::Init_49BCE0();
    Vram_init_495660();
    Vram_alloc_explicit_4955F0(0, 0, 639, 271);
    Pal_Area_Init_483080(0, 240, 640, 32);
    static_ObjectIds_init_43EC30();
}

// A path three cells across and one down, of cells of the given size, and the map in it at the
// middle cell's camera (level 0, path 1), for rigs whose objects live in one camera.
inline void PutMapInMiddleCamera(PathData& data, s16 cellWidth, s16 cellHeight)
{
    data.right = static_cast<s16>(3 * cellWidth);
    data.bottom = cellHeight;
    data.gridWidth = cellWidth;
    data.gridHeight = cellHeight;
    data.width = cellWidth;
    data.height = cellHeight;
    gMap_5C3030 = Map{};
    gMap_5C3030.Reset_4805D0();
    gMap_5C3030.currentLevel = 0;
    gMap_5C3030.currentPath = 1;
    gMap_5C3030.pathData = &data;
    gMap_5C3030.camCellX = 1;
    gMap_5C3030.cameraWorldX = FP_FromInteger(cellWidth);
}

// A path resource written from its description, copied into the heap and made the current path
// with its collision lines, the map in the middle camera of PutMapInMiddleCamera's path. The rig
// keeps it for as long as its objects walk that path.
struct InstalledPath
{
    Fixtures::PathResourceLayout layout;
    PathData data{};
    Path path{};
    CollisionInfo info{};
    Collisions collisions{};

    InstalledPath() = default;
    InstalledPath(const InstalledPath&) = delete;
    InstalledPath& operator=(const InstalledPath&) = delete;

    // A later rig without a path of its own must not cast rays over this one's freed lines.
    ~InstalledPath()
    {
        if (sCollisions_DArray_5C1128 == &collisions)
        {
            sCollisions_DArray_5C1128 = nullptr;
        }
        if (sPath_dword_BB47C0 == &path)
        {
            sPath_dword_BB47C0 = nullptr;
        }
    }

    // False when the heap has no room for the path.
    bool Install(const Fixtures::PathResourceDesc& desc, s16 cellWidth, s16 cellHeight)
    {
        layout = Fixtures::WritePathResource(desc);
        data = PathData{};
        data.objectOffset = layout.objectOffset;
        data.indexTableOffset = layout.indexTableOffset;
        PutMapInMiddleCamera(data, cellWidth, cellHeight);
        u8** handle = ResourceManager::Alloc_New_Resource_49BED0(ResourceManager::Resource_Path, 1,
                                                                 static_cast<u32>(layout.bytes.size()));
        if (!handle)
        {
            return false;
        }
        std::memcpy(*handle, layout.bytes.data(), layout.bytes.size());
        path.ctor_4DB170();
        path.Init_4DB200(&data, LevelIds::eMenu_0, 1, 1, handle);
        sPath_dword_BB47C0 = &path;
        info = CollisionInfo{};
        info.collisionOffset = layout.collisionOffset;
        info.lineCount = static_cast<u32>(desc.lines.size());
        collisions.ctor_418930(&info, layout.bytes.data(), static_cast<u32>(layout.bytes.size()));
        sCollisions_DArray_5C1128 = &collisions;
        return true;
    }
};

// The object lists, the path and the map of a rig whose objects live in one camera, for as long as
// it lives: the map in the middle camera of PutMapInMiddleCamera's path, no path object, and fresh
// lists (the object and living lists of objectRoom entries, the drawable and animation lists of
// drawnRoom). Whatever is still listed is deleted with it, and what it replaced comes back
// afterwards.
class OneCameraLists
{
public:
    OneCameraLists(s16 cellWidth, s16 cellHeight, s32 objectRoom, s32 drawnRoom)
        : mObjects(gBaseGameObject_list_BB47C4),
          mLiving(gBaseZaduzGameObjects_5C1B7C),
          mPlatforms(ObjList_5C1B78),
          mAnimations(gObjList_animations_5C1A24),
          mDrawables(gObjList_drawables_5C1124),
          mPath(sPath_dword_BB47C0),
          mMap(gMap_5C3030)
    {
        ResetEngineState();
        PutMapInMiddleCamera(mData, cellWidth, cellHeight);
        sPath_dword_BB47C0 = nullptr;
        gBaseGameObject_list_BB47C4 = Fixtures::NewList<BaseGameObject>(objectRoom);
        gBaseZaduzGameObjects_5C1B7C = Fixtures::NewList<BaseGameObject>(objectRoom);
        ObjList_5C1B78 = Fixtures::NewList<BaseGameObject>(20);
        gObjList_animations_5C1A24 = Fixtures::NewList<AnimationBase>(drawnRoom);
        gObjList_drawables_5C1124 = Fixtures::NewList<BaseGameObject>(drawnRoom);
    }

    ~OneCameraLists()
    {
        DeleteObjects();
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
        sPath_dword_BB47C0 = mPath;
        gMap_5C3030 = mMap;
        ResetEngineState();
    }

    OneCameraLists(const OneCameraLists&) = delete;
    OneCameraLists& operator=(const OneCameraLists&) = delete;

    // Every listed object goes, for rigs whose files must outlive the objects that hold them.
    static void DeleteObjects()
    {
        while (!gBaseGameObject_list_BB47C4->IsEmpty())
        {
            BaseGameObject* obj = gBaseGameObject_list_BB47C4->ItemAt(0);
            gBaseGameObject_list_BB47C4->RemoveAt(0);
            delete obj;
        }
    }

private:
    DynamicArrayT<BaseGameObject>* mObjects;
    DynamicArrayT<BaseGameObject>* mLiving;
    DynamicArrayT<BaseGameObject>* mPlatforms;
    DynamicArrayT<AnimationBase>* mAnimations;
    DynamicArrayT<BaseGameObject>* mDrawables;
    Path* mPath;
    Map mMap;
    PathData mData{};
};

// The animation file of the description in the resource heap under the id; null without room.
inline u8** PutAnimInHeap(u32 id, const Fixtures::AnimResourceDesc& desc)
{
    const std::vector<u8> bytes = Fixtures::WriteAnimResource(desc).bytes;
    u8** handle =
        ResourceManager::Alloc_New_Resource_49BED0(ResourceManager::Resource_Anim, id, static_cast<u32>(bytes.size()));
    if (handle)
    {
        std::memcpy(*handle, bytes.data(), bytes.size());
    }
    return handle;
}

// The animation with every frame made a raw 8-bit picture of palette index 1 over a palette of 256
// entries, as the game's creature files are, so that many bodies of a large maximum frame fit in
// video memory (the fixture writer's frames are 16-bit).
inline Fixtures::AnimResourceDesc EightBit(Fixtures::AnimResourceDesc desc)
{
    desc.palette.assign(256, 0x8000);
    for (Fixtures::AnimFrame& frame : desc.frames)
    {
        frame.depth = 8;
        frame.compression = 0;
        frame.pixelData.reset();
        frame.colours.clear();
        frame.texels.assign(static_cast<std::size_t>(frame.width) * frame.height, 1);
    }
    return desc;
}

// A small one-frame figure standing on its position, for the many bystanders of a busy camera (500
// of them fit in video memory).
inline constexpr u32 kSmallFigureResourceId = 4343;
inline constexpr s32 kSmallFigureTable = 16;
inline constexpr s32 kSmallFigureW = 10;
inline constexpr s32 kSmallFigureH = 20;

// The small figure's file in the resource heap; null without room.
inline u8** PutSmallFigureInHeap()
{
    Fixtures::AnimResourceDesc figure;
    figure.frames = {Fixtures::StandingFrame(kSmallFigureW, kSmallFigureH, 0x7C1F)};
    Fixtures::AnimFrameTable table;
    table.offset = kSmallFigureTable;
    table.frames = {0};
    figure.tables = {table};
    return PutAnimInHeap(kSmallFigureResourceId, figure);
}

// The object's body: the small figure of the file.
inline void GiveSmallFigure(BaseAnimatedWithPhysicsGameObject& obj, u8** resource)
{
    obj.Animation_Init_424E10(kSmallFigureTable, kSmallFigureW, kSmallFigureH, resource, 1, 1);
}

// The hero of type THero (a Jex without his files) with the small figure at a point, of half size
// and standing, neither updated nor drawn, the active hero from now on: only the rig's own objects
// are measured.
template <class THero>
THero* HeroAside(u8** figure, s16 x, s16 y)
{
    auto* hero = mivo_new<THero>();
    hero->ctor_408240(0);
    hero->SetType(MivoTypes::eJex_69);
    GiveSmallFigure(*hero, figure);
    hero->mPosX = FP_FromInteger(x);
    hero->mPosY = FP_FromInteger(y);
    hero->mSpriteScale = FP_FromDouble(0.5);
    hero->mScale = 0;
    hero->mHealth = FP_FromInteger(1);
    hero->mFlags.Clear(BaseGameObject::kUpdatable);
    hero->mFlags.Clear(BaseGameObject::kDrawable);
    sActiveHero_5C1B68 = hero;
    return hero;
}

// A floor from x1 to x2 at y, of the full-size plane.
inline Fixtures::PathLineDesc FloorLine(s16 x1, s16 x2, s16 y)
{
    Fixtures::PathLineDesc floor;
    floor.x1 = x1;
    floor.x2 = x2;
    floor.y1 = y;
    floor.y2 = y;
    floor.length = static_cast<s16>(x2 - x1);
    return floor;
}

// A short wall at x far above the rigs' floors, from y 10 to 60: a line the searches pass over.
inline Fixtures::PathLineDesc HighWall(s16 x)
{
    Fixtures::PathLineDesc wall;
    wall.x1 = x;
    wall.x2 = x;
    wall.y1 = 10;
    wall.y2 = 60;
    wall.type = 1;
    wall.length = 50;
    return wall;
}

// The lines of a camera whose cell starts at cellWidth: the floor at floorY across the cell in half
// of the count's pieces, then the other half as short walls far above it, 2 apart from the cell's
// left. The floor's pieces are linked each to the next both ways, as a level's floor is, and its two
// ends are left to the search by position; the walls are not linked. The pieces are shorter than the
// reach of that search, which from a piece's end would find a piece behind it as the next one and
// walk a walker backwards.
inline std::vector<Fixtures::PathLineDesc> FloorInPiecesAndHighWalls(s16 cellWidth, s16 floorY, s32 lineCount)
{
    std::vector<Fixtures::PathLineDesc> lines;
    const s32 floorPieces = lineCount / 2;
    for (s32 i = 0; i < floorPieces; ++i)
    {
        Fixtures::PathLineDesc floor = FloorLine(static_cast<s16>(cellWidth + i * cellWidth / floorPieces),
                                                 static_cast<s16>(cellWidth + (i + 1) * cellWidth / floorPieces),
                                                 floorY);
        floor.previous = static_cast<s16>(i > 0 ? i - 1 : PathLine::kFindByPosition);
        floor.next = static_cast<s16>(i + 1 < floorPieces ? i + 1 : PathLine::kFindByPosition);
        lines.push_back(floor);
    }
    for (s32 i = 0; i < lineCount - floorPieces; ++i)
    {
        lines.push_back(HighWall(static_cast<s16>(cellWidth + 2 + i * 2)));
    }
    return lines;
}

// Short walls far above the floors in the cell left of the camera's, 2 apart, until there are
// lineCount lines.
inline void FillWithHighWallsOnTheLeft(std::vector<Fixtures::PathLineDesc>& lines, s32 lineCount)
{
    for (s32 i = static_cast<s32>(lines.size()); i < lineCount; ++i)
    {
        lines.push_back(HighWall(static_cast<s16>(2 + (i % 180) * 2)));
    }
}

// What keeps a walker from walking the current path's floor from the piece of index `from` to the
// later piece `to`, or null. The walker starts at the first piece's start and moves along the lines
// at the hero's walking pace, frame by frame, as every walker's move along its line does: it must
// reach the later piece within the frames the way takes at two pixels a frame, never falling off
// and never stepping back.
inline const char* FloorWalkFault(s32 from, s32 to)
{
    Collisions* collisions = sCollisions_DArray_5C1128;
    if (!collisions || from < 0 || to <= from || to >= collisions->mStaticLineCount)
    {
        return "the floor's pieces are not on the path";
    }
    PathLine* line = &collisions->mPathLines[from];
    const PathLine* goal = &collisions->mPathLines[to];
    FixedPoint x = FP_FromInteger(line->mRect.x);
    FixedPoint y = FP_FromInteger(line->mRect.y);
    const FixedPoint pace = FP_Divide(FP(25), FP(9));
    const s32 frames = (goal->mRect.x - line->mRect.x) / 2 + 2;
    for (s32 frame = 0; frame < frames; ++frame)
    {
        const FixedPoint before = x;
        line = line->MoveOnLine_418260(&x, &y, pace);
        if (!line)
        {
            return "a walker fell off the floor's pieces";
        }
        if (x < before)
        {
            return "a walker stepped back at the end of a floor's piece";
        }
        if (line == goal)
        {
            return nullptr;
        }
    }
    return "a walker did not reach the floor's later piece";
}

// False, with the benchmark failed, when a walker cannot walk the current path's floor from the
// piece `from` to the piece `to` (FloorWalkFault).
inline bool FloorWalks(benchmark::State& state, s32 from, s32 to)
{
    if (const char* fault = FloorWalkFault(from, to))
    {
        state.SkipWithError(fault);
        return false;
    }
    return true;
}

// A living object with a body of the animation, the n-th of count spread across the middle
// camera's width (cells of cellWidth) at height y; its own update does nothing.
class SpreadBystander : public BaseZaduzGameObject
{
public:
    void Make(u8** resource, s32 animId, s32 n, s32 count, s16 cellWidth, s16 y)
    {
        ctor_408240(0);
        const FlatAnimRecord rec = AnimRec_Mivo(animId);
        Animation_Init_424E10(rec.mFrameTableOffset, rec.mMaxW, rec.mMaxH, resource, 1, 1);
        mPosX = FP_FromInteger(cellWidth + (n * cellWidth) / count);
        mPosY = FP_FromInteger(y);
    }
};

// A bystander with the small figure at a point, alive.
inline SpreadBystander* SmallBystanderAt(u8** figure, s32 x, s32 y)
{
    auto* bystander = mivo_new<SpreadBystander>();
    bystander->ctor_408240(0);
    GiveSmallFigure(*bystander, figure);
    bystander->mPosX = FP_FromInteger(x);
    bystander->mPosY = FP_FromInteger(y);
    bystander->mHealth = FP_FromInteger(1);
    return bystander;
}

// A baseline pass over the list for every iteration: the sum of read(obj) over its objects up to
// the first empty slot, kept from the optimiser.
template <class Read>
void BarePassOverList(benchmark::State& state, DynamicArrayT<BaseGameObject>* list, Read&& read)
{
    for (auto _ : state)
    {
        s32 sum = 0;
        for (s32 i = 0; i < list->Size(); ++i)
        {
            BaseGameObject* obj = list->ItemAt(i);
            if (!obj)
            {
                break;
            }
            sum += read(obj);
        }
        benchmark::DoNotOptimize(sum);
        benchmark::ClobberMemory();
    }
}

// The record of the type as the path would hold it, alone: its head, then its payload.
inline std::vector<u8> LoneRecord(TlvTypes type, const Fixtures::PathRecordDesc& desc)
{
    std::vector<u8> bytes(sizeof(Path_TLV) + desc.payload.size(), 0);
    Path_TLV head{};
    head.mLength = static_cast<s16>(bytes.size());
    head.mTlvType = type;
    head.mTopLeft = PSX_Point{desc.left, desc.top};
    head.mBottomRight = PSX_Point{desc.right, desc.bottom};
    std::memcpy(bytes.data(), &head, sizeof(head));
    std::memcpy(bytes.data() + sizeof(head), desc.payload.data(), desc.payload.size());
    return bytes;
}

// Reports the time of an iteration per object of the count, under "per_object_ns".
inline void ReportPerObject(benchmark::State& state, s32 objects)
{
    state.counters["per_object_ns"] = benchmark::Counter(static_cast<double>(state.iterations()) * objects,
                                                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// The benchmark's loop, run(state, world), in a World of its own (built with no arguments; its ok
// says whether it could be set up) with the log quiet; withRenderer borrows the software renderer
// for it, which the engine's frame needs. Afterwards fault(world) names what went wrong in the
// run, or is null, and the time per object of the count is reported when nothing did.
template <class World, class Run, class Fault>
void RunInWorld(benchmark::State& state, bool withRenderer, s32 objects, Run&& run, Fault&& fault)
{
    QuietLog quiet;
    if (!EnsureVideoMemory())
    {
        state.SkipWithError("no video memory");
        return;
    }
    std::optional<BorrowedRenderer> renderer;
    if (withRenderer)
    {
        renderer.emplace();
    }
    World world;
    if (!world.ok)
    {
        state.SkipWithError("the world could not be set up");
        return;
    }
    run(state, world);
    if (state.error_occurred())
    {
        return;
    }
    if (const char* what = fault(world))
    {
        state.SkipWithError(what);
        return;
    }
    ReportPerObject(state, objects);
}

// The game's frame at 30 frames a second, the budget that frame-path benchmarks are measured against.
inline constexpr double kFrameBudgetSeconds = 1.0 / 30.0;

// Runs step() once an iteration, the memory clobbered after each: the wall time of them all, in
// seconds.
template <class Step>
double TimedIterations(benchmark::State& state, Step&& step)
{
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state)
    {
        step();
        benchmark::ClobberMemory();
    }
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    return elapsed.count();
}

// Reports the wall time measured over all the benchmark's iterations as each one's share of the
// frame budget, under "of_budget".
inline void ReportShareOfFrameBudget(benchmark::State& state, double elapsedSeconds)
{
    state.counters["of_budget"] = elapsedSeconds / static_cast<double>(state.iterations()) / kFrameBudgetSeconds;
}

// One frame of the engine's own passes over the objects: update, the animations, render into the
// display's ordering table, removal of the dead, and the frame counter. The table is emptied first,
// as the display does after drawing it, since a benchmark builds the table but does not draw it.
inline void ObjectFrame()
{
    PrimHeader** ot = gPsxDisplay_5C1130.OrderingTable();
    PSX_ClearOTag_4F6290(ot, kPsxDisplayOtSlots);
    Game_UpdateObjects();
    AnimationBase::AnimateAll_40AC20(gObjList_animations_5C1A24);
    Game_RenderObjects(gObjList_drawables_5C1124, ot);
    Game_DeleteDeadObjects();
    sGnFrame_5C1B84++;
}

// The engine's frames the benchmark measures, in a World built from args (its ok says whether it
// could be set up) with the log quiet and the software renderer borrowed. begin(world) is called
// just before them and returns end(frames), which adds the rig's own counters afterwards; their
// share of the frame budget is reported.
template <class World, class Begin, class... Args>
void RunObjectFrames(benchmark::State& state, Begin&& begin, Args&&... args)
{
    QuietLog quiet;
    if (!EnsureVideoMemory())
    {
        state.SkipWithError("no video memory");
        return;
    }
    BorrowedRenderer renderer;
    World world(std::forward<Args>(args)...);
    if (!world.ok)
    {
        state.SkipWithError("the world could not be set up");
        return;
    }
    auto end = begin(world);
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state)
    {
        ObjectFrame();
        benchmark::ClobberMemory();
    }
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    ReportShareOfFrameBudget(state, elapsed.count());
    end(static_cast<double>(state.iterations()));
}

// The object lists of a camera in the middle of PutMapInMiddleCamera's path with a screen manager
// over it, and the files put in the heap for its objects, for as long as it lives: the objects
// still listed go first, then the screen manager, the files and the lists, and what it replaced
// comes back.
class ScreenCameraLists
{
public:
    ScreenCameraLists(s16 cellWidth, s16 cellHeight, s32 listRoom)
        : mObjects(gBaseGameObject_list_BB47C4),
          mLiving(gBaseZaduzGameObjects_5C1B7C),
          mAnimations(gObjList_animations_5C1A24),
          mDrawables(gObjList_drawables_5C1124),
          mScreen(pScreenManager_5BB5F4),
          mMap(gMap_5C3030)
    {
        ResetEngineState();
        PutMapInMiddleCamera(mData, cellWidth, cellHeight);

        gBaseGameObject_list_BB47C4 = Fixtures::NewList<BaseGameObject>(listRoom);
        gBaseZaduzGameObjects_5C1B7C = Fixtures::NewList<BaseGameObject>(8);
        gObjList_animations_5C1A24 = Fixtures::NewList<AnimationBase>(listRoom);
        gObjList_drawables_5C1124 = Fixtures::NewList<BaseGameObject>(listRoom);
        pScreenManager_5BB5F4 = mivo_new<ScreenManager>();
        pScreenManager_5BB5F4->BaseGameObject_ctor_4DBFA0(0, 0);
        pScreenManager_5BB5F4->mCameraOffset = gMap_5C3030.CameraWorldPosition();
    }

    ~ScreenCameraLists()
    {
        OneCameraLists::DeleteObjects();
        delete pScreenManager_5BB5F4;
        for (u8** handle : mResources)
        {
            ResourceManager::FreeResource_49C330(handle);
        }
        Fixtures::DeleteList(gObjList_drawables_5C1124);
        Fixtures::DeleteList(gObjList_animations_5C1A24);
        Fixtures::DeleteList(gBaseZaduzGameObjects_5C1B7C);
        Fixtures::DeleteList(gBaseGameObject_list_BB47C4);
        gBaseGameObject_list_BB47C4 = mObjects;
        gBaseZaduzGameObjects_5C1B7C = mLiving;
        gObjList_animations_5C1A24 = mAnimations;
        gObjList_drawables_5C1124 = mDrawables;
        pScreenManager_5BB5F4 = mScreen;
        gMap_5C3030 = mMap;
    }

    ScreenCameraLists(const ScreenCameraLists&) = delete;
    ScreenCameraLists& operator=(const ScreenCameraLists&) = delete;

    // The file is freed when the lists go, after the objects that use it.
    void KeepFile(u8** handle) { mResources.push_back(handle); }

private:
    DynamicArrayT<BaseGameObject>* mObjects;
    DynamicArrayT<BaseGameObject>* mLiving;
    DynamicArrayT<AnimationBase>* mAnimations;
    DynamicArrayT<BaseGameObject>* mDrawables;
    ScreenManager* mScreen;
    Map mMap;
    PathData mData{};
    std::vector<u8**> mResources;
};

// The whole screen the display shows, and its bytes in video memory.
inline constexpr s16 kScreenWidth = 640;
inline constexpr s16 kScreenHeight = 240;
inline constexpr std::size_t kScreenBytes = std::size_t{kScreenWidth} * kScreenHeight * 2;

// A screen manager, drawable and animation lists of their own and a draw environment over the
// display area, for as long as it lives, so that full-screen effects can be drawn through the
// software rasteriser into video memory; what it replaced comes back afterwards. ok is false
// without video memory.
class ScreenRig
{
public:
    ScreenRig()
    {
        if (!EnsureVideoMemory())
        {
            return;
        }
        ResetEngineState();
        mSavedDrawables = gObjList_drawables_5C1124;
        mSavedAnimations = gObjList_animations_5C1A24;
        mSavedScreenManager = pScreenManager_5BB5F4;
        gObjList_drawables_5C1124 = Fixtures::NewList<BaseGameObject>(8);
        gObjList_animations_5C1A24 = Fixtures::NewList<AnimationBase>(8);
        mManager = mivo_new<ScreenManager>();
        mManager->ctor_40E3E0(nullptr, &mCameraPos);
        pScreenManager_5BB5F4 = mManager;
        PSX_DRAWENV env{};
        PSX_SetDefDrawEnv_4F5AA0(&env, 0, 0, kScreenWidth, kScreenHeight);
        PSX_PutDrawEnv_4F5980(&env);
        dword_5CA4D4 = 0;
        ok = true;
    }

    ~ScreenRig()
    {
        if (!ok)
        {
            return;
        }
        if (pScreenManager_5BB5F4 == mManager)
        {
            pScreenManager_5BB5F4 = mSavedScreenManager;
        }
        gBaseGameObject_list_BB47C4->Remove_Item_40CB60(mManager);
        delete mManager;
        Fixtures::DeleteList(gObjList_drawables_5C1124);
        Fixtures::DeleteList(gObjList_animations_5C1A24);
        gObjList_drawables_5C1124 = mSavedDrawables;
        gObjList_animations_5C1A24 = mSavedAnimations;
        ResetEngineState();
    }

    ScreenRig(const ScreenRig&) = delete;
    ScreenRig& operator=(const ScreenRig&) = delete;

    // One frame: what render adds to an empty ordering table, drawn into video memory.
    template <class Render>
    void Frame(Render&& render)
    {
        PSX_ClearOTag_4F6290(mOt.data(), kOtSlots);
        render(mOt.data());
        BMP_Lock_4F1FF0(&sPsxVram_C1D160);
        spBitmap_C2D038 = &sPsxVram_C1D160;
        DrawOTag_WalkOrderingTable(mOt.data(), &mRenderer, 0, 0);
        BMP_unlock_4F2100(&sPsxVram_C1D160);
        mRenderer.EndFrame();
    }

    static u16 PixelAt(s32 x, s32 y)
    {
        const auto* pixels = static_cast<const u8*>(BMP_Lock_4F1FF0(&sPsxVram_C1D160));
        const u16 p = pixels ? reinterpret_cast<const u16*>(pixels + y * sPsxVram_C1D160.mPitch)[x] : 0;
        BMP_unlock_4F2100(&sPsxVram_C1D160);
        return p;
    }

    bool ok = false;

private:
    static constexpr s32 kOtSlots = 43;
    Fixtures::ScopedObjectList mObjects{8};
    FP_Point mCameraPos = {};
    ScreenManager* mManager = nullptr;
    SoftwareRenderer mRenderer;
    DynamicArrayT<BaseGameObject>* mSavedDrawables = nullptr;
    DynamicArrayT<AnimationBase>* mSavedAnimations = nullptr;
    ScreenManager* mSavedScreenManager = nullptr;
    // Last: the walk takes the address one past the last slot for the table's end.
    std::array<PrimHeader*, kOtSlots + 1> mOt{};
};

// The floor a benchmark is measured against: a plain copy of the same number of bytes.
inline void MemcpyBaseline(benchmark::State& state, std::size_t bytes)
{
    std::vector<u8> from(bytes, 0x5A);
    std::vector<u8> to(bytes);
    for (auto _ : state)
    {
        std::memcpy(to.data(), from.data(), bytes);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<s64>(state.iterations()) * static_cast<s64>(bytes));
}

} // namespace BenchSupport
