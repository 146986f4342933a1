// The save image in the small living world: its header texts, the world info, the image the writer
// makes, the check that refuses damaged images before anything is torn down, the object records
// read back through the load table and the path records' bytes behind them, the switch resetters.
#include "Menus/Quicksave.hpp"

#include "Effects/MinesAlarm.hpp"
#include "Game/GameRun.hpp"
#include "Hazards/ThrowableArray.hpp"
#include "Hero/BirdPortal.hpp"
#include "Hero/Greeter.hpp"
#include "Logging/Logging.hpp"
#include "Map/ObjectFactory.hpp"
#include "Map/PathTables.hpp"
#include "Menus/QuicksaveLoadTable.hpp"
#include "Screen/ScreenManager.hpp"
#include "TessaroLibMivo/Hero/JexTestFixture.hpp"
#include "fixtures/Common/LogCapture.hpp"
#include "fixtures/Mivo/AlarmRecords.hpp"
#include "fixtures/Common/LevelArchive.hpp"
#include "fixtures/Mivo/GreeterFiles.hpp"
#include "fixtures/Mivo/PathRecords.hpp"
#include "fixtures/Mivo/PortalFiles.hpp"
#include "fixtures/Mivo/SaveImage.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace QuicksaveTests {

namespace {

using namespace JexTesting;
using Bytes = std::vector<u8>;

// In whole pixels. The world info holds the controlled object's x in the same unit, so the tests
// compare controlledX with this number directly.
constexpr s32 kHeroX = 450;

// Copies size bytes starting at p + at. Nothing here knows the length of the buffer behind p, so
// at + size must stay inside it.
Bytes Slice(const u8* p, std::size_t at, std::size_t size)
{
    return Bytes(p + at, p + at + size);
}

// ---- Header texts ----------------------------------------------------------------------------

TEST(QuicksaveHeaderTest, TheTitleTakesTwoBytesACharacterAndOthersBecomeABlank)
{
    struct Case
    {
        const char* text;
        Bytes expected;
    };
    // Letters and digits become the full-width Shift-JIS pair: digits and capitals move up by 0x1F
    // behind a lead byte 0x82 ('0' 0x30 to 0x4F, 'A' 0x41 to 0x60), small letters by 0x20 ('a'
    // 0x61 to 0x81). The colon and the quote have pairs of their own under 0x81, while '-', '!'
    // and '.' turn into the blank 0x81 0x40.
    const Case cases[] = {
        {"VAP01C05", {0x82, 0x75, 0x82, 0x60, 0x82, 0x6F, 0x82, 0x4F, 0x82, 0x50, 0x82, 0x62, 0x82, 0x4F, 0x82, 0x54}},
        // A one-letter prefix is padded with a blank.
        {" AP01C01", {0x81, 0x40, 0x82, 0x60, 0x82, 0x6F, 0x82, 0x4F, 0x82, 0x50, 0x82, 0x62, 0x82, 0x4F, 0x82, 0x50}},
        {"az:\"-!9.", {0x82, 0x81, 0x82, 0x9A, 0x81, 0x46, 0x81, 0x67, 0x81, 0x40, 0x81, 0x40, 0x82, 0x58, 0x81, 0x40}},
    };
    for (const Case& c : cases)
    {
        // Eight characters at two bytes each fill this exactly, so there is no room for a
        // terminator.
        u8 out[16] = {};
        Quicksave_Write_SJIS_Title(c.text, out, 8);
        EXPECT_EQ(Bytes(out, out + 16), c.expected) << c.text;
        // The fixture's encoder is held to the same literal bytes as the writer, so the two cannot
        // pass by agreeing on a wrong pair.
        EXPECT_EQ(Fixtures::SaveTitleBytes(c.text), c.expected) << c.text;
    }
}

TEST(QuicksaveHeaderTest, ThePlayTimeShowsHoursAndMinutesSinceTheGameStarted)
{
    struct Case
    {
        u32 started;
        u32 elapsedFrames;
        const char* text;
    };
    // The frame counter runs at 30 frames a second, so a minute is 1800 frames and an hour 108000.
    constexpr u32 kMinute = 30 * 60;
    constexpr u32 kHour = 60 * kMinute;
    // Seconds are dropped and never rounded up: 59 minutes and 59 seconds are 107970 frames, 30
    // short of the hour, and still read 000:59. Past 999 hours the text starts again from 000, so
    // 1001 hours and 2 minutes read 001:02.
    const Case cases[] = {
        {0, 0, "000:00"},
        {500, 59 * kMinute + 59 * 30, "000:59"},
        {7, kHour + 5 * kMinute, "001:05"},
        {0, 999 * kHour + 59 * kMinute + 29 * 30, "999:59"},
        // Hours are kept to three digits.
        {100, 1000 * kHour, "000:00"},
        {0, 1001 * kHour + 2 * kMinute, "001:02"},
    };
    for (const Case& c : cases)
    {
        // The text depends on the difference of the two counters. Starts other than zero, such as
        // 500 or 7, would show a writer that formats the current frame alone.
        sGameStartedFrame_5C1B88 = c.started;
        sGnFrame_5C1B84 = c.started + c.elapsedFrames;
        char text[kPlayTimeTextBytes] = {};
        MEMCARD_Generate_Timestamp_String_4A21F0(text);
        EXPECT_STREQ(text, c.text);
        // The six characters of a time such as 000:59 take two bytes each, again with no
        // terminator.
        u8 out[12] = {};
        MEMCARD_Write_Timestamp_SJISC_String_4A2290(out);
        EXPECT_EQ(Bytes(out, out + 12), Fixtures::SavePlayTimeBytes(c.text)) << c.text;
    }
    // The loop compares the writer with the fixture's encoder, so the encoder itself is pinned to
    // literal bytes once here.
    EXPECT_EQ(Fixtures::SavePlayTimeBytes("000:59"),
              (Bytes{0x82, 0x4F, 0x82, 0x4F, 0x82, 0x4F, 0x81, 0x46, 0x82, 0x54, 0x82, 0x58}));
}

// ---- The small world -------------------------------------------------------------------------

// The living world as level 0 path 1, and a second path of one cell in the level's table and the
// heap; the hero's, the greeter's and the portal's files in the heap. Object records restored here
// find their path records in path 1.
class QuicksaveTest : public JexTest
{
protected:
    // The base fixture builds the hero's world first. This one then keeps a copy of the global
    // save image, swaps the heap files for a larger set and prepares the data of the second path,
    // whose resource is made when a test calls World.
    void SetUp() override
    {
        JexTest::SetUp();
        std::memcpy(mSavedImage, sActiveQuicksaveData_BAF7F8, sizeof(mSavedImage));
        // The base fixture's set is dropped before the new one is built. The assignment below
        // would otherwise construct the new set while the old one still held its files in the
        // heap.
        mFiles.reset();
        std::vector<s32> ids = Fixtures::GreeterResourceIds();
        const std::vector<s32>& portal = Fixtures::BirdPortalResourceIds();
        ids.insert(ids.end(), portal.begin(), portal.end());
        // The pick-up and throw files a restored inventory keeps.
        ids.push_back(12);
        ids.push_back(14);
        mFiles = std::make_unique<Fixtures::JexResourcesInHeap>(ids);
        mSecondData = mData;
        mSecondCollision = CollisionInfo{};
    }

