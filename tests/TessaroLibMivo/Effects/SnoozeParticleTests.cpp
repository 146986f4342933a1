// The snooze letters and their spawner: the letter's draws, its rise, fade-in, growth and wobble,
// its two-frame burst with its pop, what it draws, and the spawner's timing, scale and switch.
#include "Effects/SnoozeParticle.hpp"

#include "Core/SwitchStates.hpp"
#include "Effects/ZzzSpawner.hpp"
#include "Events/Events.hpp"
#include "Game/GameLoop.hpp"
#include "Map/ObjectFactory.hpp"
#include "Math/Math.hpp"
#include "Screen/ScreenManager.hpp"
#include "Sound/GameSound.hpp"
#include "TessaroLibMivo/Core/LivingWorld.hpp"
#include "fixtures/Common/FatalErrors.hpp"
#include "fixtures/Common/SoundCalls.hpp"
#include "fixtures/Mivo/ObjectList.hpp"
#include "fixtures/Mivo/PathRecords.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

namespace SnoozeParticleTests {

namespace {

using Fixtures::FatalOf;

// Drawn walks the list of layer kLayer, so the ordering table needs more entries than that.
constexpr s32 kOtLayers = 43;
constexpr s16 kLayer = 39;
constexpr u16 kSwitch = 30;
// The camera's corner is (375, 0).
constexpr s16 kX = 475;
constexpr s16 kY = 150;

// The sideways step of each frame, ten to the right and nine to the left, so a full pass of 37
// frames leaves a letter one unit further right.
const s16 kWobble[37] = {1, 0, 0, 1, 0, 0, 1, 0, 1, 0, 1, 1, 1, 0, 1, 0, 1, 0, 0, 1, 0, 0, 0, -1, 0, -1, 0, -1, -1, -1, -1, -1, -1, 0, -1, 0, 0};

double D(FixedPoint v)
{
    return v.fpValue / 65536.0;
}

// The first index of the random table that holds the byte.
u8 SeedOf(u8 value)
{
    // Seeding with this index makes the next draw return the value. The value has to be in the
    // table, as a miss would give the end position cut to a byte.
    const auto* at = std::find(std::begin(sRandomBytes_546744), std::end(sRandomBytes_546744), value);
    return static_cast<u8>(at - std::begin(sRandomBytes_546744));
}

// Gives each test a screen manager at the camera's corner and no camera swap under way. Letters
// are built directly with a chosen seed, so their two random draws are known, and are then stepped
// with Frame or drawn into the fixture's own ordering table.
class SnoozeTest : public LivingWorldTest
{
protected:
    void SetUp() override
    {
        LivingWorldTest::SetUp();
        mSavedSwappers = sNum_CamSwappers_5C1B66;
        mSavedScreen = pScreenManager_5BB5F4;
        // A swap in progress stops letters from moving, so a count left over from elsewhere would
        // freeze the tests that follow their rise.
        sNum_CamSwappers_5C1B66 = 0;
        mScreen = mivo_new<ScreenManager>();
        mScreen->BaseGameObject_ctor_4DBFA0(1, 0);
        // Needs the map that the base SetUp has prepared. With the corner at (375, 0), a letter at
        // x 475 is 100 across the camera.
        mScreen->mCameraOffset = gMap_5C3030.CameraWorldPosition();
        // Drawing marks the screen dirty on this layer, and the drawing test reads it back from
        // the same one.
        mScreen->mCurrentLayer = 1;
        pScreenManager_5BB5F4 = mScreen;
    }

    void TearDown() override
    {
        LivingWorldTest::TearDown();
        sNum_CamSwappers_5C1B66 = mSavedSwappers;
        pScreenManager_5BB5F4 = mSavedScreen;
    }

    // The seed is set right before construction, since the constructor draws the rise first and
    // the wobble start second.
    static SnoozeParticle* Letter(u8 seed, FixedPoint scale = FP(1))
    {
        sRandomSeed_5D1E10 = seed;
        auto* letter = mivo_new<SnoozeParticle>();
        letter->ctor_4B06F0(FP(kX), FP(kY), static_cast<Layer>(kLayer), scale);
        return letter;
    }

