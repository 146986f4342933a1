/*
 * Pins the byte layout of the critter's 44-byte save record and how its reader rebuilds a critter
 * from one. Critters are built from path records, saved into prefilled buffers, destroyed and read
 * back, so bytes the save leaves alone show up as filler. The reader finds the critter's path
 * record through the key held in the save, so keys are taken from the path the test has just
 * built. Refusals are checked for their wording and for leaving no critter behind, and the last
 * test fixes which of them come before the file load.
 */
#include "TessaroLibMivo/Creatures/Quibb/QuibbWorld.hpp"

#include "Menus/QuicksaveLoadTable.hpp"
#include "fixtures/Common/FatalErrors.hpp"
#include "fixtures/Mivo/LevelFileLoader.hpp"
#include "Resources/ResourceManager.hpp"

#include <gtest/gtest.h>

#include <string>

namespace QuibbSaveTests {

using namespace QuibbTesting;

using Bytes = std::vector<u8>;

class QuibbSaveTest : public QuibbTest
{
protected:
    // Returned by value, so a caller may destroy critters while it walks the result.
    static std::vector<Quibb*> Critters() { return LivingWorld::ListedOf<Quibb>(); }

    // The key under which a save names its path record, here that of the first critter record in
    // the camera. It depends on the current path, so ask again after building another world.
    u32 RecordInfo()
    {
        return mPath.TLVInfo_From_TLVPtr_4DB7C0(mPath.TLV_First_Of_Type_In_Camera_4DB6D0(TlvTypes::Quibbs_84, 0));
    }

    // The filler stays wherever the save writes nothing, which is how gaps in the layout are told
    // from written values.
    static Bytes Saved(Quibb* q, u8 filler)
    {
        Bytes bytes(Quibb::kSaveStateSize, filler);
        EXPECT_EQ(q->vGetSaveState(bytes.data()), Quibb::kSaveStateSize);
        return bytes;
    }

