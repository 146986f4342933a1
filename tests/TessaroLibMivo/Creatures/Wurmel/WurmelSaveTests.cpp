// The crawler's save record: its bytes, the round trip, the time left to a death, the claim, and
// the records it refuses.
#include "TessaroLibMivo/Creatures/Wurmel/WurmelWorld.hpp"
#include "TessaroLibMivo/Creatures/BeastSaveTestKit.hpp"

#include "Menus/QuicksaveLoadTable.hpp"
#include "fixtures/Common/FatalErrors.hpp"
#include "fixtures/Common/LogCapture.hpp"
#include "fixtures/Mivo/ObjectList.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace WurmelSaveTests {

namespace {

using namespace WurmelWorld;

using BeastSaveTestKit::FieldAt;

// Wraps the shared save kit for the crawler: Save and Restore turn it into bytes and back, and
// Stir gives it values that show whether a field was lost, swapped or cut short on the way.
class WurmelSaveTest : public WurmelWorldTest
{
protected:
    // The buffer is filled with `fill` before the record is written, so bytes the writer leaves
    // out keep that value and can be told from written ones.
    static std::vector<u8> Save(Wurmel* wurmel, u8 fill = 0xAB)
    {
        return BeastSaveTestKit::Save(wurmel, fill);
    }

    static std::vector<Wurmel*> Wurmels() { return Fixtures::ObjectsOfType<Wurmel>(MivoTypes::eWurmel_50); }

    // The crawler the record makes, with its first update's fix-up alone (no brain, no motion).
    static Wurmel* Restore(const std::vector<u8>& bytes)
    {
        const auto references = [](Wurmel& w) { return w.FrameReferences(); };
        return BeastSaveTestKit::Restore<Wurmel>(MivoTypes::eWurmel_50, &Wurmel::CreateFromSaveState_42DD50, bytes,
                                                 references);
    }

