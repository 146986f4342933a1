/*
 * Saves live beasts into 160-byte records, loads them back and compares fields, bytes or error
 * messages. Most tests build a beast in a small world, save it, destroy the original and let the
 * load make a new one from the bytes alone. Others start from a hand-made record, so the reader
 * also meets bytes the writer did not produce. A load needs the beast's path record in the world
 * first; without it no beast comes out. The steered-character pointer is a global that save and
 * load both use, so tests that set it put it back to null.
 */
#include "TessaroLibMivo/Creatures/Vorn/VornWorld.hpp"
#include "TessaroLibMivo/Creatures/BeastSaveTestKit.hpp"

#include "Creatures/BeastFrame.hpp"
#include "Input/InputCommands.hpp"
#include "Input/InputObject.hpp"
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

namespace VornSaveTests {

namespace {

using namespace VornWorld;

using BeastSaveTestKit::FieldAt;

// Static helpers on top of the shared Vorn world. They bind the general save kit to this beast's
// type, its reader and its two reference fields, so that the tests deal with plain byte vectors.
class VornSaveTest : public VornWorldTest
{
protected:
    // The fill goes into the buffer before the beast writes to it. Bytes the writer skips
    // therefore still hold the fill afterwards, which is how the tests tell a gap from a field
    // saved as 0.
    static std::vector<u8> Save(Vorn* vorn, u8 fill = 0xAB)
    {
        return BeastSaveTestKit::Save(vorn, fill);
    }

    static std::vector<Vorn*> Vorns() { return Fixtures::ObjectsOfType<Vorn>(MivoTypes::eVorn_112); }

    // The beast the record makes, with its first update's fix-up alone (no brain, no motion).
    static Vorn* Restore(const std::vector<u8>& bytes)
    {
        // Pointers to the two fields that travel in the record as stable ids. After the fix-up
        // they must hold object ids again, or -1 when nobody answers to the stable id.
        const auto references = [](Vorn& v) { return std::array<s32*, 2>{&v.mTargetId, &v.mFightTargetId}; };
        return BeastSaveTestKit::Restore<Vorn>(MivoTypes::eVorn_112, &Vorn::CreateFromSaveState_4A70A0,
                                               bytes, references);
    }

