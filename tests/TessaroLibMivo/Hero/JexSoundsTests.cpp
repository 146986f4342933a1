// The hero's and the workers' sounds as they reach the sound layer (definitions and sequences
// with the volumes asked for), and the throw released by the hero's frame command.
#include "Hero/JexSounds.hpp"

#include "Core/StaticData.hpp"
#include "TessaroLibMivo/Hazards/PlainThrowable.hpp"
#include "Map/Camera.hpp"
#include "Math/Math.hpp"
#include "TessaroLibMivo/Core/LivingWorld.hpp"
#include "fixtures/Common/LogCapture.hpp"
#include "fixtures/Common/SoundCalls.hpp"
#include "fixtures/Mivo/JexFiles.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace JexSoundsTests {

namespace {

using LivingWorld::Floor;
using LivingWorld::Wall;
using Played = Fixtures::SoundCalls::Definition;
using Sequence = Fixtures::SoundCalls::Sequence;

constexpr s16 kFloorY = 200;
// Fixed point with sixteen fraction bits: raw 0x10000 is 1.0, full sprite scale, and raw 0x8000 is
// 0.5, half scale.
constexpr FixedPoint kFull = FP_FromRaw(0x10000);
constexpr FixedPoint kHalf = FP_FromRaw(0x8000);
constexpr s16 kOwn = kSfxOwnPitch;

// Positions around the current camera, cell (1, 0).
constexpr s32 kHereX = 500;
// X 200, 500 and 900 fall in camera columns 0, 1 and 2, so these stand for left of, on and right
// of the current camera. Y 620 lies past the camera below, which 400 still reaches.
constexpr s32 kLeftX = 200;
constexpr s32 kRightX = 900;
constexpr s32 kTwoDownY = 620;

// Gives the entry's address. The recorded calls hold definition pointers, so an expectation names
// one exact table entry, not just equal contents.
const SfxDefinition* Voice(s32 entry)
{
    return &sTallek_sfx_table[static_cast<std::size_t>(entry)];
}

// Takes a table entry, not the sound number passed to Environment_SFX_457A40: sound 0, for
// example, plays entry 11.
const SfxDefinition* Env(s32 entry)
{
    return &sEnvironmentSfx_table[static_cast<std::size_t>(entry)];
}

// Shared by the sound and throw tests. It sets cameras around the current one, so that an owner's
// position alone decides whether a sound is full, reduced or silent, and it records what reaches
// the sound layer.
class JexSoundsTest : public LivingWorldTest
{
protected:
    void SetUp() override
    {
        LivingWorldTest::SetUp();
        mFiles = std::make_unique<Fixtures::JexResourcesInHeap>();
        // The current camera and its neighbours below, left and right (there is none above).
        const struct
        {
            CameraPos pos;
            s16 cellX;
            s16 cellY;
        } cameras[] = {{CameraPos::eCamCurrent_0, 1, 0},
                       {CameraPos::eCamBottom_2, 1, 1},
                       {CameraPos::eCamLeft_3, 0, 0},
                       {CameraPos::eCamRight_4, 2, 0}};
        for (const auto& c : cameras)
        {
            Camera* camera = mivo_new<Camera>();
            camera->ctor_480DD0();
            // Level and path are copied from the map, so these cameras belong to the path the
            // workers are on. A worker moved to another path finds no match here and stays silent.
            camera->cameraLevel = gMap_5C3030.currentLevel;
            camera->cameraPath = gMap_5C3030.currentPath;
            camera->cameraCellX = c.cellX;
            camera->cameraCellY = c.cellY;
            // The slot is picked by the camera's position, not by its place in the list above;
            // slots without an entry are left as they were.
            gMap_5C3030.cameras[static_cast<s32>(c.pos)] = camera;
        }
    }

    void TearDown() override
    {
        for (Camera*& camera : gMap_5C3030.cameras)
        {
            // Not every slot was filled by SetUp, so empty ones are skipped. Clearing the pointer
            // afterwards keeps the map from holding a freed camera while the base teardown runs.
            if (camera)
            {
                camera->dtor_480E00();
                mivo_delete_free_495540(camera);
                camera = nullptr;
            }
        }
        LivingWorldTest::TearDown();
        // Released after the base teardown, so the hero's files stay in the heap until the world
        // is gone.
        mFiles.reset();
    }

