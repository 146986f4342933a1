// The hero at a hand stone (the camera tour, the movie, the switch it names) and at the grenade and
// brew machines.
#include "Core/ObjectIds.hpp"
#include "Effects/CircularFade.hpp"
#include "Effects/DeathFadeOut.hpp"
#include "Game/GameLoop.hpp"
#include "Map/PathTables.hpp"
#include "Mechanisms/BrewMachine.hpp"
#include "Psx/PsxCd.hpp"
#include "Resources/ResourceManager.hpp"
#include "Sound/Movie.hpp"
#include "TessaroLibMivo/Hero/JexTestFixture.hpp"
#include "fixtures/Common/FatalErrors.hpp"
#include "fixtures/Common/LogCapture.hpp"
#include "fixtures/Common/SoundCalls.hpp"
#include "fixtures/Mivo/ObjectList.hpp"
#include "fixtures/Mivo/PathRecords.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>
#include <vector>

namespace JexHandStonesTests {

namespace {

using namespace JexTesting;

constexpr s32 kHeroX = 512;
// Different from the stones' cameras 3, 4 and 5, so the return to the hero's own camera stands out
// in the list of cameras shown.
constexpr s16 kHeroCamera = 7;
constexpr s32 kSpotlight = 316;
constexpr s32 kStoneFile = 21;
// The touch motion 86 works through mActionState. It starts at 0 and closes the iris in 1. A movie
// then waits in 2, while a camera tour alternates between showing in 4 and moving on in 5. The
// iris opens again in 3.
constexpr u16 kShowingCamera = 4;
constexpr u16 kMoviePlaying = 2;
constexpr s32 kLevelMovie = 5;

// Looks a sound up by its index, so the tests compare definitions by address.
const SfxDefinition* Sfx(s32 id)
{
    return &sSfxEntries_55C2A0[id];
}

// A brew machine whose box is the test figure around its position, with brews of the test's
// choosing.
class Brewer : public BrewMachine
{
public:
    // Runs the physics base constructor directly and fills in the rest by hand, so no path record
    // is needed and the number of brews is free. Passing 0 brews makes the machine empty.
    void Make(u8** resource, FixedPoint x, FixedPoint y, s16 brews)
    {
        BaseAnimatedWithPhysicsGameObject_ctor_424930(0);
        SetType(MivoTypes::eBrewMachine_13);
        mSpriteScale = FP(1);
        Animation_Init_424E10(static_cast<s32>(LivingWorld::kTableOffset), LivingWorld::kFrameW,
                              LivingWorld::kFrameH, resource, 1, 1);
        mPosX = x;
        mPosY = y;
        mBrewCount = brews;
    }
};

// Fixture for the stone and machine motions. Step takes the place of the main loop around the
// hero, and the globals the motions write are kept and put back, since they outlive the test.
class JexHandStonesTest : public JexTest
{
protected:
    void SetUp() override
    {
        JexTest::SetUp();
        mFiles.reset();
        mFiles = std::make_unique<Fixtures::JexResourcesInHeap>(std::vector<s32>{kStoneFile});
        // The old values are copied before anything is zeroed. The counters then start at 0, so
        // the tests can compare them with absolute numbers.
        mSavedChannels = sHandstoneSoundChannels_5C2C68;
        mSavedMovies = sMovie_ref_count_BB4AE4;
        mSavedSwappers = sNum_CamSwappers_5C1B66;
        mSavedMovieLevel = sLevelId_dword_5CA408;
        mSavedKillSeqs = sMovie_Kill_SEQs_563A88;
        std::memcpy(mSavedMovieNames, sMovieNames_5CA348, sizeof(mSavedMovieNames));
        // Copied as a whole structure, because a test overwrites this entry in the level's own
        // movie table.
        mSavedMovieRecord = *Path_Get_FMV_Record_460F70(LevelIds::eMenu_0, kLevelMovie);
        sHandstoneSoundChannels_5C2C68 = 0;
        sMovie_ref_count_BB4AE4 = 0;
        sNum_CamSwappers_5C1B66 = 0;
        gMap_5C3030.currentCamera = kHeroCamera;
    }

