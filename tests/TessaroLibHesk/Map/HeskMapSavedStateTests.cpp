/*
 * Checks that the map packs switch states and path-record state into a fixed-size save block and
 * reads them back unchanged. The fixtures load hand-built path blocks, and LoadedPath reaches into
 * them by record offset or cell entry to set flags and share chains between cells. Each test saves
 * into a buffer with guard bytes behind it, then compares the bytes, the live records and any
 * fatal message. The map and the switch states are globals, so the set-up must reset them before
 * paths are loaded and the map is put on a cell.
 */
#include "Map/HeskMap.hpp"

#include "Core/HeskSwitchStates.hpp"
#include "Map/HeskPathTables.hpp"
#include "Resources/HeskResourceManager.hpp"
#include "fixtures/Common/FatalErrors.hpp"
#include "fixtures/Hesk/HeskPathBlock.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace HeskMapSavedStateTests {

namespace {

using namespace Hesk;
using Fixtures::HeskPathBlockDesc;
using Fixtures::HeskPathRecord;

constexpr u8 kCreated = Path_TLV::kFlagCreated;
constexpr u8 kUsedUp = Path_TLV::kFlagUsedUp;
constexpr u8 kLast = Path_TLV::kFlagLastInCell;
constexpr std::size_t kBlock = Map::kSavedStateSize;
// Fills buffers before a save, so a byte that still holds it was not written.
constexpr u8 kUntouched = 0xEE;

// With no field bytes a record takes 24 bytes in the block, which is where the offsets in the
// tests come from. The state doubles as a label that tells records apart in the saved bytes.
HeskPathRecord Rec(u8 state, std::size_t fieldBytes = 0)
{
    HeskPathRecord record;
    record.type = 1;
    record.state = state;
    record.fields.assign(fieldBytes, 0);
    return record;
}

// One loaded path: its records by offset and its index entries.
struct LoadedPath
{
    LoadedPath(s16 level_, s16 path_, std::vector<std::vector<HeskPathRecord>> chains)
        : level(level_)
        , path(path_)
    {
        HeskPathBlockDesc desc = Fixtures::HeskPathBlockOfRow(level, path);
        desc.chains = std::move(chains);
        handle = Fixtures::LoadHeskPathBlock(level, path, desc);
        data = Path_Get_Bly_Record_434650(static_cast<LevelIds>(level), static_cast<u16>(path))->mPathData;
        // The handle points behind the resource header, so the header's size is taken off to leave
        // the bytes that Bytes() may copy.
        size = ResourceManager::Get_Header_455620(handle)->mSize - sizeof(ResourceManager::Header);
    }

    // The offset counts from the start of the path's records, as the index entries do: 24 is the
    // second record when the first has no fields.
    Path_TLV* At(u32 offset) const { return reinterpret_cast<Path_TLV*>(*handle + data->mObjectOffset + offset); }
    void SetEntry(u32 cell, s32 entry) const
    {
        // An entry is a 4-byte record offset, so two cells given the same entry share one chain.
        // It is written through the handle, which is why this works on a const LoadedPath.
        std::memcpy(*handle + data->mIndexTableOffset + cell * 4, &entry, 4);
    }
    std::vector<u8> Bytes() const { return std::vector<u8>(*handle, *handle + size); }

    s16 level;
    s16 path;
    u8** handle = nullptr;
    const PathData* data = nullptr;
    u32 size = 0;
};

std::vector<u8> SwitchStates()
{
    return std::vector<u8>(sSwitchStates_505568.mData, sSwitchStates_505568.mData + Map::kSavedSwitchStatesSize);
}

class HeskMapSavedStateTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ResourceManager::Init_454DA0();
        gMap_507BA8 = Map{};
        for (u32 i = 0; i < Map::kSavedSwitchStatesSize; ++i)
        {
            // The step of 7 gives neighbouring entries different values (3, 10, 17), so a shifted
            // or partial copy shows up in a comparison.
            sSwitchStates_505568.mData[i] = static_cast<s8>(i * 7 + 3);
        }
    }

    std::vector<u8> Save(bool expected = true)
    {
        // The 16 bytes past the block catch a save that writes beyond its end.
        std::vector<u8> block(kBlock + 16, kUntouched);
        EXPECT_EQ(gMap_507BA8.SaveBlyData_446900(block.data()), expected);
        return block;
    }
};

// Level 2: paths 3 and 5 (3 x 2 cells each) loaded, paths 1, 2 and 6 named but not loaded.
//   path 3, cell 0: A (0x1), B (0x1 | 0x2), C (0x2, last)
//   path 3, cell 2: D (length 500, so the check made it the last; bit 0x80), E behind it
//   path 3, cell 4: F, behind an entry of 0x100000
//   path 3, cell 5: the chain of cell 0 once more
//   path 5, cell 3: G (last)
class HeskMapSavedLevelTest : public HeskMapSavedStateTest
{
protected:
    static constexpr u32 kA = 0, kB = 24, kC = 48, kD = 72, kE = 96, kF = 120;