    // The tables, the reader table and the save image are globals that outlive the fixture, so
    // whatever a test changed in them is put back here before the next test sees it.
    void TearDown() override
    {
        JexTest::TearDown();
        ResourceManager::FreeResource_49C330(mSecondPath);
        // The table entries the world changed.
        Path_Init_Tables();
        // One test puts a reader of its own into this table. Copying the template back removes it
        // again.
        sQuicksaveLoadFunctionTable_560C34 = QuicksaveLoadFunctionTemplate();
        std::memcpy(sActiveQuicksaveData_BAF7F8, mSavedImage, sizeof(mSavedImage));
    }

    // Path 1 with the cells' records (x + y * 3), path 2 with the records of its one cell. A hero
    // stands on path 1's floor as before.
    void World(const std::vector<std::vector<Fixtures::PathRecordDesc>>& path1,
               const std::vector<Fixtures::PathRecordDesc>& path2 = {})
    {
        // The floor runs from x 0 to 1125, across all three columns of cells.
        UseWorld({Floor(0, 1125, kFloorY)}, path1);
        // The factory table has to be in mData before mData is copied into the level's record for
        // path 1, and before it serves as the pattern for path 2 further down.
        std::copy(std::begin(kObjectFactoryTable), std::end(kObjectFactoryTable), std::begin(mData.factoryTable));
        *Path_Get_Bly_Record_460F30(LevelIds::eMenu_0, 1)->pathData = mData;

        // World can be called again in one test, so an earlier second path is released first. The
        // handle is cleared at once so that TearDown does not free the same block again if the
        // set-up stops before a new one is allocated.
        ResourceManager::FreeResource_49C330(mSecondPath);
        mSecondPath = nullptr;
        Fixtures::PathResourceDesc desc;
        desc.cellsAcross = 1;
        desc.cellsDown = 1;
        desc.records = {path2};
        mSecondLayout = Fixtures::WritePathResource(desc);
        mSecondData = mData;
        // Path 2 takes over path 1's data apart from its bounds and offsets. One cell's width and
        // height as bounds make it a grid of a single cell.
        mSecondData.right = LivingWorld::kCellWidth;
        mSecondData.bottom = LivingWorld::kCellHeight;
        mSecondData.objectOffset = mSecondLayout.objectOffset;
        mSecondData.indexTableOffset = mSecondLayout.indexTableOffset;
        mSecondPath = ResourceManager::Alloc_New_Resource_49BED0(ResourceManager::Resource_Path, 2,
                                                                 static_cast<u32>(mSecondLayout.bytes.size()));
        // A failed assertion leaves this helper but not the test that called it, which then runs
        // on with a world that is half made.
        ASSERT_NE(mSecondPath, nullptr);
        std::memcpy(*mSecondPath, mSecondLayout.bytes.data(), mSecondLayout.bytes.size());
        // The level's table keeps pointers to two members of this fixture, so the entry may not
        // outlive the test. TearDown builds the tables anew for that reason.
        Path_Get_Level_Record(LevelIds::eMenu_0)->blyRecords[2] =
            PathBlyRec{"TEST", &mSecondData, &mSecondCollision, 0};
        SetCamera(1, 0);
        if (sActiveHero_5C1B68 != spJex_554D5C)
        {
            sActiveHero_5C1B68->mCollisionLine = LineAt(0);
        }
    }

    // Goes through the resource handle at each call. The pointer is into the heap block itself, so
    // what is read or written through it is the live record and not a copy.
    Path_TLV* Record1(std::size_t cell, std::size_t index)
    {
        return reinterpret_cast<Path_TLV*>(*mPath.pathResource + mLayout.RecordStart(cell, index));
    }
    Path_TLV* Record2(std::size_t index)
    {
        return reinterpret_cast<Path_TLV*>(*mSecondPath + mSecondLayout.RecordStart(0, index));
    }
    // Builds the id by which a saved object names its path record: the record's offset in the
    // path, then level 0 and path 1. A cell or index that the layout does not have throws from
    // at().
    u32 Info1(std::size_t cell, std::size_t index)
    {
        return TlvItemInfoUnion::Make(static_cast<u16>(mLayout.recordOffsets.at(cell).at(index)), 0, 1).all;
    }

    // A record ten units wide and high with flags and state set by hand. The last record of a cell
    // also gets the end-of-cell bit 0x04 when the path is written, so flags of 0x01 on a lone
    // record end up as 0x05.
    static Fixtures::PathRecordDesc Kind(TlvTypes kind, u8 flags, u8 state, s16 x = 10)
    {
        Fixtures::PathRecordDesc desc = Record(kind, x, 10, static_cast<s16>(x + 10), 20);
        desc.flags = flags;
        desc.state = state;
        return desc;
    }

    // Starts directly at the object records: neither the image check nor the world info nor the
    // switches are run. The image goes into the global buffer because a reader is told the room
    // left up to the end of that buffer.
    static void Restore(const Bytes& image)
    {
        ASSERT_EQ(image.size(), kQuicksaveImageBytes);
        std::memcpy(sActiveQuicksaveData_BAF7F8, image.data(), image.size());
        Quicksave_RestoreObjectStates(sActiveQuicksaveData_BAF7F8 + kQuicksaveObjectStatesOffset);
    }

    // Objects already marked dead are still in the list until they are removed, so they are passed
    // over and the counts in the tests mean living objects. The result is a copy, which lets a
    // caller remove objects from the list while walking it.
    static std::vector<BaseGameObject*> OfType(MivoTypes type)
    {
        std::vector<BaseGameObject*> found;
        for (s32 i = 0; i < gBaseGameObject_list_BB47C4->Size(); ++i)
        {
            BaseGameObject* obj = gBaseGameObject_list_BB47C4->ItemAt(i);
            if (obj && obj->Type() == type && !obj->mFlags.Get(BaseGameObject::kDead))
            {
                found.push_back(obj);
            }
        }
        return found;
    }

    Fixtures::PathResourceLayout mSecondLayout;
    PathData mSecondData{};
    CollisionInfo mSecondCollision{};
    u8** mSecondPath = nullptr;
    u8 mSavedImage[kQuicksaveImageBytes] = {};
};

// The world globals and the world-info bytes that hold them.
struct WorldValues
{
    Fixtures::SaveWorldInfo info;

    // The values are chosen so that a mistake in offset, width or sign shows. Negative counts
    // reveal a missing sign extension, each zone has its own number (zone 0 has 100, zone 20 has
    // 120), and the one visited flag that is 0 lies between two that are 1.
    WorldValues()
    {
        info.frame = 123456;
        info.rescued = 31;
        info.killed = -2;
        info.talleksInArea = -3;
        for (std::size_t zone = 0; zone < info.zones.size(); ++zone)
        {
            info.zones[zone] = static_cast<s8>(zone + 100);
        }
        info.zoneNumber = 17;
        info.meterBars = 9;
        info.altHeader = 1;
        info.meterCountDown = 1;
        info.visitedOssiworks = 1;
        info.visitedBarracks = 0;
        info.visitedParceloEnder = 1;
        // All four bytes differ and the top bit is set. The global is signed, so the value is cast
        // on the way in and back again for the comparison.
        info.gasTimer = 0x89ABCDEF;
        info.bulletProof = 1;
    }

