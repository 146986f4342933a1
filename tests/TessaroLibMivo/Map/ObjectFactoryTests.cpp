/*
 * Drives path records through the object factory and checks the results: the requests a load pass
 * queues, the objects a construct pass builds, and the marks left on the records. The fixture sets
 * up the global game state, UsePath writes a small path into the resource heap and makes it
 * current, and Load runs the path's loader, which reaches the factory through the table copied
 * into the path's data. Results are read back from globals, chiefly the resource manager's queue
 * and the object list. So a test calls UsePath before Load, and clears or counts whatever earlier
 * passes left behind. The plain tests at the start check the factory table, the shared lists and
 * the file names without a path.
 */
#include "Map/ObjectFactory.hpp"

#include "AutoPlayer/BaseGameAutoPlayer.hpp"
#include "Core/DemoPlayback.hpp"
#include "Core/GameAutoPlayer.hpp"
#include "Core/GameLists.hpp"
#include "Core/SwitchStates.hpp"
#include "Game/GameRun.hpp"
#include "Hazards/ExplosionSet.hpp"
#include "Hero/Jex.hpp"
#include "fixtures/Mivo/JexFiles.hpp"
#include "Map/Camera.hpp"
#include "Map/Map.hpp"
#include "Map/ObjectFactoryFiles.hpp"
#include "Map/Path.hpp"
#include "Map/PathTables.hpp"
#include "Math/Math.hpp"
#include "Mechanisms/CreditsController.hpp"
#include "Core/Grid.hpp"
#include "Mechanisms/LiftPoint.hpp"
#include "Menus/MainMenu/MainMenuController.hpp"
#include "Menus/PauseMenu.hpp"
#include "Psx/PsxCd.hpp"
#include "Resources/LvlArchive.hpp"
#include "Resources/ResourceManager.hpp"
#include "Resources/HeskSharedResourceLists.hpp"
#include "TessaroLibMivo/Resources/SharedResourceLists.hpp"
#include "fixtures/Common/CdEmulation.hpp"
#include "fixtures/Common/ChildProcess.hpp"
#include "fixtures/Common/LogCapture.hpp"
#include "fixtures/Common/TempDir.hpp"
#include "fixtures/Common/LevelArchive.hpp"
#include "fixtures/Mivo/ObjectList.hpp"
#include "fixtures/Mivo/PathResource.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <vector>

namespace ObjectFactoryTests {

namespace {

// Prefix of the line that a fatal error prints; the last test puts the expected message after it
// and looks for the whole in the child's output.
const std::string kFatalBox = "Message box \"TESSARO Hook fatal error.\": ";
constexpr u32 kAnim = ResourceManager::Resource_Anim;
constexpr u32 kPalt = ResourceManager::Resource_Palt;

// A payload field of a record: its offset from the record's start, its width and its value.
struct Field
{
    s32 offset;
    u32 value;
    // Two bytes suit the 16-bit fields that the records here mostly carry. A 32-bit field must
    // give 4, as in {24, 0x3, 4}, or the record may end two bytes short of what its entry reads.
    s32 width = 2;
};

// A record of a kind with its payload fields; the payload reaches at least `length` bytes from the
// record's start (the writer pads it to 4).
// A lift's floor record holds its fields to offset 28.
constexpr s32 kLiftRecordSize = 28;

// Offsets count from the record's start, and the payload begins at 16, after the header. The size
// is the larger of `length` and the end of the furthest field: {{16, 1}, {18, 1}} with the default
// length ends at 20, a payload of 4 bytes, while {{72, 0x4}} ends at 74, a payload of 58. Bytes
// that no field names stay zero.
Fixtures::PathRecordDesc Record(TlvTypes kind, s16 left, s16 top, s16 right, s16 bottom,
                                std::initializer_list<Field> fields = {}, s32 length = 16, u8 state = 0)
{
    Fixtures::PathRecordDesc record;
    record.kind = static_cast<u16>(kind);
    record.state = state;
    record.left = left;
    record.top = top;
    record.right = right;
    record.bottom = bottom;
    s32 end = length;
    for (const Field& f : fields)
    {
        end = std::max(end, f.offset + f.width);
    }
    record.payload.assign(static_cast<std::size_t>(end - 16), 0);
    for (const Field& f : fields)
    {
        // Writes the value lowest byte first: 0x21 at offset 18 becomes payload[2] = 0x21 and
        // payload[3] = 0. An offset below 16 turns into a huge index after the cast, and at()
        // throws instead of writing outside the payload.
        for (s32 i = 0; i < f.width; ++i)
        {
            record.payload.at(static_cast<std::size_t>(f.offset - 16 + i)) = static_cast<u8>(f.value >> (8 * i));
        }
    }
    return record;
}

// One queued part: the file of its request and the resource asked for.
struct Request
{
    std::string file;
    u32 type;
    u32 id;

    // Compares file, type and id, so comparing two request vectors also checks the order in which
    // the requests were made.
    bool operator==(const Request&) const = default;
};

// Lets gtest print a request when a comparison fails. The type's four bytes are shown as
// characters, and the length is passed explicitly because no terminator follows them.
std::ostream& operator<<(std::ostream& out, const Request& r)
{
    return out << r.file << " " << std::string(reinterpret_cast<const char*>(&r.type), 4) << " " << r.id;
}

Request Want(FactoryFile file, u32 id, u32 type = kAnim)
{
    return Request{FactoryFileName(file), type, id};
}

// One request per id, all for the same file and type, in the order given. An entry that mixes
// types within one file needs Join or single Want calls.
std::vector<Request> Wants(FactoryFile file, std::initializer_list<u32> ids, u32 type = kAnim)
{
    std::vector<Request> requests;
    for (const u32 id : ids)
    {
        requests.push_back(Want(file, id, type));
    }
    return requests;
}

std::vector<Request> Join(std::initializer_list<std::vector<Request>> parts)
{
    std::vector<Request> all;
    for (const std::vector<Request>& part : parts)
    {
        all.insert(all.end(), part.begin(), part.end());
    }
    return all;
}

// Flattens the queue into one entry per part: a file with three parts gives three entries with the
// same name. Files keep their queue order and parts their order within the file, which the
// expected lists rely on. It only reads, so the queue is unchanged until the manager is shut down
// or loads it.
std::vector<Request> QueuedRequests()
{
    std::vector<Request> requests;
    DynamicArrayT<ResourceManager::ResourceManager_FileRecord>& queue = pResourceManager_5C1BB0->mFilesPendingLoading;
    for (s32 i = 0; i < queue.Size(); ++i)
    {
        const ResourceManager::ResourceManager_FileRecord* record = queue.ItemAt(i);
        for (s32 j = 0; j < record->mFileParts.Size(); ++j)
        {
            const ResourceManager::ResourceManager_FilePartRecord* part =
                const_cast<ResourceManager::ResourceManager_FileRecord*>(record)->mFileParts.ItemAt(j);
            requests.push_back(Request{record->mFileName, part->mResourceType, part->mResourceId});
        }
    }
    return requests;
}

// Keeps the order of the object list, so with objects appended as they are built, index 0 is the
// oldest; the dove and guard tests depend on that. Empty slots are skipped, but objects flagged
// dead still count as long as they are in the list.
std::vector<BaseGameObject*> ObjectsOfType(MivoTypes type)
{
    std::vector<BaseGameObject*> found;
    for (s32 i = 0; i < gBaseGameObject_list_BB47C4->Size(); ++i)
    {
        BaseGameObject* obj = gBaseGameObject_list_BB47C4->ItemAt(i);
        if (obj && obj->Type() == type)
        {
            found.push_back(obj);
        }
    }
    return found;
}

// Gives null both when there is no such object and when there is more than one, so a single null
// check in the test covers both failures. The cast is unchecked: T has to be the class that
// objects of this type really have.
template <class T>
T* OnlyObjectOfType(MivoTypes type)
{
    const std::vector<BaseGameObject*> found = ObjectsOfType(type);
    return found.size() == 1 ? static_cast<T*>(found[0]) : nullptr;
}

// A path of its own (level, path) with the given records, current at one cell, a resource manager
// with an empty queue and a fresh object list. The path's factory table is the one the compiled
// tables give every path.
class ObjectFactoryTest : public ::testing::Test
{
protected:
    // Puts every global the entries read into a known state before the manager exists: heap, path
    // tables, map, switches, attract mode and credits flag. Without this, a switch or mode left by
    // an earlier test could change which objects get built.
    void SetUp() override
    {
        ResourceManager::Init_49BCE0();
        Path_Init_Tables();
        gMap_5C3030 = Map{};
        gMap_5C3030.Reset_4805D0();
        sCameraBeingLoaded_5C3118 = nullptr;
        std::memset(&sSwitchStates_5C1A28, 0, sizeof(sSwitchStates_5C1A28));
        gAttract_5C1BA0 = 0;
        sDoesCreditsControllerExist_5C1B90 = 0;

        // The manager is itself a game object and enters the object list, so a list of size 1
        // means that a pass built nothing.
        mManager = mivo_new<ResourceManager>();
        mManager->ctor_464910();
        pResourceManager_5C1BB0 = mManager;
    }