    // Builds a hero on the current camera and makes him the active one. That global matters: a
    // frame command run by a worker still releases the throwable this hero holds.
    Jex* Hero(FixedPoint scale = kFull)
    {
        Jex* hero = mivo_new<Jex>();
        hero->ctor_44AD10(0, 85, 57);
        sActiveHero_5C1B68 = hero;
        hero->mPosX = FP(kHereX);
        hero->mPosY = FP(kFloorY);
        hero->mSpriteScale = scale;
        // The plane must agree with the sprite scale: 1 at full scale, 0 at half. A test that
        // changes one later has to change the other too.
        hero->mScale = FP_Equal(scale, kFull) ? 1 : 0;
        return hero;
    }

    // Defaults put a worker on the current camera's row at full scale, so a test names only what
    // differs. Unlike Hero(), this leaves the active hero alone.
    LivingWorld::Living* Worker(s32 x, s32 y = kFloorY, FixedPoint scale = kFull)
    {
        return Make(FP(x), FP(y), scale, MivoTypes::eTallek_110);
    }

    // Keeps adding calls until cleared, so tests that loop over cases clear it before each one.
    Fixtures::SoundCalls mSounds;
    std::unique_ptr<Fixtures::JexResourcesInHeap> mFiles;
};

// ---- Worker voice ----

TEST_F(JexSoundsTest, AWorkersVoiceIsPannedOrSilencedByItsCamera)
{
    const struct
    {
        const char* what;
        s32 x;
        s32 y;
        FixedPoint scale;
        // Each record is the definition, the two side volumes, then two pitch values, which here
        // both come from the third argument, 40.
        std::vector<Played> played;
    } cases[] = {
        // Entry 3 plays at 115 by default.
        {"on the camera", kHereX, kFloorY, kFull, {{Voice(3), 115, 115, 40, 40}}},
        {"half scale", kHereX, kFloorY, kHalf, {{Voice(3), 76, 76, 40, 40}}},
        {"one camera left", kLeftX, kFloorY, kFull, {{Voice(3), 76, 25, 40, 40}}},
        {"one camera right", kRightX, kFloorY, kFull, {{Voice(3), 25, 76, 40, 40}}},
        {"one camera right at half scale", kRightX, kFloorY, kHalf, {{Voice(3), 16, 50, 40, 40}}},
        {"one camera down", kHereX, 400, kFull, {{Voice(3), 76, 76, 40, 40}}},
        {"two cameras down", kHereX, kTwoDownY, kFull, {}},
    };
    // Reductions multiply and drop the fraction. Half scale takes two thirds: 115 gives 76. A side
    // camera gives the near side two thirds and the far side two ninths: 76 and 25. Both together
    // start from 76 and give 50 and 16. The camera below takes two thirds on both sides.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        mSounds.Clear();
        Tallek_SFX_457EC0(3, 0, 40, Worker(c.x, c.y, c.scale));
        EXPECT_EQ(mSounds.Definitions(), c.played);
    }

    // A worker on another path plays nothing either; a volume given replaces the default.
    mSounds.Clear();
    // Stands at the same place as the audible worker above, so only the path can silence it.
    LivingWorld::Living* elsewhere = Worker(kHereX);
    elsewhere->mPathId = 2;
    Tallek_SFX_457EC0(3, 0, 0, elsewhere);
    EXPECT_TRUE(mSounds.Definitions().empty());
    // The given 90 is reduced like a default would be: two thirds is 60 and two ninths is 20.
    Tallek_SFX_457EC0(3, 90, 0, Worker(kLeftX));
    EXPECT_EQ(mSounds.Definitions(), (std::vector<Played>{{Voice(3), 60, 20, 0, 0}}));
}

TEST_F(JexSoundsTest, TheHerosVoiceIsReducedOnlyByHisScale)
{
    Jex* hero = Hero(kHalf);
    // Wherever the map thinks he is, his own voice is not panned.
    hero->mPosX = FP(kLeftX);
    // Entry 5 defaults to 127. Half scale alone gives 84 on both sides; panning for the left
    // camera would have made the sides differ. With no owner the full 127 is played.
    Tallek_SFX_457EC0(5, 0, 0, hero);
    Tallek_SFX_457EC0(5, 0, 0, nullptr);
    EXPECT_EQ(mSounds.Definitions(), (std::vector<Played>{{Voice(5), 84, 84, 0, 0}, {Voice(5), 127, 127, 0, 0}}));
}

