/*
 * Builds path blocks in memory, runs CheckPathBlock over them and compares the bytes, record
 * flags, log lines or fatal error text that result. Several tests start from SmallPath, turn it
 * into a Block, damage the Block's bytes or its table entries, and then call Check. A broken
 * layout or index entry ends the program, while a bad step from one record to the next only sets
 * the last-of-chain flag on the earlier record. Data that obeys the rules must come out byte for
 * byte the same, so tests copy the block before the check and compare it afterwards.
 */
#include "Map/HeskPathBlock.hpp"

#include "Core/ByteReader.hpp"
#include "fixtures/Common/FatalErrors.hpp"
#include "fixtures/Common/LogCapture.hpp"
#include "fixtures/Hesk/HeskPathBlock.hpp"
#include "fixtures/Hesk/HeskSampleGame.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace HeskPathBlockTests {

namespace {

using namespace Hesk;
using Fixtures::HeskPathBlockDesc;
using Fixtures::HeskPathRecord;

constexpr u8 kLast = Path_TLV::kFlagLastInCell;

// Coordinates and field bytes follow from the type, so records of different types differ in
// content: type 3 gives x1 30, x2 35 and field bytes of 3. The head takes 24 bytes, so Record(1,
// 8) fills 32 and the record after it starts at offset 32.
HeskPathRecord Record(s16 type, std::size_t fieldBytes = 0)
{
    HeskPathRecord record;
    record.type = type;
    record.x1 = static_cast<s16>(type * 10);
    record.x2 = static_cast<s16>(type * 10 + 5);
    record.fields.assign(fieldBytes, static_cast<u8>(type));
    return record;
}

// A path block as its path's table entries describe it, kept 4-byte aligned as the heap keeps blocks.
struct Block
{
    // The bounds are camera counts times the camera size, from which the check works out the grid
    // again, 3 * 2 = 6 cells for SmallPath. Both table entries carry the same bounds.
    explicit Block(const HeskPathBlockDesc& desc)
        : bytes(Fixtures::WriteHeskPathBlock(desc))
    {
        data.mRight = static_cast<s16>(desc.camerasAcross * kCameraWidth);
        data.mBottom = static_cast<s16>(desc.camerasDown * kCameraHeight);
        data.mCameraWidth = kCameraWidth;
        data.mCameraHeight = kCameraHeight;
        data.mObjectOffset = static_cast<s32>(desc.objectOffset);
        data.mIndexTableOffset = static_cast<s32>(desc.indexTableOffset);
        collision.mRight = data.mRight;
        collision.mBottom = data.mBottom;
        collision.mCollisionOffset = desc.collisionOffset;
        collision.mNumCollisionItems = desc.lineCount;
        // The extra word covers sizes that are not a multiple of four: 1225 bytes give 306 + 1
        // words, or 1228 bytes. This must come before Reload, which copies bytes.size() bytes into
        // storage.
        storage.resize(bytes.size() / 4 + 1);
        Reload();
    }

    // Puts the written bytes back into the aligned copy the check works on.
    void Reload() { std::memcpy(storage.data(), bytes.data(), bytes.size()); }
    u8* Data() { return reinterpret_cast<u8*>(storage.data()); }
    u32 Size() const { return static_cast<u32>(bytes.size()); }
    std::vector<u8> Now() { return std::vector<u8>(Data(), Data() + bytes.size()); }
    // Counts from the current data.mObjectOffset, as index entries do, so a test that moves
    // mObjectOffset has to write its records first.
    Path_TLV* RecordAt(u32 offset) { return reinterpret_cast<Path_TLV*>(Data() + data.mObjectOffset + offset); }
    void SetEntry(u32 cell, s32 entry)
    {
        std::memcpy(Data() + data.mIndexTableOffset + cell * 4, &entry, 4);
    }

    // Returns the fatal error's text, so that a test can search it and go on. The default level
    // and path are the ones the expected messages name as path 1 of HMPATH.BND.
    std::string Check(LevelIds level = LevelIds::eMenu_0, s16 path = 1)
    {
        return Fixtures::FatalOf([&] { CheckPathBlock(Data(), Size(), data, collision, level, path); });
    }