    void Apply() const
    {
        sGnFrame_5C1B84 = info.frame;
        sRescuedTalleks_5C1BC2 = info.rescued;
        sKilledTalleks_5C1BC0 = info.killed;
        sTalleksInArea_5C1BC4 = info.talleksInArea;
        std::memcpy(sSavedKilledQelsPerHollet_5C1B50, info.zones.data(), info.zones.size());
        sHolletNumber_5C1A20 = info.zoneNumber;
        gTotalMeterBars_5C1BFA = info.meterBars;
        bUseAltSaveHeader_5C1BBC = info.altHeader;
        gbDrawMeterCountDown_5C1BF8 = info.meterCountDown;
        sVisitedOssiworks_5C1C02 = info.visitedOssiworks;
        sVisitedBarracks_5C1C04 = info.visitedBarracks;
        sVisitedParceloEnder_5C1C06 = info.visitedParceloEnder;
        sGasTimer_5C1BE8 = static_cast<s32>(info.gasTimer);
        gJexBulletProof_5C1BDA = info.bulletProof;
    }

    // Sends a default world info through Apply, so that a later ExpectApplied cannot pass on
    // values left over from the set-up.
    static void Clear()
    {
        WorldValues zero;
        zero.info = Fixtures::SaveWorldInfo{};
        zero.Apply();
    }