    // Puts the bytes together low byte first, so the offset needs no alignment: AB 01 reads as
    // 0x01AB.
    static u16 U16(const Bytes& b, std::size_t at) { return static_cast<u16>(b[at] | (b[at + 1] << 8)); }
    static u32 U32(const Bytes& b, std::size_t at)
    {
        return static_cast<u32>(b[at]) | (static_cast<u32>(b[at + 1]) << 8) | (static_cast<u32>(b[at + 2]) << 16) |
               (static_cast<u32>(b[at + 3]) << 24);
    }
};

TEST_F(QuibbSaveTest, EveryFieldLiesAtItsOffsetAndARestoreWritesTheSameBytesAgain)
{
    Fixtures::QuibbFields fields;
    // Makes it a half-size critter, so the scale saved at offset 16 differs from the full size of
    // 1.
    fields.scale = 1;
    Quibb* q = One(550, fields);
    // The whole part is 0x226, which is 550, and the fraction 0x0123. A save that dropped the low
    // 16 bits would fail the check at offset 8 or 4.
    q->mPosX = FP_FromRaw(0x2260123);
    q->mPosY = FP_FromRaw(0x630456);
    q->mVelocityX = FP(-1);
    // The turn also puts the critter into its pause, hence state 1 at offset 40 and the pausing
    // table at offset 32 below.
    q->TurnLeft();
    q->mQuibbFlags |= Quibb::eStepToggle;
    q->mAnimation.mCurrentFrame = 2;
    q->mAnimation.mFrameChangeCounter = 3;
    q->mFlags.Set(BaseGameObject::kDrawable, false);

    const Bytes first = Saved(q, 0xAB);
    EXPECT_EQ(U16(first, 0), 129);
    EXPECT_EQ(U16(first, 2), 0xABAB) << "not written";
    EXPECT_EQ(U32(first, 4), 0x2260123u);
    EXPECT_EQ(U32(first, 8), 0x630456u);
    EXPECT_EQ(U32(first, 12), static_cast<u32>(FP(-1).fpValue));
    EXPECT_EQ(U32(first, 16), 0x8000u) << "half size";
    EXPECT_EQ(U16(first, 20), 1);
    EXPECT_EQ(U16(first, 22), 0);
    EXPECT_EQ(U16(first, 24), 2);
    EXPECT_EQ(U16(first, 26), 3);
    EXPECT_EQ(first[28], 0);
    EXPECT_EQ(first[29], 1);
    EXPECT_EQ(U16(first, 30), 0xABAB) << "not written";
    EXPECT_EQ(U32(first, 32), TableOf(Quibb::kAnimPausing));
    EXPECT_EQ(U32(first, 36), RecordInfo());
    EXPECT_EQ(U16(first, 40), 1);
    // 0xAB ends in binary 11, so over this filler the two flag bits look the same written or not.
    // The second save, over zeros, is what shows them being set.
    EXPECT_EQ(U16(first, 42), 0xABAB) << "bits 1 and 2 set, the others as the buffer held them";
    // The other bits stay clear over a clear buffer.
    EXPECT_EQ(U16(Saved(q, 0), 42), 0x3);
    Destroy(q);

    // The first critter has to be gone by now, since the check below expects the restored one
    // alone in the list. The result is the number of bytes read.
    ASSERT_EQ(Quibb::CreateFromSaveState_4C8DF0(first.data(), first.size()), 44);
    ASSERT_EQ(Critters().size(), 1u);
    Quibb* back = Critters()[0];
    EXPECT_EQ(back->mPosX, FP_FromRaw(0x2260123));
    EXPECT_TRUE(FacesLeft(back));
    EXPECT_FALSE(back->mFlags.Get(BaseGameObject::kDrawable));
    EXPECT_EQ(back->mQuibbState, QuibbState::ePausing_1);
    EXPECT_EQ(back->mQuibbFlags, Quibb::eMovingLeft | Quibb::eStepToggle);
    EXPECT_EQ(back->mQuibbScale, LivingWorld::Half()) << "from its path record";
    EXPECT_EQ(back->mAnimation.mFrameTableOffset, TableOf(Quibb::kAnimMoving)) << "the constructor's animation";
    // The moving table's third frame is not its last.
    EXPECT_FALSE(back->mAnimation.mAnimFlags & AnimationBase::eBit18_IsLastFrame);

    // The restored critter is in the pausing state but on the moving table, so its second save
    // differs from the first in bytes 32 to 35. Those four are checked apart and then overwritten
    // from the first save, which lets the whole buffers be compared.
    Bytes again = Saved(back, 0xAB);
    // The frame table written is the moving one the restore keeps; the rest is the same.
    EXPECT_EQ(U32(again, 32), TableOf(Quibb::kAnimMoving));
    for (std::size_t i = 32; i < 36; ++i)
    {
        again[i] = first[i];
    }
    EXPECT_EQ(again, first);
    Destroy(back);

    // On the moving animation's last frame the last-frame bit is set again.
    Fixtures::QuibbSaveFields last;
    last.tlvInfo = RecordInfo();
    // Frames count from 0, so the last one is the table's length less one.
    last.frame = static_cast<s16>(Fixtures::kQuibbMovingFrames - 1);
    const Bytes atLast = Fixtures::QuibbSaveRecord(last);
    Quibb::CreateFromSaveState_4C8DF0(atLast.data(), atLast.size());
    ASSERT_EQ(Critters().size(), 1u);
    EXPECT_TRUE(Critters()[0]->mAnimation.mAnimFlags & AnimationBase::eBit18_IsLastFrame);
}

TEST_F(QuibbSaveTest, AnElectrocutedCritterWritesNothing)
{
    Quibb* q = One(550);
    // Zero bytes written is the signal here that there is nothing to restore. The 0xCD filler
    // proves the buffer was not touched before that was decided.
    q->mLivingFlags |= BaseZaduzGameObject::kElectrocuted;
    Bytes bytes(44, 0xCD);
    EXPECT_EQ(q->vGetSaveState(bytes.data()), 0);
    EXPECT_EQ(bytes, Bytes(44, 0xCD));
}

TEST_F(QuibbSaveTest, ValuesTheCritterNeverWritesAreRefusedBeforeAnythingIsBuilt)
{
    Quibb* q = One(550, {}, {Fixtures::LeftBoundRecord(600, kY - 20, 620, kY)});
    Fixtures::QuibbSaveFields good;
    good.tlvInfo = RecordInfo();
    // The key of a real record of the wrong kind. The reader can find it, so it has to be refused
    // by kind and not as an unknown key.
    const u32 bound =
        mPath.TLVInfo_From_TLVPtr_4DB7C0(mPath.TLV_First_Of_Type_In_Camera_4DB6D0(TlvTypes::VornLeftBound_43, 0));
    // Has to go before the refusals, whose condition is that no critter is listed.
    Destroy(q);
    const s16 frames = static_cast<s16>(Fixtures::kQuibbMovingFrames);
    // Starts from a fresh copy of the good record at every call, so a case differs from it by its
    // own change and nothing else.
    const auto with = [good](auto change) {
        Fixtures::QuibbSaveFields f = good;
        change(f);
        return Fixtures::QuibbSaveRecord(f);
    };
    // A case holds its label, the bytes, the length told to the reader and the pieces expected in
    // the fault. The first passes a whole record but says 43, so the told length is what is
    // judged. State 3 and a frame equal to the table's length are the first values past their
    // ranges.
    const std::vector<Fixtures::RefusedRecord> refused = {
        {"cut short", Fixtures::QuibbSaveRecord(good), 43, {"length", "43 bytes"}},
        {"state 3", with([](auto& f) { f.state = 3; }), 44, {"quibbState", "offset 40", "3"}},
        {"state -1", with([](auto& f) { f.state = -1; }), 44, {"quibbState", "-1"}},
        {"frame past the table", with([frames](auto& f) { f.frame = frames; }), 44,
         {"animation frame", "offset 24", std::to_string(frames)}},
        {"frame below", with([](auto& f) { f.frame = -2; }), 44, {"animation frame", "-2"}},
        {"a bound's record", with([bound](auto& f) { f.tlvInfo = bound; }), 44, {"tlvInfo", "kind 43"}},
    };
    Fixtures::ExpectRecordsRefused(
        refused, "Quibb save record",
        [](const u8* bytes, std::size_t length) { Quibb::CreateFromSaveState_4C8DF0(bytes, length); },
        [] { return Critters().empty(); });

    // The edges of each range are read.
    for (const Bytes& bytes : {with([](auto& f) { f.state = 2; }), with([](auto& f) { f.frame = -1; }),
                               with([frames](auto& f) { f.frame = static_cast<s16>(frames - 1); })})
    {
        EXPECT_EQ(Fixtures::FatalOf([&] { Quibb::CreateFromSaveState_4C8DF0(bytes.data(), bytes.size()); }), "");
        // Clears the list between edge values and for the emptiness check further down.
        for (Quibb* made : Critters())
        {
            Destroy(made);
        }
    }

    // A key of no record of the current path builds nothing and takes the record's bytes.
    const Bytes elsewhere = with([](auto& f) { f.tlvInfo += 0x10000000u; });
    // Unlike the bound's key, an unknown key is no fault. The full 44 is still returned, so
    // whoever reads on from there lands on the next record.
    EXPECT_EQ(Quibb::CreateFromSaveState_4C8DF0(elsewhere.data(), elsewhere.size()), 44);
    EXPECT_TRUE(Critters().empty());

    // 129 is the type number the save carries in its first two bytes, and the table uses it to
    // pick the reader. The size listed there has to agree with the 44 bytes written and read.
    const QuicksaveLoadEntry* entry = Quicksave_LoadEntryFor(129);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->reader, &Quibb::CreateFromSaveState_4C8DF0);
    EXPECT_EQ(entry->bytes, 44);
}