    // The block as written. Its length is what Size reports, so shrinking it shows the check a
    // shorter block while storage keeps its full size. Edits through Data, RecordAt and SetEntry
    // reach storage alone.
    std::vector<u8> bytes;
    std::vector<u32> storage;
    PathData data{};
    CollisionInfo collision{};
};

// 3 x 2 cells, two lines, records from 64 and the index table at 1200.
HeskPathBlockDesc SmallPath()
{
    // Six grid entries of 8 bytes end at 48, and two lines of 20 bytes end at 88, where the record
    // area starts. The area then holds 1200 - 88 = 1112 bytes, and six index entries of 4 bytes
    // end the block at 1224.
    HeskPathBlockDesc desc;
    desc.camerasAcross = 3;
    desc.camerasDown = 2;
    desc.collisionOffset = 48;
    desc.lineCount = 2;
    desc.objectOffset = 88;
    desc.indexTableOffset = 1200;
    return desc;
}

TEST(HeskPathRecordTest, ALengthBelowTwentyFourOrAboveFourEightyEndsTheChainAtThatRecord)
{
    struct Case
    {
        u16 length;
        bool goesOn;
    };
    for (const Case c : {Case{0, false}, Case{23, false}, Case{24, true}, Case{480, true}, Case{481, false},
                         Case{0xFFE8, false}})
    {
        // Room for the record the longest length points at, so that its address lies in the buffer.
        std::vector<u32> storage((0x10000 + sizeof(Path_TLV)) / sizeof(u32) + 1, 0);
        u8* bytes = reinterpret_cast<u8*>(storage.data());
        Path_TLV* tlv = reinterpret_cast<Path_TLV*>(bytes);
        tlv->mLength = c.length;
        // The buffer is zeroed, so a flag of 0 afterwards means the length was accepted. Next
        // gives null for a refused length, while NextUnchecked adds it regardless; 0xFFE8 leads
        // 65512 bytes ahead, so the length counts as unsigned.
        Path_TLV::CheckLength(tlv);
        EXPECT_EQ(tlv->mFlags, c.goesOn ? 0 : kLast) << c.length;
        EXPECT_EQ(Path_TLV::Next(tlv), c.goesOn ? reinterpret_cast<Path_TLV*>(bytes + c.length) : nullptr) << c.length;
        EXPECT_EQ(Path_TLV::NextUnchecked(tlv), reinterpret_cast<Path_TLV*>(bytes + c.length)) << c.length;
    }
}

TEST(HeskPathRecordTest, TheCheckMarksOnlyTheRecordsTheLengthRuleRefuses)
{
    struct Case
    {
        u16 length;
        u8 secondFlags; // what the check leaves on the second of three records
    };
    for (const Case c : {Case{0, kLast}, Case{24, 0}, Case{480, 0}, Case{481, kLast}})
    {
        SCOPED_TRACE("length " + std::to_string(c.length));
        HeskPathBlockDesc desc = SmallPath();
        // A refused length is written over a record of 24 real bytes, so the third record still
        // lies at 56, but the chain must not reach it. An accepted length gets matching fields:
        // 480 needs 456 of them, which puts the third record at 32 + 480 = 512.
        HeskPathRecord second = Record(2, c.length >= 24 && c.length <= 480 ? c.length - 24u : 0u);
        second.length = c.length;
        desc.chains = {{Record(1, 8), second, Record(3)}};
        Block block(desc);
        const std::vector<u8> before = block.Now();
        ASSERT_EQ(block.Check(), "");
        EXPECT_EQ(block.RecordAt(0)->mFlags, 0);
        EXPECT_EQ(block.RecordAt(32)->mFlags, c.secondFlags);
        if (c.secondFlags == 0)
        {
            EXPECT_EQ(block.Now(), before) << "valid data changed";
        }
    }
}

TEST(HeskPathRecordTest, AnEntryOfOneMegabyteOrMoreMeansNoRecordsWhateverTheAreaHolds)
{
    HeskPathBlockDesc desc = SmallPath();
    desc.chains = {{Record(1)}};
    Block block(desc);
    // Any record read from this filler would have the length 0xABAB, or 43947, far above 480, so
    // an entry that was followed by mistake could not pass unnoticed.
    std::memset(block.Data() + desc.objectOffset, 0xAB, desc.indexTableOffset - desc.objectOffset);
    // -1 marks a cell without records, but not every negative entry does: -2 is fatal in a later
    // test.
    for (const s32 entry : {0x100000, 0x7FFFFFFF, -1})
    {
        block.SetEntry(0, entry);
        const std::vector<u8> before = block.Now();
        EXPECT_EQ(block.Check(), "") << entry;
        EXPECT_EQ(block.Now(), before) << entry;
        EXPECT_FALSE(IndexEntryHasRecords(entry)) << entry;
    }
    // The largest value that still counts as an offset. It goes on to the bounds check, which ends
    // the program because 1048575 lies far past the 1112-byte area.
    EXPECT_TRUE(IndexEntryHasRecords(0xFFFFF));
    block.SetEntry(0, 0xFFFFF);
    EXPECT_NE(block.Check().find("index entry 1048575"), std::string::npos);
}

TEST(HeskPathRecordTest, AGridEntryNamesItsCameraFileAndResourceId)
{
    struct Case
    {
        const char* entry;
        u32 resourceId;
    };
    // The id is the number after P times 100 plus the number after C, so P09 and C03 give 903. The
    // leading letters have no part in it.
    for (const Case c : {Case{"XXP01C10", 110}, Case{"HMP09C03", 903}, Case{"QQP98C99", 9899}, Case{"ABP00C01", 1}})
    {
        const u8* entry = reinterpret_cast<const u8*>(c.entry);
        EXPECT_TRUE(CameraGridEntryHasCamera(entry));
        EXPECT_EQ(CameraGridEntryResourceId(entry), c.resourceId) << c.entry;
        EXPECT_EQ(CameraGridEntryFileName(entry), std::string(c.entry) + ".CAM");
    }
    // A zero first byte alone makes the entry empty, even with the other seven filled in.
    const u8 none[8] = {0, 'X', 'P', '0', '1', 'C', '1', '0'};
    EXPECT_FALSE(CameraGridEntryHasCamera(none));
}

TEST(HeskPathBlockTest, TheSampleMenuPathPassesUnchangedAndItsStartCameraIsResourceOneHundredTen)
{
    const std::vector<u8> written = Fixtures::HeskSampleMenuPathBlock();
    // Forty cells take 320 bytes of grid and 160 bytes of index entries, which leaves 204 for what
    // lies between.
    ASSERT_EQ(written.size(), 320u + 204u + 160u);
    const PathBlyRec* slot = Path_Get_Bly_Record_434650(LevelIds::eMenu_0, 1);
    // 684 bytes are exactly 171 words. A sample size that is not a multiple of four would make the
    // memcpy below run past this buffer.
    std::vector<u32> aligned(written.size() / 4);
    std::memcpy(aligned.data(), written.data(), written.size());
    u8* block = reinterpret_cast<u8*>(aligned.data());
    EXPECT_EQ(Fixtures::FatalOf([&] {
                  CheckPathBlock(block, static_cast<u32>(written.size()), *slot->mPathData, *slot->mCollisionInfo,
                                 LevelIds::eMenu_0, 1);
              }),
              "");
    EXPECT_EQ(std::memcmp(block, written.data(), written.size()), 0);
    // The start camera lies in cell (1, 1) of the four across.
    const u8* start = block + (1 + 1 * 4) * 8;
    // Cell (1, 1) has the number 1 + 1 * 4 = 5, so its 8-byte entry starts at 40.
    EXPECT_EQ(CameraGridEntryResourceId(start), 110u);
    EXPECT_EQ(CameraGridEntryFileName(start), "HMP01C10.CAM");
}

TEST(HeskPathBlockTest, TheCreditsPathOfTenByTenCamerasHasItsLinesAndRecordsAtEightHundred)
{
    HeskPathBlockDesc desc = Fixtures::HeskPathBlockOfRow(10, 1);
    EXPECT_EQ(desc.camerasAcross, 10u);
    EXPECT_EQ(desc.camerasDown, 10u);
    EXPECT_EQ(desc.collisionOffset, 800u);
    EXPECT_EQ(desc.objectOffset, 800u);
    desc.chains.resize(100);
    desc.chains[99] = {Record(4)};
    Block block(desc);
    const std::vector<u8> before = block.Now();
    // The check gets the path table's own entries here, not those Block derives from desc, so the
    // test also ties the table's offsets to the written layout.
    const PathBlyRec* slot = Path_Get_Bly_Record_434650(LevelIds::eCredits_10, 1);
    EXPECT_EQ(Fixtures::FatalOf([&] {
                  CheckPathBlock(block.Data(), block.Size(), *slot->mPathData, *slot->mCollisionInfo,
                                 LevelIds::eCredits_10, 1);
              }),
              "");
    EXPECT_EQ(block.Now(), before);
    // The only record fills 800 to 824, where the index table starts. The entry of cell 99 lies at
    // 824 + 396 = 1220 and holds 0, because offsets count from the start of the record area.
    ByteReader index(block.Data() + 824 + 99 * 4, 4);
    EXPECT_EQ(index.S32(), 0);
}

TEST(HeskPathBlockTest, ChainsOfSeveralRecordsInSeveralCellsPassUnchanged)
{
    HeskPathBlockDesc desc = SmallPath();
    // The first chain takes 28 + 24 + 480 = 532 bytes, so cell 2 starts at 532 and cell 5 at 556.
    // Record(6, 2) is 26 bytes long, so the record after it has an even address that is no
    // multiple of four, and that is accepted.
    desc.chains = {{Record(1, 4), Record(2), Record(3, 456)}, {}, {Record(5)}, {}, {}, {Record(6, 2), Record(7)}};
    Block block(desc);
    const std::vector<u8> before = block.Now();
    EXPECT_EQ(block.Check(), "");
    EXPECT_EQ(block.Now(), before);
    EXPECT_EQ(Fixtures::HeskPathIndexEntries(desc), (std::vector<s32>{0, -1, 532, -1, -1, 556}));
}

TEST(HeskPathBlockTest, ARecordWhoseNextWouldLeaveTheAreaOrCouldNotBeReadInPlaceEndsItsChain)
{
    struct Case
    {
        const char* what;
        std::vector<HeskPathRecord> chain;
        u32 areaSize;
        u32 endsAt; // the record the check marks the last
        void (*spoil)(Block&);
    };
    // Only the length says 60; the record still occupies 24 bytes. In an area of 72, a next head
    // at 60 would end at 84.
    HeskPathRecord longFirst = Record(1);
    longFirst.length = 60;
    // 25 lies within the 24 to 480 rule, so it takes the separate address test to stop this chain.
    HeskPathRecord oddFirst = Record(1);
    oddFirst.length = 25;
    // 69 records of 480 bytes: the last starts at 32640, and its next would lie beyond what a
    // reference's signed 16-bit offset holds.
    const std::vector<HeskPathRecord> farChain(70, Record(1, 456));
    // In the third case the head at 24 fits the 60-byte area, but a length of 48 would end that
    // record at 72. In the fourth the 70th record would start at 69 * 480 = 33120, above 32767,
    // although it fits the area of 33600.
    const std::vector<Case> cases = {
        {"the next head past the area", {longFirst, Record(2, 12)}, 72, 0, nullptr},
        {"the next at an odd address", {oddFirst, Record(2, 12)}, 72, 0, nullptr},
        {"the next whole record past the area", {Record(1), Record(2, 12)}, 60, 0,
         [](Block& b) { b.RecordAt(24)->mLength = 48; }},
        {"the next past a reference's reach", farChain, 70 * 480, 32640, nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        HeskPathBlockDesc desc = SmallPath();
        desc.chains = {c.chain};
        // The record area ends where the index table begins, so moving the table sets the area's
        // size.
        desc.indexTableOffset = desc.objectOffset + c.areaSize;
        Block block(desc);
        if (c.spoil)
        {
            c.spoil(block);
        }
        // The capture has to exist before the check runs, because the log line is the only report
        // of a chain cut short.
        Fixtures::LogCapture log;
        EXPECT_EQ(block.Check(), "");
        EXPECT_EQ(block.RecordAt(c.endsAt)->mFlags, kLast);
        EXPECT_TRUE(log.Contains("\"Path\" 1 of HMPATH.BND: cell 0: the record after the one at " +
                                 std::to_string(c.endsAt) + " would leave the record area"));
    }
}

TEST(HeskPathBlockTest, ABlockWhosePartsLeaveItOrWhoseEntriesNameNoRecordEndsTheProgram)
{
    struct Case
    {
        const char* what;
        void (*spoil)(Block&);
        const char* says;
    };
    // Several values sit just past SmallPath's limits: an index table at 1204 would end at 1228 in
    // a block of 1224, a head at 1100 would end at 1124 in an area of 1112, and records at 80
    // start before the lines end at 88.
    const std::vector<Case> cases = {
        {"block shorter than the grid", [](Block& b) { b.bytes.resize(40); }, "camera grid of 6 cells"},
        {"lines past the end", [](Block& b) { b.collision.mNumCollisionItems = 100; }, "100 collision lines at 48"},
        {"index table past the end", [](Block& b) { b.data.mIndexTableOffset += 4; }, "index table at 1204"},
        {"records after the index table", [](Block& b) { b.data.mObjectOffset = 1300; }, "records at 1300"},
        {"negative object offset", [](Block& b) { b.data.mObjectOffset = -4; }, "records at -4"},
        {"no camera width", [](Block& b) { b.data.mCameraWidth = 0; }, "make no camera grid"},
        {"inverted bounds", [](Block& b) { b.data.mRight = -1024; }, "make no camera grid"},
        {"negative entry", [](Block& b) { b.SetEntry(0, -2); }, "cell 0: index entry -2"},
        {"entry past the area", [](Block& b) { b.SetEntry(1, 1100); }, "cell 1: index entry 1100"},
        {"entry at an odd offset", [](Block& b) { b.SetEntry(0, 1); }, "cell 0: index entry 1"},
        {"first record running past the area", [](Block& b) { b.SetEntry(0, 1100 - 24); }, "index entry 1076"},
        {"records inside the lines", [](Block& b) { b.data.mObjectOffset = 80; }, "shares bytes with the camera grid or"},
        {"records inside the grid",
         [](Block& b) {
             b.collision.mNumCollisionItems = 0;
             b.data.mObjectOffset = 40;
         },
         "the record area from 40 to 1200 shares bytes with the camera grid or"},
        // Setting the last-of-chain flag of the record at 2 would change the length of the one at 0.
        {"a record inside another", [](Block& b) { b.SetEntry(1, 2); }, "cell 1: the record at 2 overlaps the record at 0"},
        {"a chain running into the middle of a record", [](Block& b) { b.SetEntry(1, 8); },
         "cell 1: the record at 8 overlaps the record at 0"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        HeskPathBlockDesc desc = SmallPath();
        // This record covers offsets 0 to 32, so entries 2 and 8 both point inside it.
        HeskPathRecord first = Record(1, 8);
        desc.chains = {{first}};
        Block block(desc);
        // Room for a whole record at 1076 only when its length is cut to the area.
        block.RecordAt(1076)->mLength = 48;
        // Spoiling follows the write at 1076 because some cases move mObjectOffset, from which
        // RecordAt counts. The head at 1076 ends at 1100, inside the area, but its length of 48
        // reaches 1124. That is fatal for a cell's first record, whereas a later one would only
        // end the chain before it.
        c.spoil(block);
        const std::string message = block.Check();
        EXPECT_NE(message.find("\"Path\" 1 of HMPATH.BND: "), std::string::npos) << message;
        EXPECT_NE(message.find(c.says), std::string::npos) << message;
    }
}

} // namespace

} // namespace HeskPathBlockTests
