/*
 * Checks the guard's sound tables entry by entry, and the function that plays a body sound by the
 * definition, pitch and random draws it ends up with. The fixture's Play runs that function from a
 * chosen seed and reads the result back from the recorded sounds. Expected random pitches come
 * from drawing with the same seed beforehand, so tests must set the seed again between the two
 * draws, which Play does.
 */
#include "TessaroLibMivo/Creatures/Grox/GroxWorld.hpp"

#include "Math/Math.hpp"

#include <gtest/gtest.h>

#include <iterator>

namespace GroxSoundsTests {

namespace {

using namespace GroxWorld;

class GroxSoundsTest : public GroxWorldTest
{
protected:
    // The pitch and the draws of playing the sound for the object from the seed.
    struct Played
    {
        // When nothing was played the pitch stays 0, so it has a meaning only together with this
        // flag.
        bool played;
        s16 pitch;
        s32 draws;
    };
    Played Play(s16 index, BaseZaduzGameObject* obj, u8 seed)
    {
        // Emptied first, so that whatever is recorded afterwards comes from this call.
        mSounds->Clear();
        sRandomSeed_5D1E10 = seed;
        Grox_SoundEffect_4BFFE0(index, obj);
        // The draws are the distance the seed has moved, cut to 8 bits so that a wrap still counts
        // right: from 255 to 0 is one draw.
        Played p{!mSounds->Definitions().empty(), 0, static_cast<u8>(sRandomSeed_5D1E10 - seed)};
        if (p.played)
        {
            const auto& d = mSounds->Definitions().back();
            EXPECT_EQ(d.def, &sGroxBodySounds[index]);
            // The pitch is already chosen when the sound is handed on, so both ends of the range
            // must hold the same value.
            EXPECT_EQ(d.pitchMin, d.pitchMax);
            p.pitch = d.pitchMin;
        }
        return p;
    }
};

TEST(GroxSoundsTable, TheBodySounds)
{
    const SfxDefinition expected[kGroxBodySoundCount] = {
        {0, 1, 58, 40, -256, -256}, {0, 1, 58, 35, 0, 0},      {0, 1, 59, 55, 0, 0},         {0, 1, 59, 55, 127, 127},
        {0, 1, 60, 60, 0, 0},       {0, 1, 61, 60, 0, 0},      {0, 1, 54, 60, 0, 0},         {0, 1, 55, 60, 0, 0},
        {0, 39, 60, 110, -1000, -950}, {0, 1, 48, 90, 0, 0},   {0, 1, 49, 90, 0, 0},         {0, 1, 50, 90, 0, 0},
        {0, 0, 66, 50, -512, -384}, {0, 0, 67, 50, -512, -384}, {0, 3, 36, 60, 0, 0},        {0, 3, 37, 60, 0, 0},
        {0, 3, 38, 60, 0, 0},
    };
    for (s32 i = 0; i < kGroxBodySoundCount; i++)
    {
        const SfxDefinition& e = expected[i];
        const SfxDefinition& a = sGroxBodySounds[i];
        EXPECT_EQ(a.mBlockIdx, e.mBlockIdx) << i;
        EXPECT_EQ(a.mProgram, e.mProgram) << i;
        EXPECT_EQ(a.mNote, e.mNote) << i;
        EXPECT_EQ(a.mDefaultVolume, e.mDefaultVolume) << i;
        EXPECT_EQ(a.mPitchMin, e.mPitchMin) << i;
        EXPECT_EQ(a.mPitchMax, e.mPitchMax) << i;
    }
}

// Words 0 to 14 of program 25 with the notes and volumes the speech motions say; 15 to 20 empty.
TEST(GroxSoundsTable, TheSpeechWords)
{
    const struct
    {
        s8 note;
        s8 volume;
    } words[] = {{60, 127}, {62, 127}, {61, 115}, {38, 120}, {63, 127}, {66, 127}, {37, 127}, {67, 127},
                 {57, 127}, {58, 127}, {59, 127}, {39, 127}, {64, 127}, {65, 127}, {68, 127}};
    ASSERT_EQ(std::size(sGroxVoxcallEntries_560868), 21u);
    for (std::size_t i = 0; i < std::size(sGroxVoxcallEntries_560868); i++)
    {
        const SfxDefinition& a = sGroxVoxcallEntries_560868[i];
        // Beyond the 15 words the expected entry is all zero, and the conditionals below keep
        // words from being read past its end.
        const bool spoken = i < std::size(words);
        EXPECT_EQ(a.mBlockIdx, 0) << i;
        EXPECT_EQ(a.mProgram, spoken ? 25 : 0) << i;
        EXPECT_EQ(a.mNote, spoken ? words[i].note : 0) << i;
        EXPECT_EQ(a.mDefaultVolume, spoken ? words[i].volume : 0) << i;
        EXPECT_EQ(a.mPitchMin, 0) << i;
        EXPECT_EQ(a.mPitchMax, 0) << i;
    }
}

TEST_F(GroxSoundsTest, APitchRangeDrawsOnceAndEqualBoundsDrawNothing)
{
    Grox* guard = MakeGuard();
    // Entry 8 spans -1000 to -950 and costs a draw, while entry 3, with 127 at both ends, takes
    // its pitch without one.
    const struct
    {
        s16 index;
        s32 draws;
    } cases[] = {{0, 0}, {1, 0}, {3, 0}, {8, 1}, {12, 1}, {15, 0}};
    for (const auto& c : cases)
    {
        sRandomSeed_5D1E10 = 30;
        const s16 expected = Math_RandomRange_496AB0(sGroxBodySounds[c.index].mPitchMin, sGroxBodySounds[c.index].mPitchMax);
        const Played p = Play(c.index, guard, 30);
        EXPECT_TRUE(p.played) << c.index;
        EXPECT_EQ(p.draws, c.draws) << c.index;
        EXPECT_EQ(p.pitch, expected) << c.index;
    }
    Destroy(guard);
}

TEST_F(GroxSoundsTest, TheFlyingSoundsPitchFollowsTheSpeed)
{
    Grox* guard = MakeGuard();
    // The base is 512 plus 96 for each unit of speed, with the speed held at 8. It is the larger
    // component, sign ignored, plus half the smaller: (0, -4) gives 4 and 512 + 384, and -20 is
    // cut to 8 and gives 1280.
    const struct
    {
        s32 vx;
        s32 vy;
        s32 base;
    } cases[] = {
        {0, 0, 512},        {3, 0, 512 + 288}, {0, -4, 512 + 384}, {6, 4, 512 + 768}, // 6 + 4 / 2 = 8
        {8, 0, 1280},       {-20, 0, 1280},    {2, 1, 512 + 192},                     // 2 + 1 / 2 = 2
    };
    for (s16 index : {9, 10, 11})
    {
        for (const auto& c : cases)
        {
            guard->mVelocityX = FP(c.vx);
            guard->mVelocityY = FP(c.vy);
            sRandomSeed_5D1E10 = 99;
            // Drawn from seed 99, to which Play returns, so the function must draw this same
            // spread.
            const s16 spread = Math_RandomRange_496AB0(-127, 127);
            const Played p = Play(index, guard, 99);
            EXPECT_TRUE(p.played);
            EXPECT_EQ(p.draws, 1) << index << " " << c.vx << "," << c.vy;
            EXPECT_EQ(p.pitch, c.base + spread) << index << " " << c.vx << "," << c.vy;
        }
    }
    Destroy(guard);
}

TEST_F(GroxSoundsTest, NothingIsPlayedForAGuardTwoCamerasAway)
{
    Grox* guard = MakeGuard();
    // The camera is cell (1, 0) of the 3 x 3 cells: the cells beside and below it are neighbours,
    // the one two below is not.
    const struct
    {
        s32 x;
        s32 y;
        bool played;
    } cases[] = {{kGuardX, kFloorY, true},       {kGuardX - 375, kFloorY, true}, {kGuardX + 375, kFloorY, true},
                 {kGuardX, kFloorY + 260, true}, {kGuardX, kFloorY + 520, false}};
    for (const auto& c : cases)
    {
        guard->mPosX = FP(c.x);
        guard->mPosY = FP(c.y);
        EXPECT_EQ(Play(8, guard, 5).played, c.played) << c.x << "," << c.y;
    }
    guard->mPosY = FP(kFloorY);
    // The guard is back in view by position, so only the level can silence it. Sound 8 costs a
    // draw when it is played, so zero draws show that this check comes before the pitch is chosen.
    gMap_5C3030.currentLevel = 3;
    guard->mPosX = FP(kGuardX);
    const Played elsewhere = Play(8, guard, 5);
    EXPECT_FALSE(elsewhere.played);
    EXPECT_EQ(elsewhere.draws, 0);
    Destroy(guard);
}

} // namespace

} // namespace GroxSoundsTests
