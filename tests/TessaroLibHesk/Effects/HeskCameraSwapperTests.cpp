/*
 * Drives camera swaps update by update against software video memory and checks what each one
 * leaves behind. A swapper either uploads its picture at once and reveals it through a clipper
 * that grows with each update, or plays movies first and uploads at the end. The checks read the
 * pixels, the dirty tiles of the screen manager, the clip rectangle and the global count of
 * swappers. That count falls only when a swapper is destroyed, not when it is marked dead, so many
 * tests run the delete pass before checking it again.
 */
#include "Effects/HeskCameraSwapper.hpp"
#include "Effects/HeskScreenClipper.hpp"

#include "Core/HeskGameAutoPlayer.hpp"
#include "Core/HeskGameLists.hpp"
#include "Core/HeskMemory.hpp"
#include "Core/HeskPsx.hpp"
#include "Game/HeskGameLoop.hpp"
#include "Movie/HeskMovie.hpp"
#include "Renderer/IRenderer.hpp"
#include "Resources/HeskResourceManager.hpp"
#include "Screen/HeskScreenManager.hpp"
#include "Sound/HeskMusicController.hpp"
#include "TessaroLibCommon/Psx/PsxVramFixture.hpp"
#include "TessaroLibHesk/Sound/HeskSoundRecorder.hpp"
#include "fixtures/Common/FatalErrors.hpp"
#include "fixtures/Common/TempDir.hpp"
#include "fixtures/Hesk/HeskCameraPicture.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace HeskCameraSwapperTests {

namespace {

using namespace Hesk;
using HeskSoundTestSupport::PlayedDefinition;

// Every pixel depends on both coordinates, so a shifted picture is noticed as well as a wrong one.
// (333, 111) gives 0x7C00 ^ 1554 = 0x7A12, and the largest sum, 3112 at (639, 239), stays well
// within 16 bits.
u16 NewPicturePixel(s32 x, s32 y)
{
    return static_cast<u16>(0x7C00 ^ (x * 3 + y * 5));
}

// Puts a packed picture into a resource block and returns its handle, the form in which a swapper
// takes its picture.
u8** LoadPicture(u32 id, const Fixtures::HeskPicturePixel& pixel)
{
    std::vector<u8> payload = Fixtures::WriteHeskCameraPicture(pixel);
    // Rounds the size up to a multiple of four and fills the gap with zeros: 4097 bytes would
    // become 4100.
    payload.resize((payload.size() + 3) & ~std::size_t{3}, 0);
    u8** handle = ResourceManager::Alloc_New_Resource_454F20(ResourceManager::Resource_Bits, id,
                                                             static_cast<u32>(payload.size()));
    EXPECT_NE(handle, nullptr);
    // The expectation above does not stop the test, so a failed allocation must not reach the
    // copy.
    if (handle)
    {
        std::memcpy(*handle, payload.data(), payload.size());
    }
    return handle;
}

// Two corners, compared as a whole. GoogleTest finds the friend PrintTo by argument lookup and
// shows readable corners when a comparison fails.
struct Rect
{
    s32 x1, y1, x2, y2;
    bool operator==(const Rect&) const = default;
    friend void PrintTo(const Rect& r, std::ostream* os)
    {
        *os << "(" << r.x1 << ", " << r.y1 << ")-(" << r.x2 << ", " << r.y2 << ")";
    }
};

// The part of a movie's state that shows which arguments reached it.
struct MovieArgs
{
    s32 id;
    bool flag;
    s16 value;
    bool operator==(const MovieArgs&) const = default;
    friend void PrintTo(const MovieArgs& m, std::ostream* os)
    {
        *os << "{id " << m.id << ", flag " << m.flag << ", value " << m.value << "}";
    }
};

s32 sDisplayPuts = 0;
s32 CountDisplayPut(u32 phase)
{
    // The callback is told the phase, and counting only phase 0 makes one put count once.
    if (phase == 0)
    {
        ++sDisplayPuts;
    }
    // Nothing is presented.
    return 1;
}

// What the destructor has done when the background sequence starts again.
struct AtMusicRestart
{
    // The -1 values cannot come from a finished destructor, so they show that the observer never
    // ran.
    s16 swappers = -1;
    s16 purpleLight = -1;
    bool clipperDead = false;
};
AtMusicRestart sAtMusicRestart;
// Set only by the test that watches a clipper. While it is null the observer records false instead
// of following it.
ScreenClipper* sWatchedClipper = nullptr;
void SeeMusicRestart(u16 /*row*/, s16 /*repeats*/, s16 /*restart*/)
{
    // Runs in the middle of the swapper's destructor and copies the state at that moment. Looking
    // afterwards could not tell what came before the music.
    sAtMusicRestart = {sNumCamSwappers_507668, sMap_bDoPurpleLightEffect_507C9C,
                       sWatchedClipper && sWatchedClipper->IsDead()};
}

// Fresh object and drawable lists; the screen manager shows the old camera's picture and the new
// one is loaded beside it.
class HeskCameraSwapperTest : public PsxVramTest
{
protected:
    void SetUp() override
    {
        PsxVramTest::SetUp();
        Vram_reset_450840();
        // The resource heap has to be ready before the two pictures are loaded into it.
        ResourceManager::Init_454DA0();
        IRenderer::CreateRenderer(IRenderer::Renderers::Software);
        mOldPicture = LoadPicture(1501, &Fixtures::HeskBandPicturePixel);
        mNewPicture = LoadPicture(1502, &NewPicturePixel);
        // Outside the object list, so that the list holds only what a swap makes.
        mManager = hesk_new<ScreenManager>();
        mManager->ctor_406830(mOldPicture, &mCameraPos);
        pScreenManager_4FF7C8 = mManager;
        ShowOldPicture();

        // The lists are globals, so the previous ones are kept here and put back in TearDown.
        mSavedObjects = gBaseGameObject_list_9F2DF0;
        mSavedDrawables = gObjList_drawables_504618;
        gBaseGameObject_list_9F2DF0 = NewObjectList<BaseGameObject>(8);
        gObjList_drawables_504618 = NewObjectList<BaseGameObject>(8);
        // The tests compare this count with exact numbers, so nothing may be left over from an
        // earlier one.
        sNumCamSwappers_507668 = 0;
        sMap_bDoPurpleLightEffect_507C9C = 0;
        HeskSoundTestSupport::sHeskPlayedDefinitions.clear();
        Sound_SetDefinitionObserverForTests(&HeskSoundTestSupport::RecordHeskDefinition);
    }