    // Takes things down in dependency order: the manager's pending work first, then the objects,
    // then the path. The path's data is thus still in place while the objects' destructors run.
    void TearDown() override
    {
        mManager->Shutdown_465610();
        // Everything the entries built, the manager included.
        while (!gBaseGameObject_list_BB47C4->IsEmpty())
        {
            // The object is removed from the list before it is deleted, so each turn shortens the
            // list and no deleted pointer stays in it.
            BaseGameObject* obj = gBaseGameObject_list_BB47C4->ItemAt(0);
            gBaseGameObject_list_BB47C4->RemoveAt(0);
            delete obj;
        }
        pResourceManager_5C1BB0 = nullptr;
        // The manager object is already gone here, but FreeResource_49C330 is a static function
        // and works on the heap alone, so the path's block can still be freed.
        ReleasePath();
        sPath_dword_BB47C0 = nullptr;
        gAttract_5C1BA0 = 0;
        gMap_5C3030 = Map{};
        gMap_5C3030.Reset_4805D0();
        // UsePath overwrites an entry of the global path tables and points a level record at it,
        // so the tables are set up again for whichever test comes next.
        Path_Init_Tables();
    }

    // records[cell], cells in order x + y * across.
    void UsePath(s16 level, s16 path, s16 camera, u16 across, u16 down,
                 std::vector<std::vector<Fixtures::PathRecordDesc>> records, s16 camCellX = 0, s16 camCellY = 0)
    {
        // Builds the path from the bottom up: the resource bytes, the global path data, the heap
        // copy, the map position and finally the Path object. It may be called several times in
        // one test. Each call starts with fresh, unmarked records, but objects built from the
        // previous path stay in the list.
        ReleasePath();
        Fixtures::PathResourceDesc desc;
        desc.cellsAcross = across;
        desc.cellsDown = down;
        desc.records = std::move(records);
        mLayout = Fixtures::WritePathResource(desc);
        mLevel = level;
        mPathId = path;

        // A reference into the global table, not a copy: the assignments below change what the
        // rest of the game code sees for this level and path.
        PathData& data = Path_Get_PathData_Array(static_cast<LevelIds>(level))[path];
        data = PathData{};
        // Each cell is one camera of 375 by 260 units, so a path three cells across and one down
        // gets right = 1125 and bottom = 260.
        data.right = static_cast<s16>(across * 375);
        data.bottom = static_cast<s16>(down * 260);
        data.gridWidth = 375;
        data.gridHeight = 260;
        data.width = 375;
        data.height = 260;
        data.objectOffset = mLayout.objectOffset;
        data.indexTableOffset = mLayout.indexTableOffset;
        // The data was just cleared, so its factory table is copied from level 0, path 1. No test
        // passes that pair to UsePath; a test that did could clear the source before it is copied.
        const PathData* compiled = Path_Get_Bly_Record_460F30(LevelIds::eMenu_0, 1)->pathData;
        std::memcpy(data.factoryTable, compiled->factoryTable, sizeof(data.factoryTable));
        Path_Get_Level_Record(static_cast<LevelIds>(level))->blyRecords[path].pathData = &data;

        mHandle = ResourceManager::Alloc_New_Resource_49BED0(ResourceManager::Resource_Path, static_cast<u32>(path),
                                                             static_cast<u32>(mLayout.bytes.size()));
        // The heap has a fixed size, so the allocation can fail. Throwing ends the test at once,
        // before the copy below would write through a null handle.
        if (!mHandle)
        {
            throw std::runtime_error("no room in the resource heap");
        }
        std::memcpy(*mHandle, mLayout.bytes.data(), mLayout.bytes.size());

        // The level, path and camera numbers matter beyond the lookup: entries choose files by
        // level, and the crawler's entry looks at the camera. The cell is the one that Load uses
        // when it is given none.
        gMap_5C3030.currentLevel = level;
        gMap_5C3030.currentPath = path;
        gMap_5C3030.currentCamera = camera;
        gMap_5C3030.camCellX = camCellX;
        gMap_5C3030.camCellY = camCellY;
        mPath.ctor_4DB170();
        mPath.Init_4DB200(&data, static_cast<LevelIds>(level), path, camera, mHandle);
        sPath_dword_BB47C0 = &mPath;
    }

    // The previous path's resource goes, so that lookups by its id find only the new one.
    void ReleasePath()
    {
        // Also runs on a path that was never initialised, because the first UsePath begins here;
        // mPath is value-initialised for that reason. The path lets go of its resource before the
        // block is freed, and the cleared handle keeps a second call from freeing it again.
        mPath.Free_4DB1C0();
        if (mHandle)
        {
            ResourceManager::FreeResource_49C330(mHandle);
            mHandle = nullptr;
        }
    }

    // A negative cell coordinate stands for the map's current camera cell, taken separately for x
    // and y. None_m1 is passed as the kind, so the pass is not tied to one kind of record.
    void Load(LoadMode mode, s16 cellX = -1, s16 cellY = -1)
    {
        mPath.Loader_4DB800(cellX < 0 ? gMap_5C3030.camCellX : cellX, cellY < 0 ? gMap_5C3030.camCellY : cellY, mode,
                            TlvTypes::None_m1);
    }

    // Finds the record through the handle each time, because the heap may move the path's block. A
    // pointer from here must not be kept across a load that can compact the heap. The cell index
    // is x + y * across, and the second index is the record's place within that cell.
    Path_TLV* Tlv(std::size_t cell, std::size_t index)
    {
        return reinterpret_cast<Path_TLV*>(*mHandle + mLayout.RecordStart(cell, index));
    }

    // Rebuilds the value that a built object keeps as mTlvInfo: the record's offset, the level and
    // the path packed into one 32-bit number. Comparing it with an object's mTlvInfo shows which
    // record the object came from, even when several records are of the same kind.
    s32 Info(std::size_t cell, std::size_t index)
    {
        return static_cast<s32>(TlvItemInfoUnion::Make(static_cast<u16>(mLayout.recordOffsets[cell][index]),
                                                       static_cast<u8>(mLevel), static_cast<u8>(mPathId))
                                    .all);
    }