    void TearDown() override
    {
        // The base tears down first, so anything it still changes in these globals is overwritten
        // by the restored values.
        JexTest::TearDown();
        sHandstoneSoundChannels_5C2C68 = mSavedChannels;
        sMovie_ref_count_BB4AE4 = mSavedMovies;
        sNum_CamSwappers_5C1B66 = mSavedSwappers;
        sLevelId_dword_5CA408 = mSavedMovieLevel;
        sMovie_Kill_SEQs_563A88 = mSavedKillSeqs;
        std::memcpy(sMovieNames_5CA348, mSavedMovieNames, sizeof(mSavedMovieNames));
        *Path_Get_FMV_Record_460F70(LevelIds::eMenu_0, kLevelMovie) = mSavedMovieRecord;
    }

    // Gives null in three cases: the hero keeps no iris (-1), the object is no longer found, or
    // the id belongs to an object of another class.
    static CircularFade* Iris(const Jex* hero)
    {
        return hero->mCircularFadeId == -1
                   ? nullptr
                   : dynamic_cast<CircularFade*>(sObjectIds_5C1B70.Find_449CF0(hero->mCircularFadeId));
    }

    // Like Iris, but for the fade between the cameras; the hero keeps the two ids apart, and
    // either can be -1 while the other is in use.
    static DeathFadeOut* Fade(const Jex* hero)
    {
        return hero->mHandStoneFadeId == -1
                   ? nullptr
                   : dynamic_cast<DeathFadeOut*>(sObjectIds_5C1B70.Find_449CF0(hero->mHandStoneFadeId));
    }

    // One frame of the main loop: the hero, then the fades he keeps (update and draw), then the
    // camera change he asked for, which is noted.
    void Step(Jex* hero)
    {
        // The hero runs first, so a fade he starts in this frame is updated and drawn in the same
        // step. The camera request is served last, which means he sees the new camera only in his
        // next frame.
        Frame(hero);
        Input().mPads[0].mReleased = 0;
        // The iris is looked up anew in each step, since the hero may have dropped or replaced it
        // in the frame just run. The fade below is handled the same way.
        if (CircularFade* iris = Iris(hero))
        {
            iris->vUpdate();
            std::array<PrimHeader*, 43> ot{};
            iris->vRender(ot.data());
        }
        if (DeathFadeOut* fade = Fade(hero))
        {
            fade->vUpdate();
            std::array<PrimHeader*, 43> ot{};
            fade->vRender(ot.data());
        }
        // Takes the place of the map's camera change: the request is noted, the new number becomes
        // current and the state is cleared at once. The return to the hero's own camera is noted
        // too.
        if (gMap_5C3030.changeState == 2)
        {
            mCamerasShown.push_back(gMap_5C3030.nextCamera);
            gMap_5C3030.currentCamera = gMap_5C3030.nextCamera;
            gMap_5C3030.changeState = 0;
        }
    }

    // Frames until the predicate holds (at most 200); whether it did.
    template <class Pred>
    bool StepUntil(Jex* hero, Pred pred)
    {
        // The condition is tested before each step, so one that already holds costs no frame.
        // After the 200th step it is tested once more, so a change in that last step still counts.
        for (s32 i = 0; i < 200; ++i)
        {
            if (pred())
            {
                return true;
            }
            Step(hero);
        }
        return pred();
    }

    // The hero standing on the record and pressing up: the idle motion starts the touch.
    Jex* TouchingStone(const Fixtures::PathRecordDesc& stone)
    {
        Jex* hero = StandingHero(kHeroX, {}, {{}, {stone}});
        // Any value other than 0 would do. It makes sure that the 0 checked below was written when
        // the touch began and was not just left over.
        hero->mActionState = 9;
        // Up is held and pressed for a single step and then let go, so the rest of the touch runs
        // without input.
        Hold(Cmd::eUp, Cmd::eUp);
        Step(hero);
        Hold(0);
        EXPECT_EQ(hero->mCurrentMotion, 86);
        EXPECT_EQ(hero->mActionState, 0);
        return hero;
    }

    // The box is 40 units wide and 40 high, centred on the hero with its lower edge on the floor,
    // so he stands inside it. The default switch id 0 names no switch.
    static Fixtures::PathRecordDesc CameraStone(s16 c1, s16 c2, s16 c3, s32 switchId = 0)
    {
        return Fixtures::HandStoneRecord(kHeroX - 20, kFloorY - 40, kHeroX + 20, kFloorY, c1, c2, c3, switchId);
    }