// Without the critter's file in the heap, what the save record and the path decide is refused before
// the file is loaded; only a frame past the moving table, which the file holds, waits for the load,
// and even that comes before a critter is built.
TEST_F(QuibbSaveTest, WithItsFileNotLoadedOnlyAFramePastTheMovingTableIsRefusedAfterTheLoad)
{
    Fixtures::PathRecordDesc cut = Fixtures::QuibbRecord(590, kY - 20, 600, kY, {});
    // 20 bytes long (records are padded to four): no scale, no switch.
    cut.payload.resize(4);
    std::vector<std::vector<Fixtures::PathRecordDesc>> cells(LivingWorld::kCellsAcross * LivingWorld::kCellsDown);
    cells[1] = {Fixtures::QuibbRecord(545, kY - 20, 555, kY, {}), cut, Fixtures::LeftBoundRecord(600, kY - 20, 620, kY)};
    // Sets up the path without building critters from it. The second record is too short for the
    // constructor, so going through Build would be fatal here.
    UseWorld({LivingWorld::Floor(kFloorLeft, kFloorRight, kY)}, cells);
    *mLevelEntry = mData;
    Path_TLV* critterRecord = mPath.TLV_First_Of_Type_In_Camera_4DB6D0(TlvTypes::Quibbs_84, 0);
    ASSERT_NE(critterRecord, nullptr);
    // Records are walked in the order given, so the one after the good record is the cut one.
    Path_TLV* cutRecord = Path::TLV_Next_Of_Type_4DB720(critterRecord, TlvTypes::Quibbs_84);
    ASSERT_NE(cutRecord, nullptr);
    Path_TLV* boundRecord = mPath.TLV_First_Of_Type_In_Camera_4DB6D0(TlvTypes::VornLeftBound_43, 0);
    ASSERT_NE(boundRecord, nullptr);
    Fixtures::QuibbSaveFields good;
    good.tlvInfo = mPath.TLVInfo_From_TLVPtr_4DB7C0(critterRecord);
    const u32 cutInfo = mPath.TLVInfo_From_TLVPtr_4DB7C0(cutRecord);
    const u32 boundInfo = mPath.TLVInfo_From_TLVPtr_4DB7C0(boundRecord);

    const auto fileLoaded = [] {
        return ResourceManager::GetLoadedResource_49C2A0(ResourceManager::Resource_Anim,
                                                         static_cast<u32>(Fixtures::kQuibbResourceId), 0, 0) != nullptr;
    };
    // The fixture's set-up puts the file in the heap, so it is freed here to make the reader load
    // it.
    ResourceManager::FreeResource_49C330(ResourceManager::GetLoadedResource_49C2A0(
        ResourceManager::Resource_Anim, static_cast<u32>(Fixtures::kQuibbResourceId), 0, 0));
    ASSERT_FALSE(fileLoaded());
    // Supplies the file to the load that the later records cause, so it has to be in place before
    // the first read.
    auto loader = std::make_unique<Fixtures::LevelFileLoader>(std::vector<Fixtures::ArchiveFile>{Fixtures::QuibbFile()});
    ASSERT_TRUE(loader->ok);

    const auto with = [good](auto change) {
        Fixtures::QuibbSaveFields f = good;
        change(f);
        return Fixtures::QuibbSaveRecord(f);
    };
    const auto read = [](const u8* bytes, std::size_t length) { Quibb::CreateFromSaveState_4C8DF0(bytes, length); };
    // These cases and the cut record below have to run before the frame case, because that one
    // leaves the file loaded and the check for an unloaded file could no longer hold.
    const std::vector<Fixtures::RefusedRecord> beforeTheLoad = {
        {"cut short", Fixtures::QuibbSaveRecord(good), 43, {"length", "43 bytes"}},
        {"state 3", with([](auto& f) { f.state = 3; }), 44, {"quibbState", "3"}},
        {"frame below", with([](auto& f) { f.frame = -2; }), 44, {"animation frame", "offset 24", "-2"}},
        {"a bound's record", with([boundInfo](auto& f) { f.tlvInfo = boundInfo; }), 44, {"tlvInfo", "kind 43"}},
    };
    Fixtures::ExpectRecordsRefused(beforeTheLoad, "Quibb save record", read,
                                   [&fileLoaded] { return Critters().empty() && !fileLoaded(); });

    // Its own path record too short for the critter's fields: refused by the record's reader, with
    // nothing loaded or allocated.
    const Bytes onTheCut = with([cutInfo](auto& f) { f.tlvInfo = cutInfo; });
    const std::string cutFault = Fixtures::FatalOf([&] { read(onTheCut.data(), onTheCut.size()); });
    EXPECT_NE(cutFault.find("kind 84"), std::string::npos) << cutFault;
    EXPECT_NE(cutFault.find("too short for its field"), std::string::npos) << cutFault;
    EXPECT_TRUE(Critters().empty());
    EXPECT_FALSE(fileLoaded());

    const s16 frames = static_cast<s16>(Fixtures::kQuibbMovingFrames);
    // The table's length is known from the file alone, so a frame equal to it passes the earlier
    // checks and is refused after the load. A frame of -2 is refused above without the file.
    Fixtures::ExpectRecordsRefused({{"frame past the table", with([frames](auto& f) { f.frame = frames; }), 44,
                                     {"animation frame", "table of " + std::to_string(frames) + " frames"}}},
                                   "Quibb save record", read, [] { return Critters().empty(); });
    // The refusal does not undo the load.
    EXPECT_TRUE(fileLoaded());

    // A good record then builds its critter from the file now loaded.
    const Bytes last = with([frames](auto& f) { f.frame = static_cast<s16>(frames - 1); });
    EXPECT_EQ(Fixtures::FatalOf([&] { read(last.data(), last.size()); }), "");
    ASSERT_EQ(Critters().size(), 1u);
    EXPECT_EQ(Critters()[0]->mAnimation.mCurrentFrame, frames - 1);
    Destroy(Critters()[0]);
    loader.reset();
}

} // namespace QuibbSaveTests
