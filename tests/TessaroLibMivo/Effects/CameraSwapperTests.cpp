/*
 * Runs camera changes without the game loop: each test creates a swapper, calls vUpdate itself and
 * reads the result from the clipper's edges and the screen manager's dirty tiles. ClearDirty
 * before an update isolates the tiles which that update repaints. A global count tells a swapper
 * whether another is already active, so it starts from zero in each test and drops only when a
 * swapper is destroyed. Movies are updated by hand as well, because a swapper waits for its movie
 * to be gone before it goes on.
 */
#include "Effects/CameraSwapper.hpp"
#include "Effects/ScreenClipper.hpp"

#include "Game/GameLoop.hpp"
#include "Game/GameRun.hpp"
#include "Sound/Movie.hpp"
#include "TessaroLibMivo/Core/AnimatedObjectFixture.hpp"
#include "fixtures/Common/FatalErrors.hpp"
#include "fixtures/Common/SoundCalls.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace CameraSwapperTests {

namespace {

constexpr s32 kOneShot = ScreenManager::kOneShotLayer;

// Holds pixel edges when it comes from ClipOf, and inclusive tile indexes when it comes from
// DirtyExtent.
struct Rect
{
    s16 left, top, right, bottom;
    bool operator==(const Rect&) const = default;
};

class CameraSwapperTest : public AnimatedObjectTest
{
protected:
    // The swapper count has to be zero, since a swapper made while another is counted dies at
    // once.
    void SetUp() override
    {
        AnimatedObjectTest::SetUp();
        mSavedSwappers = sNum_CamSwappers_5C1B66;
        mSavedPurple = sMap_bDoPurpleLightEffect_5C311C;
        mSavedAttract = gAttract_5C1BA0;
        sNum_CamSwappers_5C1B66 = 0;
        sMap_bDoPurpleLightEffect_5C311C = 0;
        // No movie file exists here; in attract mode a missing movie shows no message.
        gAttract_5C1BA0 = 1;
    }

    // Destroying a swapper lowers the global count, so the saved value is put back only after the
    // objects are gone.
    void TearDown() override
    {
        DestroyMadeObjects();
        sNum_CamSwappers_5C1B66 = mSavedSwappers;
        sMap_bDoPurpleLightEffect_5C311C = mSavedPurple;
        gAttract_5C1BA0 = mSavedAttract;
        AnimatedObjectTest::TearDown();
    }

    // The default point (184, 120) is the middle of the 368 by 240 camera. A null camera uploads
    // nothing.
    CameraSwapper* Swap(CameraSwapEffects kind, u8** camera = nullptr, s16 x = 184, s16 y = 120)
    {
        auto* swapper = mivo_new<CameraSwapper>();
        swapper->ctor_4E5000(camera, kind, x, y);
        return swapper;
    }

    // The swapper must have a clipper: an instant change and a refused second swapper leave
    // mClipper null.
    static Rect ClipOf(const CameraSwapper* swapper)
    {
        const ScreenClipper* c = swapper->mClipper;
        return {c->mTopLeft.x, c->mTopLeft.y, c->mBottomRight.x, c->mBottomRight.y};
    }

    // The tiles of a dirty layer, as the first and last dirty column and row (-1 when clean).
    Rect DirtyExtent(s32 layer) const
    {
        Rect r{-1, -1, -1, -1};
        // The result is a bounding box, so it does not show clean tiles inside it.
        const DirtyBits& bits = mScreenManager->field_64_20x16_dirty_bits[layer];
        for (s32 c = 0; c < DirtyBits::kColumns; ++c)
        {
            for (s32 row = 0; row < DirtyBits::kRows; ++row)
            {
                if (!bits.GetTile(c, row))
                {
                    continue;
                }
                // Columns are visited in rising order, so the first dirty one is the left edge and
                // the latest one the right. Rows start again in each column, so top and bottom
                // need a real minimum and maximum.
                r.left = r.left < 0 ? static_cast<s16>(c) : r.left;
                r.top = (r.top < 0 || row < r.top) ? static_cast<s16>(row) : r.top;
                r.right = static_cast<s16>(c);
                r.bottom = std::max<s16>(r.bottom, static_cast<s16>(row));
            }
        }
        return r;
    }

    void ClearDirty()
    {
        for (s16 layer = 0; layer < ScreenManager::kDirtyLayerCount; ++layer)
        {
            mScreenManager->UnsetDirtyBits_40EDE0(layer);
        }
    }