    // A beast that has been about: every saved field away from its start value.
    static void Stir(Vorn* vorn)
    {
        // Positions and speeds are 16.16 fixed point: 0x2270000 is 551.0, and the two speeds below
        // are -1.5 and 0.25. Negative and fractional values show that sign and low bits both
        // survive.
        vorn->mPosX = FP_FromRaw(0x2270000);
        vorn->mVelocityX = FP_FromRaw(-0x18000);
        vorn->mVelocityY = FP_FromRaw(0x4000);
        vorn->mRed = 11;
        vorn->mGreen = 22;
        vorn->mBlue = 33;
        vorn->mAnimation.mAnimFlags |= AnimationBase::eBit5_FlipX;
        // The motion is set first and the animation switched to it, then frame and counter are
        // written. In this order the 4 and the 1 are what gets saved, whatever the switch does to
        // them.
        vorn->mCurrentMotion = Vorn::eStamp_21;
        vorn->vUpdateAnim_4A34F0();
        vorn->mAnimation.mCurrentFrame = 4;
        vorn->mAnimation.mFrameChangeCounter = 1;
        vorn->mHealth = FP_FromRaw(0x170F);
        vorn->mNextMotion = Vorn::eHowlBegin_26;
        // The record keeps only the whole part of this height in two bytes: 200.75 is expected as
        // 200 at offset 56.
        vorn->mLastLineY = FP_FromDouble(200.75);
        vorn->SetBrain(&Vorn::Brain_2_Fighting_4A5840);
        vorn->mBrainSubState = 12;
        vorn->mTimer = 4321;
        vorn->mControlTimer = 4400;
        vorn->mFallDrag = FP_FromRaw(22937);
        vorn->mLostSightUntil = 501;
        vorn->mChargeNotBefore = 502;
        vorn->mLastCallTime = 503;
        vorn->mBattleSoundChannels = 0x30;
        vorn->mChantHeld = 1;
        // Level 0, path 1 and camera 4 name a real camera. For a steered or possessed beast the
        // load refuses a record whose return camera does not exist.
        vorn->mReturnLevel = 0;
        vorn->mReturnPath = 1;
        vorn->mReturnCamera = 4;
        vorn->mInput = InputCommands::eJump | InputCommands::eAction;
        vorn->mCreatedFrame = 77;
        vorn->mRoused = 1;
        vorn->mLastWordHeard = 54;
        vorn->mPrevX = FP_FromRaw(0x2260000);
        vorn->mPrevY = FP_FromRaw(0xC70000);
        vorn->mResponses = 2;
        vorn->mSavedWordA = 5;
        vorn->mSavedWordB = 6;
        // These three marks are expected at offset 158 as 0x01 | 0x02 | 0x20, which is 0x23.
        vorn->mVornFlags |= Vorn::kReadyToCharge | Vorn::kSpare02 | Vorn::kStaysWhenFar;
    }
};

// Walks the whole 160-byte layout: the table below holds the fields with a known value, offset 132
// is checked by itself, and the bytes listed after that are the gaps. Together they account for
// each byte once, so a new field has to be taken out of the gap list.
TEST_F(VornSaveTest, TheRecordHoldsEachFieldAtItsOffsetAndLeavesTheRestAlone)
{
    Vorn* vorn = BuildOnFloor();
    LivingWorld::Living* target = Make(FP(kStartX + 50), FP(kFloorY));
    // This is the stable id written at offset 84. The object id held in mTargetId is good only for
    // the running game and never reaches the record.
    target->mTlvInfo = 0x4321;
    Stir(vorn);
    vorn->mTargetId = target->mObjectId;
    // An id that resolves to no object is saved as -1, expected at offset 88.
    vorn->mFightTargetId = 0x7777; // no such object
    // Being the steered character is not a field of the beast. The writer finds it by comparing
    // with this global, and the record shows it as the 1 at offset 64.
    sControlledCharacter_5C1B8C = vorn;
    const std::vector<u8> b = Save(vorn);

    // Some values can be traced through the other tables: offset 72 holds 2, the index of the
    // fighting brain, and offset 104 holds 6, the resource slot from which motion 21 is played.
    const struct
    {
        std::size_t at;
        s32 width;
        s32 value;
    } fields[] = {
        {0, 2, 112},      {4, 4, vorn->mTlvInfo}, {8, 4, 0x2270000},  {12, 4, vorn->mPosY.fpValue},
        {16, 4, -0x18000}, {20, 4, 0x4000},       {24, 2, 1},         {26, 2, 0},
        {28, 4, 0x10000}, {32, 2, 11},            {34, 2, 22},        {36, 2, 33},
        {38, 2, 1},       {40, 2, 21},            {42, 2, 4},         {44, 2, 1},
        {46, 1, 1},       {47, 1, 1},             {48, 4, 0x170F},    {52, 2, 21},
        {54, 2, 26},      {56, 2, 200},           {58, 2, 0},         {64, 1, 1},
        {68, 4, vorn->mVornTlvInfo},              {72, 4, 2},         {80, 2, 12},
        {84, 4, 0x4321},  {88, 4, -1},            {92, 4, 4321},      {96, 4, 4400},
        {100, 4, 22937},  {104, 2, 6},            {108, 4, 501},      {112, 4, 502},
        {116, 4, 503},    {120, 4, 0x30},         {124, 2, 1},        {126, 2, 0},
        {128, 2, 1},      {130, 2, 4},            {136, 4, 77},       {140, 2, 1},
        {142, 2, 54},     {144, 4, 0x2260000},    {148, 4, 0xC70000}, {152, 2, 2},
        {154, 2, 5},      {156, 2, 6},            {158, 2, 0x01 | 0x02 | 0x20},
    };
    for (const auto& f : fields)
    {
        EXPECT_EQ(FieldAt(b, f.at, f.width), f.value) << "offset " << f.at;
    }
    // The commands are stored as pad buttons, not as the beast's own command bits, so the expected
    // value goes through the same conversion.
    EXPECT_EQ(FieldAt(b, 132, 2), InputObject::KeyboardInputToPsxButtons_45EF70(vorn->mInput));
    for (const std::size_t at : {2u, 3u, 60u, 61u, 62u, 63u, 65u, 66u, 67u, 76u, 77u, 78u, 79u, 82u, 83u, 106u, 107u,
                                 134u, 135u})
    {
        EXPECT_EQ(b[at], 0xAB) << "offset " << at;
    }

    // A beast that must not be saved writes nothing.
    vorn->mLivingFlags |= BaseZaduzGameObject::kElectrocuted;
    // The buffer starts full of 0xAB and must stay so. A return of 0 bytes means that no record
    // was made, which the caller has to tell apart from the usual 160.
    std::vector<u8> none(160, 0xAB);
    EXPECT_EQ(vorn->vGetSaveState(none.data()), 0);
    EXPECT_EQ(none, std::vector<u8>(160, 0xAB));
    sControlledCharacter_5C1B8C = nullptr;
}

// Comparing two writes with a load between them catches a field that is saved but not restored, or
// restored from the wrong place, without naming the field.
TEST_F(VornSaveTest, WriteRestoreWriteGivesTheSameBytesAndFindsTheTargetByItsStableId)
{
    Vorn* vorn = BuildOnFloor();
    // Stands in the same world during save and load. Its stable id 0x4321 is in the record, and
    // the load has to turn that back into this object's id.
    LivingWorld::Living* hero = Make(FP(kStartX + 50), FP(kFloorY), FP(1), MivoTypes::eJex_69);
    hero->mTlvInfo = 0x4321;
    Stir(vorn);
    vorn->SetBrain(&Vorn::Brain_1_ChasingEnemy_4A6470);
    vorn->mTargetId = hero->mObjectId;
    const std::vector<u8> first = Save(vorn);
    // The original goes before the load, so nothing the new beast holds can come from it.
    Destroy(vorn);

    Vorn* back = Restore(first);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->mTargetId, hero->mObjectId) << "the hero found again by its stable id";
    EXPECT_TRUE(back->BrainIs(&Vorn::Brain_1_ChasingEnemy_4A6470));
    EXPECT_NE(back->mCollisionLine, nullptr) << "the floor found again";
    // The record has no frame table offset. It has the animation's motion number, 21, from which
    // the load picks the animation again.
    EXPECT_EQ(back->mAnimation.mFrameTableOffset, LivingWorld::TableOf(sVorn_motion_anim_ids[Vorn::eStamp_21]));
    // Masked to the two commands Stir set, because the way through pad buttons may bring other
    // bits along.
    EXPECT_EQ(back->mInput & (InputCommands::eJump | InputCommands::eAction),
              static_cast<u32>(InputCommands::eJump | InputCommands::eAction))
        << "its commands come back through the pad byte";
    EXPECT_EQ(Save(back), first);
    EXPECT_EQ(sControlledCharacter_5C1B8C, nullptr) << "nobody steered it";