    void ExpectApplied() const
    {
        EXPECT_EQ(sGnFrame_5C1B84, info.frame);
        EXPECT_EQ(sRescuedTalleks_5C1BC2, info.rescued);
        EXPECT_EQ(sKilledTalleks_5C1BC0, info.killed);
        EXPECT_EQ(sTalleksInArea_5C1BC4, info.talleksInArea) << "sign-extended";
        EXPECT_EQ(std::memcmp(sSavedKilledQelsPerHollet_5C1B50, info.zones.data(), info.zones.size()), 0);
        EXPECT_EQ(sHolletNumber_5C1A20, info.zoneNumber);
        EXPECT_EQ(gTotalMeterBars_5C1BFA, info.meterBars);
        EXPECT_EQ(bUseAltSaveHeader_5C1BBC, info.altHeader);
        EXPECT_EQ(gbDrawMeterCountDown_5C1BF8, info.meterCountDown);
        EXPECT_EQ(sVisitedOssiworks_5C1C02, info.visitedOssiworks);
        EXPECT_EQ(sVisitedBarracks_5C1C04, info.visitedBarracks);
        EXPECT_EQ(sVisitedParceloEnder_5C1C06, info.visitedParceloEnder);
        EXPECT_EQ(static_cast<u32>(sGasTimer_5C1BE8), info.gasTimer);
        EXPECT_EQ(gJexBulletProof_5C1BDA, info.bulletProof);
    }
};

// Writes the world info from known globals, compares it byte for byte with the fixture's own
// layout, then clears the globals and reads the block back. That way the writer and the reader are
// each held to the offsets and not merely to each other.
TEST_F(QuicksaveTest, TheWorldInfoHoldsEveryGlobalAtItsOffsetAndComesBack)
{
    Jex* hero = StandingHero(kHeroX);
    World({});
    // The position and scale words are taken from the controlled character, so there has to be one
    // before the block is written.
    sControlledCharacter_5C1B8C = hero;
    gMap_5C3030.currentCamera = 5;
    const WorldValues values;
    values.Apply();

    // The filler shows which bytes the writer leaves alone: they must still be 0xEE afterwards.
    Bytes block(kQuicksaveWorldInfoBytes, 0xEE);
    Quicksave_SaveWorldInfo_4C9310(block.data());
    Fixtures::SaveWorldInfo expected = values.info;
    expected.level = 0;
    expected.path = 1;
    expected.camera = 5;
    PSX_RECT rect{};
    // The expected y is the h member of his bounding rectangle and not his own position, so it is
    // read from the hero as he stands.
    hero->vGetBoundingRect(&rect, 1);
    expected.controlledX = kHeroX;
    expected.controlledY = static_cast<u16>(rect.h);
    expected.controlledScale = 1;
    Bytes want = Fixtures::WorldInfoBytes(expected);
    // The save id and the last two bytes are not the writer's.
    for (const std::size_t at : {std::size_t{0x0A}, std::size_t{0x0B}, std::size_t{0x3E}, std::size_t{0x3F}})
    {
        want[at] = 0xEE;
    }
    EXPECT_EQ(block, want);
    // The saved order is turned by one against the global array: zone 20 with 120 lies at 0x17,
    // and zone 0 with 100 right behind it at 0x18.
    EXPECT_EQ(block[0x17], 120) << "zone 20 comes first";
    EXPECT_EQ(block[0x18], 100);
    // Scale word at 0x10: 1 at full size, 0 at half size.
    EXPECT_EQ(block[0x10], 1);
    hero->mSpriteScale = FP_FromDouble(0.5);
    Bytes half(kQuicksaveWorldInfoBytes, 0xEE);
    Quicksave_SaveWorldInfo_4C9310(half.data());
    EXPECT_EQ(half[0x10], 0);
    EXPECT_EQ(half[0x11], 0);
    hero->mSpriteScale = FP_FromInteger(1);

    WorldValues::Clear();
    // The flag is taken away first, so that finding it set below proves the reader set it.
    hero->mLivingFlags &= static_cast<u16>(~BaseZaduzGameObject::kRestoredFromSave);
    Quicksave_ReadWorldInfo_4C9490(block.data());
    values.ExpectApplied();
    EXPECT_TRUE(hero->mLivingFlags & BaseZaduzGameObject::kRestoredFromSave);
}

// A living object whose record is bytes long, of a type no reader takes.
class BigRecordWriter : public BaseGameObject
{
public:
    // The base constructor enters the object in the game's object list, which is how the save
    // comes to ask it for a record. The size is whatever the test wants, 0 included.
    explicit BigRecordWriter(s32 bytes)
        : mBytes(bytes)
    {
        BaseGameObject_ctor_4DBFA0(1, 0);
    }
    // Fills the record with 0x5A, so its type id reads 0x5A5A, or 23130. The method is not told
    // how much room there is, so the caller has to offer at least mBytes.
    s32 vGetSaveState(u8* buffer) override
    {
        std::memset(buffer, 0x5A, static_cast<std::size_t>(mBytes));
        return mBytes;
    }
    s32 mBytes;
};

// Saves into a buffer of 0xEE and compares the whole image with one built by the fixture, so that
// a byte in the wrong place, a byte left out and a byte written where none belongs all show.
TEST_F(QuicksaveTest, TheImageIsTheHeaderTheWorldTheSwitchesTheRecordsTheirEndAndThePathBytes)
{
    Jex* hero = StandingHero(kHeroX);
    World({{Kind(TlvTypes::Dove_9, 0x01, 4), Kind(TlvTypes::InvisibleZone_33, 0x03, 5)}},
          {Kind(TlvTypes::Greeter_106, 0x03, 6)});
    sControlledCharacter_5C1B8C = hero;
    gMap_5C3030.currentCamera = 5;
    const WorldValues values;
    values.Apply();
    // Two hours and seven minutes are 127 * 1800 = 228600 frames, more than the 123456 on the
    // counter, so the start wraps below zero. The unsigned difference still comes out as 228600
    // and the text as 002:07.
    sGameStartedFrame_5C1B88 = values.info.frame - (2 * 60 + 7) * 30 * 60;
    SwitchStates_Set_465FF0(7, 3);
    // An object that is dead but still listed must leave no trace. Its 40 bytes would push
    // everything behind the hero's record out of place.
    auto* dead = new BigRecordWriter(40);
    dead->mFlags.Set(BaseGameObject::kDead);
    sAccumulatedObjectCount_5C1BF4 = 4321;

    Bytes image(kQuicksaveImageBytes, 0xEE);
    Quicksave_SaveToMemory_4C91A0(image.data());

    Fixtures::SaveImageDesc want;
    want.title = "VAP01C05";
    want.playTime = "002:07";
    want.objectCount = 4321;
    want.world = values.info;
    want.world.path = 1;
    want.world.camera = 5;
    PSX_RECT rect{};
    hero->vGetBoundingRect(&rect, 1);
    want.world.controlledX = kHeroX;
    want.world.controlledY = static_cast<u16>(rect.h);
    want.switches[7] = 3;
    // The hero's record is copied from the image under test, so the comparison says nothing of its
    // fields. Only its type, 69, and its place and length among the records are held here.
    Bytes heroRecord(Jex::kSaveStateBytes, 0);
    std::memcpy(heroRecord.data(), image.data() + kQuicksaveObjectStatesOffset, heroRecord.size());
    EXPECT_EQ(heroRecord[0], 69);
    want.records = {heroRecord};
    // The dove's "created" goes; the zone is not saved; the greeter's record keeps its bytes. Each
    // cell's last record carries the end-of-cell bit.
    want.pathRecordBytes = {0x00, 4, 0x07, 6};
    want.filler = 0xEE;
    Bytes expected = Fixtures::SaveImage(want);
    // Bytes no writer touches keep what the image held.
    for (const std::size_t at : {0x20Eu, 0x20Fu, 0x242u, 0x243u})
    {
        expected[at] = 0xEE;
    }
    // The stretch from the restart world info up to the switches is not touched by this save
    // either. It must keep what the buffer held before.
    std::fill(expected.begin() + kQuicksaveRestartWorldInfoOffset, expected.begin() + kQuicksaveSwitchStatesOffset,
              0xEE);
    // The header is compared as one piece so that a failure prints all of it. The loop then stops
    // at the first wrong offset instead of reporting thousands of bytes shifted by one mistake.
    EXPECT_EQ(Slice(image.data(), 0, kQuicksaveHeaderBytes), Slice(expected.data(), 0, kQuicksaveHeaderBytes));
    for (std::size_t at = 0; at < kQuicksaveImageBytes; ++at)
    {
        ASSERT_EQ(image[at], expected[at]) << at;
    }
    // The path records themselves are not changed.
    EXPECT_EQ(Record1(0, 0)->mFlags, 0x01);
}

// A quick save marks the whole screen (0, 0, 640, 240) for redrawing in layers 0, 1 and 2, so that
// the loading icon it shows is drawn over again.
TEST_F(QuicksaveTest, AQuickSaveMarksTheScreenInLayersZeroToTwo)
{
    StandingHero(kHeroX);
    World({});
    ScreenManager* saved = pScreenManager_5BB5F4;
    auto* screen = mivo_new<ScreenManager>();
    screen->BaseGameObject_ctor_4DBFA0(1, 0);
    // Layer 3 is the current one and must stay unmarked, which the loop below checks along with
    // the three that are marked.
    screen->mCurrentLayer = 3;
    pScreenManager_5BB5F4 = screen;
    Quicksave_4C90D0();
    for (s16 layer = 0; layer < 4; ++layer)
    {
        // The far corners are 639 and 239, the last pixels inside a rectangle 640 wide and 240
        // high.
        for (const auto& [x, y] : {std::pair{0, 0}, std::pair{639, 0}, std::pair{0, 239}, std::pair{639, 239}})
        {
            EXPECT_EQ(screen->IsDirty_40EBC0(layer, x, y) != 0, layer < 3)
                << "layer " << layer << " at " << x << ", " << y;
        }
    }
    // The old manager goes back before the test's own is deleted, and that one is taken out of the
    // object list first. Otherwise the global or the list would keep a pointer to freed memory for
    // the teardown to run into.
    pScreenManager_5BB5F4 = saved;
    gBaseGameObject_list_BB47C4->Remove_Item_40CB60(screen);
    delete screen;
}

// The size is settled before the target is written: a save that is too large leaves every byte of
// the earlier image as it was and logs the bytes it needed.
TEST_F(QuicksaveTest, ASaveThatDoesNotFitKeepsThePreviousImage)
{
    Jex* hero = StandingHero(kHeroX);
    World({});
    sControlledCharacter_5C1B8C = hero;
    // The hero's 216 bytes and six of 1000 fit the 6820 of the object area with their end; a
    // seventh does not.
    for (s32 i = 0; i < 7; ++i)
    {
        new BigRecordWriter(1000);
    }
    Bytes image(kQuicksaveImageBytes, 0xEE);
    Fixtures::LogCapture log;
    Quicksave_SaveToMemory_4C91A0(image.data());
    EXPECT_EQ(image, Bytes(kQuicksaveImageBytes, 0xEE));
    EXPECT_TRUE(log.Contains("[E] The save needs 8592 bytes and the image holds 8192")) << "0x55C + 216 + 7000 + 4";

    // With the newest object dead, the records and their end need 216 + 6000 + 4 = 6220 of the
    // 6820 bytes, and the same call goes through.
    gBaseGameObject_list_BB47C4->ItemAt(gBaseGameObject_list_BB47C4->Size() - 1)->mFlags.Set(BaseGameObject::kDead);
    Quicksave_SaveToMemory_4C91A0(image.data());
    EXPECT_EQ(image[kQuicksaveObjectStatesOffset + 216], 0x5A);
    // Four zero bytes close the list of records, directly behind the sixth large one.
    EXPECT_EQ(Slice(image.data(), kQuicksaveObjectStatesOffset + 216 + 6000, 4), Bytes(4, 0));
}

// ---- The check ------------------------------------------------------------------------------

Fixtures::SaveImageDesc LoadableImage()
{
    // A plain image that a test changes in one respect, so that a refusal can be put down to that
    // change. Camera 1 is among the names the check's own test gives to path 1.
    Fixtures::SaveImageDesc desc;
    desc.world.level = 0;
    desc.world.path = 1;
    desc.world.camera = 1;
    return desc;
}

// Records of the orb whirlwind (type 60, 4 bytes, setting switch 0: nothing) from the object area's
// start to offset end.
std::vector<Bytes> WhirlwindsTo(std::size_t end)
{
    // The distance to end should be a multiple of 4, since the division drops a remainder. Up to
    // eight bytes before the image's end this makes (8184 - 1372) / 4 = 1703 records.
    return std::vector<Bytes>((end - kQuicksaveObjectStatesOffset) / 4, Bytes{60, 0, 0, 0});
}

// Each damaged image must be refused with a message that names the fault and its offset, and the
// running game must be just as it was: same objects, hero, switch and map state. The second half
// takes images at the very edge of what is allowed.
TEST_F(QuicksaveTest, TheCheckRefusesADamagedImageBeforeAnythingIsTornDown)
{
    Jex* hero = StandingHero(kHeroX);
    World({});
    // The map holds path 1's camera-name table: cameras 1 and 2 of its nine cells.
    Fixtures::PathResourceDesc names;
    names.cellsAcross = LivingWorld::kCellsAcross;
    names.cellsDown = LivingWorld::kCellsDown;
    names.cameraNames = {"VAP01C02", "VAP01C01"};
    const Fixtures::PathResourceLayout namesLayout = Fixtures::WritePathResource(names);
    // The resource gets an id of its own, 90, and is reached through the map's slot for path 1,
    // not by looking up that id.
    u8** namesResource = ResourceManager::Alloc_New_Resource_49BED0(ResourceManager::Resource_Path, 90,
                                                                    static_cast<u32>(namesLayout.bytes.size()));
    ASSERT_NE(namesResource, nullptr);
    std::memcpy(*namesResource, namesLayout.bytes.data(), namesLayout.bytes.size());
    gMap_5C3030.pathResources[1] = namesResource;

    struct Case
    {
        std::string name;
        Bytes image;
        std::string why;
    };
    // The fixture's general faults come first, followed by some that belong to this world. The
    // offsets in the messages count from the start of the image, where the object records begin at
    // 1372.
    std::vector<Case> cases;
    for (const Fixtures::DamagedSaveImage& image :
         Fixtures::DamagedSaveImages(LoadableImage().world, {}, 7, "VAP01C07"))
    {
        cases.push_back({image.name, image.bytes, image.why});
    }
    {
        Fixtures::SaveImageDesc desc = LoadableImage();
        desc.world.path = 40;
        cases.push_back({"empty path", Fixtures::SaveImage(desc), "level 0 has no path 40 (offset 522, world info)"});
        desc = LoadableImage();
        // The first record is sound and 4 bytes long, so the bad one is found at 1372 + 4 = 1376.
        // Its two type bytes 0xFF 0xFF are read as a signed number, -1.
        desc.records = {Fixtures::ThrowableArraySaveRecord(2), Bytes{0xFF, 0xFF, 1, 0}};
        cases.push_back({"negative type", Fixtures::SaveImage(desc),
                         "no reader takes the record's type id (offset 1376, type -1)"});
        desc.records = {Fixtures::HeroSaveRecord({})};
        // The shot motion lies at byte 116 of the hero's record, and 1372 + 116 = 1488. The value
        // 130 is the first one past the end of the range.
        desc.records.back()[116] = 130;
        desc.records.back()[117] = 0;
        cases.push_back({"hero shot motion", Fixtures::SaveImage(desc),
                         "the hero's shot motion 130 is not a motion (0 to 129) (offset 1488, type 69)"});
        // The same record again, now with -1 as the shot motion and 0x7FFF at byte 52. The fault
        // reported is the hero's motion at 1372 + 52 = 1424, value 32767.
        desc.records.back()[116] = 0xFF;
        desc.records.back()[117] = 0xFF;
        desc.records.back()[52] = 0xFF;
        desc.records.back()[53] = 0x7F;
        cases.push_back({"hero motion again", Fixtures::SaveImage(desc),
                         "the hero's motion 32767 is not a motion (0 to 129) (offset 1424, type 69)"});
    }

    // The switch and the number of objects are taken down before the loop. A load that began to
    // tear the game down before refusing would change one of them.
    SwitchStates_Set_465FF0(9, 1);
    const s32 objects = gBaseGameObject_list_BB47C4->Size();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // An image of the wrong length cannot be copied into the fixed global buffer, so it goes
        // to the form of the check that takes a size. Those of full length go through the whole
        // load, which has to stop at the check.
        const bool whole = c.image.size() == kQuicksaveImageBytes;
        Fixtures::LogCapture log;
        if (whole)
        {
            std::memcpy(sActiveQuicksaveData_BAF7F8, c.image.data(), c.image.size());
            EXPECT_FALSE(Quicksave_LoadFromMemory_4C95A0(sActiveQuicksaveData_BAF7F8, "SLOT1.sav"));
        }
        else
        {
            EXPECT_FALSE(Quicksave_CheckImage(c.image.data(), c.image.size(), "SLOT1.sav"));
        }
        EXPECT_TRUE(log.Contains("Quicksave_CheckImage [E] SLOT1.sav: the save image is not loaded: " + c.why))
            << (log.Lines().empty() ? "" : log.Lines().back());
        EXPECT_EQ(gBaseGameObject_list_BB47C4->Size(), objects);
        EXPECT_EQ(sActiveHero_5C1B68, hero);
        EXPECT_EQ(SwitchStates_Get_466020(9), 1);
        EXPECT_EQ(gMap_5C3030.changeState, 0);
        EXPECT_EQ(gMap_5C3030.pendingObjectStates, nullptr);
        EXPECT_EQ(bSkipGameObjectUpdates_5C2FA0, 0);
    }

