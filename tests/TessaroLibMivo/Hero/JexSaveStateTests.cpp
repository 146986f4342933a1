// The hero's save record: its bytes, the hero rebuilt from it (fresh or over the one there is), the
// fix-up of his first update, the records refused, and the restart block of the save image.
#include "AutoPlayer/BaseGameAutoPlayer.hpp"
#include "Core/GameAutoPlayer.hpp"
#include "Core/SavedTime.hpp"
#include "Core/SwitchStates.hpp"
#include "Effects/Electrocute.hpp"
#include "Effects/Shadow.hpp"
#include "Errors/Errors.hpp"
#include "Hero/JexSounds.hpp"
#include "Menus/Quicksave.hpp"
#include "Psx/PsxCd.hpp"
#include "Resources/LvlArchive.hpp"
#include "Resources/ResourceManager.hpp"
#include "TessaroLibMivo/Hero/JexTestFixture.hpp"
#include "fixtures/Common/CdEmulation.hpp"
#include "fixtures/Common/FatalErrors.hpp"
#include "fixtures/Common/TempDir.hpp"
#include "fixtures/Common/LevelArchive.hpp"
#include "fixtures/Mivo/LevelFileLoader.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>
#include <vector>

namespace JexSaveStateTests {

namespace {

using namespace JexTesting;
using Fixtures::FatalOf;

using Bytes = std::array<u8, Jex::kSaveStateBytes>;

// Whole world units. As a fixed-point value it sits in the high half of the word, so position 500
// becomes 500 << 16; the restart block stores the plain 500 in two bytes.
constexpr s32 kHeroX = 500;
// Bytes the hero neither writes nor reads.
constexpr std::size_t kUnwritten[] = {2, 3, 47, 69, 70, 71, 118, 119, 165, 166, 167, 203, 206, 207};

// Reads a little-endian value at a byte offset and sign-extends one- and two-byte fields. A stored
// 0xFF reads as -1 and 0xD928 as -9944, so an expected value with its top bit set must be cast to
// the signed type, as the flags word at 212 is. Four-byte fields come back unchanged: 0xFFF1 stays
// 65521.
s32 Get(const u8* p, std::size_t at, std::size_t size)
{
    u32 v = 0;
    for (std::size_t i = 0; i < size; ++i)
    {
        v |= static_cast<u32>(p[at + i]) << (8 * i);
    }
    if (size == 1)
    {
        return static_cast<s8>(v);
    }
    if (size == 2)
    {
        return static_cast<s16>(v);
    }
    return static_cast<s32>(v);
}

// The inverse of Get: the low bytes go out first and the bits above the field's size are dropped.
// The value is made unsigned before the shift, so a negative one keeps its bit pattern; -2 in two
// bytes becomes FE FF.
void Put(u8* p, std::size_t at, std::size_t size, s32 value)
{
    for (std::size_t i = 0; i < size; ++i)
    {
        p[at + i] = static_cast<u8>(static_cast<u32>(value) >> (8 * i));
    }
}


// Shares the write and restore steps of these tests and undoes what they leave in globals. The
// save image and the path tables outlive a single test, so a test that fills or redirects them
// would otherwise affect the next one.
class JexSaveStateTest : public JexTest
{
protected:
    void SetUp() override
    {
        JexTest::SetUp();
        std::memcpy(mSavedImage, sActiveQuicksaveData_BAF7F8, sizeof(mSavedImage));
    }

    void TearDown() override
    {
        // The blocks were put in the heap by this class, so they are given back before the base
        // fixture takes down the rest. The list is empty in a test that did not call
        // PowerFilesLoaded.
        for (u8** block : mPowerBlocks)
        {
            ResourceManager::FreeResource_49C330(block);
        }
        JexTest::TearDown();
        std::memcpy(sActiveQuicksaveData_BAF7F8, mSavedImage, sizeof(mSavedImage));
        // The restart test points a path record's data at the fixture's own buffer. Setting the
        // tables up again keeps that pointer from outliving the fixture.
        Path_Init_Tables();
    }

    // The record of the hero, written over bytes that all hold the filler.
    static Bytes Write(Jex* hero, u8 filler = 0xA5)
    {
        Bytes bytes;
        bytes.fill(filler);
        EXPECT_EQ(hero->vGetSaveState(bytes.data()), Jex::kSaveStateBytes);
        return bytes;
    }

    // Restored as the loader does it: the record, then the flag that has the next update fix him up.
    static Jex* Restore(const Bytes& bytes)
    {
        EXPECT_EQ(Jex::CreateFromSaveState_44D4F0(bytes.data(), bytes.size()), Jex::kSaveStateBytes);
        sActiveHero_5C1B68->mLivingFlags |= BaseZaduzGameObject::kRestoredFromSave;
        return sActiveHero_5C1B68;
    }