    // A target gone by the save is saved as none and the load leaves the beast without one.
    Destroy(hero);
    // The beast still holds the object id of the destroyed hero here. The writer looks the object
    // up, finds none and stores -1 rather than the stale id.
    const std::vector<u8> second = Save(back);
    EXPECT_EQ(FieldAt(second, 84, 4), -1);
    Destroy(back);
    Vorn* again = Restore(second);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->mTargetId, -1);
}

// Uses values the first tests don't: half size, facing left, no floor line, a negative button
// field and the six low flag bits set.
TEST_F(VornSaveTest, ARecordReadIntoABeastGivesBackItsBytesWithTheFillerKept)
{
    World({Floor()}, {{}, {RecordOverFloor()}});
    Path_TLV* record = mPath.TLV_First_Of_Type_In_Camera_4DB6D0(TlvTypes::Vorn_41, 0);
    ASSERT_NE(record, nullptr);
    Fixtures::VornSaveFields f;
    f.objTlvInfo = 0x1234;
    // Names the path record the beast's own settings are read from. It must be one that is loaded,
    // hence the world built first.
    f.vornTlvInfo = static_cast<s32>(mPath.TLVInfo_From_TLVPtr_4DB7C0(record));
    f.xRaw = 0x2300000;
    f.yRaw = 0xC80000;
    // Half of 0x10000, so scale 0.5. Only this and full size are accepted by the reader; 0x9000 is
    // refused in a later test.
    f.scaleRaw = 0x8000;
    f.facingLeft = 1;
    f.animMotion = Vorn::eRun_2;
    f.frame = 13;
    f.currentMotion = Vorn::eRun_2;
    f.nextMotion = Vorn::eAttackSpin_32;
    f.lastLineY = 200;
    // -1 means that the beast was on no line, so the load must leave the line pointer null instead
    // of searching for the floor.
    f.lineType = -1;
    f.brainIndex = Vorn::eBrainChasingEnemy_1;
    f.subState = 2;
    f.timer = 99;
    f.level = 0;
    // Has its sign bit set, so the final byte comparison fails if the field loses its sign on the
    // way in or out.
    f.inputButtons = -128;
    f.vornFlags = 0x3F;
    // Not the usual 0xAB. The same filler is passed to Save at the end, so the gaps match only
    // because the writer leaves them alone.
    f.filler = 0xCD;
    const std::vector<u8> bytes = Fixtures::VornSaveRecord(f);
    Vorn* vorn = Restore(bytes);
    ASSERT_NE(vorn, nullptr);
    EXPECT_EQ(vorn->mTlvInfo, 0x1234);
    EXPECT_EQ(vorn->mCollisionLine, nullptr) << "saved without a line";
    EXPECT_EQ(vorn->mAnimation.mCurrentFrame, 13);
    EXPECT_EQ(vorn->mVornFlags & Vorn::kSavedFlags, 0x3F);
    EXPECT_EQ(Save(vorn, 0xCD), bytes);
}

