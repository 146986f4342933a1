/*
 * Checks the Spindrel's 120-byte save record from both sides: what the saver writes, and what the
 * loader rebuilds, leaves out or refuses. Most tests build a Spindrel on the floor, save it to
 * bytes, destroy it and load it again, comparing fields or bytes; some patch the bytes in between
 * to reach a state they need. The old Spindrel is destroyed before the load, so the one in the
 * object list afterwards is the loader's. The global controlled character is shared by the tests,
 * and those that set it put it back to null before they end.
 */
#include "TessaroLibMivo/Creatures/Spindrel/SpindrelWorld.hpp"
#include "TessaroLibMivo/Creatures/BeastSaveTestKit.hpp"

#include "Creatures/BeastFrame.hpp"
#include "Creatures/SpindrelWeb.hpp"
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

namespace SpindrelSaveTests {

namespace {

using namespace SpindrelWorld;

using BeastSaveTestKit::FieldAt;

class SpindrelSaveTest : public SpindrelWorldTest
{
protected:
    // The fill is what the buffer holds before the save, so a byte the saver skips still shows it.
    // Two saves compared whole must use the same fill.
    static std::vector<u8> Save(Spindrel* spindrel, u8 fill = 0xAB)
    {
        return BeastSaveTestKit::Save(spindrel, fill);
    }

    static std::vector<Spindrel*> Spindrels() { return Fixtures::ObjectsOfType<Spindrel>(MivoTypes::eSpindrel_96); }

    // The Spindrel the record makes, with its first update's fix-up alone (no brain, no motion).
    static Spindrel* Restore(const std::vector<u8>& bytes)
    {
        // For the target, the record carries a stable id (its mTlvInfo) where the live Spindrel
        // holds an object id, so the fix-up must reach these fields. mWebId is not among them: a
        // saved strand is not looked up but spun anew.
        const auto references = [](Spindrel& s) {
            return std::array<s32*, 3>{&s.mMeatId, &s.mTargetId, &s.mPullRopeId};
        };
        return BeastSaveTestKit::Restore<Spindrel>(MivoTypes::eSpindrel_96, &Spindrel::CreateFromSaveState_4855A0,
                                               bytes, references);
    }