    // A crawler that has been about: every saved field away from its start value.
    static void Stir(Wurmel* w)
    {
        // Hardly any two fields share a value, so two that changed places in the record would
        // show. The negative velocity also shows whether the sign survives.
        w->mPosX = FP_FromRaw(0x2270000);
        w->mVelocityX = FP_FromRaw(-0x18000);
        w->mVelocityY = FP_FromRaw(0x4000);
        w->mRed = 11;
        w->mGreen = 22;
        w->mBlue = 33;
        w->mAnimation.mAnimFlags |= AnimationBase::eBit5_FlipX;
        w->mCurrentMotion = Wurmel::eCrawl_4;
        // The order matters here. The animation is set once the motion is already eCrawl_4, which
        // the record then shows at offset 40, and frame and counter follow it so that setting the
        // animation cannot overwrite them.
        w->SetAnim_429D80();
        w->mAnimation.mCurrentFrame = 5;
        w->mAnimation.mFrameChangeCounter = 1;
        w->mHealth = FP_FromRaw(0x9000);
        w->mNextMotion = Wurmel::eStopCrawling_8;
        w->mTongueState = Wurmel::eTongueOnLedge_4;
        w->mTongueStep = 6;
        w->mTongueTargetX = 501;
        w->mTongueTargetY = 102;
        w->mTongueOriginX = 503;
        w->mTongueOriginY = 104;
        w->mTongueTipX = 505;
        w->mTongueTipY = 106;
        w->mTongueWave = -3;
        // Two flags in one field here, but two separate bytes in the record, at offsets 92 and 93.
        w->mTongueFlags = Wurmel::kTongueActive | Wurmel::kTongueDrawn;
        w->mBrainIndex = Wurmel::eBrainChasing_1;
        w->mBrainSubState = 14;
        w->mCrawlSnapDone = 1;
        w->mIdleUntil = 4444;
        w->mFallDrag = FP_FromRaw(0x123);
        w->mCryDone = 1;
        w->mAnger = 9;
        w->mWakeUpSwitchValue = 1;
        w->mNoiseX = 480;
        w->mScaryNoiseX = 620;
        w->mPatrolOriginX = 540;
        w->mPatrolTargetX = 590;
        w->mPatrolWait = 33;
        w->mAlertCounter = 4;
        w->mChaseGiveUpCounter = 7;
        w->mHoistX = 562;
        w->mHoistY = 90;
        w->mSwayAngle = 200;
        w->mClimbHeight = FP_FromRaw(0x6E0000);
        w->mClimbWidth = FP_FromRaw(0x80000);
        // Added to the flags the crawler already has. Together these two make the 0x03 expected at
        // offset 176.
        w->mWurmelFlags |= Wurmel::kClimbDone | Wurmel::kBlockedLeft;
        // The random index belongs to no single crawler, yet each record carries it as one byte at
        // offset 104, so restoring a crawler also sets this shared value.
        sWurmelRandomIdx_5BC20C = 77;
    }
};

// Compares the record with a table of offsets, widths and values, so a changed layout fails at the
// exact offset. A change here means that records written earlier can no longer be read.
TEST_F(WurmelSaveTest, TheRecordHoldsEachFieldAtItsOffsetAndLeavesThePaddingAlone)
{
    // The current frame matters because the record holds the frames left to a death and not the
    // frame it falls on: a timer of 600 at frame 500 is stored as 100, at offset 100.
    sGnFrame_5C1B84 = 500;
    Wurmel* w = BuildOnFloor();
    Stir(w);
    w->mDeathTimer = 600;
    LivingWorld::Living* hero = Make(FP(600), FP(kFloorY), FP(1), MivoTypes::eJex_69);
    // The record names other creatures by this value and not by their object ids, so each gets a
    // number of its own: 0x4321 must turn up at offset 68 and 0x5432 at 168.
    hero->mTlvInfo = 0x4321;
    LivingWorld::Living* vorn = Make(FP(650), FP(kFloorY), FP(1), MivoTypes::eVorn_112);
    vorn->mTlvInfo = 0x5432;
    w->mTargetId = hero->mObjectId;
    w->mScaryCreatureId = vorn->mObjectId;
    // Takes the claim on the target for this crawler, which is why offset 172 holds the crawler's
    // own mTlvInfo. The target id has to be set before.
    w->SetTarget_42CF50();
    const std::vector<u8> b = Save(w, 0xAB);

    struct Field
    {
        std::size_t at;
        s32 width;
        s32 value;
    };
    // Each entry is an offset, a width in bytes and the value read there. Fields of 2 and 4 bytes
    // read as signed, such as -3 at 90, while the single byte at 158 reads as 200 and not as a
    // negative number.
    const Field fields[] = {
        {0, 2, 50},          {4, 4, w->mTlvInfo}, {8, 4, 0x2270000},  {16, 4, -0x18000}, {20, 4, 0x4000},
        {28, 4, 0x10000},    {32, 2, 11},         {34, 2, 22},        {36, 2, 33},       {38, 2, 1},
        {40, 2, 4},          {42, 2, 5},          {44, 2, 1},         {48, 4, 0x9000},   {52, 2, 4},
        {54, 2, 8},          {58, 2, 0},          {60, 4, -1},        {64, 4, static_cast<s32>(w->mWurmelTlvInfo)},
        {68, 4, 0x4321},     {72, 2, 0},          {74, 2, 4},         {76, 2, 6},        {78, 2, 501},
        {80, 2, 102},        {82, 2, 503},        {84, 2, 104},       {86, 2, 505},      {88, 2, 106},
        {90, 2, -3},         {92, 1, 1},          {93, 1, 1},         {94, 2, 1},        {96, 2, 14},
        {98, 2, 0},          {100, 4, 100},       {104, 1, 77},       {106, 2, 1},       {108, 4, 4444},
        {112, 4, 0x123},     {116, 2, 1},         {118, 2, 9},        {120, 2, 2},       {122, 2, 10},
        {124, 2, 0},         {126, 2, 0},         {128, 2, 1},        {130, 2, 1},       {132, 2, 480},
        {134, 2, 620},       {136, 2, 100},       {138, 2, 540},      {140, 2, 590},     {142, 2, 33},
        {144, 2, 10},        {146, 2, 4},         {148, 2, 10},       {150, 2, 7},       {152, 2, 562},
        {154, 2, 90},        {156, 2, 0},         {158, 1, 200},      {160, 4, 0x6E0000}, {164, 4, 0x80000},
        {168, 4, 0x5432},    {172, 4, w->mTlvInfo}, {176, 2, 0x03},
    };
    for (const Field& f : fields)
    {
        EXPECT_EQ(FieldAt(b, f.at, f.width), f.value) << "offset " << f.at;
    }
    // These gaps follow from alignment: a 2-byte field at 0 before a 4-byte one at 4, single bytes
    // at 104 and 158 before 2-byte fields, and two bytes at the end that round the record up to
    // 180.
    for (const std::size_t pad : {2u, 3u, 105u, 159u, 178u, 179u})
    {
        EXPECT_EQ(b[pad], 0xAB) << "padding at " << pad;
    }

    w->mLivingFlags |= BaseZaduzGameObject::kElectrocuted;
    // Filled beforehand and compared whole afterwards, since a return of 0 must also mean that not
    // one byte was written.
    std::vector<u8> untouched(Wurmel::kSaveStateSize, 0x5A);
    EXPECT_EQ(w->vGetSaveState(untouched.data()), 0) << "hit by an unlisted kind: no record";
    EXPECT_EQ(untouched, std::vector<u8>(Wurmel::kSaveStateSize, 0x5A));
}

TEST_F(WurmelSaveTest, WriteRestoreWriteGivesTheSameBytesAndFindsItsReferencesByStableId)
{
    Wurmel* w = BuildOnFloor();
    LivingWorld::Living* hero = Make(FP(600), FP(kFloorY), FP(1), MivoTypes::eJex_69);
    hero->mTlvInfo = 0x4321;
    Stir(w);
    w->mTargetId = hero->mObjectId;
    w->SetTarget_42CF50();
    const std::vector<u8> first = Save(w);
    // Cleared by hand, so that the claim seen after the restore can only have come from the
    // record.
    current_target_object_id_551840 = -1;
    // The old crawler goes before the new one is made, so two crawlers never share one stable id.
    // The hero stays, because the restore has to find him.
    Destroy(w);

    Wurmel* back = Restore(first);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->mTargetId, hero->mObjectId) << "the hero found again by its stable id";
    EXPECT_EQ(current_target_object_id_551840, back->mObjectId) << "it held the claim";
    EXPECT_EQ(sWurmelRandomIdx_5BC20C, 77);
    EXPECT_EQ(back->mAnimation.mFrameTableOffset, LivingWorld::TableOf(116));
    EXPECT_EQ(back->mTongueFlags, Wurmel::kTongueActive | Wurmel::kTongueDrawn);
    EXPECT_EQ(back->mBrainIndex, Wurmel::eBrainChasing_1);
    // Both saves use the default fill, so the padding agrees too and the vectors can be compared
    // whole.
    EXPECT_EQ(Save(back), first);