    // An object of the path record, for the hero's ids to name.
    LivingWorld::Living* Referenced(s32 tlvInfo)
    {
        LivingWorld::Living* obj = Make(FP(kHeroX), FP(kFloorY));
        obj->mTlvInfo = tlvInfo;
        return obj;
    }

    // The power files in the heap, as the level holds them.
    void PowerFilesLoaded()
    {
        const std::vector<u8> bytes(64, 0);
        // The order matters: the power slot test finds the blocks by index, 0 to 2 for the
        // transformation (117, 121, 355) and 3 to 5 for the fart slots (6017, 25, 301).
        for (const s32 id : {117, 121, 355, 6017, 25, 301})
        {
            mPowerBlocks.push_back(PutInHeap(bytes, static_cast<u32>(id)));
        }
    }

    // A hero with a value in nearly every field, standing frozen (so that his update stops after the
    // fix-up) on the floor, facing left in the middle of his walk.
    Jex* BusyHero()
    {
        Jex* hero = StandingHero(kHeroX);
        hero->mCurrentMotion = 1;
        hero->mAnimation.Set_Animation_Data_409C80(OffsetOf(375), hero->mResources.ItemAt(1));
        // Frozen, the update stops before the handler; the animation steps on.
        hero->mJexFlags = Jex::eFrozen;
        // Four frames take the animation past frame 0; the offset test checks this, because a
        // frame of 0 could not be told from a field that was merely cleared.
        for (s32 i = 0; i < 4; ++i)
        {
            Frame(hero);
        }
        hero->mAnimation.mAnimFlags |= AnimationBase::eBit5_FlipX;
        hero->mAnimation.mRenderLayer = 27;
        hero->mVelocityX = Raw(-123456);
        hero->mVelocityY = Raw(7);
        hero->mPathId = 3;
        hero->mLevelId = 0;
        hero->mScale = 1;
        hero->mHealth = Raw(40000);
        hero->mNextMotion = 6;
        hero->mLastLineY = FP(kFloorY);
        hero->mXDeceleration = Raw(3000);
        hero->mSpareValue = 99;
        hero->mActionState = 0xFFF1;
        hero->mMotionCounter = 1234;
        hero->mWaitUntilFrame = 77;
        hero->mHealthRegainFrame = 88;
        hero->mMood = 5;
        hero->mPendingVoice = 14;
        hero->mPendingVoiceFrame = 600;
        hero->mThrowableCount = 4;
        hero->mInputLatch = static_cast<s32>(Cmd::eJump);
        hero->mInputLatch2 = static_cast<s32>(Cmd::eThrow);
        hero->mShotMotion = 16;
        hero->mInvisibleUntilFrame = 900;
        hero->mChantReleased = 1;
        hero->mInvisibilityDuration = 150;
        hero->mHandStoneCamIndex = 2;
        hero->mHandStoneRecordType = 61;
        hero->mHandStoneMovieId = 9;
        // Entry i holds 100 + i and lands at offset 174 + 2 * i: entry 0 gives 100 at 174, entry
        // 13 gives 113 at 200.
        for (s16 i = 0; i < 14; ++i)
        {
            hero->mDestination[i] = static_cast<s16>(100 + i);
        }
        // A nonzero count here makes a restore fill the fart's resource slots. It is cleared
        // because the tests using this hero do not put the power files in the heap.
        hero->mDestination[Jex::kFartPowerEntry] = 0;
        hero->mThrowDirection = 8;
        hero->mPortalSubState = 3;
        // Replaces the flags the frames ran with. These bits are gathered with others into the
        // word at 212, so a new saved flag has to be added to the expected sum there.
        hero->mJexFlags = Jex::eFrozen | Jex::eSoftLanding | Jex::eHealingPower | 0x8;
        hero->mJexFlags2 = Jex::eEnteredFromLevel11;
        hero->mLivingFlags |= BaseZaduzGameObject::kElectrocuted | BaseZaduzGameObject::kTeleporting;
        hero->mShadow->mFlags = Shadow::kEnabled | Shadow::kFromFrameBottom;
        return hero;
    }

