/*
 * Checks the object that waits on a switch, fades to black and then asks the map for another
 * level. The tests build it from a path record, turn the switch on and move time forward either by
 * a whole simulated frame or by the loader's update alone. Loader and fade are tied by the fade's
 * object id, and the request is read back from the global map's fields. Flags and map fields
 * outlive a test, so some are reset around each one.
 */
#include "Mechanisms/LevelLoader.hpp"

#include "Core/SwitchStates.hpp"
#include "Effects/DeathFadeOut.hpp"
#include "Psx/Primitives.hpp"
#include "TessaroLibMivo/Core/LivingWorld.hpp"
#include "fixtures/Common/FatalErrors.hpp"
#include "fixtures/Mivo/PathRecords.hpp"

#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string>
#include <vector>

namespace LevelLoaderTests {

namespace {

using Fixtures::FatalOf;

constexpr s16 kSwitch = 21;

// The map's pending change as one value, compared in a single check. GoogleTest finds PrintTo
// through its argument type and uses it to show both sides when they differ.
struct Request
{
    s16 level;
    s16 path;
    s16 camera;
    CameraSwapEffects effect;
    u16 movie;

    bool operator==(const Request&) const = default;
    friend void PrintTo(const Request& r, std::ostream* os)
    {
        *os << "(" << r.level << ", " << r.path << ", " << r.camera << ", effect " << static_cast<s32>(r.effect)
            << ", movie " << r.movie << ")";
    }
};

class LevelLoaderTest : public LivingWorldTest
{
protected:
    void SetUp() override
    {
        LivingWorldTest::SetUp();
        sIsFadingOut_5BC204 = 0;
        gMap_5C3030.currentCamera = 1;
    }

    void TearDown() override
    {
        sIsFadingOut_5BC204 = 0;
        // One test turns this flag on itself; clearing it here protects the next test even when
        // that one fails.
        sMap_bDoPurpleLightEffect_5C311C = 0;
        LivingWorldTest::TearDown();
    }

    LevelLoader* Loader(const Fixtures::LevelLoaderFields& fields)
    {
        UseWorld({}, {{}, {Fixtures::LevelLoaderRecord(600, 100, 620, 140, fields)}});
        Path_TLV* tlv = mPath.TLV_First_Of_Type_In_Camera_4DB6D0(TlvTypes::LevelLoader_86, 0);
        mInfo = static_cast<s32>(mPath.TLVInfo_From_TLVPtr_4DB7C0(tlv));
        auto* loader = mivo_new<LevelLoader>();
        loader->ctor_4DD330(tlv, mInfo);
        return loader;
    }

    static Fixtures::LevelLoaderFields Target(u16 movie)
    {
        Fixtures::LevelLoaderFields f;
        f.switchId = kSwitch;
        f.level = 4;
        f.path = 2;
        f.camera = 7;
        f.movieId = movie;
        return f;
    }

    // Searched anew on each call, so a fade that Frame has deleted is no longer in the answer.
    static std::vector<DeathFadeOut*> Fades()
    {
        return Fixtures::ObjectsOfType<DeathFadeOut>(MivoTypes::eDeathFadeOut_116);
    }

    static bool Requested() { return gMap_5C3030.changeState == 2; }

    static Request Pending()
    {
        return {gMap_5C3030.nextLevel, gMap_5C3030.nextPath, gMap_5C3030.nextCamera, gMap_5C3030.swapEffect,
                gMap_5C3030.movieId};
    }

    // One frame of the main loop: last frame's events go, every object updates in list order (what
    // one makes updates in the same pass), the fades are drawn, and the dead are deleted.
    static void Frame()
    {
        Events_Reset_Active_422DA0();
        // Size is read again on each pass, so a fade the loader makes during this loop is still
        // reached in the same frame.
        for (s32 i = 0; i < gBaseGameObject_list_BB47C4->Size(); ++i)
        {
            BaseGameObject* obj = gBaseGameObject_list_BB47C4->ItemAt(i);
            if (obj && !obj->mFlags.Get(BaseGameObject::kDead))
            {
                obj->vUpdate();
            }
        }
        std::array<PrimHeader*, 43> ot{};
        for (DeathFadeOut* fade : Fades())
        {
            fade->vRender(ot.data());
        }
        for (s32 i = 0; i < gBaseGameObject_list_BB47C4->Size(); ++i)
        {
            BaseGameObject* obj = gBaseGameObject_list_BB47C4->ItemAt(i);
            if (obj && obj->mFlags.Get(BaseGameObject::kDead))
            {
                // Taken out of the list before it is deleted. The index RemoveAt returns replaces
                // i, so the walk goes on from the right place.
                i = gBaseGameObject_list_BB47C4->RemoveAt(i);
                delete obj;
            }
        }
        ++sGnFrame_5C1B84;
    }