TEST_F(JexSoundsTest, TheAngryWordChangesOnLevelTenOnlyForTheHero)
{
    Jex* hero = Hero();
    gMap_5C3030.currentLevel = 10;
    // Three calls cover both conditions: the hero on level 10 gets entry 10, a worker on that
    // level keeps entry 8, and so does the hero on level 9.
    Tallek_SFX_457EC0(8, 0, 0, hero);
    Tallek_SFX_457EC0(8, 0, 0, Worker(kHereX));
    gMap_5C3030.currentLevel = 9;
    Tallek_SFX_457EC0(8, 0, 0, hero);
    ASSERT_EQ(mSounds.Definitions().size(), 3u);
    EXPECT_EQ(mSounds.Definitions()[0].def, Voice(10));
    EXPECT_EQ(mSounds.Definitions()[1].def, Voice(8));
    EXPECT_EQ(mSounds.Definitions()[2].def, Voice(8));
}

TEST_F(JexSoundsTest, TwoWordsAreSequencesNotTableEntries)
{
    // Words 14 and 26 start sequences 16 and 18. Their half-scale volumes are values of their own,
    // 90 and 80, not two thirds of 127 and 115, which would be 84 and 76.
    Tallek_SFX_457EC0(14, 0, 0, Worker(kHereX));
    Tallek_SFX_457EC0(14, 0, 0, Worker(kHereX, kFloorY, kHalf));
    Tallek_SFX_457EC0(26, 0, 0, nullptr);
    // Neither the given volume of 50 nor the left camera changes the result: it is still the
    // half-scale 80 on both sides.
    Tallek_SFX_457EC0(26, 50, 0, Worker(kLeftX, kFloorY, kHalf));
    EXPECT_TRUE(mSounds.Definitions().empty());
    const std::vector<Sequence> expected = {{16, 1, 127, 127}, {16, 1, 90, 90}, {18, 1, 115, 115}, {18, 1, 80, 80}};
    EXPECT_EQ(mSounds.Sequences(), expected);
}

// ---- Environment ----

TEST_F(JexSoundsTest, EnvironmentSoundsPickTheirEntryAndVolume)
{
    // A given volume is not honoured by all sounds: sound 0 stays at 40 when asked for 99, while
    // sound 14 drops from 127 to 30. Sound 0x105 acts as sound 5, its low byte, and sound 15 plays
    // nothing.
    const struct
    {
        s16 sound;
        s32 volume;
        // The pitch argument of 7 reaches only the first pitch value. Sounds 9, 11 and 16 ignore
        // it and share one entry from another table.
        std::vector<Played> played;
    } cases[] = {
        {0, 0, {{Env(11), 40, 40, 7, kOwn}}},
        {0, 99, {{Env(11), 40, 40, 7, kOwn}}},
        {3, 0, {{Env(5), 45, 45, 7, kOwn}}},
        {4, 0, {{Env(4), 52, 52, 7, kOwn}}},
        {6, 0, {{Env(2), 67, 67, 7, kOwn}}},
        {7, 0, {{Env(16), 50, 50, 7, kOwn}}},
        {8, 0, {{Env(6), 60, 60, 7, kOwn}}},
        {10, 0, {{Env(19), 60, 60, 7, kOwn}}},
        {12, 0, {{Env(25), 90, 90, 7, kOwn}}},
        {14, 0, {{Env(17), 127, 127, 7, kOwn}}},
        {14, 30, {{Env(17), 30, 30, 7, kOwn}}},
        {0x105, 0, {{Env(2), 0, 0, 7, kOwn}, {Voice(16), 0, 0, 7, kOwn}}},
        {5, 20, {{Env(2), 20, 20, 7, kOwn}, {Voice(16), 20, 20, 7, kOwn}}},
        {15, 0, {}},
        {9, 0, {{&sSfxEntries_55C2A0[32], 35, 35, kOwn, kOwn}}},
        {11, 0, {{&sSfxEntries_55C2A0[32], 35, 35, kOwn, kOwn}}},
        {16, 0, {{&sSfxEntries_55C2A0[32], 35, 35, kOwn, kOwn}}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.sound);
        mSounds.Clear();
        // With no owner there is no scale or camera to reduce the volume, so the table shows the
        // unreduced values.
        Environment_SFX_457A40(c.sound, c.volume, 7, nullptr);
        EXPECT_EQ(mSounds.Definitions(), c.played);
    }
}