    std::vector<u8**> mPowerBlocks;
    u8 mSavedImage[kQuicksaveImageBytes] = {};
};

// Pins the layout byte by byte. A round trip alone would still pass if the writer and the reader
// moved a field together, and older saves would then be misread.
TEST_F(JexSaveStateTest, TheRecordHoldsEachFieldAtItsOffset)
{
    Jex* hero = BusyHero();
    LivingWorld::Living* lift = Referenced(0x50607);
    // The platform and the portal name an object that exists, so offsets 60 and 208 receive its
    // path-record reference 0x50607, not its run-time id. The slap target has no object behind it
    // and goes out as the raw 4444.
    hero->mPlatformId = lift->mObjectId;
    hero->mSlapTargetId = 4444; // no object has this id
    hero->mBirdPortalId = lift->mObjectId;
    hero->mAnimation.mFrameChangeCounter = 0;
    // The record keeps the animation's age and not the frame it was set on: now - (now - 17) = 17
    // at offset 120. A restore subtracts the age from the frame counter of that moment.
    hero->mAnimSetFrame = static_cast<s32>(sGnFrame_5C1B84) - 17;
    const Bytes r = Write(hero);

    struct Field
    {
        std::size_t at;
        std::size_t size;
        s32 value;
    };
    const Field fields[] = {
        {0, 2, 69},
        {4, 4, hero->mPosX.fpValue},
        {8, 4, kFloorY << 16},
        {12, 4, -123456},
        {16, 4, 7},
        {20, 2, 3},
        {22, 2, 0},
        {24, 4, 0x10000},
        {28, 2, 1},
        {30, 2, hero->mRed},
        {36, 2, 1},
        {38, 2, 1},
        {40, 2, hero->mAnimation.mCurrentFrame},
        {42, 2, 1}, // a counter of 0 goes out as 1
        {44, 1, 27},
        {45, 1, 1},
        {46, 1, 1},
        {48, 4, 40000},
        {52, 2, 1},
        {54, 2, 6},
        {56, 2, kFloorY},
        {58, 2, 0},
        {60, 4, 0x50607}, // the lift's path-record reference
        {64, 2, 1},
        {66, 2, 0},
        {68, 1, 1},
        {72, 4, 3000},
        {76, 4, 99},
        {80, 4, 0xFFF1}, // zero-extended
        {84, 4, 1234},
        {88, 4, 77},
        {92, 4, 88},
        {96, 2, 5},
        {98, 2, 14},
        {100, 4, 600},
        {108, 1, 4},
        {109, 1, 0},
        {112, 2, InputObject::KeyboardInputToPsxButtons_45EF70(static_cast<s32>(Cmd::eJump))},
        {114, 2, InputObject::KeyboardInputToPsxButtons_45EF70(static_cast<s32>(Cmd::eThrow))},
        {116, 2, 16},
        {120, 4, 17},
        {148, 4, 4444}, // no object: the raw id
        {156, 4, 900},
        {160, 2, 1},
        {162, 2, 150},
        {164, 1, 2},
        {168, 4, 61},
        {172, 2, 9},
        {174, 2, 100},
        {200, 2, 113},
        {202, 1, 8},
        {204, 2, 3},
        {208, 4, 0x50607},
        // 0x800 + 0x20 + 0x8 + 0x100 from the hero's flags, 0x1000 teleporting, 0x4000 and 0x8000.
        {212, 2, static_cast<s16>(0x800 | 0x20 | 0x8 | 0x100 | 0x1000 | 0x4000 | 0x8000)},
    };
    for (const Field& f : fields)
    {
        EXPECT_EQ(Get(r.data(), f.at, f.size), f.value) << "offset " << f.at;
    }
    EXPECT_NE(hero->mAnimation.mCurrentFrame, 0);
    EXPECT_EQ(Get(r.data(), 124, 4), -1);
    // The last word keeps the buffer's bits except 0x1.
    EXPECT_EQ(r[214], 0xA5);
    EXPECT_EQ(r[215], 0xA5);
    // 0xA5 already has bit 0x1 set, so the first write cannot show that the hero sets it. Over
    // zeros the byte comes out as exactly 0x01, from the hero's second flag word.
    EXPECT_EQ(Write(hero, 0x00)[214], 0x01);
    for (const std::size_t at : kUnwritten)
    {
        EXPECT_EQ(r[at], 0xA5) << "offset " << at;
    }
}

TEST_F(JexSaveStateTest, TheColourOfAnElectrocutedHeroIsTheOneHisElectrocutionRemembers)
{
    Jex* hero = StandingHero(kHeroX);
    // Another target's electrocution comes first in the list and is passed over.
    LivingWorld::Living* other = Make(FP(kHeroX), FP(kFloorY));
    other->SetRGB(1, 2, 3);
    auto* first = mivo_new<Electrocute>();
    first->ctor_4E5E80(other, 0, 0);
    // This colour, the brightened 255 and the remembered 127 are all different, so the expected
    // 127 can come only from the electrocution's own copy.
    hero->SetRGB(10, 20, 30);
    auto* own = mivo_new<Electrocute>();
    own->ctor_4E5E80(hero, 0, 0);
    // Its first update brightens him and marks him; what it remembers for the hero is his own tint.
    first->vUpdate();
    own->vUpdate();
    ASSERT_TRUE(hero->mLivingFlags & BaseZaduzGameObject::kBeingElectrocuted);
    EXPECT_EQ(hero->mRed, 255);

    const Bytes r = Write(hero);
    EXPECT_EQ(Get(r.data(), 30, 2), 127);
    EXPECT_EQ(Get(r.data(), 32, 2), 127);
    EXPECT_EQ(Get(r.data(), 34, 2), 127);
    // The electrocution still exists, but the flag decides where the colour is read. With it
    // clear, the writer takes the hero's current red of 255.
    hero->mLivingFlags &= static_cast<u16>(~BaseZaduzGameObject::kBeingElectrocuted);
    EXPECT_EQ(Get(Write(hero).data(), 30, 2), 255) << "not while the flag is clear";
}

TEST_F(JexSaveStateTest, WrittenRestoredAndWrittenAgainTheRecordIsTheSame)
{
    // The two passes take different routes through the restore: one has to build a hero, the other
    // overwrites one whose fields were changed on purpose. A field the restore forgets keeps its
    // changed value in the second pass and shows up as a differing byte.
    for (const bool fresh : {true, false})
    {
        SCOPED_TRACE(fresh ? "onto a fresh hero" : "onto the hero there is");
        Jex* hero = BusyHero();
        const s32 heroId = hero->mObjectId;
        LivingWorld::Living* lift = Referenced(0x70001);
        LivingWorld::Living* wheel = Referenced(0x70002);
        hero->mPlatformId = lift->mObjectId;
        hero->mWorkWheelId = wheel->mObjectId;
        hero->mBirdPortalId = wheel->mObjectId;
        const Bytes first = Write(hero);

        if (fresh)
        {
            Destroy(hero);
            // With no hero, the global points at a placeholder object and not at null. A test for
            // a missing hero must compare with that placeholder.
            ASSERT_EQ(sActiveHero_5C1B68, spJex_554D5C);
        }
        else
        {
            // Everything the record holds is changed in the hero it is restored onto.
            hero->mPosX = FP(10);
            hero->mPosY = FP(20);
            hero->mHealth = FP(1);
            hero->mCurrentMotion = 17;
            hero->mAnimation.mAnimFlags &= ~AnimationBase::eBit5_FlipX;
            hero->mAnimation.mRenderLayer = 3;
            hero->mFlags.Clear(BaseGameObject::kDrawable);
            hero->mJexFlags = Jex::eFrozen;
            hero->mJexFlags2 = 0;
            hero->mLivingFlags &= static_cast<u16>(~BaseZaduzGameObject::kTeleporting);
            hero->mShadow->mFlags = 0;
            hero->mPlatformId = -1;
            hero->mWorkWheelId = -1;
            hero->mDestination[3] = 0;
            hero->mInputLatch = 0;
        }

        Jex* restored = Restore(first);
        EXPECT_EQ(restored->mObjectId == heroId, !fresh) << "a fresh hero is a new object";
        ASSERT_NE(restored, spJex_554D5C);
        EXPECT_EQ(restored->mCollisionLine, nullptr) << "found again by the first update";
        // The record carries the frozen flag, so this update does the fix-up and stops before the
        // motion handler could move him and alter the second record.
        restored->vUpdate();
        EXPECT_EQ(restored->mCollisionLine, LineAt(0));
        const Bytes second = Write(restored);
        // Comparing byte by byte names each offset that differs. The skipped bytes match too,
        // since both records start from the same filler.
        for (std::size_t at = 0; at < second.size(); ++at)
        {
            EXPECT_EQ(second[at], first[at]) << "offset " << at;
        }
        Destroy(restored);
        Destroy(lift);
        Destroy(wheel);
    }
}

TEST_F(JexSaveStateTest, TheFirstUpdateTurnsReferencesBackIntoIdsAndFindsTheLine)
{
    Jex* hero = BusyHero();
    LivingWorld::Living* lift = Referenced(0x60001);
    hero->mPlatformId = lift->mObjectId;
    hero->mSlapTargetId = 3333; // nothing has it
    hero->mOrbWhirlWindId = -1;
    hero->mLivingFlags |= BaseZaduzGameObject::kInvisible;
    // An invisible hero whose time is already over. The fix-up gives him two more frames, so frame
    // N yields N + 2, and creates the effect object whose id is checked below.
    hero->mInvisibleUntilFrame = 0;
    const Bytes r = Write(hero);

    Jex* restored = Restore(r);
    EXPECT_EQ(restored->mPlatformId, 0x60001) << "a reference until the first update";
    EXPECT_EQ(restored->mSlapTargetId, 3333);
    EXPECT_EQ(restored->mSavedLineType, 0);
    // Lifted 7 units off the floor to show that the line is searched for below him and that he is
    // put back onto it, not left at his saved height.
    restored->mPosY = FP(kFloorY - 7);
    restored->vUpdate();
    EXPECT_EQ(restored->mPlatformId, lift->mObjectId);
    EXPECT_EQ(restored->mSlapTargetId, -1) << "no path record answers to a raw id";
    EXPECT_EQ(restored->mOrbWhirlWindId, -1);
    EXPECT_EQ(restored->mCollisionLine, LineAt(0));
    EXPECT_NEAR(FP_GetDouble(restored->mPosY), kFloorY, 0.5) << "at the line's hit point";
    // The saved line type is needed for one search only: it is 0 after the restore and -1 once the
    // fix-up has used it.
    EXPECT_EQ(restored->mSavedLineType, -1);
    EXPECT_EQ(restored->mInvisibleUntilFrame, static_cast<s32>(sGnFrame_5C1B84) + 2);
    BaseGameObject* effect = sObjectIds_5C1B70.Find_449CF0(restored->mInvisibleEffectId);
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->Type(), MivoTypes::eInvisibleEffect_75);
}

TEST_F(JexSaveStateTest, ThePlatformLinesAreFoundAgainByTheirTypeModuloThirtyTwo)
{
    struct Case
    {
        const char* what;
        u8 lineType;
        bool halfScale;
    };
    const Case cases[] = {
        {"a full-scale platform", PlatformBase::kFullScaleLineType, false},
        {"a half-scale platform", PlatformBase::kHalfScaleLineType, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The floor lies far below: only the platform's line is within reach of the ray.
        Jex* hero = StandingHero(kHeroX, {Floor(0, 1125, 600)});
        LivingWorld::Platform* platform =
            MakePlatform(kHeroX - 40, kFloorY, kHeroX + 40, kFloorY + 20, c.halfScale ? LivingWorld::Half() : FP(1));
        ASSERT_NE(platform->mPlatformCollisionLine, nullptr);
        ASSERT_EQ(platform->mPlatformCollisionLine->mLineType, c.lineType);
        // He is put on the platform's line by hand, without the landing code, so the record takes
        // its line type directly from that line.
        hero->mPosY = FP(kFloorY);
        hero->mCollisionLine = platform->mPlatformCollisionLine;
        hero->mJexFlags |= Jex::eFrozen;
        const Bytes r = Write(hero);
        EXPECT_EQ(Get(r.data(), 58, 2), c.lineType);

        Jex* restored = Restore(r);
        restored->mPosY = FP(kFloorY - 5);
        restored->vUpdate();
        EXPECT_EQ(restored->mCollisionLine, platform->mPlatformCollisionLine);
        EXPECT_EQ(restored->mPosY.fpValue, FP(kFloorY).fpValue);
        Destroy(restored);
        Destroy(platform);
    }
}

TEST_F(JexSaveStateTest, TheControlledCharacterIsTheHeroOnlyWhenTheRecordSaysSo)
{
    for (const u8 controlled : {0, 1})
    {
        SCOPED_TRACE(controlled);
        Jex* hero = StandingHero(kHeroX);
        Bytes r = Write(hero);
        // The hero had control when the record was written, so the byte is set by hand to cover
        // both cases. With 0 the creature keeps control; with 1 the restore takes it from the
        // creature and gives it to the hero.
        r[68] = controlled;
        // A possessed creature has control, as its own record would have left it.
        LivingWorld::Living* creature = Make(FP(kHeroX), FP(kFloorY));
        sControlledCharacter_5C1B8C = creature;
        Restore(r);
        EXPECT_EQ(sControlledCharacter_5C1B8C, controlled ? static_cast<BaseGameObject*>(hero) : creature);
        Destroy(hero);
        Destroy(creature);
    }
}

// The motion counter is stepped both ways and led by some frames, the wait is led by a bird's delay,
// the invisibility is lengthened and the animation's age is taken from the frame counter: values
// the game cannot have written come back where that stays within 32 bits, every other as it was.
TEST_F(JexSaveStateTest, TimersBeyondWhatTheGameWritesComeBackWithinReach)
{
    constexpr s32 kNow = 9000;
    constexpr s32 kMin = static_cast<s32>(0x80000000u);
    constexpr s32 kMax = 0x7FFFFFFF;
    // Each row patches one four-byte field and names the member it restores to. The wait is
    // bounded relative to the current frame, so its highest value becomes 9000 + kSavedTimeReach.
    // The motion counter is held that far from the 32-bit ends instead, because it also carries
    // small state numbers such as 3, which must come back unchanged.
    const struct
    {
        const char* name;
        std::size_t at;
        s32 saved;
        s32 Jex::*field;
        s32 restored;
    } cases[] = {
        {"motion counter, a death state", 84, 3, &Jex::mMotionCounter, 3},
        {"motion counter, a frame", 84, kNow + 40, &Jex::mMotionCounter, kNow + 40},
        {"motion counter, lowest", 84, kMin, &Jex::mMotionCounter, kMin + kSavedTimeReach},
        {"motion counter, highest", 84, kMax, &Jex::mMotionCounter, kMax - kSavedTimeReach},
        {"wait", 88, kNow + 12, &Jex::mWaitUntilFrame, kNow + 12},
        {"wait, highest", 88, kMax, &Jex::mWaitUntilFrame, kNow + kSavedTimeReach},
        {"animation age", 120, 25, &Jex::mAnimSetFrame, kNow - 25},
        {"animation age, lowest", 120, kMin, &Jex::mAnimSetFrame, kNow - kSavedTimeReach},
        {"not invisible", 156, 0, &Jex::mInvisibleUntilFrame, 0},
        {"invisible, highest", 156, kMax, &Jex::mInvisibleUntilFrame, kMax - kSavedTimeReach},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        Jex* hero = StandingHero(kHeroX);
        // Set before the restore, which measures from it: an age of 25 becomes frame 9000 - 25 =
        // 8975. No update follows, so the fields are seen as the restore left them.
        sGnFrame_5C1B84 = kNow;
        Bytes r = Write(hero);
        Put(r.data(), c.at, 4, c.saved);
        Restore(r);
        EXPECT_EQ(hero->*c.field, c.restored);
        Destroy(hero);
    }
}

TEST_F(JexSaveStateTest, PowerSlotsAreRefilledOrEmptiedByThePowersTheRecordHolds)
{
    PowerFilesLoaded();
    struct Case
    {
        const char* what;
        bool fresh;
        bool vortaal;
        bool fart;
    };
    const Case cases[] = {
        {"both powers onto a fresh hero", true, true, true},
        {"the transformation alone onto the hero there is", false, true, false},
        {"no power onto a hero whose slots are full", false, false, false},
        {"an expired transformation onto a hero whose slots are full", false, false, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Jex* hero = StandingHero(kHeroX);
        hero->mPowerExpiryFrame = c.vortaal ? 5000 : 0;
        // Set in each case, even those without the transformation. What decides is the expiry
        // frame: 5000 refills the slots and 0 leaves them empty.
        hero->mHasVortaalPower = 1;
        hero->mDestination[Jex::kFartPowerEntry] = c.fart ? 1 : 0;
        const Bytes r = Write(hero);
        if (c.fresh)
        {
            Destroy(hero);
        }
        else
        {
            // Fills the transformation's slots on the living hero, so a record without that power
            // has to clear them. A restore that only added resources would leave stale pointers
            // there.
            hero->Get_Vortaal_Resources_45AA20();
        }

        Jex* restored = Restore(r);
        const s32 vortaalIds[] = {117, 121, 355};
        for (s16 i = 0; i < 3; ++i)
        {
            u8** expected = c.vortaal ? mPowerBlocks[static_cast<std::size_t>(i)] : nullptr;
            EXPECT_EQ(restored->mResources.ItemAt(Jex::kVortaalResourceSlot + i), expected) << vortaalIds[i];
        }
        // Slots 22, 23 and 24 hold the fart, the hero's blow-up and the explosion.
        const std::size_t fartBlocks[] = {3, 4, 5};
        for (s16 i = 0; i < 3; ++i)
        {
            u8** expected = c.fart ? mPowerBlocks[fartBlocks[i]] : nullptr;
            EXPECT_EQ(restored->mResources.ItemAt(Jex::kFartResourceSlot + i), expected) << i;
        }
        Destroy(restored);
    }
}

TEST_F(JexSaveStateTest, ARecordWithAValueTheGameNeverWritesIsRefusedBeforeAnythingChanges)
{
    struct Case
    {
        std::size_t at;
        std::size_t size;
        s32 value;
        // Empty: the value is one the game writes.
        const char* refused;
    };
    // The frame limit depends on the animation, so it is taken from the fixture's animation 271.
    // The first frame past it is matched by the field's name alone, since its number is not fixed.
    const s32 lastFrame = Fixtures::JexAnimFrameCount(271) - 1;
    // The rows sit on both sides of a limit where they can: motion 129 passes and 130 does not,
    // layer 42 passes and 43 does not. The sprite scale takes exact values, so 0x10001 is refused
    // though it is one step from full scale. Values in the messages are read as signed, which
    // turns 0xFF into -1 and 0x80 into -128.
    const Case cases[] = {
        {38, 2, 130, "motion (38) 130"},
        {38, 2, -1, "motion (38) -1"},
        {52, 2, 200, "motion (52) 200"},
        {54, 2, -2, "next motion (54) -2"},
        {54, 2, 129, ""},
        {116, 2, -1, ""},
        {116, 2, -2, "shot motion (116) -2"},
        {116, 2, 130, "shot motion (116) 130"},
        {40, 2, -1, ""},
        {40, 2, lastFrame, ""},
        {40, 2, lastFrame + 1, "frame (40)"},
        {40, 2, -2, "frame (40) -2"},
        {44, 1, 42, ""},
        {44, 1, 43, "render layer (44) 43"},
        {44, 1, 0xFF, "render layer (44) -1"},
        {202, 1, 8, ""},
        {202, 1, 9, "throw direction (202) 9"},
        {24, 4, 0x8000, ""},
        {24, 4, 0x10001, "sprite scale (24) 65537"},
        {24, 4, 0, "sprite scale (24) 0"},
        {58, 2, 255, ""},
        {58, 2, 256, "line type (58) 256"},
        {58, 2, -2, "line type (58) -2"},
        {98, 2, kTallekSfxCount - 1, ""},
        {98, 2, kTallekSfxCount, "pending voice (98) 29"},
        {98, 2, -5, "pending voice (98) -5"},
        {164, 1, 0, ""},
        {164, 1, 0x80, "hand-stone camera index (164) -128"},
    };
    Jex* hero = StandingHero(kHeroX);
    const Bytes good = Write(hero);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.at) + " = " + std::to_string(c.value));
        // Each case starts from the good record, so a refusal can be blamed on the one value that
        // was changed.
        Bytes r = good;
        Put(r.data(), c.at, c.size, c.value);
        // Neither value is in the record, which holds position 500. They show whether the restore
        // touched the hero: 7 remains after a refusal, and 500 replaces it when the record is
        // accepted. An accepted case overwrites them, so they are set again each time.
        hero->mPosX = FP(7);
        hero->mHealth = FP(0);
        const std::string fatal = FatalOf([&r] { Jex::CreateFromSaveState_44D4F0(r.data(), r.size()); });
        if (*c.refused)
        {
            EXPECT_NE(fatal.find("Hero save record"), std::string::npos) << fatal;
            EXPECT_NE(fatal.find(c.refused), std::string::npos) << fatal;
            EXPECT_EQ(hero->mPosX.fpValue, FP(7).fpValue) << "the hero is left as he was";
            EXPECT_EQ(hero->mHealth.fpValue, 0);
        }
        else
        {
            EXPECT_EQ(fatal, "");
            EXPECT_EQ(hero->mPosX.fpValue, FP(kHeroX).fpValue);
        }
    }
    EXPECT_EQ(sActiveHero_5C1B68, hero);
}