    void TearDown() override
    {
        // The observers go first, because destroying the remaining swappers can still play sounds
        // or music that no test wants recorded.
        Sound_SetDefinitionObserverForTests(nullptr);
        Sound_SetPlaySeqObserverForTests(nullptr);
        HeskSoundTestSupport::sHeskPlayedDefinitions.clear();
        // Objects are destroyed while their lists, the screen manager and the renderer still
        // exist, since their destructors may use them.
        DestroyAll();
        DeleteObjectList(gBaseGameObject_list_9F2DF0);
        DeleteObjectList(gObjList_drawables_504618);
        gBaseGameObject_list_9F2DF0 = mSavedObjects;
        gObjList_drawables_504618 = mSavedDrawables;
        mManager->Vdtor(1);
        IRenderer::FreeRenderer();
        Vram_reset_450840();
        PsxVramTest::TearDown();
    }

    // Destroys everything in the object list, dead or alive, unlike the delete pass, which takes
    // only the dead.
    static void DestroyAll()
    {
        while (gBaseGameObject_list_9F2DF0 && !gBaseGameObject_list_9F2DF0->IsEmpty())
        {
            BaseGameObject* obj = gBaseGameObject_list_9F2DF0->ItemAt(0);
            // The object leaves the list before its destructor runs. The last entry moves to index
            // 0, so the loop keeps taking index 0 until the list is empty, including clippers that
            // a swapper's destructor has only marked dead.
            gBaseGameObject_list_9F2DF0->RemoveAt_SwapLast(0);
            obj->Vdtor(1);
        }
    }