TEST_F(JexSoundsTest, AtHalfScaleAndOnNeighbouringCamerasEnvironmentSoundsAreQuieter)
{
    // Most reductions are two thirds with the fraction dropped, as in 45 to 30. Unlike a voice, a
    // side camera sets both sides alike: 67 becomes 14 on the left camera and 44 on the right.
    const struct
    {
        const char* what;
        s16 sound;
        s32 x;
        FixedPoint scale;
        // Sound 5 has fixed half-scale volumes of 33 and 25, used although the volume passed is 0;
        // at full scale that 0 is played as given. The shared entry's half-scale 20 is also its
        // own value, as two thirds of 35 would be 23.
        std::vector<Played> played;
    } cases[] = {
        {"half scale", 3, kHereX, kHalf, {{Env(5), 30, 30, 0, kOwn}}},
        {"left camera: two ninths both sides", 6, kLeftX, kFull, {{Env(2), 14, 14, 0, kOwn}}},
        {"right camera: two thirds both sides", 6, kRightX, kFull, {{Env(2), 44, 44, 0, kOwn}}},
        {"sound 5 at half scale", 5, kHereX, kHalf, {{Env(2), 33, 33, 0, kOwn}, {Voice(16), 25, 25, 0, kOwn}}},
        {"sound 5 ignores the camera", 5, kLeftX, kFull, {{Env(2), 0, 0, 0, kOwn}, {Voice(16), 0, 0, 0, kOwn}}},
        {"the others at half scale", 9, kHereX, kHalf, {{&sSfxEntries_55C2A0[32], 20, 20, kOwn, kOwn}}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        mSounds.Clear();
        Environment_SFX_457A40(c.sound, 0, 0, Worker(c.x, kFloorY, c.scale));
        EXPECT_EQ(mSounds.Definitions(), c.played);
    }
    mSounds.Clear();
    // Two cameras down there is no camera to hear it from, so the sound is dropped rather than
    // played at volume 0.
    Environment_SFX_457A40(6, 0, 0, Worker(kHereX, kTwoDownY));
    EXPECT_TRUE(mSounds.Definitions().empty());
}

TEST_F(JexSoundsTest, SoundThirteenDependsOnTheLevel)
{
    for (s16 level = 0; level <= 16; ++level)
    {
        SCOPED_TRACE(level);
        gMap_5C3030.currentLevel = level;
        mSounds.Clear();
        Environment_SFX_457A40(13, 0, 0, nullptr);
        // Runs through levels 0 to 16, so a level added to or lost from either group shows up. No
        // owner is passed, leaving the level as the only input that changes.
        const bool entry2 = level == 1 || level == 5 || level == 6 || level == 8 || level == 9;
        ASSERT_EQ(mSounds.Definitions().size(), 1u);
        EXPECT_EQ(mSounds.Definitions()[0].def, entry2 ? Env(2) : Env(9));
    }
}

TEST_F(JexSoundsTest, FootstepsDrawTheirEntryAndVolumeFromTheRandomNumbers)
{
    const struct
    {
        s16 sound;
        s16 entryLow;
        s16 entryHigh;
        s16 volumeLow;
        s16 volumeHigh;
    } kinds[] = {{1, 10, 12, 54, 58}, {2, 13, 15, 66, 70}};
    for (const auto& kind : kinds)
    {
        for (const bool invisible : {false, true})
        {
            for (u8 seed : {0, 17, 200})
            {
                SCOPED_TRACE(::testing::Message() << "sound " << kind.sound << " seed " << int(seed)
                                                  << (invisible ? " invisible" : ""));
                // Predicts the result by making the same draws from the same seed. The entry must
                // be drawn before the volume, as each draw moves the random sequence on; swapping
                // them would predict different numbers.
                sRandomSeed_5D1E10 = seed;
                const s16 entry = Math_RandomRange_496AB0(kind.entryLow, kind.entryHigh);
                // An invisible owner's step is three times as loud: a draw of 54 is expected as
                // 162. The value is not capped before it reaches the sound layer.
                const s16 volume = static_cast<s16>(Math_RandomRange_496AB0(kind.volumeLow, kind.volumeHigh) *
                                                    (invisible ? 3 : 1));
                LivingWorld::Living* owner = Worker(kHereX);
                if (invisible)
                {
                    owner->mLivingFlags |= BaseZaduzGameObject::kInvisible;
                }
                // The two draws above used up random numbers, and creating the worker may as well,
                // so the seed is put back right before the call.
                sRandomSeed_5D1E10 = seed;
                mSounds.Clear();
                Environment_SFX_457A40(kind.sound, 0, kOwn, owner);
                EXPECT_EQ(mSounds.Definitions(), (std::vector<Played>{{Env(entry), volume, volume, kOwn, kOwn}}));
            }
        }
    }
    // A volume given is kept; the entry is still drawn.
    sRandomSeed_5D1E10 = 5;
    const s16 entry = Math_RandomRange_496AB0(10, 12);
    sRandomSeed_5D1E10 = 5;
    mSounds.Clear();
    Environment_SFX_457A40(1, 44, kOwn, nullptr);
    EXPECT_EQ(mSounds.Definitions(), (std::vector<Played>{{Env(entry), 44, 44, kOwn, kOwn}}));
}

// ---- Throw ----

// A throwable that notes the speed it was thrown with.
class TestThrowable : public PlainThrowable
{
public:
    // Construction is separate from mivo_new, so this has to run before the object is used; Held()
    // reads the object id only after it.
    void Make()
    {
        ctor_408240(0);
        SetType(MivoTypes::eRock_105);
    }
    // Only records the call and does not pass it on to the base, so the position the release set
    // stays in place for the checks.
    void vThrow(FixedPoint xVelocity, FixedPoint yVelocity) override
    {
        ++mThrows;
        mThrownX = xVelocity;
        mThrownY = yVelocity;
        mScaleWhenThrown = mSpriteScale;
    }

    s32 mThrows = 0;
    FixedPoint mThrownX;
    FixedPoint mThrownY;
    FixedPoint mScaleWhenThrown;
};

class ThrowTest : public JexSoundsTest
{
protected:
    // The hero refers to what he holds by object id, not by pointer. A release sets that id to -1,
    // so each further throw needs a new call to this.
    TestThrowable* Held(Jex* hero, s8 direction)
    {
        auto* throwable = mivo_new<TestThrowable>();
        throwable->Make();
        hero->mThrowableId = throwable->mObjectId;
        hero->mThrowDirection = direction;
        return throwable;
    }

    // The two words are the hand's offset from the owner, for full scale and facing right. At half
    // scale 20, -30 becomes 10, -15, and facing left turns the x offset round.
    static s32 Release(BaseGameObject* owner, s16 x, s16 y)
    {
        s16 words[2] = {x, y};
        return Animation_OnFrame_Jex_455F80(owner, words);
    }
};

TEST_F(ThrowTest, TheThrowableLeavesAtItsDirectionsSpeedFromTheHand)
{
    const struct
    {
        const char* what;
        FixedPoint scale;
        bool facingLeft;
        s8 direction;
        s32 x;
        s32 y;
        // Speeds follow the same rule as the offset. Direction 2 is 15, -8; facing left makes it
        // -15, -8, and half scale 7.5, -4. Direction 8 is a valid entry with no speed.
        FixedPoint vx;
        FixedPoint vy;
    } cases[] = {
        {"direction 2", kFull, false, 2, kHereX + 20, kFloorY - 30, FP(15), FP(-8)},
        {"facing left", kFull, true, 2, kHereX - 20, kFloorY - 30, FP(-15), FP(-8)},
        {"half scale", kHalf, false, 2, kHereX + 10, kFloorY - 15, FP_FromDouble(7.5), FP(-4)},
        {"direction 0", kFull, false, 0, kHereX + 20, kFloorY - 30, FP(3), FP(-14)},
        {"direction 3", kFull, true, 3, kHereX - 20, kFloorY - 30, FP(-10), FP(3)},
        {"direction 8", kFull, false, 8, kHereX + 20, kFloorY - 30, FixedPoint{}, FixedPoint{}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        Jex* hero = Hero(c.scale);
        if (c.facingLeft)
        {
            hero->mAnimation.mAnimFlags |= AnimationBase::eBit5_FlipX;
        }
        TestThrowable* throwable = Held(hero, c.direction);
        EXPECT_EQ(Release(hero, 20, -30), 1);
        EXPECT_EQ(throwable->mThrows, 1);
        EXPECT_EQ(throwable->mPosX, FP(c.x));
        EXPECT_EQ(throwable->mPosY, FP(c.y));
        EXPECT_EQ(throwable->mThrownX, c.vx);
        EXPECT_EQ(throwable->mThrownY, c.vy);
        EXPECT_EQ(throwable->mSpriteScale, c.scale);
        EXPECT_EQ(throwable->mScale, hero->mScale);
        EXPECT_EQ(hero->mThrowableId, -1);
        Destroy(throwable);
        Destroy(hero);
        // Puts the global back so it does not go on pointing at the hero just destroyed.
        sActiveHero_5C1B68 = spJex_554D5C;
    }
}

TEST_F(ThrowTest, AgainstAWallItLeavesFromTheWallBackwards)
{
    // A wall of each plane, either side of the hero: each stops only a throw of its own plane.
    UseWorld({Floor(0, 1125, kFloorY), Wall(kHereX + 8, 100, kFloorY), Wall(kHereX - 6, 100, kFloorY, true)}, {});
    // The hand would be at 520, beyond the full-scale wall at 508, so the throwable starts at the
    // wall instead. Its x speed turns from 15 to -15 while the y speed stays -8.
    Jex* hero = Hero();
    TestThrowable* throwable = Held(hero, 2);
    Release(hero, 20, -30);
    // At the hit point, which the ray finds within a pixel of the wall.
    EXPECT_NEAR(FP_GetDouble(throwable->mPosX), kHereX + 8, 0.05);
    EXPECT_EQ(throwable->mThrownX, FP(-15));
    EXPECT_EQ(throwable->mThrownY, FP(-8));

    // Facing left at half scale the other wall is in reach.
    hero->mSpriteScale = kHalf;
    // Half scale puts him on the other wall's plane. Facing left, his hand reaches 490, past the
    // wall at 494, and the usual -7.5 turns into 7.5.
    hero->mScale = 0;
    hero->mAnimation.mAnimFlags |= AnimationBase::eBit5_FlipX;
    throwable = Held(hero, 2);
    Release(hero, 20, -30);
    EXPECT_NEAR(FP_GetDouble(throwable->mPosX), kHereX - 6, 0.05);
    EXPECT_EQ(throwable->mThrownX, FP_FromDouble(7.5));
}

TEST_F(ThrowTest, ADirectionOutsideTheTableThrowsWithoutSpeedAndSaysSo)
{
    Jex* hero = Hero();
    // 9 is the first value past the table, -1 lies below it and 127 is the largest an s8 can hold.
    for (const s8 direction : {s8{9}, s8{-1}, s8{127}})
    {
        SCOPED_TRACE(int(direction));
        // A new capture for each direction, so a message logged for an earlier one cannot satisfy
        // the check.
        Fixtures::LogCapture log;
        TestThrowable* throwable = Held(hero, direction);
        Release(hero, 20, -30);
        // The throw still happens, so the throwable leaves the hand even when its direction has no
        // speed.
        EXPECT_EQ(throwable->mThrows, 1);
        EXPECT_EQ(throwable->mThrownX, FixedPoint{});
        EXPECT_EQ(throwable->mThrownY, FixedPoint{});
        EXPECT_TRUE(log.Contains("Throw direction " + std::to_string(direction) + " is outside 0 to 8"));
    }
}

TEST_F(ThrowTest, AWorkersFrameReleasesTheHerosThrowableFromTheWorker)
{
    Jex* hero = Hero();
    TestThrowable* throwable = Held(hero, 1);
    LivingWorld::Living* worker = Worker(300, kFloorY, kHalf);
    // Position and scale come from the worker, the direction and the throwable from the hero: 300
    // plus half of 20 is 310, and direction 1's x speed of 10 is halved to 5.
    Release(worker, 20, -30);
    EXPECT_EQ(throwable->mPosX, FP(310));
    EXPECT_EQ(throwable->mThrownX, FP(5));
    EXPECT_EQ(hero->mThrowableId, -1);

    // Nothing held: nothing thrown, nothing breaks.
    EXPECT_EQ(Release(hero, 20, -30), 1);
    EXPECT_EQ(throwable->mThrows, 1);
}

} // namespace

} // namespace JexSoundsTests