    // A target gone by the save is saved as none, and without the claim nobody holds it.
    Destroy(hero);
    current_target_object_id_551840 = -1;
    const std::vector<u8> second = Save(back);
    // Offset 68 names the target and 172 the holder of the claim. In both, -1 stands for none and
    // must come back as -1, not as the id of some object.
    EXPECT_EQ(FieldAt(second, 68, 4), -1);
    EXPECT_EQ(FieldAt(second, 172, 4), -1);
    Destroy(back);
    Wurmel* again = Restore(second);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->mTargetId, -1);
    EXPECT_EQ(current_target_object_id_551840, -1);
}

// Two things have to survive the trip: the time left, which depends on the frame counter, and the
// living count, from which a death may be taken only once.
TEST_F(WurmelSaveTest, ADyingCrawlerKeepsTheFramesItHadLeftAndIsCountedOnce)
{
    sGnFrame_5C1B84 = 1000;
    Wurmel* w = BuildOnFloor();
    // Fallen to its death: already off the count.
    w->mHealth = FixedPoint{};
    w->mBrainIndex = Wurmel::eBrainDeath_3;
    w->mDeathTimer = 1100;
    w->mWurmelFlags |= Wurmel::kCountedDead;
    // Done by hand to match kCountedDead, which says that this death is already off the count.
    // From here on neither of the two Destroy calls nor the restore may change it.
    sWurmelCount_5BC20E--;
    const s16 count = sWurmelCount_5BC20E;
    const std::vector<u8> bytes = Save(w);
    EXPECT_EQ(FieldAt(bytes, 100, 4), 100);
    Destroy(w);
    EXPECT_EQ(sWurmelCount_5BC20E, count);

    // Close to the top of the signed range, so that adding the frames left goes past it.
    sGnFrame_5C1B84 = 0x7FFFFFF0;
    Wurmel* back = Restore(bytes);
    ASSERT_NE(back, nullptr);
    // 0x7FFFFFF0 plus 100 is 0x80000054, a negative number once read as s32. The sum is done
    // unsigned because signed overflow is undefined in C++.
    EXPECT_EQ(back->mDeathTimer, static_cast<s32>(0x7FFFFFF0u + 100u));
    EXPECT_EQ(sWurmelCount_5BC20E, count) << "a death already taken off is not counted again";
    Destroy(back);
    EXPECT_EQ(sWurmelCount_5BC20E, count);
}