// Steering and the possessed mark are both state outside the brain pointer: one is a global, the
// other a living flag. The load has to set them again from the record, or the player would be left
// steering nobody.
TEST_F(VornSaveTest, TheSteeredBeastIsSteeredAndPossessedAgain)
{
    Vorn* vorn = BuildOnFloor();
    sControlledCharacter_5C1B8C = vorn;
    vorn->SetBrain(&Vorn::Brain_5_Possessed_4A6180);
    vorn->mReturnLevel = 0;
    vorn->mReturnPath = 1;
    vorn->mReturnCamera = 3;
    const std::vector<u8> bytes = Save(vorn);
    // Cleared before the beast is destroyed, because a steered beast hands control back as it
    // goes. The pointer checked below can then come from the load alone.
    sControlledCharacter_5C1B8C = nullptr;
    Destroy(vorn);
    Vorn* back = Restore(bytes);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(sControlledCharacter_5C1B8C, back);
    EXPECT_TRUE(back->mLivingFlags & BaseZaduzGameObject::kPossessed);
    EXPECT_TRUE(back->BrainIs(&Vorn::Brain_5_Possessed_4A6180));
    sControlledCharacter_5C1B8C = nullptr;
}

// A beast may carry either a record of its own kind, 41, or the one of the spawner that called it,
// 102. The load must accept both as the source of its settings.
TEST_F(VornSaveTest, ASpawnedBeastIsRebuiltFromItsSpawnersRecord)
{
    World({Floor()}, {{}, {Fixtures::VornSpawnerRecord(kRecordX, kFloorY - 10, kRecordX + 25, kFloorY, {}, 5, 2)}});
    Path_TLV* record = mPath.TLV_First_Of_Type_In_Camera_4DB6D0(TlvTypes::VornSpawner_102, 0);
    ASSERT_NE(record, nullptr);
    Fixtures::VornSaveFields f;
    f.vornTlvInfo = static_cast<s32>(mPath.TLVInfo_From_TLVPtr_4DB7C0(record));
    f.objTlvInfo = f.vornTlvInfo;
    f.xRaw = FP(kStartX).fpValue;
    f.yRaw = FP(kFloorY).fpValue;
    f.level = 0;
    Vorn* vorn = Restore(Fixtures::VornSaveRecord(f));
    ASSERT_NE(vorn, nullptr);
    EXPECT_EQ(vorn->mVornTlvInfo, f.vornTlvInfo);
}