    // The named cameras are taken, and the same image with its end in place.
    for (const s16 camera : {1, 2})
    {
        Fixtures::SaveImageDesc desc = LoadableImage();
        desc.world.camera = camera;
        EXPECT_TRUE(Quicksave_CheckImage(Fixtures::SaveImage(desc).data(), "x")) << camera;
    }
    Fixtures::SaveImageDesc desc = LoadableImage();
    // The whirlwinds end at 8184, and a type-2 record there would need 16 bytes where 8 are left.
    // Without it the four bytes of the list's end fit at 8184, and the image is accepted.
    desc.records = WhirlwindsTo(kQuicksaveImageBytes - 8);
    desc.records.push_back(Bytes{2, 0, 0, 0});
    EXPECT_FALSE(Quicksave_CheckImage(Fixtures::SaveImage(desc).data(), "x")) << "a type-2 record is 16 bytes";
    desc.records.pop_back();
    EXPECT_TRUE(Quicksave_CheckImage(Fixtures::SaveImage(desc).data(), "x"));
    // A taken image goes in whole; a refused one leaves the image it was to go into.
    Bytes into(kQuicksaveImageBytes, 0x11);
    const Bytes good = Fixtures::SaveImage(desc);
    // One byte short is already refused, and the target must not have been written in part.
    EXPECT_FALSE(Quicksave_TakeImage(good.data(), kQuicksaveImageBytes - 1, "x", into.data()));
    EXPECT_EQ(into, Bytes(kQuicksaveImageBytes, 0x11));
    EXPECT_TRUE(Quicksave_TakeImage(good.data(), good.size(), "x", into.data()));
    EXPECT_EQ(into, good);

    // The map lets go of the names before their block is freed, so that its slot does not point at
    // released memory.
    gMap_5C3030.pathResources[1] = nullptr;
    ResourceManager::FreeResource_49C330(namesResource);
}