// Goes the other way from the round trip above: the bytes are made by hand, read into a crawler
// and written again, which reaches states that would be laborious to bring about in play.
TEST_F(WurmelSaveTest, ARecordReadIntoACrawlerGivesBackItsBytesWithTheFillerKept)
{
    World({Floor()}, {{}, {RecordOverFloor()}});
    Path_TLV* record = mPath.TLV_First_Of_Type_In_Camera_4DB6D0(TlvTypes::Wurmel_83, 0);
    ASSERT_NE(record, nullptr);
    Fixtures::WurmelSaveFields f;
    f.objTlvInfo = 0x1234;
    // Has to name a crawler record of the loaded path, or no crawler is built at all.
    f.tlvInfo = mPath.TLVInfo_From_TLVPtr_4DB7C0(record);
    f.xRaw = 0x2300000;
    f.yRaw = 0xC80000;
    // Half size, as 0x10000 is a scale of one.
    f.scaleRaw = 0x8000;
    f.facingLeft = 1;
    f.animMotion = Wurmel::eConsume_18;
    f.frame = 17;
    f.currentMotion = Wurmel::eConsume_18;
    f.lineType = -1;
    f.brainIndex = Wurmel::eBrainScared_2;
    f.subState = 7;
    // The low seven flag bits are set, all but kCountedDead, so a flag dropped on the way would
    // show when the bytes are compared.
    f.flags = 0x7F & ~Wurmel::kCountedDead;
    // Equal to objTlvInfo above, so the record says that this very crawler holds the claim.
    f.claimStableId = 0x1234;
    f.filler = 0xCD;
    const std::vector<u8> bytes = Fixtures::WurmelSaveRecord(f);
    Wurmel* w = Restore(bytes);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->mTlvInfo, 0x1234);
    EXPECT_EQ(w->mCollisionLine, nullptr) << "saved without a line";
    EXPECT_EQ(w->mAnimation.mCurrentFrame, 17);
    EXPECT_TRUE(w->mAnimation.mAnimFlags & AnimationBase::eBit18_IsLastFrame) << "the eating's last frame";
    EXPECT_EQ(current_target_object_id_551840, w->mObjectId);
    // The fill must equal the filler the record was made with, or the padding bytes alone would
    // differ.
    EXPECT_EQ(Save(w, 0xCD), bytes);
}

TEST_F(WurmelSaveTest, ACrawlerWhosePathRecordIsNotLoadedIsLeftOutWithAWarning)
{
    Wurmel* w = BuildOnFloor();
    std::vector<u8> bytes = Save(w);
    Destroy(w);
    const s32 missing = 0x00012345;
    // Offset 64 holds mWurmelTlvInfo, the crawler's record in the path. It is copied as bytes
    // because the vector holds plain bytes, not an s32.
    std::memcpy(bytes.data() + 64, &missing, sizeof(missing));
    Fixtures::LogCapture log;
    // The full length comes back although nothing was built, so whoever reads the records in turn
    // can still step over this one.
    EXPECT_EQ(Wurmel::CreateFromSaveState_42DD50(bytes.data(), bytes.size()), 180);
    EXPECT_TRUE(Wurmels().empty());
    // The log gives the number in decimal: 0x00012345 appears as 74565.
    EXPECT_TRUE(log.Contains("[W] Wurmel save record: no crawler record " + std::to_string(missing)));
}