// The absent path record is treated as something that may happen in play, unlike the fatal field
// errors of the next test: one warning, no beast, and still the full 160 as the return value.
TEST_F(VornSaveTest, ABeastWhosePathRecordIsNotLoadedIsLeftOutWithAWarning)
{
    Vorn* vorn = BuildOnFloor();
    std::vector<u8> bytes = Save(vorn);
    Destroy(vorn);
    const s32 missing = 0x00012345;
    // Offset 68 holds the id of the beast's path record. The rest of the record stays valid, so
    // this field alone decides the outcome.
    std::memcpy(bytes.data() + 68, &missing, sizeof(missing));
    Fixtures::LogCapture log;
    EXPECT_EQ(Vorn::CreateFromSaveState_4A70A0(bytes.data(), bytes.size()), 160);
    EXPECT_TRUE(Vorns().empty());
    EXPECT_TRUE(log.Contains("[W] Vorn save record: no record " + std::to_string(missing)));
}

// Each row breaks one thing in a record that is otherwise good, and checks that the message names
// the field and, for most rows, its offset or value. No beast may exist after a refusal, so the
// checks have to come before the first allocation.
TEST_F(VornSaveTest, ARecordWithAFieldTheBeastCannotHaveIsFatalBeforeAnythingIsBuilt)
{
    World({Floor()}, {{}, {RecordOverFloor(), Fixtures::DeathDropRecord(400, 10, 420, 30)}});
    Path_TLV* record = mPath.TLV_First_Of_Type_In_Camera_4DB6D0(TlvTypes::Vorn_41, 0);
    ASSERT_NE(record, nullptr);
    Fixtures::VornSaveFields base;
    base.vornTlvInfo = static_cast<s32>(mPath.TLVInfo_From_TLVPtr_4DB7C0(record));
    base.level = 0;
    // Gives a fresh good record with one field overwritten by the low bytes of the value. Rows
    // can't influence one another, since the bytes are made anew at each call.
    const auto with = [&base](std::size_t at, s32 width, s32 value) {
        std::vector<u8> bytes = Fixtures::VornSaveRecord(base);
        std::memcpy(bytes.data() + at, &value, static_cast<std::size_t>(width));
        return bytes;
    };
    const std::vector<u8> good = Fixtures::VornSaveRecord(base);
    // The number of frames is itself the first bad frame index. One less is loaded without
    // complaint at the end of the test.
    const s32 standFrames = FramesOf(Vorn::eStand_0);
    // Offset 126 is the return level, and level 40 does not exist. The 1 at offset 64 marks the
    // beast as steered, without which the camera is not checked.
    std::vector<u8> steeredNowhere = with(126, 2, 40);
    steeredNowhere[64] = 1;
    // Here the return path at offset 128 is wrong, and brain index 5 at offset 72 makes the check
    // apply though the beast is not marked as steered.
    std::vector<u8> possessedNowhere = with(128, 2, 98);
    const s32 possessed = Vorn::eBrainPossessed_5;
    std::memcpy(possessedNowhere.data() + 72, &possessed, 4);
    // A row is a name, the bytes, the length handed to the reader and the texts its message must
    // contain. Slots 7 and 12 lie inside the array of 14, but no motion plays from them, so they
    // are refused like 14 itself.
    const std::vector<Fixtures::RefusedRecord> refused = {
        {"short", good, 159, {"length", "159 bytes"}},
        {"animation's motion", with(40, 2, 40), 160, {"animation's motion", "(offset 40)", "40"}},
        {"current motion", with(52, 2, -1), 160, {"current motion", "(offset 52)", "-1"}},
        {"next motion below -1", with(54, 2, -2), 160, {"next motion", "(offset 54)", "-2"}},
        {"next motion past the table", with(54, 2, 40), 160, {"next motion", "40"}},
        {"brain", with(72, 4, 6), 160, {"brain index", "(offset 72)", "6"}},
        {"brain below 0", with(72, 4, -1), 160, {"brain index", "-1"}},
        {"frame", with(42, 2, standFrames), 160,
         {"animation's frame", "(offset 42)", std::to_string(standFrames)}},
        {"frame below -1", with(42, 2, -2), 160, {"animation's frame", "-2"}},
        {"sprite scale", with(28, 4, 0x9000), 160, {"sprite scale", "(offset 28)", std::to_string(0x9000)}},
        {"line type", with(58, 2, 256), 160, {"line type", "(offset 58)", "256"}},
        {"line type below -1", with(58, 2, -2), 160, {"line type", "-2"}},
        {"an empty slot", with(104, 2, 7), 160, {"resource slot", "(offset 104)", "7"}},
        {"the other empty slot", with(104, 2, 12), 160, {"resource slot", "12"}},
        {"a slot past the array", with(104, 2, 14), 160, {"resource slot", "14"}},
        {"a timer below 0", with(92, 4, -1), 160, {"timer", "(offset 92)", "-1"}},
        {"a last call below 0", with(116, 4, INT32_MIN), 160, {"last call", "(offset 116)", "-2147483648"}},
        {"a next charge below 0", with(112, 4, -5), 160, {"next charge", "(offset 112)"}},
        {"a steered beast's camera in no level", steeredNowhere, 160, {"return camera", "(offset 126)"}},
        {"a possessed beast's camera in no path", possessedNowhere, 160, {"return camera", "(offset 126)"}},
    };
    std::vector<Fixtures::RefusedRecord> checked = refused;
    Path_TLV* drop = mPath.TLV_First_Of_Type_In_Camera_4DB6D0(TlvTypes::DeathDrop_4, 0);
    ASSERT_NE(drop, nullptr);
    // A valid, loaded path record of the wrong kind. This is fatal, whereas an id that finds no
    // record at all only gives a warning.
    Fixtures::VornSaveFields atDrop = base;
    atDrop.vornTlvInfo = static_cast<s32>(mPath.TLVInfo_From_TLVPtr_4DB7C0(drop));
    checked.push_back({"a record of another kind", Fixtures::VornSaveRecord(atDrop), 160, {"kind 4", "41 or 102"}});
    Fixtures::ExpectRecordsRefused(
        checked, "Vorn save record",
        [](const u8* bytes, std::size_t length) { Vorn::CreateFromSaveState_4A70A0(bytes, length); },
        [] { return Vorns().empty(); });

    // The last frame of the table is still a frame, -1 is an animation not stepped yet, and a
    // beast nobody steers keeps whatever camera it last handed back.
    Restore(with(42, 2, standFrames - 1));
    Restore(with(42, 2, -1));
    // Has the same level 40 as steeredNowhere but no steered mark, so the load must go through.
    Restore(with(126, 2, 40));
}

// The table is how a quick load gets from a record's type number to its reader. Calling through
// the entry proves that number, length and function belong together.
TEST_F(VornSaveTest, TheQuickLoadTableRebuildsABeastFromItsRecord)
{
    const QuicksaveLoadEntry* entry = Quicksave_LoadEntryFor(112);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->bytes, 160);
    EXPECT_STREQ(entry->name, "Vorn::CreateFromSaveState_4A70A0");
    Vorn* vorn = BuildOnFloor();
    const std::vector<u8> bytes = Save(vorn);
    Destroy(vorn);
    EXPECT_EQ(entry->reader(bytes.data(), bytes.size()), 160);
    EXPECT_EQ(Vorns().size(), 1u);
}

} // namespace

} // namespace VornSaveTests