    static Fixtures::PathRecordDesc MovieStone(s16 movieId, s32 switchId = 0)
    {
        return Fixtures::MovieHandStoneRecord(kHeroX - 20, kFloorY - 40, kHeroX + 20, kFloorY, movieId, switchId);
    }

    // Returns -1 when the resource is not loaded at all, which keeps that apart from a loaded one
    // that nobody uses. Looking it up must not add a reference, since the tests compare counts
    // from before and after.
    static s32 SpotlightUses()
    {
        u8** block = ResourceManager::GetLoadedResource_49C2A0(ResourceManager::Resource_Anim, kSpotlight, 0, 0);
        return block ? ResourceManager::Get_Header_49C410(block)->mRefCount : -1;
    }

    static s32 SwitchesOn()
    {
        s32 on = 0;
        // The index is a u16 because a u8 could never reach 256 and the loop would not end. Ids 0
        // and 1 are left out, as they are not switches a stone can set.
        for (u16 id = 2; id < 256; ++id)
        {
            on += SwitchStates_Get_466020(id) != 0 ? 1 : 0;
        }
        return on;
    }

    std::vector<s16> mCamerasShown;
    Fixtures::SoundCalls mSounds;
    u32 mSavedChannels = 0;
    s32 mSavedMovies = 0;
    s16 mSavedSwappers = 0;
    s32 mSavedMovieLevel = 0;
    s16 mSavedKillSeqs = 0;
    char mSavedMovieNames[kMovieNameSlots][kMovieNameLength] = {};
    FmvInfo mSavedMovieRecord{};
};

// ---- Camera hand stone -----------------------------------------------------------------------------

TEST_F(JexHandStonesTest, TheTourShowsUpToThreeCamerasEachUntilConfirmedThenComesBack)
{
    struct Case
    {
        const char* name;
        std::array<s16, 3> cameras;
        u32 press;
        // The cameras expected in order, with the hero's own one last. For {3, 0, 5} this is 3 and
        // then 7: the zero ends the tour, and the 5 behind it is not reached.
        std::vector<s16> shown;
    };
    // The switch id's low word (9) lands in the fourth destination: the tour never reads it.
    const Case cases[] = {
        {"three cameras", {3, 4, 5}, Cmd::eConfirm, {3, 4, 5, kHeroCamera}},
        {"moved on by back", {3, 4, 5}, Cmd::eBack, {3, 4, 5, kHeroCamera}},
        {"a zero second camera ends it", {3, 0, 5}, Cmd::eConfirm, {3, kHeroCamera}},
        {"a zero third camera ends it", {3, 4, 0}, Cmd::eConfirm, {3, 4, kHeroCamera}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        mCamerasShown.clear();
        // Step moves currentCamera along with the tour, so it is put back before each case; the
        // tour takes the camera to return to from it.
        gMap_5C3030.currentCamera = kHeroCamera;
        mSounds.Clear();
        Jex* hero = TouchingStone(CameraStone(c.cameras[0], c.cameras[1], c.cameras[2], 9));
        // The hero's construction holds one reference of his own.
        const s32 spotlightBefore = SpotlightUses();

        ASSERT_TRUE(StepUntil(hero, [&] { return hero->mActionState == 1; }));
        EXPECT_EQ(hero->mHandStoneRecordType, 61);
        EXPECT_EQ(hero->mDestination[3], 9);
        // One more for the tour, and the iris's own.
        EXPECT_EQ(SpotlightUses(), spotlightBefore + 2);
        ASSERT_NE(Iris(hero), nullptr);
        EXPECT_TRUE(Iris(hero)->mFadeFlags & CircularFade::kFadeClosing);
        EXPECT_EQ(mSounds.Effects(),
                  (std::vector<Fixtures::SoundCalls::Effect>{{12, 127, -300, FP(1).fpValue}}));
        // The hum's voices as the sound layer would have given them.
        sHandstoneSoundChannels_5C2C68 = 0x6;

        // Runs once for each camera of the stone and not for the return, so with {3, 4, 5, 7} it
        // takes three turns. On turn n exactly n cameras must have been shown.
        for (std::size_t shown = 1; shown < c.shown.size(); ++shown)
        {
            // State 4 alone is not enough: the press is given only once the fade has finished, so
            // that the new camera is fully in view.
            ASSERT_TRUE(StepUntil(hero, [&] {
                return hero->mActionState == kShowingCamera && Fade(hero) && Fade(hero)->mDone;
            }));
            EXPECT_EQ(mCamerasShown.size(), shown);
            // While another camera shows, the hero is not drawn, and the iris that closed on him
            // is gone. Entry 12 of mDestination keeps the camera to come back to.
            EXPECT_FALSE(hero->mAnimation.mAnimFlags & AnimationBase::eBit3_Render);
            EXPECT_EQ(hero->mCircularFadeId, -1);
            EXPECT_EQ(hero->mDestination[12], kHeroCamera);
            Input().mPads[0].mPressed = c.press;
            Step(hero);
            EXPECT_EQ(hero->mActionState, 5);
        }
        // The return is already in the list when the iris starts to open. By then he is drawn
        // again and the fade has been released.
        ASSERT_TRUE(StepUntil(hero, [&] { return hero->mActionState == 3; }));
        EXPECT_EQ(mCamerasShown, c.shown);
        EXPECT_TRUE(hero->mAnimation.mAnimFlags & AnimationBase::eBit3_Render);
        EXPECT_EQ(hero->mHandStoneFadeId, -1);
        EXPECT_EQ(sHandstoneSoundChannels_5C2C68, 0u) << "the hum stops as the iris opens";
        ASSERT_NE(Iris(hero), nullptr);
        EXPECT_FALSE(Iris(hero)->mFadeFlags & CircularFade::kFadeClosing);

        ASSERT_TRUE(StepUntil(hero, [&] { return hero->mCurrentMotion == 0; }));
        // The irises that ended go with the frame's removal of the dead, and their references.
        Game_DeleteDeadObjects();
        EXPECT_EQ(SpotlightUses(), spotlightBefore);
        EXPECT_EQ(sNum_CamSwappers_5C1B66, 0);
        Destroy(hero);
    }
}

TEST_F(JexHandStonesTest, OnlyConfirmOrBackMovesTheTourOn)
{
    struct Case
    {
        const char* name;
        u32 press;
        bool movesOn;
    };
    // The second case presses all 32 bits except confirm and back, so one command accepted too
    // many would show up without listing them one by one.
    const Case cases[] = {
        {"nothing", 0, false},
        {"every other command", ~static_cast<u32>(Cmd::eConfirm | Cmd::eBack), false},
        {"confirm", Cmd::eConfirm, true},
        {"back", Cmd::eBack, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        mCamerasShown.clear();
        gMap_5C3030.currentCamera = kHeroCamera;
        Jex* hero = TouchingStone(CameraStone(3, 4, 5));
        ASSERT_TRUE(StepUntil(hero, [&] {
            return hero->mActionState == kShowingCamera && Fade(hero) && Fade(hero)->mDone;
        }));
        // Held commands never count, and the first camera waits as long as it takes.
        Input().mPads[0].mHeld = Cmd::eConfirm | Cmd::eBack;
        // The press is written again before each step, so it is offered up to 150 times. The loop
        // stops as soon as the state leaves 4.
        for (s32 i = 0; i < 150; ++i)
        {
            Input().mPads[0].mPressed = c.press;
            Step(hero);
            if (hero->mActionState != kShowingCamera)
            {
                break;
            }
        }
        // Moving on shows either as a state other than 4 or as a second camera in the list. The
        // cases that must not move on need both to be untrue.
        EXPECT_EQ(hero->mActionState != kShowingCamera || mCamerasShown.size() > 1, c.movesOn);
        Input().mPads[0].mHeld = 0;
        Destroy(hero);
    }
}

TEST_F(JexHandStonesTest, ASavedTourIndexOutsideTheThreeCamerasEndsTheTour)
{
    // The valid indexes are 0 to 2. These three lie just below, just above and far outside, and
    // the signed type lets -1 through to the check.
    for (const s8 index : {static_cast<s8>(-1), static_cast<s8>(3), static_cast<s8>(100)})
    {
        SCOPED_TRACE(static_cast<s32>(index));
        mCamerasShown.clear();
        Jex* hero = StandingHero(kHeroX);
        // All entries hold a real camera number, so reading any of them by a bad index would show
        // camera 3 and fail the check for an empty list.
        for (s16& d : hero->mDestination)
        {
            d = 3;
        }
        hero->mCurrentMotion = 86;
        hero->mActionState = 5;
        hero->mHandStoneCamIndex = index;
        Step(hero);
        EXPECT_EQ(hero->mActionState, 6);
        EXPECT_TRUE(mCamerasShown.empty());
        Destroy(hero);
    }
}

TEST_F(JexHandStonesTest, WithoutAStoneUnderHimTheTouchEndsAndNothingIsStarted)
{
    // Entered from a save, say: the idle motion enters it only at a stone.
    Jex* hero = StandingHero(kHeroX);
    hero->mCurrentMotion = 86;
    hero->mActionState = 0;
    // The motion was set from outside, so the flag that goes with such a change is set as well.
    hero->mLivingFlags |= BaseZaduzGameObject::kMotionChanged;
    const s32 spotlightBefore = SpotlightUses();
    mSounds.Clear();
    ASSERT_TRUE(StepUntil(hero, [&] { return hero->mCurrentMotion != 86; }));
    // Without a stone he still goes through the closing motion 87 and then stands; what must not
    // happen is an iris, a sound or a further use of the spotlight.
    EXPECT_EQ(hero->mCurrentMotion, 87);
    EXPECT_EQ(hero->mCircularFadeId, -1);
    EXPECT_TRUE(mSounds.Effects().empty());
    EXPECT_EQ(SpotlightUses(), spotlightBefore);
    ASSERT_TRUE(StepUntil(hero, [&] { return hero->mCurrentMotion == 0; }));
}

// ---- The switch a stone names ----------------------------------------------------------------------

TEST_F(JexHandStonesTest, TheSwitchIdIsTheWholeS32AndOnlyTwoTo255SetIt)
{
    struct Case
    {
        s32 id;
        bool sets;
        bool warns;
    };
    // 65538 is 0x10002, whose low word is 2: reading only that word would wrongly set switch 2.
    // The ids 0 and 1 are passed over silently, while 256, 65538 and -1 are logged.
    const Case cases[] = {
        {0, false, false},    {1, false, false},     {2, true, false},  {255, true, false},
        {256, false, true},   {65538, false, true},  {-1, false, true},
    };
    for (const bool movieStone : {false, true})
    {
        for (const Case& c : cases)
        {
            SCOPED_TRACE(std::string(movieStone ? "movie stone, " : "camera stone, ") + std::to_string(c.id));
            // Cleared for each case, so the count of switches that are on afterwards is due to
            // this stone alone.
            SwitchStates_ClearAll();
            Fixtures::LogCapture log;
            Jex* hero = TouchingStone(movieStone ? MovieStone(kLevelMovie, c.id) : CameraStone(3, 4, 5, c.id));
            ASSERT_TRUE(StepUntil(hero, [&] { return hero->mActionState == 1; }));
            EXPECT_EQ(SwitchesOn(), c.sets ? 1 : 0);
            if (c.sets)
            {
                EXPECT_EQ(SwitchStates_Get_466020(static_cast<u16>(c.id)), 1);
            }
            EXPECT_EQ(log.Contains("names switch " + std::to_string(c.id)), c.warns);
            // The words over the id are kept as the record has them.
            EXPECT_EQ(hero->mDestination[movieStone ? 1 : 3], static_cast<s16>(c.id & 0xFFFF));
            Destroy(hero);
        }
    }
}

TEST_F(JexHandStonesTest, AStoneRecordTooShortForItsSwitchIdIsFatal)
{
    for (const bool movieStone : {false, true})
    {
        SCOPED_TRACE(movieStone);
        Fixtures::PathRecordDesc stone = movieStone ? MovieStone(kLevelMovie) : CameraStone(3, 4, 5);
        // Cuts off the four bytes of the switch id, the last field of both records. It begins at
        // 24 in the camera stone and at 20 in the movie stone, which has two 16-bit words fewer
        // before it.
        stone.payload.resize(stone.payload.size() - 4);
        Jex* hero = TouchingStone(stone);
        const std::string fatal = Fixtures::FatalOf([&] {
            // Stops once the state or the motion changes, and after 40 steps at the latest, so a
            // record that is wrongly accepted ends in a failed check and not in an endless loop.
            for (s32 i = 0; i < 40 && hero->mActionState == 0 && hero->mCurrentMotion == 86; ++i)
            {
                Step(hero);
            }
        });
        EXPECT_NE(fatal.find(std::string("kind ") + (movieStone ? "27" : "61")), std::string::npos) << fatal;
        EXPECT_NE(fatal.find(std::string("field at ") + (movieStone ? "20" : "24")), std::string::npos) << fatal;
        EXPECT_EQ(hero->mCircularFadeId, -1) << "nothing is started";
        Destroy(hero);
    }
}

// ---- Movie hand stone ------------------------------------------------------------------------------

TEST_F(JexHandStonesTest, AMovieStonePlaysTheLevelsMovieRecordThenRedrawsAndOpens)
{
    struct Case
    {
        u16 flags;
        s16 options;
        s16 killSequences;
        s16 flag;
    };
    // The low bit of the flags differs between the cases, and the movie's flag follows as 1 and 0.
    // Options 0x4000 go with a kill value of 0, options 0 with 1.
    const Case cases[] = {{0x3, 0x4000, 0, 1}, {0x2, 0, 1, 0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.options);
        FmvInfo* record = Path_Get_FMV_Record_460F70(LevelIds::eMenu_0, kLevelMovie);
        ASSERT_NE(record, nullptr);
        *record = FmvInfo{"HANDMOV.STR", 42, c.flags, c.options, 77};
        // Set to a value no level has, so that the 0 checked below proves the movie names were
        // taken over for this level.
        sLevelId_dword_5CA408 = -1;

        Jex* hero = TouchingStone(MovieStone(kLevelMovie));
        ASSERT_TRUE(StepUntil(hero, [&] { return hero->mActionState == kMoviePlaying; }));
        EXPECT_EQ(hero->mHandStoneMovieId, kLevelMovie);
        const std::vector<Movie*> movies = Fixtures::ObjectsOfType<Movie>(static_cast<MivoTypes>(Movie::kTypeId));
        // Asserted because the lines below take the first element.
        ASSERT_EQ(movies.size(), 1u);
        const Movie* movie = movies[0];
        CdlLOC expected{};
        PSX_Pos_To_CdLoc_4FADD0(0x11111111, &expected);
        EXPECT_EQ(movie->mMovieId, 42);
        EXPECT_EQ(movie->mCdMinute, expected.mMinute);
        EXPECT_EQ(movie->mCdSecond, expected.mSecond);
        EXPECT_EQ(movie->mCdSector, expected.mSector);
        EXPECT_EQ(movie->mFlag, c.flag);
        EXPECT_EQ(movie->mValue, 77);
        EXPECT_EQ(sMovie_Kill_SEQs_563A88, c.killSequences);
        EXPECT_STREQ(sMovieNames_5CA348[0], "HANDMOV.STR");
        EXPECT_EQ(sLevelId_dword_5CA408, 0);

        // The hero waits while the movie plays, however long.
        for (s32 i = 0; i < 20; ++i)
        {
            Step(hero);
        }
        EXPECT_EQ(hero->mActionState, kMoviePlaying);
        // Set only now, so that the 0 found at the end shows the hum being stopped after the movie
        // and not before it.
        sHandstoneSoundChannels_5C2C68 = 0x6;
        // The movie ends as its update would end it.
        --sMovie_ref_count_BB4AE4;
        Destroy(movies[0]);
        // One step is enough to leave the wait, once the count of running movies is back at 0.
        Step(hero);
        EXPECT_EQ(hero->mActionState, 3);
        ASSERT_NE(Iris(hero), nullptr);
        EXPECT_FALSE(Iris(hero)->mFadeFlags & CircularFade::kFadeClosing);
        EXPECT_TRUE(hero->mAnimation.mAnimFlags & AnimationBase::eBit3_Render);

        ASSERT_TRUE(StepUntil(hero, [&] { return hero->mCurrentMotion != 86; }));
        EXPECT_EQ(hero->mCurrentMotion, 87);
        EXPECT_EQ(hero->mCircularFadeId, -1);
        EXPECT_EQ(sHandstoneSoundChannels_5C2C68, 0u);
        EXPECT_TRUE(mCamerasShown.empty());
        Destroy(hero);
    }
}

TEST_F(JexHandStonesTest, AMovieIdWithoutARecordInTheLevelPlaysNothingAndGoesOn)
{
    Fixtures::LogCapture log;
    // The id lies past the end of the level's table. The hero still enters the waiting state 2,
    // but with no movie counted he leaves it in the next step, so a bad id cannot hold him there.
    Jex* hero = TouchingStone(MovieStone(kMovieRecordsPerLevel + 3));
    ASSERT_TRUE(StepUntil(hero, [&] { return hero->mActionState == kMoviePlaying; }));
    EXPECT_TRUE(log.Contains("has no record of: no movie is played"));
    EXPECT_TRUE(Fixtures::ObjectsOfType<Movie>(static_cast<MivoTypes>(Movie::kTypeId)).empty());
    EXPECT_EQ(sMovie_ref_count_BB4AE4, 0);
    Step(hero);
    EXPECT_EQ(hero->mActionState, 3);
    ASSERT_TRUE(StepUntil(hero, [&] { return hero->mCurrentMotion == 0; }));
}

// ---- The machines ---------------------------------------------------------------------------------

TEST_F(JexHandStonesTest, TheGrenadeMachineMotionEndsInIdle)
{
    // No machine or record is placed: motion 88 runs by itself and has to end in standing.
    Jex* hero = StandingHero(kHeroX);
    hero->mCurrentMotion = 88;
    hero->mLivingFlags |= BaseZaduzGameObject::kMotionChanged;
    ASSERT_TRUE(StepUntil(hero, [&] { return hero->mCurrentMotion != 88; }));
    EXPECT_EQ(hero->mCurrentMotion, 0);
}

TEST_F(JexHandStonesTest, TheBrewMachineBrewsWithRisingBubblesOrSaysItIsEmpty)
{
    // Zero-filled blocks stored under the ids the brewing asks for; the test checks nothing in
    // their contents.
    const std::vector<u8> bytes(64, 0);
    PutInHeap(bytes, 6017);
    PutInHeap(bytes, 25);
    PutInHeap(bytes, 301);
    for (const bool serves : {true, false})
    {
        SCOPED_TRACE(serves);
        Jex* hero = StandingHero(kHeroX, {},
                                 {{}, {Fixtures::BrewMachineRecord(kHeroX - 20, kFloorY - 40, kHeroX + 20, kFloorY, 1)}});
        auto* machine = mivo_new<Brewer>();
        machine->Make(mAnim, FP(kHeroX + 5), FP(kFloorY), serves ? 1 : 0);
        hero->mActionState = 9;
        Hold(Cmd::eUp, Cmd::eUp);
        Frame(hero);
        Hold(0);
        ASSERT_EQ(hero->mCurrentMotion, 89);
        EXPECT_EQ(hero->mActionState, 0);
        mSounds.Clear();

        ASSERT_TRUE(StepUntil(hero, [&] { return hero->mCurrentMotion != 89; }));
        EXPECT_EQ(hero->mCurrentMotion, 90);
        std::vector<const SfxDefinition*> played;
        // The bubble sound 119 is left out of this list and checked through its effects, so that
        // the list shows only the sounds of the machine and their order.
        for (const auto& d : mSounds.Definitions())
        {
            if (d.def != Sfx(119))
            {
                played.push_back(d.def);
            }
        }
        std::vector<s32> bubbles;
        for (const auto& e : mSounds.Effects())
        {
            EXPECT_EQ(e.id, 119);
            bubbles.push_back(e.pitch);
        }
        if (serves)
        {
            EXPECT_EQ(played, (std::vector<const SfxDefinition*>{Sfx(116), Sfx(117)}));
            // Five bubbles, each 192 above the one before: 384, 576, 768, 960, 1152.
            EXPECT_EQ(bubbles, (std::vector<s32>{384, 576, 768, 960, 1152}));
            // One serving takes the only brew from the machine and sets the hero's own entry to 1.
            EXPECT_EQ(machine->mBrewCount, 0);
            EXPECT_EQ(hero->mDestination[Jex::kFartPowerEntry], 1);
        }
        else
        {
            EXPECT_EQ(played, std::vector<const SfxDefinition*>{Sfx(118)});
            EXPECT_TRUE(bubbles.empty());
        }

        // Cleared here so that the 1 found at the end comes from motion 90 alone, which follows
        // with and without a brew.
        hero->mMotionCounter = 0;
        ASSERT_TRUE(StepUntil(hero, [&] { return hero->mCurrentMotion != 90; }));
        EXPECT_EQ(hero->mCurrentMotion, 0);
        EXPECT_EQ(hero->mMotionCounter, 1);
        Destroy(hero);
        Destroy(machine);
    }
}

} // namespace

} // namespace JexHandStonesTests