TEST_F(JexSaveStateTest, ARefusedRecordBuildsNoHero)
{
    Jex* hero = StandingHero(kHeroX);
    Bytes r = Write(hero);
    Destroy(hero);
    Put(r.data(), 38, 2, 300);
    // Counted after the hero is gone, so an object built and then abandoned by the refused restore
    // would raise the number.
    const s32 objects = gBaseGameObject_list_BB47C4->Size();
    EXPECT_NE(FatalOf([&r] { Jex::CreateFromSaveState_44D4F0(r.data(), r.size()); }), "");
    EXPECT_EQ(sActiveHero_5C1B68, spJex_554D5C);
    EXPECT_EQ(gBaseGameObject_list_BB47C4->Size(), objects);
}

TEST_F(JexSaveStateTest, TheRestartBlockLandsAtItsOffsetsAndTheGameIsSavedBehindIt)
{
    Jex* hero = StandingHero(kHeroX);
    // The quick save walks the path's records by the level table's entry for it.
    *Path_Get_Bly_Record_460F30(LevelIds::eMenu_0, 1)->pathData = mData;
    SwitchStates_Set_465FF0(7, 3);
    // Index 255 checks the far end of the table. Index 8, which was not set, must later read 0 and
    // not 0xEE, showing that the unset states are written as well.
    SwitchStates_Set_465FF0(255, 1);
    gMap_5C3030.currentCamera = 4;
    std::memset(sActiveQuicksaveData_BAF7F8, 0xEE, kQuicksaveImageBytes);
    hero->mContinuePointSaveId = 42;
    // The flag asks the hero's next update for the save. The update clears it again, so one
    // request gives one save and not one per frame.
    hero->mJexFlags2 |= Jex::eWriteRestartSave;
    hero->vUpdate();
    EXPECT_EQ(hero->mJexFlags2 & Jex::eWriteRestartSave, 0);

    const u8* image = sActiveQuicksaveData_BAF7F8;
    EXPECT_EQ(Get(image, 0x20E, 2), 42) << "the world-info writer leaves the save id alone";
    // Both blocks share one layout and are written in the same update, so they hold the same
    // frame, level, path, camera and position.
    for (const std::size_t info : {kQuicksaveRestartWorldInfoOffset, kQuicksaveWorldInfoOffset})
    {
        SCOPED_TRACE(info);
        EXPECT_EQ(static_cast<u32>(Get(image, info + 0x00, 4)), sGnFrame_5C1B84);
        EXPECT_EQ(Get(image, info + 0x04, 2), gMap_5C3030.currentLevel);
        EXPECT_EQ(Get(image, info + 0x06, 2), gMap_5C3030.currentPath);
        EXPECT_EQ(Get(image, info + 0x08, 2), 4);
        EXPECT_EQ(Get(image, info + 0x0C, 2), kHeroX);
        EXPECT_EQ(Get(image, info + 0x10, 2), 1);
        EXPECT_EQ(image[info + 0x3E], 0xEE) << "the last two bytes are not written";
    }
    EXPECT_EQ(image[kQuicksaveRestartWorldInfoOffset + 0x0A], 0xEE);

    Bytes record;
    std::memcpy(record.data(), image + kQuicksaveRestartJexStateOffset, record.size());
    // The filler matches the one in the image, so the skipped bytes and the kept bits of the last
    // word agree and the records can be compared whole.
    const Bytes now = Write(hero, 0xEE);
    EXPECT_EQ(record, now);

    for (const std::size_t states : {kQuicksaveRestartSwitchStatesOffset, kQuicksaveSwitchStatesOffset})
    {
        EXPECT_EQ(image[states + 7], 3);
        EXPECT_EQ(image[states + 255], 1);
        EXPECT_EQ(image[states + 8], 0);
    }

    // The quick save behind it: the hero's record is the one object record, then four zero bytes.
    EXPECT_EQ(Get(image, kQuicksaveObjectStatesOffset, 2), 69);
    EXPECT_EQ(std::memcmp(image + kQuicksaveObjectStatesOffset, now.data(), now.size()), 0);
    EXPECT_EQ(Get(image, kQuicksaveObjectStatesOffset + Jex::kSaveStateBytes, 4), 0);
    EXPECT_EQ(static_cast<s32>(Get(image, kQuicksaveObjectCountOffset, 4)), sAccumulatedObjectCount_5C1BF4);
}