    void ShowOldPicture()
    {
        mManager->DecompressCameraToVRam_407110(reinterpret_cast<u16**>(mOldPicture));
        mManager->MoveImage_406C40();
        // Showing the picture may mark tiles. They are cleared so that later marks come from the
        // swap alone.
        mManager->ClearDirtyLayer(ScreenManager::kLayer3);
    }

    // Whether the camera area holds the picture, seen by moving it to the display.
    bool Holds(const Fixtures::HeskPicturePixel& pixel)
    {
        // This changes the display as well as testing it: after the call the display shows
        // whatever the camera area holds.
        mManager->MoveImage_406C40();
        // The first pixel, one inside and the last pixel. All three must agree.
        for (const auto& [x, y] : std::vector<std::pair<s32, s32>>{{0, 0}, {333, 111}, {639, 239}})
        {
            if (Pixel(x, y) != pixel(x, y))
            {
                return false;
            }
        }
        return true;
    }

    // The default centre (184, 120) is in game units. Across, 40 screen pixels make 23 units, so
    // 184 becomes 320, the middle of the screen.
    static CameraSwapper* Swap(CameraSwapEffects effect, u8** picture, s16 x = 184, s16 y = 120)
    {
        return hesk_new<CameraSwapper>()->ctor_48C7A0(picture, effect, x, y);
    }

    static Rect ClipOf(const CameraSwapper* swapper)
    {
        const ScreenClipper* c = swapper->mClipper;
        return {c->mTopLeft.x, c->mTopLeft.y, c->mBottomRight.x, c->mBottomRight.y};
    }

    // The dirty layer is exactly the tiles of the rectangle.
    bool LayerIs(s16 layer, const Rect& r) const
    {
        // The expected tiles come from the same marking function, and the whole layer is compared.
        // A missing tile and an extra one both fail, but two rectangles that touch the same tiles
        // count as equal.
        DirtyBits expected{};
        DirtyBits_MarkRect(expected, r.x1, r.y1, r.x2, r.y2);
        return std::memcmp(expected.mData, mManager->mDirtyBits[layer].mData, sizeof(expected.mData)) == 0;
    }

    bool LayerClean(s16 layer) const
    {
        const DirtyBits clean{};
        return std::memcmp(clean.mData, mManager->mDirtyBits[layer].mData, sizeof(clean.mData)) == 0;
    }

    // Collects the movies still in the object list. One marked dead counts until the delete pass
    // removes it.
    static std::vector<Movie*> Movies()
    {
        std::vector<Movie*> movies;
        for (s32 i = 0; i < gBaseGameObject_list_9F2DF0->Size(); ++i)
        {
            BaseGameObject* obj = gBaseGameObject_list_9F2DF0->ItemAt(i);
            if (obj && obj->mTypeId == Types::eMovie_100)
            {
                movies.push_back(static_cast<Movie*>(obj));
            }
        }
        return movies;
    }

    static std::vector<MovieArgs> MovieArgsOf(const std::vector<Movie*>& movies)
    {
        std::vector<MovieArgs> args;
        for (const Movie* m : movies)
        {
            // The flag is read back from bit 0x4 of the movie's flags.
            args.push_back({m->mMovieId, (m->mMovieFlags & 0x4) != 0, m->mValue});
        }
        return args;
    }

    // The movies end as the delete pass destroys them.
    static void EndMovies()
    {
        // Movies() returns a copy, and marking dead removes nothing, so the pointers stay valid
        // until the delete pass below.
        for (Movie* movie : Movies())
        {
            movie->SetDead();
        }
        Game_DeleteDeadObjects();
    }