    // Not owned through this pointer: the manager sits in the object list, and TearDown deletes it
    // together with the other objects.
    ResourceManager* mManager = nullptr;
    // As a member it is constructed before SetUp and destroyed after TearDown, so the list exists
    // for as long as the manager and the built objects need it.
    Fixtures::ScopedObjectList mObjects;
    Fixtures::PathResourceLayout mLayout;
    // Points to the heap's pointer to the block, not to the block itself. After a compaction
    // *mHandle gives the new address while mHandle stays the same.
    u8** mHandle = nullptr;
    Path mPath{};
    s16 mLevel = 0;
    s16 mPathId = 0;
};

// Both bits are set on a record that its entry has dealt with, and a marked record is passed over
// by later construct passes. An entry that wants to be asked again resets its record, which clears
// both.
constexpr u8 kMarked = Path_TLV::kFlagExists | Path_TLV::kFlagUsedUp;

// Drops the other flag bits, so a test can compare with kMarked or 0 whatever else the record
// carries.
u8 Marks(const Path_TLV* tlv)
{
    return tlv->mFlags & kMarked;
}

} // namespace

// ---- The table and the lists -------------------------------------------------------------------

TEST(ObjectFactoryTable, EveryPathCopiesTheTableOfTheEntries)
{
    Path_Init_Tables();
    const PathData* compiled = Path_Get_Bly_Record_460F30(LevelIds::eMenu_0, 1)->pathData;
    // Compares the pointers byte by byte over the whole table, so one entry out of place is enough
    // to fail. The checks after it then pin a few kinds to their functions, because two equal
    // tables could still both be shifted.
    EXPECT_EQ(std::memcmp(compiled->factoryTable, kObjectFactoryTable, sizeof(kObjectFactoryTable)), 0);

    EXPECT_EQ(kObjectFactoryTable[static_cast<s32>(TlvTypes::ContinuePoint_0)], &Factory_ContinuePoint_4D6970);
    EXPECT_EQ(kObjectFactoryTable[static_cast<s32>(TlvTypes::Door_5)], &Factory_Door_4D6F00);
    EXPECT_EQ(kObjectFactoryTable[static_cast<s32>(TlvTypes::ExplosionSet_95)], &Factory_ExplosionSet_4DADC0);
    EXPECT_EQ(kObjectFactoryTable[static_cast<s32>(TlvTypes::TrainDoor_111)], &Factory_TrainDoor_4D6E90);
    // Comparing two truth values checks both directions: each kind below kFactoryEntryCount must
    // have a function, and each slot from there up to the table's size must be null.
    for (s32 kind = 0; kind < kFactoryTableSize; ++kind)
    {
        EXPECT_EQ(kObjectFactoryTable[kind] != nullptr, kind < kFactoryEntryCount) << kind;
    }
}

// The lists are raw data read through the ResourcesToLoadList layout: a count, then that many
// pairs of type and id. The test proves that the cast lines up, for this game's lists and for the
// first game's alike.
TEST(ObjectFactoryTable, SharedListsHoldTheirPairsAfterTheirCount)
{
    using List = ResourceManager::ResourcesToLoadList;
    struct Case
    {
        const char* name;
        const ResourceManager::ResourcesToLoadList* list;
        std::vector<u32> ids;
    };
    const Case cases[] = {
        {"guard", sGroxResources.As<List>(), {412, 414, 319, 360}},
        {"guard extras", sGroxExtraResources.As<List>(), {417, 344, 28}},
        {"flying guard", sFlyingGroxResources.As<List>(), {450}},
        {"territorial beast", sVornResources.As<List>(), {700, 706, 708, 710, 705, 709, 704, 711, 701, 702, 703, 713}},
        {"first game's guard", reinterpret_cast<const ResourceManager::ResourcesToLoadList*>(&Hesk::sGroxResources), {412, 414, 319, 360}},
        {"first game's guard extras",
         reinterpret_cast<const ResourceManager::ResourcesToLoadList*>(&Hesk::sGroxExtraResources), {417, 344, 28}},
    };
    for (const Case& c : cases)
    {
        // Has to be an assertion that stops the test: the loop below indexes mItems by the
        // expected count and would read past a shorter list.
        ASSERT_EQ(c.list->mCount, static_cast<s32>(c.ids.size())) << c.name;
        for (std::size_t i = 0; i < c.ids.size(); ++i)
        {
            EXPECT_EQ(c.list->mItems[i].mResourceType, kAnim) << c.name << " " << i;
            EXPECT_EQ(c.list->mItems[i].mResourceId, c.ids[i]) << c.name << " " << i;
        }
    }
}

// Names must have the 8.3 form: at most eight characters, a dot, then exactly three. A name of 11
// characters with its dot at index 7 passes, since 11 - 7 - 1 = 3. Only lower-case letters are
// refused, so digits and other characters are allowed.
TEST(ObjectFactoryTable, EveryFileHasAnUpperCaseShortName)
{
    std::vector<std::string> names;
    for (const FactoryFileRow& row : FactoryFiles())
    {
        const std::string name = row.name;
        names.push_back(name);
        const std::size_t dot = name.find('.');
        ASSERT_NE(dot, std::string::npos) << name;
        EXPECT_LE(dot, 8u) << name;
        EXPECT_EQ(name.size() - dot - 1, 3u) << name;
        EXPECT_TRUE(std::none_of(name.begin(), name.end(), [](char c) { return c >= 'a' && c <= 'z'; })) << name;
        EXPECT_EQ(FactoryFileName(row.file), row.name);
    }
    // Sorting puts equal names next to each other, where adjacent_find sees them. Names have to be
    // unique because requests are told apart by file name in these tests.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(std::adjacent_find(names.begin(), names.end()), names.end()) << "two requests share a file name";
}

// ---- Resource requests (load mode 1) -------------------------------------------------------------

TEST_F(ObjectFactoryTest, LoadPassesQueueEachKindsResourcesByLevel)
{
    using F = FactoryFile;
    // One record alone in its path, with the level and overlay to load it under and the complete
    // queue it must produce. An empty expectation means that the kind asks for nothing in this
    // mode.
    struct Case
    {
        const char* what;
        s16 level;
        s16 overlay;
        Fixtures::PathRecordDesc record;
        std::vector<Request> expected;
    };
    // What a guard asks for when 0x4 is set in its field at 72: everything but the extra list. The
    // guard bound must give the same result from its own field at 18. Its case also sets the field
    // at 72 to zero, so an entry reading the wrong offset would ask for the extras and fail.
    const std::vector<Request> groxWithoutExtras = Join({
        {Want(F::GroxLever, 419), Want(F::GroxLift, 420), Want(F::GroxSleep, 413), Want(F::GroxEdge, 415),
         Want(F::GroxSmash, 416), Want(F::GroxBeat, 426), Want(F::GroxKnockForward, 418)},
        Wants(F::GroxList, {412, 414, 319, 360}),
        {Want(F::GroxBlow, 423), Want(F::Shadow, 2035)},
    });
    const std::vector<Request> explosionList = Wants(F::ExplosionList, {13, 1105, 300});
    // In several of these records a set bit leaves resources out. A timed mine with 0x3 asks for
    // neither the hero's nor the dog's blast, and with 0 for both; an unexploded bomb with 0x2
    // keeps the hero's blast (25) and drops the dog's (576). Where a case gives a length such as
    // 28, its entry may read fields up to there. The order of the expected requests is part of the
    // check.
    const std::vector<Case> cases = {
        {"door, overlay 108", 6, 108, Record(TlvTypes::Door_5, 0, 0, 10, 10, {}, 28),
         {Want(F::JexDoor, 45), Want(F::DoorD2, 2012)}},
        {"door, other overlay", 13, 3, Record(TlvTypes::Door_5, 0, 0, 10, 10, {}, 28),
         {Want(F::JexDoor, 45), Want(F::DoorD3, 2012)}},
        {"door, level 9", 9, 0, Record(TlvTypes::Door_5, 0, 0, 10, 10), {Want(F::JexDoor, 45), Want(F::DoorD5, 2012)}},
        {"door, level 3", 3, 0, Record(TlvTypes::Door_5, 0, 0, 10, 10), {Want(F::JexDoor, 45), Want(F::DoorD6, 2012)}},
        {"door, level 15", 15, 0, Record(TlvTypes::Door_5, 0, 0, 10, 10),
         {Want(F::JexDoor, 45), Want(F::DoorPlain, 2012)}},
        {"timed mine without both blasts", 1, 0, Record(TlvTypes::TimedMine_14, 0, 0, 10, 10, {{24, 0x3, 4}}),
         Join({Wants(F::BombList, {1005, 1011}), explosionList})},
        {"timed mine", 1, 0, Record(TlvTypes::TimedMine_14, 0, 0, 10, 10, {{24, 0x0, 4}}),
         Join({{Want(F::JexBlow, 25), Want(F::DogBlow, 576)}, Wants(F::BombList, {1005, 1011}), explosionList})},
        {"unexploded bomb without the dog's blast", 1, 0, Record(TlvTypes::UXB_25, 0, 0, 10, 10, {{24, 0x2, 4}}),
         Join({{Want(F::JexBlow, 25), Want(F::UxbList, 1037), Want(F::UxbList, 1011), Want(F::UxbList, 1006, kPalt)},
               explosionList})},
        {"guard without extras", 1, 0, Record(TlvTypes::Grox_15, 0, 0, 10, 10, {{72, 0x4}}), groxWithoutExtras},
        {"guard without lever and lift", 1, 0, Record(TlvTypes::Grox_15, 0, 0, 10, 10, {{72, 0x3}}),
         Join({{Want(F::GroxSleep, 413), Want(F::GroxEdge, 415), Want(F::GroxSmash, 416), Want(F::GroxBeat, 426),
                Want(F::GroxKnockForward, 418)},
               Wants(F::GroxExtraList, {417, 344, 28}),
               Wants(F::GroxList, {412, 414, 319, 360}),
               {Want(F::GroxBlow, 423), Want(F::Shadow, 2035)}})},
        {"guard bound reads its own field", 1, 0,
         Record(TlvTypes::GroxBoundRight_45, 0, 0, 10, 10, {{18, 0x4}, {72, 0}}), groxWithoutExtras},
        {"security orb without hero blast and explosion", 1, 0,
         Record(TlvTypes::ChantSuppressor_WithArms_35, 0, 0, 10, 10, {{18, 0x21}}),
         {Want(F::SecurityOrb, 2006), Want(F::Spline, 355), Want(F::Sparks, 314), Want(F::DogBlow, 576),
          Want(F::Metal, 365)}},
        {"boss on level 5", 5, 0, Record(TlvTypes::Bostrel_73, 0, 0, 10, 10), Wants(F::BossL5, {802, 803})},
        {"boss on level 13", 13, 0, Record(TlvTypes::Bostrel_73, 0, 0, 10, 10), Wants(F::BossL6, {804, 805})},
        {"boss on level 14", 14, 0, Record(TlvTypes::Bostrel_73, 0, 0, 10, 10), Wants(F::BossL8, {806, 807})},
        {"boss on level 1", 1, 0, Record(TlvTypes::Bostrel_73, 0, 0, 10, 10), Wants(F::BossDefault, {800, 801})},
        {"tortured worker, state 0", 1, 0, Record(TlvTypes::TorturedTallek_110, 0, 0, 10, 10),
         {Want(F::TorturedTallek, 518), Want(F::Tears, 375), Want(F::ElectricWall, 6000)}},
        {"tortured worker, state 1", 1, 0, Record(TlvTypes::TorturedTallek_110, 0, 0, 10, 10, {}, 16, 1), {}},
        {"bird portal", 1, 0, Record(TlvTypes::BirdPortal_28, 0, 0, 10, 10, {{28, 0}, {32, 0}}),
         Wants(F::Portal, {313, 351, 353})},
        {"bird portal of the destroyer form", 1, 0, Record(TlvTypes::BirdPortal_28, 0, 0, 10, 10, {{28, 2}, {32, 0}}),
         Join({Wants(F::Portal, {313, 351, 353}), Wants(F::DestroyerPortal, {117, 121}), {Want(F::Spline, 355)}})},
        {"scrubbing worker", 1, 0, Record(TlvTypes::Tallek_49, 0, 0, 10, 10, {{18, 1}}),
         Join({{Want(F::JexBasic1, 55), Want(F::JexKnockForward, 27), Want(F::JexKnockBack, 26), Want(F::JexEdge, 43),
                Want(F::Shadow, 2035), Want(F::TallekIdle, 512)},
               Wants(F::TallekPalettes, {530, 531, 532, 533, 534}, kPalt),
               {Want(F::TallekScrub, 510)},
               Wants(F::TallekWork, {514, 517})})},
        {"falling item on level 8", 8, 0, Record(TlvTypes::FallingItem_11, 0, 0, 10, 10),
         {Want(F::FallingBone, 2007), Want(F::Stick, 358), Want(F::Shadow, 2035), Want(F::Debris, 1105),
          Want(F::Explosion, 301)}},
        {"flying guard spawner", 1, 0, Record(TlvTypes::FlyingGroxSpawner_92, 0, 0, 10, 10),
         {Want(F::FlyingGroxList, 450), Want(F::GroxBlow, 423), Want(F::Grenade, 6005), Want(F::SmallExplosion, 372),
          Want(F::Metal, 365), Want(F::JexBlow, 25), Want(F::BigFlash, 319), Want(F::Vapor, 305),
          Want(F::DogBlow, 576)}},
        {"foot switch on level 8", 8, 0, Record(TlvTypes::FootSwitch_34, 0, 0, 10, 10), {Want(F::FootSwitchC, 2010)}},
        {"status board", 1, 0, Record(TlvTypes::StatusBoard_64, 0, 0, 10, 10),
         {Want(F::LcdFont, 2, ResourceManager::Resource_Font)}},
        {"local well", 1, 0, Record(TlvTypes::ExpressWell_8, 0, 0, 10, 10),
         {Want(F::JexWell, 47), Want(F::WellLeaf, 341)}},
        {"express well", 1, 0, Record(TlvTypes::WellExpress_23, 0, 0, 10, 10),
         {Want(F::JexWell, 47), Want(F::WellLeaf, 341)}},
        {"teleporter, built in mode 0 only", 1, 0, Record(TlvTypes::Teleporter_88, 0, 0, 10, 10), {}},
        {"placeholder kind", 1, 0, Record(TlvTypes::ContinuePoint_0, 0, 0, 10, 10), {}},
        {"kind that builds without resources", 1, 0, Record(TlvTypes::Shadow_6, 0, 0, 10, 10), {}},
        {"timer trigger, built in mode 0 only", 1, 0, Record(TlvTypes::TimerTrigger_57, 0, 0, 10, 10), {}},
        {"alarm, built in mode 0 only", 1, 0, Record(TlvTypes::Alarm_100, 0, 0, 10, 10), {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        UsePath(c.level, 20, 1, 1, 1, {{c.record}});
        // Set for each case, since UsePath leaves it alone and a value from the case before would
        // otherwise carry over into the door's choice of file.
        gMap_5C3030.overlayId = c.overlay;
        Load(LoadMode::LoadResourceFromList_1);
        EXPECT_EQ(QueuedRequests(), c.expected);
        // A load pass builds nothing.
        EXPECT_EQ(gBaseGameObject_list_BB47C4->Size(), 1);
        // Empties the queue, so that the next case sees its own requests only.
        mManager->Shutdown_465610();
    }
}

// The ids are the same on every level (53, 1000, 1001 and 1032) and only the files differ. The
// table covers levels 0 to 16 one by one because the choice follows no simple rule: levels 3 and
// 11 share a lift file, and so do 4 and 7. The record is a start point of lift 1.
TEST_F(ObjectFactoryTest, LiftResourcesComeFromTheLevelsRopeAndLiftFiles)
{
    using F = FactoryFile;
    struct Case
    {
        s16 level;
        FactoryFile rope;
        FactoryFile lift;
    };
    const Case cases[] = {
        {0, F::RopeA, F::LiftL1},  {1, F::RopeA, F::LiftL1},  {2, F::RopeB, F::LiftL2},  {3, F::RopeB, F::LiftL8},
        {4, F::RopeB, F::LiftL3},  {5, F::RopeA, F::LiftL4},  {6, F::RopeA, F::LiftL5},  {7, F::RopeB, F::LiftL3},
        {8, F::RopeA, F::LiftL6},  {9, F::RopeA, F::LiftL7},  {10, F::RopeA, F::LiftL7}, {11, F::RopeB, F::LiftL8},
        {12, F::RopeA, F::LiftL4}, {13, F::RopeA, F::LiftL5}, {14, F::RopeA, F::LiftL6}, {15, F::RopeA, F::LiftL1},
        {16, F::RopeA, F::LiftL1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.level);
        UsePath(c.level, 20, 1, 1, 1, {{Record(TlvTypes::LiftPoint_7, 0, 0, 10, 10, {{16, 1}, {18, 1}})}});
        Load(LoadMode::LoadResourceFromList_1);
        EXPECT_EQ(QueuedRequests(), Join({{Want(F::JexLift, 53), Want(c.rope, 1000)}, Wants(c.lift, {1001, 1032})}));
        mManager->Shutdown_465610();
    }
}

// Checks the queue first, then builds the controller, then runs both modes again while it exists.
// The last two passes must leave the queue and the object list as they were.
TEST_F(ObjectFactoryTest, MainMenuRecordDoesNothingWhileAMenuExists)
{
    UsePath(0, 20, 1, 1, 1, {{Record(TlvTypes::MainMenuController_54, 0, 0, 10, 10)}});
    Load(LoadMode::LoadResourceFromList_1);
    EXPECT_EQ(QueuedRequests(), Join({Wants(FactoryFile::StartAnimations, {8002, 367}),
                                      {Want(FactoryFile::StartAnimations, 8003, kPalt),
                                       Want(FactoryFile::JexSpeak2, 132),
                                       Want(FactoryFile::MenuFont, 1, ResourceManager::Resource_Font)}}));
    // Drops the queued requests, so that the empty queue expected at the end speaks for the later
    // passes alone.
    mManager->Shutdown_465610();

    // The controller's blocking loads pump the game's events, which the record-and-playback object
    // takes part in.
    BaseGameAutoPlayer* savedPlayer = GetGameAutoPlayer();
    SetGameAutoPlayer(GetMivoGameAutoPlayer());
    Load(LoadMode::ConstructObject_0);
    SetGameAutoPlayer(savedPlayer);
    ASSERT_EQ(sMainMenuObjectCounter_BB4400, 1);
    // Counted after the build rather than assumed, because the controller may bring further
    // objects with it; only the difference from here on matters.
    const s32 objects = gBaseGameObject_list_BB47C4->Size();

    // Clears the record's marks, so the next construct pass reaches the entry again. Without it
    // the object count would stay the same merely because the record is marked, and the check for
    // an existing menu would go untested.
    Path::TLV_Reset_4DB8E0(static_cast<u32>(Info(0, 0)), -1, 0, 0);
    Load(LoadMode::LoadResourceFromList_1);
    Load(LoadMode::ConstructObject_0);
    EXPECT_TRUE(QueuedRequests().empty());
    EXPECT_EQ(gBaseGameObject_list_BB47C4->Size(), objects);
    EXPECT_EQ(sMainMenuObjectCounter_BB4400, 1);
}

// Load mode 2 waits for the files: the door's resources are in the camera being loaded afterwards.
TEST_F(ObjectFactoryTest, WaitingLoadPassBringsTheFilesIntoTheCamera)
{
    Fixtures::TempDir dir;
    // Declared after the temporary directory and therefore undone before it, so the process is no
    // longer inside the directory when that goes.
    Fixtures::ScopedWorkingDirectory cwd(dir.path());
    ASSERT_TRUE(Fixtures::ResetCdEmulation());
    BaseGameAutoPlayer* savedAutoPlayer = GetGameAutoPlayer();
    SetGameAutoPlayer(GetMivoGameAutoPlayer());

    // An archive file holding a single animation resource. Its 64 payload bytes are filler: the
    // test looks only at ids.
    const auto file = [](FactoryFile which, u32 id) {
        return Fixtures::ArchiveFile{FactoryFileName(which),
                                     Fixtures::WriteResourceChain({{kAnim, id, std::vector<u8>(64, 7), 1, 0}})};
    };
    Fixtures::WriteFile(dir.path() / "levels" / "OF.LVL",
                        Fixtures::WriteLevelArchive({file(FactoryFile::JexDoor, 45), file(FactoryFile::DoorD1, 2012)}));
    // The archive is opened by a disc-style name, although it was written as levels/OF.LVL under
    // the working directory. The disc emulation joins the two, which is why it is reset only after
    // the directory has changed.
    ASSERT_EQ(sLvlArchive_5BC520.Open_Archive_432E80("\\OF.LVL;1"), 1);

    UsePath(5, 20, 1, 1, 1, {{Record(TlvTypes::Door_5, 0, 0, 10, 10)}});
    Camera camera;
    camera.ctor_480DD0();
    // A waiting load hands its resources to the camera found in this global, so it has to be set
    // before the pass. It is cleared right afterwards, because the camera is a local and must not
    // be reachable once it is gone.
    sCameraBeingLoaded_5C3118 = &camera;
    Load(LoadMode::LoadResource_2);
    sCameraBeingLoaded_5C3118 = nullptr;

    // The queue is empty and the resources are in the camera: the pass waited for its files
    // instead of leaving them pending as mode 1 does. The order 45, then 2012, is the order of the
    // door's requests.
    EXPECT_TRUE(QueuedRequests().empty());
    ASSERT_EQ(camera.cameraResources.Size(), 2);
    EXPECT_EQ(ResourceManager::Get_Header_49C410(camera.cameraResources.ItemAt(0))->mResourceId, 45u);
    EXPECT_EQ(ResourceManager::Get_Header_49C410(camera.cameraResources.ItemAt(1))->mResourceId, 2012u);

    // The camera gives its resources back before the archive and the disc file are closed, and the
    // saved player is put back last.
    camera.dtor_480E00();
    sLvlArchive_5BC520.Free_433130();
    PSX_CD_CloseFile();
    SetGameAutoPlayer(savedAutoPlayer);
}

// Waiting for a file that finds no room compacts the heap, which moves the path's records. The
// entries whose later requests depend on a record field must have read it before the first wait.
TEST_F(ObjectFactoryTest, WaitingLoadPassReadsTheRecordBeforeTheHeapMoves)
{
    using F = FactoryFile;
    Fixtures::TempDir dir;
    Fixtures::ScopedWorkingDirectory cwd(dir.path());
    ASSERT_TRUE(Fixtures::ResetCdEmulation());
    BaseGameAutoPlayer* savedAutoPlayer = GetGameAutoPlayer();
    SetGameAutoPlayer(GetMivoGameAutoPlayer());

    // The first file of each case takes 9 sectors: more than the free block below the path and
    // more than the one at the top of the heap, less than both once compaction joins them, with
    // room left for the one-sector files after it.
    constexpr std::size_t kBigPayload = 18000;
    // With 2048-byte sectors, 18000 bytes overflow eight (16384) and fit in nine (18432). A gap of
    // 18400 therefore falls just short of the first file, while two such gaps joined hold it.
    // Changing either number means checking both conditions again.
    constexpr u32 kGapBytes = 18400;
    constexpr u32 kHeader = sizeof(ResourceManager::Header);
    // Builds one archive file from a list of type and id pairs. Only the first resource takes the
    // given size, since the chain is still empty when it is added; the rest get 64 bytes.
    const auto file = [](F which, std::vector<std::pair<u32, u32>> parts, std::size_t firstPayload = 64) {
        std::vector<Fixtures::ChainResource> chain;
        for (const auto& [type, id] : parts)
        {
            chain.push_back({type, id, std::vector<u8>(chain.empty() ? firstPayload : 64, 7), 1, 0});
        }
        return Fixtures::ArchiveFile{FactoryFileName(which), Fixtures::WriteResourceChain(chain)};
    };
    // Holds each file that either case can ask for, including the scrubbing worker's, which
    // neither should load. If an entry chose the wrong branch, its file would thus be found and
    // show up in the comparison instead of stopping the load.
    Fixtures::WriteFile(dir.path() / "levels" / "OF.LVL",
                        Fixtures::WriteLevelArchive({
                            file(F::Portal, {{kAnim, 313}, {kAnim, 351}, {kAnim, 353}}, kBigPayload),
                            file(F::DestroyerPortal, {{kAnim, 117}, {kAnim, 121}}),
                            file(F::Spline, {{kAnim, 355}}),
                            file(F::JexBasic1, {{kAnim, 55}}, kBigPayload),
                            file(F::JexKnockForward, {{kAnim, 27}}),
                            file(F::JexKnockBack, {{kAnim, 26}}),
                            file(F::JexEdge, {{kAnim, 43}}),
                            file(F::Shadow, {{kAnim, 2035}}),
                            file(F::TallekIdle, {{kAnim, 512}}),
                            file(F::TallekPalettes, {{kPalt, 530}, {kPalt, 531}, {kPalt, 532}, {kPalt, 533}, {kPalt, 534}}),
                            file(F::TallekScrub, {{kAnim, 510}}),
                            file(F::TallekChisel, {{kAnim, 511}}),
                            file(F::TallekWork, {{kAnim, 514}, {kAnim, 517}}),
                        }));

    struct Case
    {
        const char* what;
        Fixtures::PathRecordDesc record;
        std::vector<u32> expected;
    };
    // Both records decide late requests by a field: the portal's 2 at offset 28 adds 117, 121 and
    // 355, and the worker's 0 at 18 selects 511. The filler is made of bytes of value 1, so a
    // stale 16-bit read gives 0x0101 = 257, which is neither 2 nor 0, and the loaded ids would
    // differ.
    const Case cases[] = {
        {"bird portal of the destroyer form", Record(TlvTypes::BirdPortal_28, 0, 0, 10, 10, {{28, 2}, {32, 0}}),
         {313, 351, 353, 117, 121, 355}},
        {"chiselling worker", Record(TlvTypes::Tallek_49, 0, 0, 10, 10, {{18, 0}}),
         {55, 27, 26, 43, 2035, 512, 530, 531, 532, 533, 534, 511, 514, 517}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The previous case's path goes before the heap is reclaimed, so each case lays out its
        // blocks from the same start. The archive is opened again per case because its directory
        // is the first of these blocks.
        ReleasePath();
        ResourceManager::Reclaim_Memory_49C470(0);
        ASSERT_EQ(sLvlArchive_5BC520.Open_Archive_432E80("\\OF.LVL;1"), 1);

        // Directory, free gap, path, filler, free top.
        u8** gap = ResourceManager::Alloc_New_Resource_49BED0(ResourceManager::Resource_Bits, 1, kGapBytes);
        ASSERT_NE(gap, nullptr);
        UsePath(1, 20, 1, 1, 1, {{c.record}});
        const u32 used = sManagedMemoryUsedSize_AB4A04;
        // The size leaves a free top as large as the gap. Taking 2 * kHeader + kGapBytes off the
        // free space accounts for the filler's own header plus one more block of kGapBytes with
        // its header, so the first file fits neither in the gap nor at the top.
        u8** filler = ResourceManager::Alloc_New_Resource_49BED0(
            ResourceManager::Resource_Bits, 2, ResourceManager::kHeapSize - used - 2 * kHeader - kGapBytes);
        ASSERT_NE(filler, nullptr);
        // What a stale record pointer would read once the filler has moved over the path's place.
        std::memset(*filler, 1, ResourceManager::Get_Header_49C410(filler)->mSize - kHeader);
        // Freed only now, with the path and the filler in place above it, so that a hole stays
        // below the path. Freed any earlier, the path itself would have been put there.
        ResourceManager::FreeResource_49C330(gap);
        // Kept for comparing addresses only; after the load it may point into another block and
        // must not be read.
        const u8* pathBefore = *mHandle;

        Camera camera;
        camera.ctor_480DD0();
        sCameraBeingLoaded_5C3118 = &camera;
        Load(LoadMode::LoadResource_2);
        sCameraBeingLoaded_5C3118 = nullptr;

        // Guards the test itself: if the path did not move, correct ids would prove nothing about
        // when the record was read. After a change to heap or file sizes, this is the check that
        // tells whether the layout still works.
        EXPECT_NE(*mHandle, pathBefore) << "the heap was not compacted";
        std::vector<u32> loaded;
        for (s32 i = 0; i < camera.cameraResources.Size(); ++i)
        {
            loaded.push_back(ResourceManager::Get_Header_49C410(camera.cameraResources.ItemAt(i))->mResourceId);
        }
        // The order within one file is the resource manager's.
        std::vector<u32> expected = c.expected;
        std::sort(loaded.begin(), loaded.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(loaded, expected);

        camera.dtor_480E00();
        // The filler goes before the next case measures the heap, since it fills nearly all of it.
        ResourceManager::FreeResource_49C330(filler);
        sLvlArchive_5BC520.Free_433130();
    }
    PSX_CD_CloseFile();
    SetGameAutoPlayer(savedAutoPlayer);
}

// ---- Building (load mode 0) ----------------------------------------------------------------------

TEST_F(ObjectFactoryTest, RecordsBuildOnceUnlessTheirEntryResetsThem)
{
    // One cell with a record for each outcome: built and marked (the door and the hoist with 2 at
    // offset 16), reset (indexes 1 to 4), or marked without building (indexes 6 and 7). The
    // lengths 68 and 24 give the entries all the bytes they read, because a record too short for a
    // field ends in a fatal error.
    UsePath(1, 20, 1, 1, 1,
            {{Record(TlvTypes::Door_5, 0, 0, 10, 10, {}, 68), Record(TlvTypes::Edge_3, 20, 0, 30, 10),
              Record(TlvTypes::MovieHandStone_27, 40, 0, 50, 10), Record(TlvTypes::HandStone_61, 60, 0, 70, 10),
              Record(TlvTypes::Hoist_2, 80, 0, 90, 10, {{16, 1}}),
              Record(TlvTypes::Hoist_2, 100, 0, 110, 10, {{16, 2}}, 24),
              Record(TlvTypes::ContinuePoint_0, 120, 0, 130, 10),
              Record(TlvTypes::TorturedTallek_110, 140, 0, 150, 10, {}, 16, 1)}});
    Load(LoadMode::ConstructObject_0);
    ASSERT_EQ(ObjectsOfType(MivoTypes::eDoor_33).size(), 1u);
    EXPECT_EQ(ObjectsOfType(MivoTypes::eDoor_33)[0]->mTlvInfo, Info(0, 0));
    // Taken after the first pass, so the second pass is measured against it whatever extra objects
    // the entries made.
    const s32 built = gBaseGameObject_list_BB47C4->Size();

    EXPECT_EQ(Marks(Tlv(0, 0)), kMarked);
    // These entries build nothing and reset their records, so later passes ask them again; zero
    // means that both mark bits are clear.
    for (std::size_t reset : {1u, 2u, 3u, 4u})
    {
        EXPECT_EQ(Marks(Tlv(0, reset)), 0) << reset;
    }
    EXPECT_EQ(Marks(Tlv(0, 5)), kMarked); // the hoist that drops rocks built its effect
    EXPECT_EQ(Marks(Tlv(0, 6)), kMarked); // placeholders stay marked
    // A tortured worker whose state byte is set builds nothing and stays marked.
    EXPECT_TRUE(ObjectsOfType(MivoTypes::eTorturedTallek_141).empty());
    EXPECT_EQ(Marks(Tlv(0, 7)), kMarked);

    // A second pass builds nothing new: the built records are marked, the others build nothing.
    Load(LoadMode::ConstructObject_0);
    EXPECT_EQ(gBaseGameObject_list_BB47C4->Size(), built);
    EXPECT_EQ(ObjectsOfType(MivoTypes::eDoor_33).size(), 1u);
}

// The portal's field at 32 names its switch, which SetUp left at 0. While the switch is off the
// entry builds nothing and resets the record; a record left marked would never bring the portal,
// even after the switch was set.
TEST_F(ObjectFactoryTest, BirdPortalWaitsForItsSwitch)
{
    constexpr u16 kSwitch = 40;
    UsePath(1, 20, 1, 1, 1, {{Record(TlvTypes::BirdPortal_28, 0, 0, 10, 10, {{28, 0}, {32, kSwitch}})}});
    Load(LoadMode::ConstructObject_0);
    EXPECT_TRUE(ObjectsOfType(MivoTypes::eBirdPortal_99).empty());
    EXPECT_EQ(Marks(Tlv(0, 0)), 0);

    // Nothing but the switch changes between the two passes. The path is the same and the record
    // needs no reset from the test, because the entry has already done that.
    SwitchStates_Set_465FF0(kSwitch, 1);
    Load(LoadMode::ConstructObject_0);
    ASSERT_EQ(ObjectsOfType(MivoTypes::eBirdPortal_99).size(), 1u);
    EXPECT_EQ(ObjectsOfType(MivoTypes::eBirdPortal_99)[0]->mTlvInfo, Info(0, 0));
    EXPECT_EQ(Marks(Tlv(0, 0)), kMarked);
}

// On level 7, path 9, camera 4 the crawler is refused for good: the record stays marked, unlike
// the bird portal's, which is reset to wait. Camera 5 builds from an equal record, which shows
// that the camera number alone decides.
TEST_F(ObjectFactoryTest, CrawlerIsNeverBuiltInOneCamera)
{
    const auto crawler = [] { return Record(TlvTypes::Wurmel_83, 0, 0, 10, 10, {}, 46); };
    UsePath(7, 9, 4, 1, 1, {{crawler()}});
    Load(LoadMode::ConstructObject_0);
    EXPECT_TRUE(ObjectsOfType(MivoTypes::eWurmel_50).empty());
    EXPECT_EQ(Marks(Tlv(0, 0)), kMarked);

    // Writes a new resource, so this record carries none of the marks from the pass before.
    UsePath(7, 9, 5, 1, 1, {{crawler()}});
    Load(LoadMode::ConstructObject_0);
    EXPECT_EQ(ObjectsOfType(MivoTypes::eWurmel_50).size(), 1u);
}

// Both records are met in one pass: the first makes the set and the second changes it, so the area
// ends at 50, 60 and not at 10, 20. Both are reset, so a later pass over the camera configures the
// set again.
TEST_F(ObjectFactoryTest, ExplosionSetRecordsReconfigureTheOneSet)
{
    UsePath(1, 20, 1, 1, 1,
            {{Record(TlvTypes::ExplosionSet_95, 10, 20, 110, 40, {}, 34),
              Record(TlvTypes::ExplosionSet_95, 50, 60, 250, 80, {}, 34)}});
    Load(LoadMode::ConstructObject_0);
    ASSERT_EQ(ObjectsOfType(MivoTypes::eExplosionSet_18).size(), 1u);
    ASSERT_NE(pExplosionSet_5BBF68, nullptr);
    // The object in the list and the global pointer have to be the same one; a second set that
    // replaced the first in the global would fail the count above.
    EXPECT_EQ(ObjectsOfType(MivoTypes::eExplosionSet_18)[0], pExplosionSet_5BBF68);
    EXPECT_EQ(pExplosionSet_5BBF68->mAreaLeft, 50);
    EXPECT_EQ(pExplosionSet_5BBF68->mAreaTop, 60);
    EXPECT_EQ(Marks(Tlv(0, 0)), 0);
    EXPECT_EQ(Marks(Tlv(0, 1)), 0);
}

TEST_F(ObjectFactoryTest, HeroStartBuildsPauseMenuAndOneHeroOutsideAttractMode)
{
    UsePath(1, 20, 1, 1, 1,
            {{Record(TlvTypes::JexStart_22, 100, 200, 120, 220), Record(TlvTypes::JexStart_22, 300, 50, 320, 70)}});
    // With attract mode on, neither start record may build anything: there is no pause menu, the
    // active hero still equals spJex_554D5C, and the manager is alone in the list.
    gAttract_5C1BA0 = 1;
    Load(LoadMode::ConstructObject_0);
    EXPECT_EQ(pPauseMenu_5C9300, nullptr);
    EXPECT_EQ(sActiveHero_5C1B68, spJex_554D5C);
    EXPECT_EQ(gBaseGameObject_list_BB47C4->Size(), 1);

    gAttract_5C1BA0 = 0;
    // Clears the marks on the records of path 20. The pass in attract mode left them behind
    // although it built nothing, and the next pass would skip both records.
    Path::Reset_TLVs_4DBCF0(20);
    // Puts the hero's files into the heap before the pass that builds him, and has to live until
    // the test is done with him.
    const Fixtures::JexResourcesInHeap heroFiles;
    // The menu asks for its faces' files, and the loading loop keeps recordings in step with the
    // game's player.
    BaseGameAutoPlayer* savedAutoPlayer = GetGameAutoPlayer();
    SetGameAutoPlayer(GetMivoGameAutoPlayer());
    Load(LoadMode::ConstructObject_0);
    SetGameAutoPlayer(savedAutoPlayer);
    ASSERT_NE(pPauseMenu_5C9300, nullptr);
    EXPECT_EQ(ObjectsOfType(MivoTypes::ePauseMenu_95).size(), 1u);
    ASSERT_EQ(ObjectsOfType(MivoTypes::eJex_69).size(), 1u);
    // Here the two pointers must differ, the reverse of the attract mode check: the entry has made
    // a hero and set him active.
    ASSERT_NE(sActiveHero_5C1B68, spJex_554D5C);
    EXPECT_EQ(static_cast<BaseGameObject*>(sActiveHero_5C1B68), ObjectsOfType(MivoTypes::eJex_69)[0]);
    // The position comes from the first record: 12 right of its left edge, 100 + 12 = 112, and
    // level with its top at 200. Had the second record built or moved the hero, x would be 312 and
    // y 50.
    EXPECT_EQ(sActiveHero_5C1B68->mPosX, FP(112));
    EXPECT_EQ(sActiveHero_5C1B68->mPosY, FP(200));
}

TEST_F(ObjectFactoryTest, DovesOfAFlock)
{
    // Pixel perfect: every dove at the top-left corner, 10 below the top edge.
    UsePath(1, 20, 1, 1, 1,
            {{Record(TlvTypes::Dove_9, 100, 50, 200, 90, {{16, 3}, {18, 1}, {20, 0}}),
              Record(TlvTypes::Dove_9, 100, 50, 356, 306, {{16, 1}, {18, 0}, {20, 1}})}});
    // Fixes the random sequence so that the scattered dove can be predicted. Four doves take three
    // bytes each as they are made, 12 in all from index 7 on, and the fourth draws its three
    // before it is placed. Its x and y bytes are therefore at 7 + 12 = 19 and 20. Another dove, or
    // another draw in its constructor, moves these indexes.
    Mivo_SetRndSeed(7);
    // Each dove draws its velocities and first frame as it is made, before it is placed.
    const u8 r1 = sRandomBytes_546744[7 + 4 * 3];
    const u8 r2 = sRandomBytes_546744[7 + 4 * 3 + 1];
    Load(LoadMode::ConstructObject_0);

    const std::vector<BaseGameObject*> doves = ObjectsOfType(MivoTypes::eDove_35);
    ASSERT_EQ(doves.size(), 4u);
    // The first record's three doves share one place: x = 100 and y = 50 + 10 = 60.
    for (std::size_t i = 0; i < 3; ++i)
    {
        const auto* dove = static_cast<const BaseAnimatedWithPhysicsGameObject*>(doves[i]);
        EXPECT_EQ(dove->mPosX, FP(100)) << i;
        EXPECT_EQ(dove->mPosY, FP(60)) << i;
        EXPECT_EQ(dove->mTlvInfo, Info(0, 0)) << i;
    }
    // Otherwise two successive random bytes place it in the rectangle, x first.
    const auto* scattered = static_cast<const BaseAnimatedWithPhysicsGameObject*>(doves[3]);
    // The rectangle is 256 by 256, so the scaling cancels out: x is 100 + r1 and y is 50 + r2 +
    // 10, which lies between 60 and 315. The 10 is added in both placements.
    EXPECT_EQ(scattered->mPosX, FP(100 + 256 * r1 / 256));
    EXPECT_EQ(scattered->mPosY, FP(50 + 256 * r2 / 256 + 10));
}

TEST_F(ObjectFactoryTest, DemoPlayerOnlyInAttractModeAndOnlyOne)
{
    UsePath(1, 20, 1, 1, 1,
            {{Record(TlvTypes::DemoSpawnPoint_87, 0, 0, 10, 10), Record(TlvTypes::DemoSpawnPoint_87, 20, 0, 30, 10)}});
    // Attract mode is off, so neither spawn point builds a player, yet both records end up marked.
    // That is why they are reset before the second half.
    Load(LoadMode::ConstructObject_0);
    EXPECT_EQ(sDemoObj_dword_5D1E20, nullptr);

    Path::Reset_TLVs_4DBCF0(20);
    gAttract_5C1BA0 = 1;
    Load(LoadMode::ConstructObject_0);
    ASSERT_NE(sDemoObj_dword_5D1E20, nullptr);
    // Two spawn points are met in one pass and the second finds a player already there, so one
    // object is the whole result.
    EXPECT_EQ(ObjectsOfType(MivoTypes::eDemoPlayback_98).size(), 1u);
}

TEST_F(ObjectFactoryTest, PlaceholderSaysNotImplementedOnceInEveryMode)
{
    // Has to exist before the first pass, since the notice may come from any of the three and is
    // counted over all of them.
    Fixtures::LogCapture log;
    UsePath(1, 20, 1, 1, 1, {{Record(TlvTypes::DeathDrop_4, 0, 0, 10, 10)}});
    Load(LoadMode::LoadResourceFromList_1);
    Load(LoadMode::ConstructObject_0);
    EXPECT_EQ(Marks(Tlv(0, 0)), kMarked);
    // Without this reset the marked record would be skipped, and a count of one would say nothing
    // about the entry keeping quiet on a later call.
    Path::TLV_Reset_4DB8E0(static_cast<u32>(Info(0, 0)), -1, 0, 0);
    Load(LoadMode::ConstructObject_0);

    const std::vector<std::string> lines = log.Lines();
    // Counts lines with the entry's name and the warning text, so other log output does not
    // matter. No other test here uses DeathDrop_4; one that ran earlier in the same process could
    // use up the single notice and leave a count of zero.
    const auto count = std::count_if(lines.begin(), lines.end(), [](const std::string& line) {
        return line.find("Factory_DeathDrop_4D6930 [W] Not implemented") != std::string::npos;
    });
    EXPECT_EQ(count, 1) << ::testing::PrintToString(lines);
    EXPECT_TRUE(QueuedRequests().empty());
    EXPECT_EQ(gBaseGameObject_list_BB47C4->Size(), 1);
}

TEST_F(ObjectFactoryTest, LiftAlreadyStandingResetsTheRecord)
{
    UsePath(1, 20, 1, 1, 1, {{Record(TlvTypes::LiftPoint_7, 100, 0, 200, 10, {{16, 3}, {18, 0}}, kLiftRecordSize)}});
    // What the factory compares: a lift of the id over the record, on the current level and path.
    LiftPoint* standing = mivo_new<LiftPoint>();
    // Sets up only what the comparison needs: id 3, as in the record's field at 16, and x = 150,
    // between its edges 100 and 200. The object list takes charge of the lift, and TearDown
    // deletes it.
    standing->ctor_408240(0);
    standing->SetType(MivoTypes::eLiftPoint_78);
    standing->mPosX = FP(150);
    standing->mLiftPointId = 3;

    Load(LoadMode::ConstructObject_0);
    EXPECT_EQ(ObjectsOfType(MivoTypes::eLiftPoint_78).size(), 1u);
    // The record is reset rather than left marked, so it is asked again on each pass and can
    // replace the lift when it is gone.
    EXPECT_EQ(Marks(Tlv(0, 0)), 0);

    // Once it is gone the record builds a lift again.
    standing->mFlags.Set(BaseGameObject::kDead);
    Load(LoadMode::ConstructObject_0);
    EXPECT_EQ(ObjectsOfType(MivoTypes::eLiftPoint_78).size(), 2u);
}

TEST_F(ObjectFactoryTest, LiftIsBuiltFromItsStartPointNearestInTheColumn)
{
    // One column of three cameras, the middle one current. Its floor record (lift 3) is not a start
    // point; start points of lift 3 lie above and below, the one below found first (+1 before -1).
    // A start point 10 units off and one of another lift are passed by.
    UsePath(1, 20, 1, 1, 3,
            {{Record(TlvTypes::LiftPoint_7, 101, 0, 301, 10, {{16, 3}, {18, 1}}, kLiftRecordSize)},
             {Record(TlvTypes::LiftPoint_7, 100, 300, 200, 310, {{16, 3}, {18, 0}}, kLiftRecordSize)},
             {Record(TlvTypes::LiftPoint_7, 110, 600, 210, 610, {{16, 3}, {18, 1}}, kLiftRecordSize),
              Record(TlvTypes::LiftPoint_7, 100, 600, 200, 610, {{16, 4}, {18, 1}}, kLiftRecordSize),
              Record(TlvTypes::LiftPoint_7, 96, 600, 496, 610, {{16, 3}, {18, 1}}, kLiftRecordSize, 0x2)}},
            0, 1);
    // Each candidate would give another x, so the position tells which record was used. In the
    // cell below, the first is 10 off the floor record's left edge of 100 and the second is of
    // lift 4; the third, 4 off at 96, is taken. Its middle is (96 + 496) / 2 = 296, against 201
    // for the start point above and 150 for the floor record itself.
    Load(LoadMode::ConstructObject_0);
    LiftPoint* lift = OnlyObjectOfType<LiftPoint>(MivoTypes::eLiftPoint_78);
    ASSERT_NE(lift, nullptr);
    // The lift snaps to the grid from the middle of the record it is built from.
    EXPECT_EQ(lift->mPosX, FP(SnapToXGrid_449930(FP(1), (96 + 496) / 2)));
    // Although the start point gives the position, the lift belongs to the floor record in the
    // current camera, cell 1, index 0.
    EXPECT_EQ(lift->mTlvInfo, Info(1, 0));
}

// Either mark of a start point is enough: 1 in the field at 18, or 0x2 in the state byte with the
// field at 0. The record's own middle is 150 and that of the one below is 250, so the position
// shows that no search took place.
TEST_F(ObjectFactoryTest, LiftStartPointBuildsFromItsOwnRecord)
{
    struct Case
    {
        u8 state;
        u16 startPoint;
    };
    // A start point by its field (state 0) or by its state byte; the lift below would be taken if
    // it searched.
    std::size_t lifts = 0;
    for (const Case c : {Case{0, 1}, Case{0x2, 0}})
    {
        UsePath(1, 20, 1, 1, 2,
                {{Record(TlvTypes::LiftPoint_7, 100, 0, 200, 10, {{16, 3}, {18, c.startPoint}}, kLiftRecordSize,
                         c.state)},
                 {Record(TlvTypes::LiftPoint_7, 100, 300, 400, 310, {{16, 3}, {18, 1}}, kLiftRecordSize)}});
        Load(LoadMode::ConstructObject_0);
        const std::vector<BaseGameObject*> built = ObjectsOfType(MivoTypes::eLiftPoint_78);
        // Nothing removes the first case's lift, so the count must be 1 and then 2. The newest
        // lift is last in the list, which is why back() is the one to look at.
        ASSERT_EQ(built.size(), ++lifts);
        EXPECT_EQ(static_cast<const LiftPoint*>(built.back())->mPosX, FP(SnapToXGrid_449930(FP(1), 150)))
            << static_cast<int>(c.state);
    }
}

TEST_F(ObjectFactoryTest, GuardBoundBuildsTheNextGuardOfItsIdNearby)
{
    // A guard's record is read whole: its 80 bytes.
    constexpr s32 kGuardRecordLength = 80;
    // Three cameras in a row, the middle one current with the bound (id 7). Guards of id 7 lie
    // left and right; one of id 8 comes first on the left.
    UsePath(1, 20, 1, 3, 1,
            {{Record(TlvTypes::Grox_15, 0, 0, 10, 10, {{56, 8}, {72, 0}}, kGuardRecordLength),
              Record(TlvTypes::Grox_15, 20, 0, 30, 10, {{56, 7}, {72, 0}}, kGuardRecordLength)},
             {Record(TlvTypes::GroxBoundLeft_32, 400, 0, 410, 10, {{16, 7}, {18, 0}})},
             {Record(TlvTypes::Grox_15, 800, 0, 810, 10, {{56, 7}, {72, 0}}, kGuardRecordLength)}},
            1, 0);
    // The bound looks for a guard with its id (field 16 of the bound, field 56 of the guard) in
    // the neighbouring cells. It passes over the record of id 8 and builds the second record of
    // the left cell.
    Load(LoadMode::ConstructObject_0);
    ASSERT_EQ(ObjectsOfType(MivoTypes::eGrox_125).size(), 1u);
    EXPECT_EQ(ObjectsOfType(MivoTypes::eGrox_125)[0]->mTlvInfo, Info(0, 1));
    EXPECT_EQ(Marks(Tlv(0, 1)), kMarked);
    EXPECT_EQ(Marks(Tlv(0, 0)), 0);
    // The bound's own record is reset, so each pass searches again, while the built guard's record
    // is marked and no longer found. Together they make the bound bring one guard per pass.
    EXPECT_EQ(Marks(Tlv(1, 0)), 0);

    Load(LoadMode::ConstructObject_0);
    ASSERT_EQ(ObjectsOfType(MivoTypes::eGrox_125).size(), 2u);
    EXPECT_EQ(ObjectsOfType(MivoTypes::eGrox_125)[1]->mTlvInfo, Info(2, 0));

    // The left and the right guard are both marked by now, so the search finds nothing and the
    // count stays at two.
    Load(LoadMode::ConstructObject_0);
    EXPECT_EQ(ObjectsOfType(MivoTypes::eGrox_125).size(), 2u);
}

TEST_F(ObjectFactoryTest, OneGasAndOneCreditsControllerAtATime)
{
    // The object is recognised by a function rather than by a type number, because the credits
    // controller is told by its class. The length gives each kind the bytes that its entry reads.
    struct Case
    {
        TlvTypes kind;
        bool (*isOne)(BaseGameObject*);
        // The credits controller keeps no record: its identity is its own id.
        bool keepsRecord;
        s32 length;
    };
    const Case cases[] = {
        {TlvTypes::LaughingGas_81, [](BaseGameObject* obj) { return obj->Type() == MivoTypes::eLaughingGas_31; },
         true, 26},
        {TlvTypes::CreditsController_62,
         [](BaseGameObject* obj) { return dynamic_cast<CreditsController*>(obj) != nullptr; }, false, 16},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.kind));
        UsePath(1, 20, 1, 1, 1, {{Record(c.kind, 0, 0, 10, 10, {}, c.length), Record(c.kind, 20, 0, 30, 10, {}, c.length)}});
        Load(LoadMode::ConstructObject_0);
        std::vector<BaseGameObject*> built;
        for (s32 i = 0; i < gBaseGameObject_list_BB47C4->Size(); ++i)
        {
            if (c.isOne(gBaseGameObject_list_BB47C4->ItemAt(i)))
            {
                built.push_back(gBaseGameObject_list_BB47C4->ItemAt(i));
            }
        }
        // Two records of the same kind are met in one pass and only the first builds. The gas
        // object of the first case is still in the list during the second, but isOne does not
        // count it there.
        ASSERT_EQ(built.size(), 1u);
        EXPECT_EQ(built[0]->mTlvInfo, c.keepsRecord ? Info(0, 0) : built[0]->mObjectId);
    }
}

TEST_F(ObjectFactoryTest, RecordTooShortForAFieldIsFatal)
{
    Fixtures::TempDir dir;
    // A fatal error ends the process, so the pass runs in a child, and the test looks at how the
    // child ended and what it printed.
    const Fixtures::ChildResult child = Fixtures::RunInChild(dir.path(), [this] {
        // The dove record ends before its scale field at 20.
        UsePath(1, 20, 1, 1, 1, {{Record(TlvTypes::Dove_9, 0, 0, 10, 10, {{16, 1}, {18, 1}})}});
        Load(LoadMode::ConstructObject_0);
    });
    ASSERT_TRUE(child.signalled) << child.output;
    // The error must end in an abort; an ordinary exit or another signal, such as one from a bad
    // memory access, would mean that the length check did not catch it.
    EXPECT_EQ(child.signal, SIGABRT);
    // The numbers follow from the record: kind 9 is the dove, (0, 0) its top-left corner, and its
    // two fields end at 18 + 2 = 20. The field at 20 would need the bytes after that. FindLine
    // gives an index, so a result of 0 or more means that the line was printed.
    EXPECT_GE(Fixtures::FindLine(child.Lines(), kFatalBox + "Path record of kind 9 at (0, 0) of level 1 path 20 is 20 "
                                                            "bytes long, too short for its field at 20"),
              0)
        << child.output;
}

} // namespace ObjectFactoryTests