    void SetUp() override
    {
        // Must come first: it replaces the whole map, which would drop the mPathResources entry
        // set below.
        HeskMapSavedStateTest::SetUp();
        HeskPathRecord d = Rec(4);
        d.length = 500;
        mPath3.emplace(2, 3, std::vector<std::vector<HeskPathRecord>>{{Rec(1), Rec(2), Rec(3)}, {}, {d, Rec(5)}, {}, {Rec(6)}});
        mPath5.emplace(2, 5, std::vector<std::vector<HeskPathRecord>>{{}, {}, {}, {Rec(9)}});
        mPath3->SetEntry(4, 0x100000);
        mPath3->SetEntry(5, 0);
        // A loaded block in the slot of a path the level table does not name is not the level's.
        gMap_507BA8.mPathResources[4] = mPath3->handle;
        Fixtures::PutHeskMapOnCell(2, 3, 0, 0);

        mPath3->At(kA)->mFlags = kCreated;
        mPath3->At(kB)->mFlags = kCreated | kUsedUp;
        mPath3->At(kC)->mFlags = kUsedUp | kLast;
        // Or-ed in, unlike the assignments above, to keep the last-in-cell flag that loading gave
        // D.
        mPath3->At(kD)->mFlags |= 0x80;
    }

    Path_TLV* G() const { return mPath5->At(0); }

    // Optional because the paths can only be loaded once SetUp has initialised the resource
    // manager.
    std::optional<LoadedPath> mPath3;
    std::optional<LoadedPath> mPath5;
};

TEST_F(HeskMapSavedLevelTest, TheBlockIsTheSwitchStatesThenTheFlagsAndStateOfEveryChainsRecordsWithLiveObjectsMadeAgain)
{
    std::vector<u8> expected = SwitchStates();
    // Cell 0: an object made from A and from B exists, C was used up without one.
    const std::vector<u8> cell0 = {0, 1, 0, 2, kUsedUp | kLast, 3};
    expected.insert(expected.end(), cell0.begin(), cell0.end());
    expected.insert(expected.end(), {0x80 | kLast, 4});
    // Cell 5 shares cell 0's chain, and its records are written again rather than skipped, so the
    // pairs run A, B, C, D, A, B, C, G.
    expected.insert(expected.end(), cell0.begin(), cell0.end());
    expected.insert(expected.end(), {kLast, 9});
    // The fill also covers the unused rest of the block, so the save must write nothing after G's
    // pair.
    expected.resize(kBlock + 16, kUntouched);
    const std::vector<u8> saved = Save();
    EXPECT_EQ(saved, expected);

    // Everything changed, then the block read back.
    const std::vector<u8> fRecord(reinterpret_cast<u8*>(mPath3->At(kF)), reinterpret_cast<u8*>(mPath3->At(kF)) + 24);
    // E is changed although the save does not reach it: its changed values must survive the
    // restore. F is left alone and compared as raw bytes.
    for (Path_TLV* tlv : {mPath3->At(kA), mPath3->At(kB), mPath3->At(kC), mPath3->At(kD), mPath3->At(kE), G()})
    {
        tlv->mFlags |= kCreated | kUsedUp;
        tlv->mTlvState = 0x55;
    }
    const std::vector<u8> switchStates = SwitchStates();
    std::memset(sSwitchStates_505568.mData, 0, sizeof(sSwitchStates_505568.mData));
    gMap_507BA8.RestoreBlyData_446A90(saved.data());

    EXPECT_EQ(SwitchStates(), switchStates);
    struct Expected
    {
        Path_TLV* tlv;
        u8 flags;
        u8 state;
    };
    for (const Expected e : {Expected{mPath3->At(kA), 0, 1}, Expected{mPath3->At(kB), 0, 2},
                             Expected{mPath3->At(kC), kUsedUp | kLast, 3}, Expected{mPath3->At(kD), 0x80 | kLast, 4},
                             Expected{mPath3->At(kE), kCreated | kUsedUp | kLast, 0x55}, Expected{G(), kLast, 9}})
    {
        EXPECT_EQ(e.tlv->mFlags, e.flags);
        EXPECT_EQ(e.tlv->mTlvState, e.state);
    }
    EXPECT_EQ(std::vector<u8>(reinterpret_cast<u8*>(mPath3->At(kF)), reinterpret_cast<u8*>(mPath3->At(kF)) + 24), fRecord);
    // Saving again gives the same block, because the created flags it would clear are already
    // clear.
    EXPECT_EQ(Save(), saved);
}