// Walks a path bundle held in memory, finds the block of the right type and path id, and searches
// its camera names. An empty string means no fault was found.
TEST(QuicksaveBundleTest, TheCameraIsLookedUpInThePathBlockOfItsPath)
{
    PathData grid{};
    grid.right = 3 * 375;
    grid.bottom = 2 * 260;
    grid.gridWidth = 375;
    grid.gridHeight = 260;
    Fixtures::PathResourceDesc path;
    path.cellsAcross = 3;
    path.cellsDown = 2;
    // Six cells of eight characters each make a table of 48 bytes at the start of the block. The
    // first and the last cell are named, so both ends of the search are covered.
    path.cameraNames = {"VBP02C01", "", "", "", "", "VBP02C06"};
    const Bytes pathBytes = Fixtures::WritePathResource(path).bytes;
    // Cut short of its last cell's name.
    const Bytes shortPath(pathBytes.begin(), pathBytes.begin() + 5 * 8);
    const u32 kPath = Fixtures::ResourceType("Path");
    // The first block has id 2 as well but another type, so a search that went by the id alone
    // would stop at the wrong block.
    const Bytes bundle = Fixtures::WriteResourceChain({{Fixtures::ResourceType("Pxtd"), 2, Bytes(8, 0)},
                                                       {kPath, 1, Bytes(48, 0)},
                                                       {kPath, 2, pathBytes},
                                                       {kPath, 3, shortPath}});
    Bytes broken = bundle;
    broken[0] = 8; // the first block's size is less than its header

    struct Case
    {
        const char* what;
        const Bytes* bytes;
        u32 path;
        const char* camera;
        std::string fault;
    };
    // An unfinished search gives no verdict: the broken bundle is asked for VBP02C02, which the
    // sound one reports as not named, and yields no fault. The short block has 40 bytes, so the
    // sixth name would begin just past its data.
    const Case cases[] = {
        {"first cell", &bundle, 2, "VBP02C01", ""},
        {"last cell", &bundle, 2, "VBP02C06", ""},
        {"not named", &bundle, 2, "VBP02C02", "the path's camera-name table has no VBP02C02"},
        {"another path's table", &bundle, 1, "VBP02C01", "the path's camera-name table has no VBP02C01"},
        {"past its data", &bundle, 3, "VBP02C06", "the path's camera-name table has no VBP02C06"},
        {"no block", &bundle, 4, "VBP04C01", "its path bundle has no \"Path\" block 4"},
        // A chain that breaks off says nothing.
        {"broken", &broken, 2, "VBP02C02", ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Quicksave_BundleCameraFault(c.bytes->data(), c.bytes->size(), c.path, grid, c.camera), c.fault);
    }
    // Without a grid no cell is named, and a bundle cut anywhere is read no further than it goes.
    PathData none{};
    EXPECT_EQ(Quicksave_BundleCameraFault(bundle.data(), bundle.size(), 2, none, "VBP02C01"), "its path has no grid");
    // Steps of 7 bytes make the cuts fall inside block headers and names as well as between them.
    // The result does not matter here. Each piece is a vector of its own exact size, so that a
    // read past the cut also leaves the allocation.
    for (std::size_t size = 0; size < bundle.size(); size += 7)
    {
        const Bytes cut(bundle.begin(), bundle.begin() + static_cast<std::ptrdiff_t>(size));
        Quicksave_BundleCameraFault(cut.data(), cut.size(), 2, grid, "VBP02C06");
    }
}

// A load does not rebuild the level itself. It clears the objects, restores the globals and
// switches, and leaves the map a forced change of camera with a pointer to the records still to be
// read.
TEST_F(QuicksaveTest, ALoadTearsTheGameDownAndAsksForTheForcedCameraChange)
{
    Jex* hero = StandingHero(kHeroX);
    World({});
    // Stands for the objects that a load has to clear. It is gone after the load, so the pointer
    // must not be used again.
    auto* bystander = new BigRecordWriter(0);
    (void) bystander;
    Fixtures::SaveImageDesc desc = LoadableImage();
    desc.objectCount = 777;
    desc.world = WorldValues().info;
    desc.world.level = 0;
    desc.world.path = 1;
    desc.world.camera = 1;
    desc.switches[200] = 4;
    const Bytes image = Fixtures::SaveImage(desc);
    std::memcpy(sActiveQuicksaveData_BAF7F8, image.data(), image.size());
    // The saved camera is made the current one, because an ordinary change to the same camera
    // could be taken as nothing to do.
    gMap_5C3030.currentCamera = 1;

    Quicksave_LoadActive_4C9170();
    EXPECT_EQ(sAccumulatedObjectCount_5C1BF4, 777);
    // Only what survives a full clear is left: the hero.
    ASSERT_EQ(gBaseGameObject_list_BB47C4->Size(), 1);
    EXPECT_EQ(gBaseGameObject_list_BB47C4->ItemAt(0), hero);
    EXPECT_EQ(bSkipGameObjectUpdates_5C2FA0, 1);
    WorldValues().ExpectApplied();
    EXPECT_TRUE(hero->mLivingFlags & BaseZaduzGameObject::kRestoredFromSave);
    EXPECT_EQ(SwitchStates_Get_466020(200), 4);
    // The map is given an address inside the global image and no copy, so the image has to stay as
    // it is until the records have been read.
    EXPECT_EQ(gMap_5C3030.pendingObjectStates, sActiveQuicksaveData_BAF7F8 + kQuicksaveObjectStatesOffset);
    EXPECT_EQ(gMap_5C3030.changeState, 2) << "even to the camera it is on";
    EXPECT_EQ(gMap_5C3030.nextPath, 1);
    EXPECT_EQ(gMap_5C3030.nextCamera, 1);
    EXPECT_EQ(gMap_5C3030.swapEffect, CameraSwapEffects::eInstantChange_0);
    EXPECT_EQ(gMap_5C3030.movieId, 0);
    EXPECT_EQ(gMap_5C3030.forceReload, 1);
    // The load leaves object updates switched off. The test puts the global back by hand so that
    // the next one does not start with it set.
    bSkipGameObjectUpdates_5C2FA0 = 0;
}

// ---- Reading the records back --------------------------------------------------------------------

TEST_F(QuicksaveTest, RecordsOf4_8_80And216BytesComeBackThroughTheTable)
{
    World({{}, {Fixtures::GreeterRecord(590, 190, 610, 230, 0, 0),
                Fixtures::BirdPortalRecord(800, 100, 840, 230, Fixtures::BirdPortalFields{})}});
    // The saved greeter and portal name their path records by tlvInfo, so the world above must
    // really have them: records 0 and 1 of cell 1. Positions are 16.16 fixed point, hence 600 <<
    // 16 for x 600.
    Fixtures::GreeterSaveFields greeter;
    greeter.tlvInfo = Info1(1, 0);
    greeter.xRaw = 600 << 16;
    greeter.yRaw = kFloorY << 16;
    Fixtures::HeroSaveFields heroFields;
    heroFields.xRaw = 470 << 16;
    Fixtures::SaveImageDesc desc = LoadableImage();
    // The four records differ in length and lie end to end without a gap. One reader advancing by
    // a wrong amount would make the next start in the middle of a record and lose the objects
    // after it.
    desc.records = {Fixtures::ThrowableArraySaveRecord(3), Fixtures::BirdPortalSaveRecord(1, 0, Info1(1, 1)),
                    Fixtures::GreeterSaveRecord(greeter), Fixtures::HeroSaveRecord(heroFields)};
    Restore(Fixtures::SaveImage(desc));

    const auto stock = OfType(MivoTypes::eThrowableArray_102);
    ASSERT_EQ(stock.size(), 1u);
    EXPECT_EQ(static_cast<ThrowableArray*>(stock[0])->mCount, 3);
    const auto portals = OfType(MivoTypes::eBirdPortal_99);
    ASSERT_EQ(portals.size(), 1u);
    EXPECT_EQ(portals[0]->mTlvInfo, static_cast<s32>(Info1(1, 1)));
    const auto greeters = OfType(MivoTypes::eGreeter_64);
    ASSERT_EQ(greeters.size(), 1u);
    EXPECT_EQ(static_cast<Greeter*>(greeters[0])->mPosX, FP(600));
    // No hero was made in this test, so the one found here comes from his record, and he has also
    // become the controlled character.
    ASSERT_NE(sActiveHero_5C1B68, spJex_554D5C);
    EXPECT_EQ(sActiveHero_5C1B68->mPosX, FP(470));
    EXPECT_EQ(sControlledCharacter_5C1B8C, sActiveHero_5C1B68);
}