TEST_F(JexSaveStateTest, NothingIsSavedWhileTheHeroIsDead)
{
    Jex* hero = StandingHero(kHeroX);
    hero->mHealth = FP(0);
    std::memset(sActiveQuicksaveData_BAF7F8, 0xEE, kQuicksaveImageBytes);
    Quicksave_4C90D0();
    // The assertion stops at the first byte that differs, which avoids a separate failure for each
    // byte of the image.
    for (std::size_t at = 0; at < kQuicksaveImageBytes; ++at)
    {
        ASSERT_EQ(sActiveQuicksaveData_BAF7F8[at], 0xEE) << at;
    }
}

// The motion's file is loaded by the name of its slot when the level's loader has not brought it.
class JexSaveStateFilesTest : public JexSaveStateTest
{
protected:
    // The archive holds a single file with animation resource 11, so a restore that asked for any
    // other name would find nothing.
    void SetUp() override
    {
        JexSaveStateTest::SetUp();
        const std::vector<u8> pull = Fixtures::WriteAnimResource(Fixtures::JexAnimResource(11)).bytes;
        mLoader = std::make_unique<Fixtures::LevelFileLoader>(std::vector<Fixtures::ArchiveFile>{
            {"JEXPULL.BAN", Fixtures::WriteResourceChain({{Fixtures::ResourceType("Anim"), 11, pull, 0, 0}})}});
        ASSERT_TRUE(mLoader->ok);
    }