    s32 mInfo = 0;
};

TEST_F(LevelLoaderTest, ALoaderTakesItsRecordsTarget)
{
    LevelLoader* loader = Loader(Target(9));
    EXPECT_EQ(loader->mTlvInfo, mInfo);
    EXPECT_EQ(loader->mLoaderTlvInfo, static_cast<u32>(mInfo));
    EXPECT_EQ(loader->mSwitchId, kSwitch);
    EXPECT_EQ(loader->mLevel, 4);
    EXPECT_EQ(loader->mPath, 2);
    EXPECT_EQ(loader->mCamera, 7);
    EXPECT_EQ(loader->mMovieId, 9);
    EXPECT_EQ(loader->mState, LevelLoader::eWaiting_0);
    EXPECT_FALSE(loader->mFlags.Get(BaseGameObject::kDead));
}

TEST_F(LevelLoaderTest, TheSwitchStartsAFadeToBlackAndTheChangeComesInTheFrameAfterItIsDone)
{
    LevelLoader* loader = Loader(Target(0));
    for (s32 i = 0; i < 5; ++i)
    {
        Frame();
    }
    EXPECT_TRUE(Fades().empty()) << "the switch is off";

    SwitchStates_Set_465FF0(kSwitch, 1);
    Frame();
    ASSERT_EQ(Fades().size(), 1u);
    DeathFadeOut* fade = Fades()[0];
    EXPECT_EQ(loader->mState, LevelLoader::eFading_1);
    EXPECT_EQ(loader->mFadeId, fade->mObjectId);
    EXPECT_EQ(fade->mEffectLayer, static_cast<Layer>(40));
    EXPECT_EQ(fade->mDirection, 1) << "to black";
    EXPECT_EQ(fade->mStep, 32);
    EXPECT_EQ(fade->mDestroyWhenDone, 1);
    EXPECT_EQ(fade->mTPages[0].mTPage, PSX_getTPage_4F60E0(TPageMode::e16Bit_2, TPageAbr::eBlend_2, 0, 0));

    // From black's first step to its last, eight frames; then one more.
    s32 framesToDone = 1;
    // The fade was already updated in the frame that made it, so the count starts at 1. Eight
    // steps of 32 make 256, seven only 224. The limit of 20 ends the loop if the fade never
    // finishes.
    while (!fade->mDone && framesToDone < 20)
    {
        EXPECT_FALSE(Requested()) << framesToDone;
        Frame();
        ++framesToDone;
    }
    EXPECT_EQ(framesToDone, 8);
    EXPECT_FALSE(Requested()) << "not in the frame the fade is done";
    // The loader comes before its fade in the list and updates first, so it sees the finished fade
    // one frame later.
    Frame();
    ASSERT_TRUE(Requested());
    EXPECT_EQ(loader->mState, LevelLoader::eDone_2);

    // Asked once: the map's change ends the loader.
    gMap_5C3030.changeState = 0;
    for (s32 i = 0; i < 5; ++i)
    {
        Frame();
    }
    EXPECT_FALSE(Requested());
}

TEST_F(LevelLoaderTest, AFadeThatIsGoneLetsTheChangeComeAtOnce)
{
    LevelLoader* loader = Loader(Target(0));
    SwitchStates_Set_465FF0(kSwitch, 1);
    loader->vUpdate();
    ASSERT_EQ(Fades().size(), 1u);
    // The loader knows its fade by id, so one that was deleted is not found and counts as done.
    Destroy(Fades()[0]);
    loader->vUpdate();
    EXPECT_TRUE(Requested());
}

TEST_F(LevelLoaderTest, TheChangeGoesToTheTargetThroughItsMovieOrWithoutAnEffectAndNeverSparkles)
{
    struct Case
    {
        u16 movie;
        Request request;
    };
    // Movie 0 gives an instant change, the other ids play a movie. 65535 shows that the largest id
    // is passed on like the rest.
    const Case cases[] = {
        {0, {4, 2, 7, CameraSwapEffects::eInstantChange_0, 0}},
        {3, {4, 2, 7, CameraSwapEffects::ePlay1FMV_5, 3}},
        {65535, {4, 2, 7, CameraSwapEffects::ePlay1FMV_5, 65535}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.movie);
        gMap_5C3030.changeState = 0;
        // Set on purpose, so that finding 0 below proves the loader cleared it.
        sMap_bDoPurpleLightEffect_5C311C = 1;
        LevelLoader* loader = Loader(Target(c.movie));
        // Skips the wait: no fade exists, so the loader takes it as gone and asks for the change
        // in its first update.
        loader->mState = LevelLoader::eFading_1;
        loader->vUpdate();
        ASSERT_TRUE(Requested());
        EXPECT_EQ(Pending(), c.request);
        EXPECT_EQ(gMap_5C3030.forceReload, 0);
        EXPECT_EQ(sMap_bDoPurpleLightEffect_5C311C, 0);
        Destroy(loader);
    }
}

TEST_F(LevelLoaderTest, ADeathResetEndsTheLoaderBeforeItDoesAnything)
{
    LevelLoader* loader = Loader(Target(0));
    // With the switch on, this update would start a fade, so the empty fade list shows that the
    // reset is handled first.
    SwitchStates_Set_465FF0(kSwitch, 1);
    RaisedLastFrame(kEventDeathReset, loader);
    loader->vUpdate();
    EXPECT_TRUE(loader->mFlags.Get(BaseGameObject::kDead));
    EXPECT_TRUE(Fades().empty());
    EXPECT_EQ(loader->mState, LevelLoader::eWaiting_0);
}

TEST_F(LevelLoaderTest, ARecordWithoutItsMovieIsFatal)
{
    Fixtures::PathRecordDesc record = Fixtures::LevelLoaderRecord(600, 100, 620, 140, Target(0));
    // The 8 payload bytes left end just where the movie field at 24 begins.
    record.payload.resize(8);
    UseWorld({}, {{}, {record}});
    Path_TLV* tlv = mPath.TLV_First_Of_Type_In_Camera_4DB6D0(TlvTypes::LevelLoader_86, 0);
    auto* bare = mivo_new<LevelLoader>();
    const std::string message = FatalOf([&] { bare->ctor_4DD330(tlv, 1); });
    EXPECT_NE(message.find("too short for its field at 24"), std::string::npos) << message;
    EXPECT_EQ(gBaseGameObject_list_BB47C4->Size(), 0) << "nothing was built";
    // The constructor did not finish, so the memory is given back directly instead of through
    // delete.
    mivo_delete_free_495540(bare);
}

} // namespace

} // namespace LevelLoaderTests