    // Returns what the letter linked into its layer, in the order it would be drawn. Primitives
    // are added at the head, so the latest comes first. The limit of 100 keeps a chain that loops
    // back on itself from hanging the test.
    std::vector<PrimHeader*> Drawn(SnoozeParticle* letter)
    {
        std::fill(std::begin(mOt), std::end(mOt), kOrderingTableEnd);
        letter->vRender(mOt);
        std::vector<PrimHeader*> prims;
        for (PrimHeader* p = mOt[kLayer]; p && p != kOrderingTableEnd && prims.size() < 100; p = p->mNext)
        {
            prims.push_back(p);
        }
        return prims;
    }

    static std::vector<SnoozeParticle*> Letters()
    {
        return Fixtures::ObjectsOfType<SnoozeParticle>(MivoTypes::eSnoozeParticle_124);
    }

    static bool Dead(const BaseGameObject* obj) { return obj->mFlags.Get(BaseGameObject::kDead); }

    ScreenManager* mScreen = nullptr;
    PrimHeader* mOt[kOtLayers] = {};

private:
    s16 mSavedSwappers = 0;
    ScreenManager* mSavedScreen = nullptr;
};

// Seed 255 covers the wrap, with the second draw coming from index 0 and the seed ending at 1. The
// half scale shows what is scaled: the size starts at 0.2 rather than 0.4, while the rise and the
// growth stay as at full size.
TEST_F(SnoozeTest, ALetterDrawsItsRiseThenItsWobbleStart)
{
    for (const u8 seed : {u8{0}, u8{1}, u8{100}, u8{255}})
    {
        SCOPED_TRACE(seed);
        const u8 rise = sRandomBytes_546744[seed];
        const u8 wobble = sRandomBytes_546744[static_cast<u8>(seed + 1)];
        SnoozeParticle* letter = Letter(seed, FP_FromDouble(0.5));
        EXPECT_EQ(sRandomSeed_5D1E10, static_cast<u8>(seed + 2)) << "two draws";
        EXPECT_EQ(letter->Type(), MivoTypes::eSnoozeParticle_124);
        EXPECT_TRUE(letter->mFlags.Get(BaseGameObject::kDrawable));
        // A byte of 0 gives 0.35 a frame and 255 gives just under 0.5; the sign is negative
        // because up is towards smaller y.
        EXPECT_NEAR(D(letter->mDy), -(0.35 + 0.15 * rise / 256), 0.0002);
        // The start is one of the first 36 entries, so the index of the next one lies between 1
        // and 36 and is always inside the table.
        EXPECT_EQ(letter->mWobbleIndex, wobble % 36 + 1);
        EXPECT_EQ(letter->mDx, FP(kWobble[wobble % 36]));
        EXPECT_NEAR(D(letter->mSize), 0.2, 0.0001);
        // Growth is tied to the rise so that each letter gains 0.3 over 20 units, whatever its
        // speed. At 0.35 a frame that is 0.00525 a frame.
        EXPECT_NEAR(D(letter->mGrowth), 0.3 * -D(letter->mDy) / 20, 0.0002);
        EXPECT_EQ(letter->mLayer, kLayer);
        EXPECT_EQ(letter->mPopCountdown, 1);
        EXPECT_EQ(letter->mState, SnoozeParticle::kRising);
        Destroy(letter);
    }
}

// The frame counts follow from the 20 units: 57 frames of 0.35 make 19.95, so a 58th is needed,
// and 40 frames of about 0.4994 make 19.98, so a 41st is. The frame after that sees the distance
// covered and switches to the burst without moving.
TEST_F(SnoozeTest, ALetterRisesTwentyUnitsFadingInAndWobbling)
{
    struct Case
    {
        u8 riseByte;
        s32 risingFrames;
    };
    // The slowest rise, 0.35 a frame, and the fastest, about 0.5.
    for (const Case& c : {Case{0, 58}, Case{255, 41}})
    {
        SCOPED_TRACE(c.riseByte);
        SnoozeParticle* letter = Letter(SeedOf(c.riseByte));
        const FixedPoint startSize = letter->mSize;
        s32 index = letter->mWobbleIndex;
        FixedPoint x = letter->mX;
        for (s32 frame = 1; frame <= c.risingFrames; ++frame)
        {
            Frame(letter);
            ASSERT_EQ(letter->mState, SnoozeParticle::kRising) << frame;
            // The wrap comes before the read: 36 is still a valid entry, and 37 goes back to 0.
            // The first frame already uses the entry after the one chosen at construction.
            index = index > 36 ? 0 : index;
            x += FP(kWobble[index++]);
            ASSERT_EQ(letter->mX, x) << frame;
            // Five equal steps of 14, 14 and 4 bring the colour to 70, 70, 20, where it stays for
            // the rest of the rise.
            const s16 steps = static_cast<s16>(std::min(frame, 5));
            ASSERT_EQ((std::vector<s16>{letter->mRed, letter->mGreen, letter->mBlue}),
                      (std::vector<s16>{static_cast<s16>(14 * steps), static_cast<s16>(14 * steps),
                                        static_cast<s16>(4 * steps)}))
                << frame;
        }
        EXPECT_NEAR(D(letter->mSize - startSize), 0.3, 0.02) << "grown by 0.3 over the rise";
        const FixedPoint y = letter->mY;
        Frame(letter);
        EXPECT_EQ(letter->mState, SnoozeParticle::kBursting);
        EXPECT_EQ(letter->mY, y) << "no move on the frame it stops rising";
        EXPECT_EQ(letter->mX, x);
        Destroy(letter);
    }
}

// The rise lasts well over five frames, so the burst starts from the full colour of 70, 70, 20.
// Each burst update halves it in whole numbers: 35, 35, 10 and then 17, 17, 5.
TEST_F(SnoozeTest, TheBurstLastsTwoUpdatesAndPopsOnTheSecond)
{
    Fixtures::SoundCalls sounds;
    SnoozeParticle* letter = Letter(0);
    while (letter->mState == SnoozeParticle::kRising)
    {
        Frame(letter);
    }
    // The burst goes on with the last sideways step of the rise and does not take a new one from
    // the wobble table.
    const FixedPoint dx = letter->mDx;
    const FixedPoint x = letter->mX;
    const FixedPoint y = letter->mY;
    // Anything heard while rising is dropped, so the pop found below belongs to the burst.
    sounds.Clear();

    Frame(letter);
    EXPECT_FALSE(Dead(letter));
    EXPECT_TRUE(sounds.Definitions().empty());
    EXPECT_EQ((std::vector<s16>{letter->mRed, letter->mGreen, letter->mBlue}), (std::vector<s16>{35, 35, 10}));
    EXPECT_EQ(letter->mX, x + dx);
    EXPECT_EQ(letter->mY, y + letter->mDy);

    Frame(letter);
    EXPECT_TRUE(Dead(letter));
    EXPECT_EQ((std::vector<s16>{letter->mRed, letter->mGreen, letter->mBlue}), (std::vector<s16>{17, 17, 5}));
    ASSERT_EQ(sounds.Definitions().size(), 1u);
    const SfxDefinition* pop = sounds.Definitions()[0].def;
    EXPECT_EQ(pop, &sSfxEntries_55C2A0[4]);
    EXPECT_EQ(pop->mProgram, 1);
    EXPECT_EQ(pop->mNote, 57);
}

// During a swap the letter neither moves nor fades in, so position and colour are still those it
// was built with.
TEST_F(SnoozeTest, ASwapHoldsItStillAndADeathResetOrScreenChangeEndsIt)
{
    SnoozeParticle* letter = Letter(0);
    sNum_CamSwappers_5C1B66 = 1;
    Frame(letter);
    EXPECT_EQ(letter->mY, FP(kY));
    EXPECT_EQ(letter->mRed, 0);
    sNum_CamSwappers_5C1B66 = 0;

    RaisedLastFrame(kEventDeathReset, letter);
    letter->vUpdate();
    EXPECT_TRUE(Dead(letter));
    // The death reset marks the letter, but the same update still moves it up, so it must not be
    // taken for an early return.
    EXPECT_LT(letter->mY, FP(kY)) << "the update goes on";

    SnoozeParticle* other = Letter(0);
    other->vScreenChanged();
    EXPECT_TRUE(Dead(other));
}

// The fraction in 475.75 is dropped, not rounded: 100.75 across the camera puts the corners at 96
// and 104, four units either side of 100.
TEST_F(SnoozeTest, RisingItDrawsAShadedZOverItsPosition)
{
    SnoozeParticle* letter = Letter(0);
    // Size 1 keeps the corners whole.
    letter->mSize = FP(1);
    letter->mX = FP_FromDouble(475.75);
    letter->mY = FP(100);
    letter->mRed = 70;
    letter->mGreen = 70;
    letter->mBlue = 20;
    const std::vector<PrimHeader*> drawn = Drawn(letter);
    ASSERT_EQ(drawn.size(), 2u);
    // The texture page comes first in drawing order because a line carries no blend mode of its
    // own and takes the one set last.
    EXPECT_EQ(drawn[0], &letter->mTPages[0].mBase) << "added after the letter";
    EXPECT_EQ(letter->mTPages[0].mTPage, PSX_getTPage_4F60E0(TPageMode::e4Bit_0, TPageAbr::eBlend_1, 0, 0));
    const auto* z = reinterpret_cast<const Line_G4*>(drawn[1]);
    EXPECT_EQ(z, &letter->mLetter[0]);
    EXPECT_EQ(z->mBase.mCode, eLineG4 | 0x2) << "semi-transparent";
    EXPECT_EQ(z->mTerminator, kLineG4Terminator);
    // 100 across the camera: corners at 96 and 104, on the screen (x * 40 + 11) / 23.
    EXPECT_EQ((std::vector<s16>{z->mX0, z->mY0, z->mVerts[0].mX, z->mVerts[0].mY, z->mVerts[1].mX, z->mVerts[1].mY,
                                z->mVerts[2].mX, z->mVerts[2].mY}),
              (std::vector<s16>{167, 96, 181, 96, 167, 104, 181, 104}));
    EXPECT_EQ((std::vector<u8>{z->mBase.mR0, z->mBase.mG0, z->mBase.mB0, z->mVerts[0].mR, z->mVerts[0].mG,
                               z->mVerts[0].mB, z->mVerts[1].mR, z->mVerts[1].mG, z->mVerts[1].mB, z->mVerts[2].mR,
                               z->mVerts[2].mG, z->mVerts[2].mB}),
              (std::vector<u8>{56, 56, 16, 70, 70, 20, 49, 49, 14, 35, 35, 10}));
    // The first point lies within the letter, which covers 167 to 181 by 96 to 104; the second is
    // 36 below it and must stay untouched.
    EXPECT_TRUE(mScreen->IsDirty_40EBC0(1, 170, 100));
    EXPECT_FALSE(mScreen->IsDirty_40EBC0(1, 170, 140));
}

// The state is set by hand, so the rays can be checked at a size and colour that give whole
// numbers.
TEST_F(SnoozeTest, BurstingItDrawsSixRaysBrightAtTheirOuterEnds)
{
    SnoozeParticle* letter = Letter(0);
    letter->mState = SnoozeParticle::kBursting;
    letter->mSize = FP(1);
    letter->mX = FP(475);
    letter->mY = FP(100);
    letter->mRed = 70;
    letter->mGreen = 70;
    letter->mBlue = 20;
    const std::vector<PrimHeader*> drawn = Drawn(letter);
    // Six rays and the texture page.
    ASSERT_EQ(drawn.size(), 7u);
    EXPECT_EQ(drawn[0], &letter->mTPages[0].mBase);
    struct Ray
    {
        s16 x0, y0, x1, y1;
    };
    // Inner and outer ends around (100, 100), x on the screen rounded.
    const Ray rays[6] = {{97, 96, 94, 93}, {103, 96, 106, 93}, {104, 99, 107, 99},
                         {96, 101, 93, 101}, {97, 104, 94, 107}, {103, 104, 106, 107}};
    // Adding 11, half of 23 rounded down, makes the division round to the nearest: 97 gives 3891 /
    // 23, which is 169.
    const auto screenX = [](s32 x) { return static_cast<s16>((x * 40 + 11) / 23); };
    for (s32 i = 0; i < 6; ++i)
    {
        SCOPED_TRACE(i);
        // The last added comes first.
        const auto* line = reinterpret_cast<const Line_G2*>(drawn[6 - i]);
        // The chain runs backwards, so ray 0 is at place 6 and ray 5 at place 1, right after the
        // texture page.
        EXPECT_EQ(line, &letter->mRays[0][i]);
        EXPECT_EQ(line->mBase.mCode, eLineG2 | 0x2);
        EXPECT_EQ((std::vector<s16>{line->mX0, line->mY0, line->mVerts[0].mX, line->mVerts[0].mY}),
                  (std::vector<s16>{screenX(rays[i].x0), rays[i].y0, screenX(rays[i].x1), rays[i].y1}));
        // Half the colour at the inner end and all of it at the outer end.
        EXPECT_EQ((std::vector<u8>{line->mBase.mR0, line->mBase.mG0, line->mBase.mB0, line->mVerts[0].mR,
                                   line->mVerts[0].mG, line->mVerts[0].mB}),
                  (std::vector<u8>{35, 35, 10, 70, 70, 20}));
    }
}

// Builds a spawner from a record in the camera's cell and runs it against a frame counter set by
// hand. Its letters are found in the global object list, where the spawner itself also lives.
class ZzzSpawnerTest : public SnoozeTest
{
protected:
    void World(s16 scale, s16 interval)
    {
        UseWorld({}, {{}, {Fixtures::ZzzSpawnerRecord(kX, kY, kX + 10, kY + 10, scale, kSwitch, interval)}});
        *mLevelEntry = mData;
    }