    // A Spindrel that has been about: every saved field away from its start value.
    static void Stir(Spindrel* spindrel)
    {
        // Raw values are 16.16 fixed point: 0x2270000 is 551, -0x18000 is -1.5 and 0x4000 is 0.25.
        spindrel->mPosX = FP_FromRaw(0x2270000);
        spindrel->mVelocityX = FP_FromRaw(-0x18000);
        spindrel->mVelocityY = FP_FromRaw(0x4000);
        // Three different colours, so that two swapped in the record would show.
        spindrel->mRed = 11;
        spindrel->mGreen = 22;
        spindrel->mBlue = 33;
        spindrel->mAnimation.mAnimFlags |= AnimationBase::eBit5_FlipX;
        // The motion goes first because vUpdateAnim picks the animation from it; the frame and its
        // counter are set after that, so that the update cannot overwrite them.
        spindrel->mCurrentMotion = Spindrel::eRunning_3;
        spindrel->vUpdateAnim_487170();
        spindrel->mAnimation.mCurrentFrame = 9;
        spindrel->mAnimation.mFrameChangeCounter = 1;
        spindrel->mHealth = FP_FromRaw(0x170F);
        spindrel->mNextMotion = Spindrel::eHop_5;
        // The record keeps only the whole part in two bytes, so 200.75 is saved as 200.
        spindrel->mLastLineY = FP_FromDouble(200.75);
        // Saved as its row number, 5, not as a pointer.
        spindrel->SetBrain(&Spindrel::Brain_5_SpottedMeat_486880);
        spindrel->mBrainSubState = 12;
        spindrel->mBrainTimer = 4321;
        spindrel->mPatrolTimer = 4400;
        spindrel->mFallXVelocityFactor = FP_FromRaw(22937);
        spindrel->mGroupChaseTimer = 501;
        spindrel->mPossessedLevel = 0;
        spindrel->mPossessedPath = 1;
        spindrel->mPossessedCamera = 4;
        spindrel->mInputCommands = InputCommands::eJump | InputCommands::eAction;
        spindrel->mVoxcallReturnSubState = 6;
        spindrel->mSpindrelFlags |= Spindrel::kResumeMotion | Spindrel::kAppeared | Spindrel::kHissBeforeAttack;
    }
};

TEST_F(SpindrelSaveTest, TheRecordHoldsEachFieldAtItsOffsetAndLeavesTheRestAlone)
{
    Spindrel* spindrel = BuildOnFloor();
    LivingWorld::Living* target = Make(FP(kStartX + 50), FP(kFloorY));
    // The record must hold this value at offset 72, not the target's object id.
    target->mTlvInfo = 0x4321;
    Stir(spindrel);
    spindrel->mTargetId = target->mObjectId;
    spindrel->mMeatId = 0x7777; // no such object
    // Being the controlled character is what sets bit 0x01 of the flags at offset 118.
    sControlledCharacter_5C1B8C = spindrel;
    const std::vector<u8> b = Save(spindrel);

    // Each row is an offset, a width in bytes and the value expected there. The meat id 0x7777
    // names no object, so it is not written as it stands: the reference comes out as -1, the same
    // as having none.
    const struct
    {
        std::size_t at;
        s32 width;
        s32 value;
    } fields[] = {
        {0, 2, 96},        {4, 4, 0x2270000},  {8, 4, spindrel->mPosY.fpValue},
        {12, 4, -0x18000}, {16, 4, 0x4000},    {20, 2, 1},
        {22, 2, 0},        {24, 4, 0x10000},   {28, 2, 11},
        {30, 2, 22},       {32, 2, 33},        {34, 2, 1},
        {36, 2, 3},        {38, 2, 9},         {40, 2, 1},
        {42, 1, 1},        {43, 1, 1},         {44, 4, 0x170F},
        {48, 2, 3},        {50, 2, 5},         {52, 2, 200},
        {54, 2, 0},        {60, 4, static_cast<s32>(spindrel->mSpindrelTlvInfo)},
        {64, 4, -1},       {68, 4, -1},        {72, 4, 0x4321},
        {76, 4, -1},       {80, 4, 5},         {88, 2, 12},
        {92, 4, 4321},     {96, 4, 4400},      {100, 4, 22937},
        {104, 4, 501},     {108, 2, 0},        {110, 2, 1},
        {112, 2, 4},       {116, 2, 6},        {118, 2, 0x01 | 0x02 | 0x10 | 0x40},
    };
    for (const auto& f : fields)
    {
        EXPECT_EQ(FieldAt(b, f.at, f.width), f.value) << "offset " << f.at;
    }
    // Commands are stored as pad buttons, so the expected value goes through the same conversion.
    EXPECT_EQ(FieldAt(b, 114, 2), InputObject::KeyboardInputToPsxButtons_45EF70(spindrel->mInputCommands));
    // The bytes between fields keep the fill. With the table and offset 114 they account for all
    // 120 bytes, so a new field has to be added to one or the other.
    for (const std::size_t at : {2u, 3u, 56u, 57u, 58u, 59u, 84u, 85u, 86u, 87u, 90u, 91u})
    {
        EXPECT_EQ(b[at], 0xAB) << "offset " << at;
    }

    // One that must not be saved writes nothing.
    spindrel->mLivingFlags |= BaseZaduzGameObject::kElectrocuted;
    // Filled beforehand, because a return of 0 alone would not show that the buffer was left
    // untouched.
    std::vector<u8> none(120, 0xAB);
    EXPECT_EQ(spindrel->vGetSaveState(none.data()), 0);
    EXPECT_EQ(none, std::vector<u8>(120, 0xAB));
    sControlledCharacter_5C1B8C = nullptr;
}

TEST_F(SpindrelSaveTest, WriteRestoreWriteGivesTheSameBytesAndFindsTheTargetByItsStableId)
{
    Spindrel* spindrel = BuildOnFloor();
    LivingWorld::Living* hero = Make(FP(kStartX + 50), FP(kFloorY), FP(1), MivoTypes::eJex_69);
    hero->mTlvInfo = 0x4321;
    Stir(spindrel);
    spindrel->mTargetId = hero->mObjectId;
    const std::vector<u8> first = Save(spindrel, 0x5A);
    // The hero stays alive, since the load has to find him by 0x4321.
    Destroy(spindrel);

    Spindrel* back = Restore(first);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->mTargetId, hero->mObjectId) << "the target found again by its stable id";
    EXPECT_TRUE(back->BrainIs(&Spindrel::Brain_5_SpottedMeat_486880));
    EXPECT_NE(back->mCollisionLine, nullptr) << "the floor found again";
    EXPECT_EQ(back->mAnimation.mFrameTableOffset, LivingWorld::TableOf(sSpindrel_motion_anim_ids[Spindrel::eRunning_3]));
    EXPECT_EQ(back->mInputCommands & (InputCommands::eJump | InputCommands::eAction),
              static_cast<u32>(InputCommands::eJump | InputCommands::eAction))
        << "its commands come back through the pad byte";
    // The record's own fields come from the path record again, not from the save.
    EXPECT_FALSE(back->mSpindrelFlags & Spindrel::kHissBeforeAttack);
    // The bytes match although the hiss flag is now off, so the record holds no bit for it.
    EXPECT_EQ(Save(back, 0x5A), first);
    EXPECT_EQ(sControlledCharacter_5C1B8C, nullptr) << "nobody steered it";