TEST_F(QuicksaveTest, TheMinesCountdownIsSavedWithTheGameAndComesBackWithItsFramesLeft)
{
    Jex* hero = StandingHero(kHeroX);
    World({});
    sControlledCharacter_5C1B8C = hero;
    MinesAlarm::Create_4177F0(450);
    Bytes image(kQuicksaveImageBytes, 0);
    Quicksave_SaveToMemory_4C91A0(image.data());
    // The alarm was created after the hero, so its record follows his 216 bytes directly.
    EXPECT_EQ(Slice(image.data(), kQuicksaveObjectStatesOffset + Jex::kSaveStateBytes, MinesAlarm::kSaveStateSize),
              Fixtures::MinesAlarmSaveRecord(450));

    // The alarm is removed and deleted, which brings the timer back to 0. The 450 found after the
    // restore can therefore come from nowhere but the image.
    for (BaseGameObject* alarm : OfType(MivoTypes::eMinesAlarm_25))
    {
        gBaseGameObject_list_BB47C4->Remove_Item_40CB60(alarm);
        delete alarm;
    }
    ASSERT_EQ(sTimerValue_5C1BFC, 0);
    Restore(image);
    EXPECT_EQ(OfType(MivoTypes::eMinesAlarm_25).size(), 1u);
    EXPECT_EQ(sTimerValue_5C1BFC, 450);
    EXPECT_EQ(bCreated_5BC030, 1);
}

// The place of the next record is found by rounding the reader's count down to an even number:
// after a reader that returns 5 the walk goes on 4 bytes further, from 0x55C to 0x560.
TEST_F(QuicksaveTest, AReaderThatTakesAnOddCountAdvancesOneByteLess)
{
    World({});
    // These are static because the table takes a plain function pointer, which a lambda can become
    // only if it captures nothing. They are set again at the start, since statics keep their
    // values if the test is repeated in one run.
    static std::vector<std::size_t> sCalls;
    static const u8* sBase = nullptr;
    sCalls.clear();
    sBase = sActiveQuicksaveData_BAF7F8;
    constexpr s16 kOddType = 170;
    sQuicksaveLoadFunctionTable_560C34[kOddType] = QuicksaveLoadEntry{
        [](const u8* p, std::size_t bytesLeft) -> s32 {
            sCalls.push_back(static_cast<std::size_t>(p - sBase));
            // The room a reader is told of reaches to the end of the image and not to the end of
            // its record: 8192 - 1372 = 6820 bytes at the first call, 6816 at the second.
            EXPECT_EQ(bytesLeft, kQuicksaveImageBytes - sCalls.back());
            return 5;
        },
        5, "Odd"};
    Fixtures::SaveImageDesc desc = LoadableImage();
    desc.records = {Bytes{kOddType, 0, 1, 1}, Bytes{kOddType, 0, 1, 1}};
    const Bytes image = Fixtures::SaveImage(desc);
    // The check has to step through the records by the same rule as the restore, or it would look
    // for the second type id one byte too late.
    EXPECT_TRUE(Quicksave_CheckImage(image.data(), "odd"));
    Restore(image);
    EXPECT_EQ(sCalls, (std::vector<std::size_t>{0x55C, 0x560}));
}

// The list below and the count of filled entries hold the table from both sides. Together they
// allow no other filled entry from -1 to 180, so a new reader means a new line here and a higher
// count.
TEST_F(QuicksaveTest, EveryFilledEntryTakesTheBytesItsClassWrites)
{
    struct Case
    {
        s16 type;
        s32 bytes;
    };
    const Case cases[] = {{2, 16},   {9, 12},   {11, 60},  {25, 8},   {26, 128}, {30, 20},  {45, 60},  {50, 180},
                          {54, 172}, {55, 16},  {57, 16},  {60, 4},   {61, 24},  {64, 80},  {65, 60},  {67, 144},
                          {69, 216}, {78, 28},  {81, 136}, {84, 60},  {89, 104}, {96, 120}, {99, 8},   {102, 4},
                          {104, 40}, {105, 56}, {112, 160}, {113, 16}, {122, 8}, {125, 164}, {126, 120}, {129, 44},
                          {136, 16}, {142, 12}, {143, 24}, {148, 16}};
    s32 filled = 0;
    // Starting at -1 also covers a type id below the table, which must give no entry instead of an
    // index before its start.
    for (s16 type = -1; type <= 180; ++type)
    {
        filled += Quicksave_LoadEntryFor(type) ? 1 : 0;
    }
    EXPECT_EQ(filled, 36);
    for (const Case& c : cases)
    {
        const QuicksaveLoadEntry* entry = Quicksave_LoadEntryFor(c.type);
        ASSERT_NE(entry, nullptr) << c.type;
        EXPECT_EQ(entry->bytes, c.bytes) << c.type;
    }
}

// ---- The path records' bytes ------------------------------------------------------------------

TEST_F(QuicksaveTest, ThePathBytesKeepAttributeTwoAsTheyAreAndLetAttributeOneComeBackAfresh)
{
    struct Case
    {
        TlvTypes kind;
        u8 flags;
        u8 saved;
    };
    // Each record is alone in its cell, so it carries the end-of-cell bit.
    const Case cases[] = {
        {TlvTypes::Door_5, 0x01, 0x04},          {TlvTypes::Door_5, 0x03, 0x04},
        {TlvTypes::Door_5, 0x02, 0x06},          {TlvTypes::Door_5, 0xF1, 0xF4},
        {TlvTypes::TorturedTallek_110, 0x01, 0x04}, {TlvTypes::ContinuePoint_0, 0x03, 0x07},
        {TlvTypes::Greeter_106, 0x01, 0x05},     {TlvTypes::Null_76, 0xF3, 0xF7},
        {TlvTypes::ContinuePoint_0, 0x00, 0x04},
    };
    std::vector<std::vector<Fixtures::PathRecordDesc>> cells;
    Bytes expected;
    for (const Case& c : cases)
    {
        cells.push_back({Kind(c.kind, c.flags, 9)});
        expected.insert(expected.end(), {c.saved, 9});
    }
    // Neither an unsaved kind nor a kind beyond the table has bytes.
    World(cells, {Kind(TlvTypes::InvisibleZone_33, 0x01, 1), Kind(static_cast<TlvTypes>(200), 0x01, 1),
                  Kind(TlvTypes::Vorn_41, 0x02, 8)});
    expected.insert(expected.end(), {0x06, 8});

    Bytes out(64, 0xEE);
    // The count returned covers both paths: nine records of path 1 and one of path 2, at two bytes
    // each, make 20.
    EXPECT_EQ(Quicksave_SaveBlyData_4C9660(out.data(), out.size()), expected.size());
    EXPECT_EQ(Bytes(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(expected.size())), expected);
    EXPECT_EQ(out[expected.size()], 0xEE);
    // Too little room: what fits, and the count of all.
    Bytes small(3, 0xEE);
    // Pairs are written whole or not at all. Three bytes take one pair and leave the third byte
    // alone, while the count is still 20, so a caller can tell that the room was too small.
    EXPECT_EQ(Quicksave_SaveBlyData_4C9660(small.data(), small.size()), expected.size());
    EXPECT_EQ(small, (Bytes{expected[0], expected[1], 0xEE}));
}