    Path_TLV* Record() { return mPath.TLV_First_Of_Type_In_Camera_4DB6D0(TlvTypes::ZzzSpawner_72, 0); }
    u32 Info() { return mPath.TLVInfo_From_TLVPtr_4DB7C0(Record()); }

    ZzzSpawner* Enter(s16 scale, s16 interval)
    {
        World(scale, interval);
        Record()->mFlags |= Path_TLV::kFlagExists;
        const s32 before = gBaseGameObject_list_BB47C4->Size();
        Factory_ZzzSpawner_4DA500(Record(), &mPath, TlvItemInfoUnion{Info()}, LoadMode::ConstructObject_0);
        // Exactly one new object is expected, and it stands at the old end of the list. Anything
        // else gives null.
        if (gBaseGameObject_list_BB47C4->Size() != before + 1)
        {
            return nullptr;
        }
        return static_cast<ZzzSpawner*>(gBaseGameObject_list_BB47C4->ItemAt(before));
    }

    // Updates from the frame given to the last one, and the frames on which a letter came.
    static std::vector<u32> Run(ZzzSpawner* spawner, u32 from, u32 to)
    {
        std::vector<u32> made;
        for (u32 frame = from; frame <= to; ++frame)
        {
            // The spawner times itself by this global counter, so it is set before each update.
            sGnFrame_5C1B84 = frame;
            // A letter shows as a change in the count, which works because none is deleted during
            // a run.
            const size_t before = Letters().size();
            Frame(spawner);
            if (Letters().size() != before)
            {
                made.push_back(frame);
            }
        }
        return made;
    }
};

// With an interval of 10 the letters are 11 frames apart: 31, 42, 53, and the next would be 64,
// past the end of the run. The first comes on the very frame the switch is found off, as the time
// spent switched on does not delay it.
TEST_F(ZzzSpawnerTest, LettersComeWhileTheSwitchIsOffEveryIntervalPlusOneFrames)
{
    ZzzSpawner* spawner = Enter(0, 10);
    ASSERT_NE(spawner, nullptr);
    SwitchStates_Set_465FF0(kSwitch, 1);
    EXPECT_TRUE(Run(spawner, 1, 30).empty()) << "switched on";
    SwitchStates_Set_465FF0(kSwitch, 0);
    EXPECT_EQ(Run(spawner, 31, 60), (std::vector<u32>{31, 42, 53}));

    const std::vector<SnoozeParticle*> letters = Letters();
    ASSERT_FALSE(letters.empty());
    EXPECT_EQ(letters[0]->mLayer, 39);
    // Letters start from the record's top left corner, not from the middle of its 10 by 10 area.
    EXPECT_EQ(letters[0]->mStartX, FP(kX));
    EXPECT_EQ(letters[0]->mStartY, FP(kY));
}

// A letter's size is 0.4 times the scale: 0 in the record means full size, 1 half size. With other
// values the scale stays 0, and letters are still made but have no size.
TEST_F(ZzzSpawnerTest, TheRecordsScaleSizesTheLetters)
{
    struct Case
    {
        s16 scale;
        double size;
    };
    // Any value but 0 and 1 leaves the scale 0.
    for (const Case& c : {Case{0, 0.4}, Case{1, 0.2}, Case{2, 0.0}, Case{-1, 0.0}})
    {
        SCOPED_TRACE(c.scale);
        ZzzSpawner* spawner = Enter(c.scale, 5);
        ASSERT_NE(spawner, nullptr);
        sGnFrame_5C1B84 = 1;
        Frame(spawner);
        const std::vector<SnoozeParticle*> letters = Letters();
        ASSERT_EQ(letters.size(), 1u);
        EXPECT_NEAR(D(letters[0]->mSize), c.size, 0.0001);
        // Removed so that the next case again finds exactly one letter.
        Destroy(letters[0]);
        Destroy(spawner);
        EXPECT_FALSE(Record()->mFlags & Path_TLV::kFlagExists) << "made again with its camera";
    }
}

TEST_F(ZzzSpawnerTest, ADeathResetOrScreenChangeEndsItAndAShortRecordIsFatal)
{
    ZzzSpawner* spawner = Enter(0, 5);
    ASSERT_NE(spawner, nullptr);
    RaisedLastFrame(kEventDeathReset, spawner);
    sGnFrame_5C1B84 = 1;
    spawner->vUpdate();
    EXPECT_TRUE(Dead(spawner));
    // The dying spawner still makes the letter due on this frame, since the mark does not cut its
    // update short.
    EXPECT_EQ(Letters().size(), 1u) << "the update goes on";
    ZzzSpawner* other = Enter(0, 5);
    other->vScreenChanged();
    EXPECT_TRUE(Dead(other));

    Fixtures::PathRecordDesc desc = Fixtures::ZzzSpawnerRecord(kX, kY, kX + 10, kY + 10, 0, kSwitch, 5);
    // Four bytes of payload end the record just where the field at 20 begins, so the constructor's
    // read of it must fail.
    desc.payload.resize(4);
    UseWorld({}, {{}, {desc}});
    *mLevelEntry = mData;
    auto* bare = mivo_new<ZzzSpawner>();
    const std::string message = FatalOf([&] { bare->ctor_4C4070(Record(), static_cast<s32>(Info())); });
    mivo_delete_free_495540(bare);
    EXPECT_NE(message.find("field at 20 (2 bytes)"), std::string::npos) << message;
}

} // namespace

} // namespace SnoozeParticleTests