    // A target gone by the save is saved as none and the load leaves it without one.
    Destroy(hero);
    const std::vector<u8> second = Save(back);
    EXPECT_EQ(FieldAt(second, 72, 4), -1);
    Destroy(back);
    Spindrel* again = Restore(second);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->mTargetId, -1);
}

TEST_F(SpindrelSaveTest, APossessedSpindrelIsRestoredAsTheControlledCharacter)
{
    Spindrel* spindrel = BuildOnFloor();
    spindrel->vPossessed();
    sControlledCharacter_5C1B8C = spindrel;
    // These must name a real camera: the loader refuses a steered Spindrel whose possession camera
    // does not exist.
    spindrel->mPossessedLevel = 0;
    spindrel->mPossessedPath = 1;
    spindrel->mPossessedCamera = 3;
    const std::vector<u8> bytes = Save(spindrel);
    EXPECT_EQ(FieldAt(bytes, 118, 2) & 0x01, 0x01);
    EXPECT_EQ(FieldAt(bytes, 118, 2) & 0x08, 0x08) << "the chant still held";
    // Cleared before the load, so that the check below can pass only if the loader sets it.
    sControlledCharacter_5C1B8C = nullptr;
    Destroy(spindrel);
    Spindrel* back = Restore(bytes);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(sControlledCharacter_5C1B8C, back);
    EXPECT_TRUE(back->BrainIs(&Spindrel::Brain_6_Possessed_484BC0));
    EXPECT_TRUE(back->mSpindrelFlags & Spindrel::kPossessionChantHeld);
    EXPECT_EQ(back->mPossessedCamera, 3);
    sControlledCharacter_5C1B8C = nullptr;
}

TEST_F(SpindrelSaveTest, ASavedStrandIsSpunAnewAboveItOnItsFirstUpdate)
{
    Spindrel* spindrel = BuildOnFloor();
    Controlled(spindrel->mPosX, spindrel->mPosY);
    std::vector<u8> bytes = Save(spindrel);
    const s32 webStableId = 0x999;
    // Offset 68 holds the strand's id and is -1 without one. Any other value here stands for a
    // strand at the time of the save.
    std::memcpy(bytes.data() + 68, &webStableId, sizeof(webStableId));
    Destroy(spindrel);
    ASSERT_EQ(Spindrel::CreateFromSaveState_4855A0(bytes.data(), bytes.size()), 120);
    ASSERT_EQ(Spindrels().size(), 1u);
    Spindrel* back = Spindrels().back();
    Frame(back);
    const std::vector<SpindrelWeb*> webs = LivingWorld::ListedOf<SpindrelWeb>();
    ASSERT_EQ(webs.size(), 1u);
    EXPECT_EQ(back->mWebId, webs[0]->mObjectId);
    // The new strand is 10 high and ends 10 above the Spindrel: at a height of 200 it would run
    // from 180 to 190.
    EXPECT_EQ(webs[0]->mTop, FP_GetExponent(back->mPosY) - 20);
    EXPECT_EQ(webs[0]->mBottom, FP_GetExponent(back->mPosY) - 10);
}

TEST_F(SpindrelSaveTest, ASpindrelWhosePathRecordIsNotLoadedIsLeftOutWithAWarning)
{
    Spindrel* spindrel = BuildOnFloor();
    std::vector<u8> bytes = Save(spindrel);
    Destroy(spindrel);
    const s32 missing = 0x00012345;
    std::memcpy(bytes.data() + 60, &missing, sizeof(missing));
    Fixtures::LogCapture log;
    // The record still counts as read in full, so a missing path record costs this one Spindrel
    // and not the load.
    EXPECT_EQ(Spindrel::CreateFromSaveState_4855A0(bytes.data(), bytes.size()), 120);
    EXPECT_TRUE(Spindrels().empty());
    EXPECT_TRUE(log.Contains("[W] Spindrel save record: no record " + std::to_string(missing)));
}