// The pairs carry no key. They are matched to the records by order alone: path 1 cell by cell,
// then path 2, passing over the kinds that are not saved. The zone in the first cell takes no
// pair, so the second pair belongs to the greeter behind it.
TEST_F(QuicksaveTest, ThePathBytesGoBackIntoTheRecordsButNeverMoveACellsEnd)
{
    World({{Kind(TlvTypes::Door_5, 0x00, 0), Kind(TlvTypes::InvisibleZone_33, 0x00, 0),
            Kind(TlvTypes::Greeter_106, 0x00, 0)},
           {Kind(TlvTypes::Dove_9, 0x00, 0)}},
          {Kind(TlvTypes::BirdPortal_28, 0x00, 0)});
    Fixtures::SaveImageDesc desc = LoadableImage();
    // The path bytes come after the records and the four bytes of their end, so the list needs no
    // more than this one record.
    desc.records = {Fixtures::ThrowableArraySaveRecord(1)};
    // Door: every bit but the end; greeter: none; dove: created and used; portal: the end bit only.
    desc.pathRecordBytes = {0xFF, 1, 0x00, 2, 0x03, 3, 0x04, 4};
    Restore(Fixtures::SaveImage(desc));
    // The end bit is the record's own and the others come from the image. The door is not its
    // cell's last, so 0xFF arrives as 0xFB, while the greeter, which is the last, gets 0x04 out of
    // 0x00.
    EXPECT_EQ(Record1(0, 0)->mFlags, 0xFB);
    EXPECT_EQ(Record1(0, 0)->mTlvState, 1);
    EXPECT_EQ(Record1(0, 1)->mFlags, 0x00) << "not saved";
    EXPECT_EQ(Record1(0, 2)->mFlags, 0x04) << "still the cell's last";
    EXPECT_EQ(Record1(0, 2)->mTlvState, 2);
    EXPECT_EQ(Record1(1, 0)->mFlags, 0x07);
    EXPECT_EQ(Record1(1, 0)->mTlvState, 3);
    EXPECT_EQ(Record2(0)->mFlags, 0x04);
    EXPECT_EQ(Record2(0)->mTlvState, 4);
}

// A full image can hold fewer pairs than the path has saved records. The restore then stops at the
// end of the image, and the records left over keep their flags and state.
TEST_F(QuicksaveTest, ThePathBytesStopAtTheImagesEnd)
{
    World({{Kind(TlvTypes::Door_5, 0x00, 0), Kind(TlvTypes::Dove_9, 0x00, 0), Kind(TlvTypes::Door_5, 0x02, 3)}});
    Fixtures::SaveImageDesc desc = LoadableImage();
    // The records and their end leave room for two pairs.
    desc.records = WhirlwindsTo(kQuicksaveImageBytes - 8);
    desc.pathRecordBytes = {0x02, 7, 0x01, 5};
    const Bytes image = Fixtures::SaveImage(desc);
    EXPECT_TRUE(Quicksave_CheckImage(image.data(), "full"));
    Restore(image);
    EXPECT_EQ(Record1(0, 0)->mFlags, 0x02);
    EXPECT_EQ(Record1(0, 0)->mTlvState, 7);
    EXPECT_EQ(Record1(0, 1)->mFlags, 0x01);
    EXPECT_EQ(Record1(0, 1)->mTlvState, 5);
    EXPECT_EQ(Record1(0, 2)->mFlags, 0x06) << "no bytes were left for it";
    EXPECT_EQ(Record1(0, 2)->mTlvState, 3);
}

// The store has room for eight pairs over both paths. The ninth resetter is neither saved nor
// restored, and each direction logs a warning of its own.
TEST_F(QuicksaveTest, EightSwitchResettersAreKeptAndTheNinthWarnsEachWay)
{
    std::vector<std::vector<Fixtures::PathRecordDesc>> cells(9);
    for (u8 i = 0; i < 9; ++i)
    {
        Fixtures::PathRecordDesc resetter = Fixtures::SwitchResetterRecord(10, 10, 20, 20, {});
        // The number goes into the upper four bits, 0x10 to 0x90, so that it does not collide with
        // the end-of-cell bit added in the lower ones.
        resetter.flags = static_cast<u8>((i + 1) << 4);
        resetter.state = static_cast<u8>(i + 1);
        // Cells 0..7 of path 1 and the second path's cell.
        cells[i].push_back(resetter);
    }
    // The ninth cell is copied before pop_back destroys it. It becomes the one cell of path 2,
    // which is walked after path 1.
    const std::vector<Fixtures::PathRecordDesc> last = cells[8];
    cells.pop_back();
    World(cells, last);

    // The log is opened before the save and stays open over the restore, because both warnings are
    // looked for in it.
    Fixtures::LogCapture log;
    Quicksave_SaveSwitchResetterStates_4C9870();
    EXPECT_EQ(sQuickSave_saved_switchResetters_count_BB234C, 8);
    EXPECT_TRUE(log.Contains("Quicksave_SaveSwitchResetterStates_4C9870 [W] Out of write space !!"));
    // Each resetter takes two bytes, flags and then state. Index 0 holds the first one's flags,
    // 0x10 with the end bit, and index 15 the eighth one's state.
    EXPECT_EQ(sSwitchReset_Saved_States_BB233C[0], 0x14) << "with the end-of-cell bit";
    EXPECT_EQ(sSwitchReset_Saved_States_BB233C[15], 8);

    // Flags and states are wiped down to the end bit, so that the values found afterwards must
    // come from the store. The ninth has only its flags wiped: its state 9 shows that the restore
    // did not write to it.
    for (std::size_t cell = 0; cell < 8; ++cell)
    {
        Record1(cell, 0)->mFlags = 0x04;
        Record1(cell, 0)->mTlvState = 0;
    }
    Record2(0)->mFlags = 0x04;
    Quicksave_RestoreSwitchResetterStates_4C9A30();
    for (std::size_t cell = 0; cell < 8; ++cell)
    {
        EXPECT_EQ(Record1(cell, 0)->mFlags, ((cell + 1) << 4) | 0x04) << cell;
        EXPECT_EQ(Record1(cell, 0)->mTlvState, cell + 1) << cell;
    }
    EXPECT_EQ(Record2(0)->mFlags, 0x04);
    EXPECT_EQ(Record2(0)->mTlvState, 9) << "the ninth keeps its own";
    EXPECT_TRUE(log.Contains("Quicksave_RestoreSwitchResetterStates_4C9A30 [W] Out of read space !!"));
    // The restore uses the store up. The count is back at 0, so the next save starts from the
    // first slot.
    EXPECT_EQ(sQuickSave_saved_switchResetters_count_BB234C, 0);
}

} // namespace

} // namespace QuicksaveTests