    // The screen manager is given this variable's address, so it must live as long as the manager
    // does.
    FP_Point mCameraPos = {};
    u8** mOldPicture = nullptr;
    u8** mNewPicture = nullptr;
    ScreenManager* mManager = nullptr;
    DynamicArrayT<BaseGameObject>* mSavedObjects = nullptr;
    DynamicArrayT<BaseGameObject>* mSavedDrawables = nullptr;
};

TEST_F(HeskCameraSwapperTest, EachRevealUploadsAtOnceThenRepaintsAndLetsThroughAGrowingPartUntilItsLastStep)
{
    using E = CameraSwapEffects;
    // The expected state after the constructor, the first step and the last step. The repaint is
    // the area marked dirty by one step, while the clip is the whole part let through so far.
    struct Case
    {
        const char* what;
        E effect;
        s16 x, y; // the box's centre in game units
        s16 stepSize;
        s16 limit;
        s32 steps;
        Rect startClip, firstRepaint, firstClip, lastRepaint, lastClip;
    };
    const Rect whole = {0, 0, 640, 240};
    // The step count is the distance divided by the step size, in some rows rounded up. Left to
    // right needs 14 strips of 48, the last from 13 * 48 = 624 and held at 639. A box takes its
    // longest way: 320 / 24 gives 14 from the centre, 640 / 24 gives 27 from the corner, and 467 /
    // 24 gives 20 from x 173.
    const Case cases[] = {
        {"right to left", E::eRightToLeft_1, 0, 0, 48, 13, 13, {640, 0, 640, 240}, {576, 0, 624, 240},
         {576, 0, 640, 240}, {0, 0, 48, 240}, whole},
        {"left to right", E::eLeftToRight_2, 0, 0, 48, 14, 14, {0, 0, 0, 240}, {0, 0, 48, 240}, {0, 0, 49, 240},
         {624, 0, 639, 240}, whole},
        {"bottom to top", E::eBottomToTop_3, 0, 0, 30, 8, 8, {0, 240, 640, 240}, {0, 210, 640, 240},
         {0, 210, 640, 240}, {0, 0, 640, 30}, whole},
        {"top to bottom", E::eTopToBottom_4, 0, 0, 30, 8, 8, {0, 0, 640, 0}, {0, 0, 640, 30}, {0, 0, 640, 30},
         {0, 210, 640, 240}, whole},
        {"vertical split", E::eVerticalSplit_6, 0, 0, 24, 13, 13, {320, 0, 320, 240}, {296, 0, 344, 240},
         {296, 0, 345, 240}, {8, 0, 632, 240}, {8, 0, 633, 240}},
        {"horizontal split", E::eHorizontalSplit_7, 0, 0, 15, 8, 8, {0, 120, 640, 120}, {0, 105, 640, 135},
         {0, 105, 640, 135}, whole, whole},
        // From the screen's centre (320, 120): the last steps are held at the edges.
        {"box from the centre", E::eBoxOut_8, 184, 120, 0, 14, 14, {639, 239, 1, 1}, {296, 105, 344, 135},
         {296, 105, 345, 135}, whole, {0, 0, 641, 240}},
        {"box from the corner", E::eBoxOut_8, 0, 0, 0, 27, 27, {639, 239, 1, 1}, {0, 0, 24, 15}, {0, 0, 25, 15},
         whole, {0, 0, 641, 240}},
        // x 100 is screen x 173 (4000 / 23).
        {"box from (100, 50)", E::eBoxOut_8, 100, 50, 0, 20, 20, {639, 239, 1, 1}, {149, 35, 197, 65},
         {149, 35, 198, 65}, whole, {0, 0, 641, 240}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Puts the old picture back, or the check for the new one could pass on what the previous
        // row left.
        ShowOldPicture();
        CameraSwapper* swapper = Swap(c.effect, mNewPicture, c.x, c.y);
        EXPECT_EQ(swapper->mTypeId, Types::eCameraSwapper_102);
        EXPECT_TRUE(swapper->mFlags.Get(BaseGameObject::kUpdateDuringCameraSwap));
        EXPECT_EQ(sNumCamSwappers_507668, 1);
        EXPECT_EQ(swapper->mStepSize, c.stepSize);
        EXPECT_EQ(swapper->mLimit, c.limit);
        // The box leaves the single step size at 0 and grows by its own pair of steps: 24 to each
        // side, 15 up and down.
        if (c.effect == E::eBoxOut_8)
        {
            EXPECT_EQ(swapper->mBoxStepX, 24);
            EXPECT_EQ(swapper->mBoxStepY, 15);
        }
        ASSERT_NE(swapper->mClipper, nullptr);
        EXPECT_EQ(swapper->mClipper->mLayer, 0);
        // The starting clip has no area: its edges coincide, or for the box its corners are
        // swapped. The new picture is already uploaded, but nothing is revealed before the first
        // update.
        EXPECT_EQ(ClipOf(swapper), c.startClip);
        EXPECT_TRUE(LayerClean(ScreenManager::kLayer3)) << "the upload leaves nothing to repaint";
        EXPECT_TRUE(Holds(&NewPicturePixel));

        s32 steps = 0;
        // The longest case takes 27 steps, so the bound of 30 only stops a swapper that never
        // ends.
        while (!swapper->IsDead() && steps <= 30)
        {
            // Marks add up in the layer, so it is emptied before each update to show that update's
            // part alone.
            mManager->ClearDirtyLayer(ScreenManager::kLayer3);
            swapper->VUpdate();
            // The swapper dies in the update after its last step, and that update is not counted:
            // 13 steps take 14 updates.
            if (swapper->IsDead())
            {
                EXPECT_TRUE(LayerClean(ScreenManager::kLayer3)) << "the update that ends repaints nothing";
                break;
            }
            ++steps;
            if (steps == 1)
            {
                EXPECT_TRUE(LayerIs(ScreenManager::kLayer3, c.firstRepaint));
                EXPECT_EQ(ClipOf(swapper), c.firstClip);
            }
            if (steps == c.steps)
            {
                EXPECT_TRUE(LayerIs(ScreenManager::kLayer3, c.lastRepaint));
                EXPECT_EQ(ClipOf(swapper), c.lastClip);
            }
        }
        EXPECT_EQ(steps, c.steps);
        // The clipper goes with its swapper, by the same delete pass or the next.
        Game_DeleteDeadObjects();
        EXPECT_EQ(sNumCamSwappers_507668, 0);
        Game_DeleteDeadObjects();
        EXPECT_TRUE(gBaseGameObject_list_9F2DF0->IsEmpty());
    }
}

TEST_F(HeskCameraSwapperTest, AnInstantChangeRepaintsTheWholeScreenOnceWithoutAClipper)
{
    CameraSwapper* swapper = Swap(CameraSwapEffects::eInstantChange_0, mNewPicture);
    EXPECT_TRUE(Holds(&NewPicturePixel));
    EXPECT_TRUE(LayerIs(ScreenManager::kLayer3, {0, 0, 640, 240}));
    // Dead as soon as it is constructed, but the object stays in the list and can be read until
    // the delete pass.
    EXPECT_TRUE(swapper->IsDead());
    EXPECT_EQ(swapper->mClipper, nullptr);
    // Only the swapper itself, which shows that no clipper was made.
    EXPECT_EQ(gBaseGameObject_list_9F2DF0->Size(), 1);
    EXPECT_EQ(sNumCamSwappers_507668, 1) << "the swap lasts until the delete pass";
    Game_DeleteDeadObjects();
    EXPECT_EQ(sNumCamSwappers_507668, 0);
}

TEST_F(HeskCameraSwapperTest, TheBoxPlaysItsOpeningSoundAtFullVolume)
{
    // No update follows, so the sound must come from the constructor.
    Swap(CameraSwapEffects::eBoxOut_8, mNewPicture);
    // Sound effect 107 (program 80, note 36, default volume 90) at 127.
    const std::vector<PlayedDefinition> expected = {{0, 80, 36, 90, 0, 0, 127, 127, 0, 0}};
    EXPECT_EQ(HeskSoundTestSupport::sHeskPlayedDefinitions, expected);
}

TEST_F(HeskCameraSwapperTest, AnEffectAbove10IsFatal)
{
    // The two values directly above the highest known effect.
    for (const s16 effect : {s16{11}, s16{12}})
    {
        SCOPED_TRACE(effect);
        EXPECT_EQ(Fixtures::FatalOf([&] { Swap(static_cast<CameraSwapEffects>(effect), mNewPicture); }),
                  "Unknown camera swap effect");
        // The fatal error cuts the constructor short, so whatever it had already put into the list
        // is destroyed before the next value.
        DestroyAll();
    }
}

TEST_F(HeskCameraSwapperTest, ASecondSwapperUploadsItsPictureAndDiesWhileTheFirstGoesOn)
{
    // A movie effect keeps its picture for after the movie. As this second swapper dies first, its
    // picture is not uploaded at all.
    struct Case
    {
        CameraSwapEffects effect;
        bool uploads;
    };
    for (const Case& c : {Case{CameraSwapEffects::eLeftToRight_2, true}, Case{CameraSwapEffects::eBoxOut_8, true},
                          Case{CameraSwapEffects::ePlay1FMV_5, false}})
    {
        SCOPED_TRACE(static_cast<s32>(c.effect));
        ShowOldPicture();
        // The first swapper gets the old picture, so the new one can only have come from the
        // second.
        CameraSwapper* first = Swap(CameraSwapEffects::eRightToLeft_1, mOldPicture);
        // Drops anything recorded so far, so the silence checked below concerns the second swapper
        // alone.
        HeskSoundTestSupport::sHeskPlayedDefinitions.clear();
        CameraSwapper* second = Swap(c.effect, mNewPicture);
        EXPECT_EQ(Holds(&NewPicturePixel), c.uploads);
        // The dead second swapper still counts until it is destroyed.
        EXPECT_EQ(sNumCamSwappers_507668, 2);
        EXPECT_TRUE(second->IsDead());
        EXPECT_FALSE(second->mFlags.Get(BaseGameObject::kUpdatable));
        EXPECT_TRUE(second->mFlags.Get(BaseGameObject::kListAddFailed));
        EXPECT_EQ(second->mClipper, nullptr);
        EXPECT_TRUE(HeskSoundTestSupport::sHeskPlayedDefinitions.empty()) << "its effect never starts";

        Game_DeleteDeadObjects();
        EXPECT_EQ(sNumCamSwappers_507668, 1);
        ASSERT_NE(first->mClipper, nullptr);
        first->VUpdate();
        EXPECT_FALSE(first->IsDead());
        // One step down from the limit of 13: the second swapper neither advanced nor restarted
        // the first.
        EXPECT_EQ(first->mPosition, 12);
        DestroyAll();
        EXPECT_EQ(sNumCamSwappers_507668, 0);
    }
}

TEST_F(HeskCameraSwapperTest, MoviesStartOneAfterTheOtherEachOnceNoneLivesThenThePictureShows)
{
    struct Case
    {
        const char* what;
        std::function<CameraSwapper*(u8**)> make;
        std::vector<MovieArgs> movies; // in the order they start
        std::vector<s16> playingP4;    // the kept fourth argument while each plays
    };
    const std::vector<Case> cases = {
        {"two movies",
         [](u8** p) {
             // After the ids come three numbers for each movie: 1, 2, 11 are the flag, the fourth
             // argument and the value of movie 101, and 0, 3, 12 are those of movie 102.
             return hesk_new<CameraSwapper>()->ctor_48C5E0(p, 0x11111111, 101, 0x22222222, 102, 1, 2, 11, 0, 3, 12);
         },
         {{101, true, 11}, {102, false, 12}},
         {2, 3}},
        {"three movies",
         [](u8** p) {
             return hesk_new<CameraSwapper>()->ctor_48C6B0(p, 0x11111111, 101, 0x22222222, 102, 0x33333333, 103, 1,
                                                           2, 11, 0, 3, 12, 1, 4, 13);
         },
         {{101, true, 11}, {102, false, 12}, {103, true, 13}},
         {2, 3, 4}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        ShowOldPicture();
        // Set for every row, because the checks below compare the flags with exactly this value.
        mManager->mRenderFlags = ScreenManager::kRenderEnabled;
        CameraSwapper* swapper = c.make(mNewPicture);
        EXPECT_FALSE(Holds(&NewPicturePixel)) << "kept for the end";
        ASSERT_NE(swapper->mClipper, nullptr);
        // A clip of a single pixel hides the scene while the movies play.
        EXPECT_EQ(ClipOf(swapper), (Rect{0, 0, 1, 1}));

        for (std::size_t i = 0; i < c.movies.size(); ++i)
        {
            SCOPED_TRACE("movie " + std::to_string(i + 1));
            // The first movie is started by the constructor. Each later one is started by the
            // update at the end of this loop.
            EXPECT_EQ(MovieArgsOf(Movies()), std::vector<MovieArgs>{c.movies[i]});
            EXPECT_EQ(swapper->mPlayingMovieP4, c.playingP4[i]);
            // Nothing starts while a movie lives.
            swapper->VUpdate();
            swapper->VUpdate();
            EXPECT_EQ(Movies().size(), 1u);
            EXPECT_FALSE(swapper->IsDead());
            EndMovies();
            // No update after the last movie, because that one ends the swap and is checked on its
            // own below.
            if (i + 1 < c.movies.size())
            {
                swapper->VUpdate();
            }
        }
        // Effect 10 owns the screen from its second update on.
        const bool threeMovies = c.movies.size() == 3;
        EXPECT_EQ(mManager->mRenderFlags, threeMovies ? 0 : ScreenManager::kRenderEnabled);
        EXPECT_FALSE(Holds(&NewPicturePixel));

        // Empties the layers so that full marks after the next update can only come from that
        // update.
        for (s16 layer = 0; layer <= ScreenManager::kLayer3; ++layer)
        {
            mManager->ClearDirtyLayer(layer);
        }
        // With no movie left, this one update uploads the picture, marks the layers below layer 3
        // for repainting, leaves rendering enabled and ends the swapper.
        swapper->VUpdate();
        EXPECT_TRUE(swapper->IsDead());
        EXPECT_TRUE(Movies().empty());
        EXPECT_EQ(mManager->mRenderFlags, ScreenManager::kRenderEnabled);
        for (s16 layer = 0; layer < ScreenManager::kLayer3; ++layer)
        {
            EXPECT_TRUE(LayerIs(layer, {0, 0, 640, 240})) << "layer " << layer;
        }
        EXPECT_TRUE(Holds(&NewPicturePixel));
        DestroyAll();
    }
}

TEST_F(HeskCameraSwapperTest, TheLastMoviePutsTheDisplayAgainOnlyWhenAskedAndNeitherRecordingNorPlayingBack)
{
    // Holds the recording that the second block makes and the third plays back, so it has to
    // outlive both.
    Fixtures::TempDir folder;
    const std::string recording = (folder.path() / "swap.rec").string();
    BaseGameAutoPlayer* saved = GetGameAutoPlayer();
    // The callback and the auto player are shared by the whole program, so both are saved here and
    // restored at the end.
    const PsxEmuCallback savedCallback = PSX_EMU_GetCallBack(1);
    PSX_EMU_SetCallBack_4F9430(1, &CountDisplayPut);

    // Runs one single-movie swap to its end and returns how often the display was put. Only the
    // fourth argument varies, and no picture is given.
    const auto endOfOneMovie = [&](s16 p4) {
        sDisplayPuts = 0;
        CameraSwapper* swapper = hesk_new<CameraSwapper>()->ctor_48C540(nullptr, 0x11111111, 101, 0, p4, 127);
        EndMovies();
        // The movie is gone by now, so this update ends the swap and decides about the put.
        swapper->VUpdate();
        EXPECT_TRUE(swapper->IsDead());
        DestroyAll();
        return sDisplayPuts;
    };
    {
        // Started without a command line, so it neither records nor plays back, and the fourth
        // argument alone decides: 1 puts the display, while 2 and 0 do not.
        Hesk::GameAutoPlayer live;
        SetGameAutoPlayer(&live);
        EXPECT_EQ(endOfOneMovie(1), 1);
        EXPECT_EQ(endOfOneMovie(2), 0);
        EXPECT_EQ(endOfOneMovie(0), 0);
    }
    {
        // The recorder's block ends before the player's begins, so the recorder is destroyed
        // before its file is opened for playback.
        Hesk::GameAutoPlayer recorder;
        recorder.ParseCommandLine((" -record=" + recording).c_str());
        SetGameAutoPlayer(&recorder);
        EXPECT_EQ(endOfOneMovie(1), 0) << "recording";
    }
    {
        Hesk::GameAutoPlayer player;
        player.ParseCommandLine((" -play=" + recording).c_str());
        SetGameAutoPlayer(&player);
        EXPECT_EQ(endOfOneMovie(1), 0) << "playing back";
    }
    // The global still points to a player local to the last block, so it must be put back before
    // anything else uses it.
    SetGameAutoPlayer(saved);
    PSX_EMU_SetCallBack_4F9430(1, savedCallback);
}

TEST_F(HeskCameraSwapperTest, ItsEndLeavesTheSwapKillsTheClipperEndsThePurpleLightAndThenRestartsTheMusic)
{
    CameraSwapper* swapper = Swap(CameraSwapEffects::eRightToLeft_1, mNewPicture);
    ScreenClipper* clipper = swapper->mClipper;
    ASSERT_NE(clipper, nullptr);
    // The observer needs its own pointer to the clipper, because the swapper is being destroyed
    // when it looks.
    sWatchedClipper = clipper;
    sAtMusicRestart = {};
    Sound_SetPlaySeqObserverForTests(&SeeMusicRestart);
    const s16 savedSequence = sBackgroundMusic_seq_id_4CFFF8;
    // Gives the destructor a background sequence to start again, which is what calls the observer.
    sBackgroundMusic_seq_id_4CFFF8 = 9;
    sMap_bDoPurpleLightEffect_507C9C = 1;

    // Taken out of the list first, or the delete pass below would come across a destroyed object.
    gBaseGameObject_list_9F2DF0->Remove_Item(swapper);
    swapper->Vdtor(1);
    // All three values were captured at the restart, so they prove the order: the count, the light
    // and the clipper are dealt with before the music.
    EXPECT_EQ(sAtMusicRestart.swappers, 0);
    EXPECT_EQ(sAtMusicRestart.purpleLight, 0);
    EXPECT_TRUE(sAtMusicRestart.clipperDead);
    EXPECT_TRUE(clipper->IsDead());
    EXPECT_EQ(clipper->mHolder, nullptr) << "the clipper no longer points into its swapper";
    // The clipper was only marked dead and is still in the list, and this pass destroys it.
    Game_DeleteDeadObjects();
    EXPECT_TRUE(gBaseGameObject_list_9F2DF0->IsEmpty());

    sBackgroundMusic_seq_id_4CFFF8 = savedSequence;
    // The clipper no longer exists, so the observer must not be left with a pointer to it.
    sWatchedClipper = nullptr;
}

TEST_F(HeskCameraSwapperTest, AClipperDestroyedFirstIsNoLongerUsedAndTheRevealGoesOn)
{
    CameraSwapper* swapper = Swap(CameraSwapEffects::eRightToLeft_1, mNewPicture);
    ASSERT_NE(swapper->mClipper, nullptr);
    // As a level change kills it while its swapper lives on.
    swapper->mClipper->SetDead();
    Game_DeleteDeadObjects();
    EXPECT_EQ(gBaseGameObject_list_9F2DF0->Size(), 1);
    // Destroying the clipper cleared the swapper's pointer to it. Otherwise the updates below
    // would follow a pointer to a destroyed object.
    EXPECT_EQ(swapper->mClipper, nullptr);

    s32 steps = 0;
    // Allows 14 updates, 13 steps and the one that ends. A swapper that went on longer would leave
    // the count at 14 and fail the check below.
    for (; steps <= 13; ++steps)
    {
        mManager->ClearDirtyLayer(ScreenManager::kLayer3);
        swapper->VUpdate();
        if (swapper->IsDead())
        {
            break;
        }
        // Each step still marks its strip for repainting, though there is no clip left to widen.
        EXPECT_FALSE(LayerClean(ScreenManager::kLayer3));
    }
    EXPECT_EQ(steps, 13);
    Game_DeleteDeadObjects();
    EXPECT_EQ(sNumCamSwappers_507668, 0);
}

} // namespace

} // namespace HeskCameraSwapperTests