TEST_F(SpindrelSaveTest, ARecordWithAFieldTheSpindrelCannotHaveIsFatalBeforeAnythingIsBuilt)
{
    // The second record, a death drop, is there for the case of a save that points at a record of
    // another kind.
    World(Floors(), {{}, {RecordOverFloor(), Fixtures::DeathDropRecord(400, 10, 420, 30)}});
    Path_TLV* record = mPath.TLV_First_Of_Type_In_Camera_4DB6D0(TlvTypes::Spindrel_26, 0);
    ASSERT_NE(record, nullptr);
    Fixtures::SpindrelSaveFields base;
    base.tlvInfo = mPath.TLVInfo_From_TLVPtr_4DB7C0(record);
    base.level = 0;
    base.possessedPath = 1;
    // Copies a sound record and overwrites one field with the low bytes of the value, so that a
    // refusal can come only from that field.
    const auto with = [&base](std::size_t at, s32 width, s32 value) {
        std::vector<u8> bytes = Fixtures::SpindrelSaveRecord(base);
        std::memcpy(bytes.data() + at, &value, static_cast<std::size_t>(width));
        return bytes;
    };
    const std::vector<u8> good = Fixtures::SpindrelSaveRecord(base);
    const s32 idleFrames = Fixtures::SpindrelTableShapeOf(Spindrel::eIdle_0).frames;
    // The possession camera is checked only when bit 0x01 says the Spindrel was steered, so these
    // two need the bit as well as the bad number.
    std::vector<u8> steeredNowhere = with(108, 2, 40);
    steeredNowhere[118] |= 0x01;
    std::vector<u8> steeredToNoCamera = with(112, 2, 100);
    steeredToNoCamera[118] |= 0x01;
    // Each row has a name, the bytes, the length passed and the texts the error must contain. The
    // values sit just outside the limits where there is one: motions run from 0 to 43 (the next
    // motion may also be -1), brain rows from 0 to 9, line types from -1 to 255. The short record
    // has all its bytes, and only the length passed says 119.
    const std::vector<Fixtures::RefusedRecord> refused = {
        {"short", good, 119, {"length", "119 bytes"}},
        {"animation's motion", with(36, 2, 44), 120, {"animation's motion", "(offset 36)", "44"}},
        {"current motion", with(48, 2, -1), 120, {"current motion", "(offset 48)", "-1"}},
        {"next motion below -1", with(50, 2, -2), 120, {"next motion", "(offset 50)", "-2"}},
        {"next motion past the table", with(50, 2, 44), 120, {"next motion", "44"}},
        {"brain row", with(80, 4, 10), 120, {"brain row", "(offset 80)", "10"}},
        {"brain row below 0", with(80, 4, -1), 120, {"brain row", "-1"}},
        {"frame", with(38, 2, idleFrames), 120, {"animation's frame", "(offset 38)", std::to_string(idleFrames)}},
        {"frame below -1", with(38, 2, -2), 120, {"animation's frame", "-2"}},
        {"sprite scale", with(24, 4, 0x9000), 120, {"sprite scale", "(offset 24)", std::to_string(0x9000)}},
        {"line type", with(54, 2, 256), 120, {"line type", "(offset 54)", "256"}},
        {"line type below -1", with(54, 2, -2), 120, {"line type", "-2"}},
        {"a steered one's camera in no level", steeredNowhere, 120, {"possession camera", "(offset 108)"}},
        {"a steered one's camera past the path's", steeredToNoCamera, 120, {"possession camera", "(offset 112)"}},
    };
    std::vector<Fixtures::RefusedRecord> checked = refused;
    Path_TLV* drop = mPath.TLV_First_Of_Type_In_Camera_4DB6D0(TlvTypes::DeathDrop_4, 0);
    ASSERT_NE(drop, nullptr);
    Fixtures::SpindrelSaveFields atDrop = base;
    atDrop.tlvInfo = mPath.TLVInfo_From_TLVPtr_4DB7C0(drop);
    checked.push_back({"a record of another kind", Fixtures::SpindrelSaveRecord(atDrop), 120, {"kind 4", "26"}});
    Fixtures::ExpectRecordsRefused(
        checked, "Spindrel save record",
        [](const u8* bytes, std::size_t length) { Spindrel::CreateFromSaveState_4855A0(bytes, length); },
        [] { return Spindrels().empty(); });

    // The last frame of the table is still a frame, -1 is an animation not stepped yet, a line type
    // of 32 or more is searched by its low five bits, and one nobody steers keeps whatever camera.
    for (const std::vector<u8>& fine : {with(38, 2, idleFrames - 1), with(38, 2, -1), with(54, 2, 255),
                                        with(108, 2, 40)})
    {
        Spindrel* spindrel = Restore(fine);
        ASSERT_NE(spindrel, nullptr);
        Destroy(spindrel);
    }
}

TEST_F(SpindrelSaveTest, TheQuickLoadTableRebuildsASpindrelFromItsRecord)
{
    // 96 is the type number that the record itself starts with.
    const QuicksaveLoadEntry* entry = Quicksave_LoadEntryFor(96);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->bytes, 120);
    EXPECT_STREQ(entry->name, "Spindrel::CreateFromSaveState_4855A0");
    Spindrel* spindrel = BuildOnFloor();
    const std::vector<u8> bytes = Save(spindrel);
    Destroy(spindrel);
    // Called through the table's own pointer, since the name compared above is only text and would
    // not show which function the entry runs.
    EXPECT_EQ(entry->reader(bytes.data(), bytes.size()), 120);
    EXPECT_EQ(Spindrels().size(), 1u);
}

} // namespace

} // namespace SpindrelSaveTests