    void TearDown() override
    {
        // The loader goes first, in the reverse order of SetUp.
        mLoader.reset();
        JexSaveStateTest::TearDown();
    }

    std::unique_ptr<Fixtures::LevelFileLoader> mLoader;
};

TEST_F(JexSaveStateFilesTest, AMotionWhoseFileIsNotInItsSlotLoadsTheSlotsFileByName)
{
    Jex* hero = StandingHero(kHeroX);
    hero->mJexFlags |= Jex::eFrozen;
    Bytes r = Write(hero);
    // The lever pull (motion 99) lives in slot 2, JEXPULL.BAN, which nothing has loaded.
    Put(r.data(), 38, 2, 99);
    Put(r.data(), 52, 2, 99);
    // The frame was written for the standing animation. A restore checks it against the animation
    // of the motion, so it is set to 0, which fits the new one too.
    Put(r.data(), 40, 2, 0);
    // Shows that the resource is absent beforehand; finding it afterwards then proves that the
    // restore loaded it.
    ASSERT_EQ(ResourceManager::GetLoadedResource_49C2A0(ResourceManager::Resource_Anim, 11, 0, 0), nullptr);

    Jex* restored = Restore(r);
    u8** pull = ResourceManager::GetLoadedResource_49C2A0(ResourceManager::Resource_Anim, 11, 0, 0);
    ASSERT_NE(pull, nullptr);
    EXPECT_EQ(restored->mResources.ItemAt(2), pull);
    EXPECT_EQ(restored->mAnimResourceSlot, 2);
    EXPECT_EQ(restored->mAnimation.mAnimRes, pull);
    // The frame table follows from the motion: 99 uses the one of animation 274 inside the file
    // just loaded.
    EXPECT_EQ(restored->mAnimation.mFrameTableOffset, static_cast<u32>(OffsetOf(274)));
    EXPECT_EQ(restored->mCurrentMotion, 99);
    Destroy(restored);
}

} // namespace

} // namespace JexSaveStateTests