    static std::vector<Movie*> LiveMovies()
    {
        std::vector<Movie*> movies;
        for (s32 i = 0; i < gBaseGameObject_list_BB47C4->Size(); ++i)
        {
            BaseGameObject* obj = gBaseGameObject_list_BB47C4->ItemAt(i);
            // Empty slots are skipped, and so are movies already marked dead that still wait in
            // the list for the delete pass.
            if (obj && obj->mTypeId == Movie::kTypeId && !obj->mFlags.Get(BaseGameObject::kDead))
            {
                movies.push_back(static_cast<Movie*>(obj));
            }
        }
        return movies;
    }

    // A camera handle whose image is empty: uploading it still clears the dirty layers 0 to 3,
    // which is how a test sees that it was uploaded.
    u8* mEmptyImage = nullptr;
    // The handle itself is not null, only the image it points to, so the swapper takes the upload
    // path that a null handle skips.
    u8** EmptyCamera() { return &mEmptyImage; }

    s16 mSavedSwappers = 0;
    s16 mSavedPurple = 0;
    s16 mSavedAttract = 0;
};

TEST_F(CameraSwapperTest, AnInstantChangeRepaintsTheScreenOnceAndEndsTheSwapAtTheDeletePass)
{
    // This dirty tile is a marker: the upload clears it, so finding it clean proves that the
    // upload ran.
    mScreenManager->field_64_20x16_dirty_bits[0].SetTile(5, 5, true);
    CameraSwapper* swapper = Swap(CameraSwapEffects::eInstantChange_0, EmptyCamera());
    EXPECT_FALSE(mScreenManager->field_64_20x16_dirty_bits[0].GetTile(5, 5)) << "the camera was not uploaded";
    // Tiles are 32 by 16 pixels, so the 640 by 240 screen takes columns 0 to 19 and rows 0 to 14.
    // The sixteenth row of the grid stays clean.
    EXPECT_EQ(DirtyExtent(kOneShot), (Rect{0, 0, 19, 14}));
    EXPECT_EQ(DirtyExtent(0), (Rect{-1, -1, -1, -1}));
    EXPECT_EQ(swapper->mClipper, nullptr);
    EXPECT_TRUE(swapper->mFlags.Get(BaseGameObject::kDead));
    EXPECT_TRUE(swapper->mFlags.Get(BaseGameObject::kUpdateDuringCameraSwap));
    // The swapper is dead but still counted, because the count drops in the delete pass and not
    // when the flag is set.
    EXPECT_EQ(sNum_CamSwappers_5C1B66, 1);

    Game_DeleteDeadObjects();
    EXPECT_TRUE(Fixtures::ObjectsOfType<CameraSwapper>(static_cast<MivoTypes>(149)).empty());
    EXPECT_EQ(sNum_CamSwappers_5C1B66, 0);
}

// Each growing update repaints one slice in the one-shot layer and widens the clipper; the update
// after the last slice ends the swapper and its clipper with it.
TEST_F(CameraSwapperTest, TheRevealsGrowTheirClipperSliceBySlice)
{
    struct Case
    {
        CameraSwapEffects kind;
        s16 x, y; // centre on the 368-wide screen
        // The box starts inside out, with left 639 beyond right 1, so that the first slice can
        // only widen it.
        Rect initial;
        Rect first;  // clipper after the first growing update
        Rect last;   // after the last
        // The boxes grow once more than their step count: 8 steps give 9 updates, and 15 give 16.
        s32 growing; // updates that grow it
        Rect firstDirty; // tiles repainted by the first update
    };
    // The slices are 80 pixels wide or 30 high. The first from the right starts at x 560, and 560
    // / 32 = 17.5 gives dirty column 17. The vertical split opens 40 to each side of 320, from 280
    // to 361, which touches columns 8 to 11. In the off-centre box, x = 23 becomes 23 × 40 / 23 =
    // 40 on the screen.
    const Case cases[] = {
        {CameraSwapEffects::eRightToLeft_1, 184, 120, {640, 0, 640, 240}, {560, 0, 640, 240}, {0, 0, 640, 240}, 8,
         {17, 0, 19, 14}},
        {CameraSwapEffects::eLeftToRight_2, 184, 120, {0, 0, 0, 240}, {0, 0, 81, 240}, {0, 0, 640, 240}, 8,
         {0, 0, 2, 14}},
        {CameraSwapEffects::eBottomToTop_3, 184, 120, {0, 240, 640, 240}, {0, 210, 640, 240}, {0, 0, 640, 240}, 8,
         {0, 13, 19, 14}},
        {CameraSwapEffects::eTopToBottom_4, 184, 120, {0, 0, 640, 0}, {0, 0, 640, 30}, {0, 0, 640, 240}, 8,
         {0, 0, 19, 1}},
        {CameraSwapEffects::eVerticalSplit_6, 184, 120, {320, 0, 320, 240}, {280, 0, 361, 240}, {0, 0, 641, 240}, 8,
         {8, 0, 11, 14}},
        {CameraSwapEffects::eHorizontalSplit_7, 184, 120, {0, 120, 640, 120}, {0, 105, 640, 135}, {0, 0, 640, 240}, 8,
         {0, 6, 19, 8}},
        // The centre (184, 120) is (320, 120) on the screen: max(320 / 40, 120 / 15) = 8 steps.
        {CameraSwapEffects::eBoxOut_8, 184, 120, {639, 239, 1, 1}, {280, 105, 361, 135}, {0, 0, 641, 240}, 9,
         {8, 6, 11, 8}},
        // Off centre, the far side sets the count: (640 - 40) / 40 = 15 steps.
        {CameraSwapEffects::eBoxOut_8, 23, 200, {639, 239, 1, 1}, {0, 185, 81, 215}, {0, 0, 641, 240}, 16,
         {0, 11, 2, 13}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(static_cast<s32>(c.kind));
        CameraSwapper* swapper = Swap(c.kind, nullptr, c.x, c.y);
        ASSERT_NE(swapper->mClipper, nullptr);
        // The pointer is kept separately because it is read again after the swapper has been
        // deleted.
        const ScreenClipper* clipper = swapper->mClipper;
        EXPECT_EQ(clipper->mLayer, 0);
        EXPECT_EQ(ClipOf(swapper), c.initial);

        ClearDirty();
        swapper->vUpdate();
        EXPECT_EQ(ClipOf(swapper), c.first);
        EXPECT_EQ(DirtyExtent(kOneShot), c.firstDirty);
        // Starts at 1, since the first growing update has already run above.
        for (s32 i = 1; i < c.growing; ++i)
        {
            ASSERT_FALSE(swapper->mFlags.Get(BaseGameObject::kDead)) << i;
            swapper->vUpdate();
        }
        EXPECT_EQ(ClipOf(swapper), c.last);
        EXPECT_FALSE(swapper->mFlags.Get(BaseGameObject::kDead));
        ClearDirty();
        swapper->vUpdate();
        EXPECT_TRUE(swapper->mFlags.Get(BaseGameObject::kDead));
        EXPECT_EQ(ClipOf(swapper), c.last) << "the ending update grows nothing";
        EXPECT_EQ(DirtyExtent(kOneShot), (Rect{-1, -1, -1, -1}));

        // Its clipper dies with it.
        gBaseGameObject_list_BB47C4->Remove_Item_40CB60(swapper);
        // The swapper leaves the object list first, as the delete pass below would otherwise meet
        // a dangling pointer. Deleting it only marks the clipper dead; the clipper's memory lasts
        // until that pass, so its flag can still be read here.
        delete swapper;
        EXPECT_TRUE(clipper->mFlags.Get(BaseGameObject::kDead));
        Game_DeleteDeadObjects();
        EXPECT_TRUE(Fixtures::ObjectsOfType<ScreenClipper>(MivoTypes::eScreenClipper_114).empty());
        EXPECT_EQ(sNum_CamSwappers_5C1B66, 0);
    }
}

TEST_F(CameraSwapperTest, ALeftToRightRevealEndsWithTheLastSliceOfTheScreen)
{
    CameraSwapper* swapper = Swap(CameraSwapEffects::eLeftToRight_2);
    // Seven slices of 80 pixels uncover x 0 to 559, which leaves one.
    for (s32 i = 0; i < 7; ++i)
    {
        swapper->vUpdate();
    }
    ClearDirty();
    swapper->vUpdate();
    // x 560 to 639: the tiles of columns 17 to 19.
    EXPECT_EQ(DirtyExtent(kOneShot), (Rect{17, 0, 19, 14}));
    // The first slice ends at 81, so eight equal steps would reach 641; the last one stops at 640.
    EXPECT_EQ(ClipOf(swapper).right, 640);
}

TEST_F(CameraSwapperTest, TheBoxOpeningPlaysItsSound)
{
    // The recorder comes before the swapper, because the sound is played in the constructor and no
    // update is run.
    Fixtures::SoundCalls calls;
    Swap(CameraSwapEffects::eBoxOut_8);
    ASSERT_EQ(calls.Definitions().size(), 1u);
    EXPECT_EQ(calls.Definitions()[0].def, &sSfxEntries_55C2A0[84]);
    EXPECT_EQ(calls.Definitions()[0].left, 127);
}

TEST_F(CameraSwapperTest, ThreeMoviesChainOneAfterTheOtherAndANullCameraUploadsNothing)
{
    auto* swapper = mivo_new<CameraSwapper>();
    // The three movie ids are 11, 12 and 13, and the null camera is the first argument.
    swapper->ctor_4E4ED0(nullptr, 0, 11, 0, 12, 0, 13, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    ASSERT_NE(swapper->mClipper, nullptr);
    EXPECT_EQ(ClipOf(swapper), (Rect{0, 0, 1, 1}));

    std::vector<CameraSwapEffects> kinds;
    std::vector<s32> played;
    // Seven updates are expected, two for each movie and one to end; the limit of 12 only stops a
    // swapper that never finishes.
    for (s32 frame = 0; frame < 12 && !swapper->mFlags.Get(BaseGameObject::kDead); ++frame)
    {
        ClearDirty();
        swapper->vUpdate();
        // The kind is read after the update, so an entry shows what that update left behind. The
        // kind counts down from three movies to one as each is started.
        kinds.push_back(swapper->mKind);
        // A movie lives two updates of the swapper: the next waits for it.
        if (frame % 2 == 1)
        {
            for (Movie* movie : LiveMovies())
            {
                played.push_back(movie->mMovieId);
                // No movie file: it ends in its first update.
                movie->vUpdate();
            }
            // The ended movie must really be deleted here, as the swapper moves on only once it is
            // gone. Movie 11 goes in frame 1, so frame 2 starts movie 12.
            Game_DeleteDeadObjects();
        }
    }
    EXPECT_TRUE(swapper->mFlags.Get(BaseGameObject::kDead));
    const std::vector<CameraSwapEffects> expected = {
        CameraSwapEffects::ePlay3FMVs_10, CameraSwapEffects::ePlay3FMVs_10, CameraSwapEffects::ePlay2FMVs_9,
        CameraSwapEffects::ePlay2FMVs_9,  CameraSwapEffects::ePlay1FMV_5,   CameraSwapEffects::ePlay1FMV_5,
        // The update that finds the last movie gone ends the swapper.
        CameraSwapEffects::ePlay1FMV_5,
    };
    EXPECT_EQ(kinds, expected);
    EXPECT_EQ(played, (std::vector<s32>{11, 12, 13}));
    for (s32 layer = 0; layer < 3; ++layer)
    {
        EXPECT_EQ(DirtyExtent(layer), (Rect{-1, -1, -1, -1})) << layer;
    }
}

TEST_F(CameraSwapperTest, ASecondSwapperDiesAtOnceButUploadsItsCamera)
{
    CameraSwapper* first = Swap(CameraSwapEffects::eLeftToRight_2);
    mScreenManager->field_64_20x16_dirty_bits[1].SetTile(3, 3, true);
    CameraSwapper* second = Swap(CameraSwapEffects::eBoxOut_8, EmptyCamera());
    EXPECT_FALSE(mScreenManager->field_64_20x16_dirty_bits[1].GetTile(3, 3)) << "the camera was not uploaded";
    EXPECT_TRUE(second->mFlags.Get(BaseGameObject::kDead));
    EXPECT_FALSE(second->mFlags.Get(BaseGameObject::kUpdatable));
    EXPECT_EQ(second->mClipper, nullptr);
    EXPECT_EQ(sNum_CamSwappers_5C1B66, 2);
    // The pass deletes only the second swapper, which takes its own place off the count and leaves
    // the first one running.
    Game_DeleteDeadObjects();
    EXPECT_EQ(sNum_CamSwappers_5C1B66, 1);
    EXPECT_FALSE(first->mFlags.Get(BaseGameObject::kDead));
}

TEST_F(CameraSwapperTest, AKindOutsideTheTableIsFatal)
{
    // The kinds run from 0 to 10, so these are the nearest values on either side.
    for (s16 kind : {s16{11}, s16{-1}})
    {
        // If the previous kind left the count raised, the next swapper would be taken for a second
        // one and die before its kind mattered.
        sNum_CamSwappers_5C1B66 = 0;
        EXPECT_EQ(Fixtures::FatalOf([&] { Swap(static_cast<CameraSwapEffects>(kind)); }), "Unknown camera swap effect")
            << kind;
    }
}

} // namespace

} // namespace CameraSwapperTests