TEST_F(HeskMapSavedLevelTest, ASavedBlockWhoseChainsEndElsewhereThanTheLevelsIsADamagedSaveAndChangesNothing)
{
    const std::vector<u8> saved = Save();
    const std::string bnd = Path_Get_BndName(LevelIds::eLevel2_2);
    struct Case
    {
        const char* what;
        // Counts pairs, not offsets: pair 3 is D at offset 72, and pair 7 is G, after the second
        // pass over cell 0's chain.
        std::size_t pair; // of the block's records, in order
        u8 flip;
        std::string says;
    };
    const std::vector<Case> cases = {
        {"the last record of a chain not the last in the save", 2, kLast,
         "the record at 48 of \"Path\" 3 of " + bnd + ": the level ends its chain there, the save does not"},
        {"a record the last in the save alone", 0, kLast,
         "the record at 0 of \"Path\" 3 of " + bnd + ": the save ends its chain there, the level does not"},
        {"the last flag the block check set cleared", 3, kLast, "the record at 72 of \"Path\" 3"},
        {"in the second path", 7, kLast, "the record at 0 of \"Path\" 5"},
    };
    const std::vector<u8> path3 = mPath3->Bytes();
    const std::vector<u8> path5 = mPath5->Bytes();
    const std::vector<u8> switchStates = SwitchStates();
    for (const Case& c : cases)
    {
        std::vector<u8> damaged(saved.begin(), saved.begin() + kBlock);
        // Two bytes per record, flags first, so the flip lands on the flags byte and leaves the
        // state alone.
        damaged[Map::kSavedSwitchStatesSize + c.pair * 2] ^= c.flip;
        // Makes the saved switch states differ from the live ones, so a restore that copied them
        // before checking the records would be noticed.
        damaged[0] ^= 0xFF;
        const std::string fatal = Fixtures::FatalOf([&] { gMap_507BA8.RestoreBlyData_446A90(damaged.data()); });
        EXPECT_NE(fatal.find("Saved path-record block: " + c.says), std::string::npos) << c.what << ": " << fatal;
        // In the last case all of path 3 matches and the mismatch is in path 5, so every chain has
        // to be checked before the first record is written.
        EXPECT_EQ(mPath3->Bytes(), path3) << c.what;
        EXPECT_EQ(mPath5->Bytes(), path5) << c.what;
        EXPECT_EQ(SwitchStates(), switchStates) << c.what;
    }
}

// Level 1's path 15 has 36 cells: a chain of 151 records shared by 24 of them makes 3624 records,
// exactly what the block holds after the switch states.
TEST_F(HeskMapSavedStateTest, ALevelWhoseRecordsDoNotFitTheBlockIsRefusedBySaveAndFatalToRestore)
{
    std::vector<HeskPathRecord> chain;
    for (u32 i = 0; i < 151; ++i)
    {
        chain.push_back(Rec(static_cast<u8>(i)));
    }
    const LoadedPath path(1, 15, {chain});
    Fixtures::PutHeskMapOnCell(1, 15, 0, 0);
    for (u32 cell = 1; cell < 24; ++cell)
    {
        // Cells 1 to 23 join cell 0 on the one chain: 24 x 151 = 3624 records, or 7248 bytes,
        // which with 256 bytes of switch states fill the 7504.
        path.SetEntry(cell, 0);
    }
    const std::vector<u8> full = Save();
    EXPECT_EQ(std::vector<u8>(full.end() - 16, full.end()), std::vector<u8>(16, kUntouched));
    // The block's final pair belongs to the chain's last record, whose state is 150.
    EXPECT_EQ(full[kBlock - 2], kLast);
    EXPECT_EQ(full[kBlock - 1], 150);
    // An exactly full block must restore without a fatal error.
    gMap_507BA8.RestoreBlyData_446A90(full.data());

    // One record more: cell 24 starts at the chain's last record.
    path.SetEntry(24, 150 * 24);
    // A refused save leaves the whole buffer alone, switch states included, so the size has to be
    // known before anything is written.
    EXPECT_EQ(Save(false), std::vector<u8>(kBlock + 16, kUntouched));
    const std::vector<u8> before = path.Bytes();
    const std::vector<u8> block(full.begin(), full.begin() + kBlock);
    const std::string fatal = Fixtures::FatalOf([&] { gMap_507BA8.RestoreBlyData_446A90(block.data()); });
    EXPECT_NE(fatal.find("Saved path-record block: the record at 3600 of \"Path\" 15 of " +
                         std::string(Path_Get_BndName(LevelIds::eLevel1_1)) + ": the level has more records than the block's 7504 bytes hold"),
              std::string::npos)
        << fatal;
    EXPECT_EQ(path.Bytes(), before);
}

TEST_F(HeskMapSavedStateTest, WithoutALevelOrLoadedPathsTheBlockIsTheSwitchStatesAlone)
{
    const std::vector<u8> switchStates = SwitchStates();
    std::vector<u8> expected = switchStates;
    expected.resize(kBlock + 16, kUntouched);
    EXPECT_EQ(Save(), expected);
    // Now the map has a level but none of its paths is loaded, and the save still succeeds with no
    // records.
    Fixtures::PutHeskMapOnCell(2, 3, 0, 0);
    EXPECT_EQ(Save(), expected);

    // The bytes behind the switch states are 0x11 too, and with no loaded path to match them
    // against they must not cause a fatal error.
    std::vector<u8> block(kBlock, 0x11);
    gMap_507BA8.RestoreBlyData_446A90(block.data());
    EXPECT_EQ(SwitchStates(), std::vector<u8>(Map::kSavedSwitchStatesSize, 0x11));
}

} // namespace

} // namespace HeskMapSavedStateTests