TEST_F(WurmelSaveTest, ARecordWithAFieldTheCrawlerCannotHaveIsFatalBeforeAnythingIsBuilt)
{
    // The second record is of another kind and serves the last case, where the id is found in the
    // path but does not belong to a crawler.
    World({Floor()}, {{}, {RecordOverFloor(), Fixtures::DeathDropRecord(400, 10, 420, 30)}});
    Path_TLV* record = mPath.TLV_First_Of_Type_In_Camera_4DB6D0(TlvTypes::Wurmel_83, 0);
    ASSERT_NE(record, nullptr);
    Fixtures::WurmelSaveFields base;
    base.tlvInfo = mPath.TLVInfo_From_TLVPtr_4DB7C0(record);
    base.objTlvInfo = 0x777;
    // Makes a valid record and overwrites one field, so each refusal has a single cause. Only the
    // first `width` bytes of the value are copied, which on a little-endian machine is its low
    // part: -1 with a width of 2 becomes two bytes of 0xFF.
    const auto with = [&base](std::size_t at, s32 width, s32 value) {
        std::vector<u8> bytes = Fixtures::WurmelSaveRecord(base);
        std::memcpy(bytes.data() + at, &value, static_cast<std::size_t>(width));
        return bytes;
    };
    const std::vector<u8> good = Fixtures::WurmelSaveRecord(base);
    const s32 idleFrames = Fixtures::WurmelFramesOfMotion(Wurmel::eIdle_3);
    // Each case gives the bytes, the length passed and the words the message must hold. The values
    // sit just outside what is allowed: motions run from 0 to 18, though the next motion may also
    // be -1, tongue states from 1 to 10, and line types from -1 to 255. A scale of 0x9000 is
    // neither half (0x8000) nor full (0x10000), and 0x778 is not the crawler's own 0x777.
    const std::vector<Fixtures::RefusedRecord> refused = {
        {"short", good, 179, {"length", "179 bytes"}},
        {"animation's motion", with(40, 2, 19), 180, {"animation's motion", "(offset 40)", "19"}},
        {"current motion", with(52, 2, -1), 180, {"current motion", "(offset 52)", "-1"}},
        {"next motion below -1", with(54, 2, -2), 180, {"next motion", "(offset 54)", "-2"}},
        {"next motion past the table", with(54, 2, 19), 180, {"next motion", "19"}},
        {"brain", with(94, 2, 4), 180, {"brain index", "(offset 94)", "4"}},
        {"tongue state 0", with(74, 2, 0), 180, {"tongue state", "(offset 74)", "0"}},
        {"tongue state 11", with(74, 2, 11), 180, {"tongue state", "11"}},
        {"frame", with(42, 2, idleFrames), 180, {"animation's frame", "(offset 42)", std::to_string(idleFrames)}},
        {"frame below -1", with(42, 2, -2), 180, {"animation's frame", "-2"}},
        {"sprite scale", with(28, 4, 0x9000), 180, {"sprite scale", "(offset 28)", std::to_string(0x9000)}},
        {"line type", with(58, 2, 256), 180, {"line type", "(offset 58)", "256"}},
        {"line type below -1", with(58, 2, -2), 180, {"line type", "-2"}},
        {"a claim held by another", with(172, 4, 0x778), 180, {"target claim", "(offset 172)", std::to_string(0x778)}},
    };
    // A copy that can grow, since the last case needs the other record's id, which is looked up
    // only now.
    std::vector<Fixtures::RefusedRecord> checked = refused;
    Path_TLV* drop = mPath.TLV_First_Of_Type_In_Camera_4DB6D0(TlvTypes::DeathDrop_4, 0);
    ASSERT_NE(drop, nullptr);
    Fixtures::WurmelSaveFields atDrop = base;
    atDrop.tlvInfo = mPath.TLVInfo_From_TLVPtr_4DB7C0(drop);
    // The message has to name both kinds, the 4 it found and the 83 it wanted.
    checked.push_back({"a record of another kind", Fixtures::WurmelSaveRecord(atDrop), 180, {"kind 4", "83"}});
    // The last lambda reports whether there is still no crawler, which is how a refusal that comes
    // too late would be noticed.
    Fixtures::ExpectRecordsRefused(
        checked, "Wurmel save record",
        [](const u8* bytes, std::size_t length) { Wurmel::CreateFromSaveState_42DD50(bytes, length); },
        [] { return Wurmels().empty(); });

    // The last frame of the table is still a frame, -1 is an animation not stepped yet, and the
    // crawler's own claim is its own.
    Restore(with(42, 2, idleFrames - 1));
    Restore(with(42, 2, -1));
    Restore(with(172, 4, 0x777));
}

TEST_F(WurmelSaveTest, TheQuickLoadTableRebuildsACrawlerFromItsRecord)
{
    // 50 is the kind number that each crawler record carries at offset 0, and the table is
    // searched by it.
    const QuicksaveLoadEntry* entry = Quicksave_LoadEntryFor(50);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->bytes, 180);
    EXPECT_STREQ(entry->name, "Wurmel::CreateFromSaveState_42DD50");
    Wurmel* w = BuildOnFloor();
    const std::vector<u8> bytes = Save(w);
    Destroy(w);
    // Called through the table's own pointer, not by name, so a wrong reader in the entry would
    // fail here. The returned length must agree with the entry's byte count.
    EXPECT_EQ(entry->reader(bytes.data(), bytes.size()), 180);
    EXPECT_EQ(Wurmels().size(), 1u);
}

} // namespace

} // namespace WurmelSaveTests
