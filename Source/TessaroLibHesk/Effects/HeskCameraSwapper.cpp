/*
 * Drives a camera change from one object whose constructors all pass through Init_48C830, which
 * counts the swapper, picks the effect and sets the starting state. VUpdate_48CEA0 then does one
 * step per update: the reveals turn mPosition into a rectangle that is repainted and clipped,
 * while the movie effects wait for the movie count to reach zero and step down from effect 10 to 9
 * to 5. Both kinds end in SetDead, and the destructor lowers the swapper count and restarts music
 * and sounds. That global count lets only one swapper run its effect at a time.
 */
#include "Effects/HeskCameraSwapper.hpp"

#include "AutoPlayer/BaseGameAutoPlayer.hpp"
#include "Core/HeskMemory.hpp"
#include "Effects/HeskScreenClipper.hpp"
#include "Errors/Errors.hpp"
#include "Game/HeskGameLoop.hpp"
#include "Movie/HeskMovie.hpp"
#include "Screen/HeskPsxDisplay.hpp"
#include "Screen/HeskScreenManager.hpp"
#include "Sound/HeskBackgroundMusic.hpp"
#include "Sound/HeskMusicController.hpp"
#include "Sound/HeskSfx.hpp"

#include <algorithm>
#include <cstring>
#include <new>

namespace Hesk {

namespace {

constexpr s16 kWidth = ScreenManager::kCameraWidth;
constexpr s16 kHeight = ScreenManager::kCameraHeight;

constexpr s16 kColumnWidth = 48;
constexpr s16 kRowHeight = 30;
constexpr s16 kVerticalSplitStep = 24;
constexpr s16 kHorizontalSplitStep = 15;
constexpr s16 kBoxStepX = 24;
constexpr s16 kBoxStepY = 15;

constexpr SoundEffect kBoxOpeningSound = 107;
constexpr s16 kBoxOpeningVolume = 127;

constexpr Layer kClipperLayer = static_cast<Layer>(0);

bool KeepsPictureForMovies(CameraSwapEffects effect)
{
    return effect == CameraSwapEffects::ePlay1FMV_5 || effect == CameraSwapEffects::ePlay2FMVs_9 ||
           effect == CameraSwapEffects::ePlay3FMVs_10;
}

bool RecordingOrPlayingBack()
{
    const BaseGameAutoPlayer* autoPlayer = GetGameAutoPlayer();
    return autoPlayer && (autoPlayer->IsRecording() || autoPlayer->IsPlaying());
}

void UploadPicture(u8** cameraImage)
{
    if (cameraImage && pScreenManager_4FF7C8)
    {
        pScreenManager_4FF7C8->DecompressCameraToVRam_407110(reinterpret_cast<u16**>(cameraImage));
    }
}

void InvalidateLayer3(s32 x1, s32 y1, s32 x2, s32 y2)
{
    if (pScreenManager_4FF7C8)
    {
        pScreenManager_4FF7C8->InvalidateRect_Layer3_406F20(x1, y1, x2, y2);
    }
}

// A movie object that plays the next queued name; made as hesk_new makes objects, so that the
// delete pass can free it.
void StartMovie(s32 p1, s32 p2, s16 p3, s16 p4, s16 p5)
{
    void* memory = hesk_new_malloc_447520(static_cast<s32>(sizeof(Movie)));
    if (!memory)
    {
        return;
    }
    // Cleared before the constructor runs; the other order would wipe what it has set up.
    std::memset(memory, 0, sizeof(Movie));
    new (memory) Movie(p2, p1, static_cast<s8>(p3), p4, p5);
}

PSX_Point Point(s32 x, s32 y)
{
    return PSX_Point{static_cast<s16>(x), static_cast<s16>(y)};
}

} // namespace

CameraSwapper* CameraSwapper::ctor_48C7A0(u8** cameraImage, CameraSwapEffects effect, s16 x, s16 y)
{
    ctor_487E10(1);
    // Game units become pixels at 40 to 23: x 184 gives 7360 / 23 = 320. The product is worked out
    // in int, so it is narrowed only after the division. y is taken as it is.
    mBoxCentreX = static_cast<s16>(x * 40 / 23);
    mBoxCentreY = y;
    Init_48C830(cameraImage, effect);
    return this;
}

CameraSwapper* CameraSwapper::ctor_48C540(u8** cameraImage, s32 p1, s32 p2, s8 p3, s16 p4, s16 p5)
{
    ctor_487E10(1);
    Init_48C830(cameraImage, CameraSwapEffects::ePlay1FMV_5);
    StartMovie(p1, p2, p3, p4, p5);
    mPlayingMovieP4 = p4;
    return this;
}

CameraSwapper* CameraSwapper::ctor_48C5E0(u8** cameraImage, s32 movie1P1, s32 movie1P2, s32 movie2P1, s32 movie2P2,
                                          s8 movie1P3, s16 movie1P4, s16 movie1P5, s16 movie2P3, s16 movie2P4,
                                          s16 movie2P5)
{
    ctor_487E10(1);
    Init_48C830(cameraImage, CameraSwapEffects::ePlay2FMVs_9);
    StartMovie(movie1P1, movie1P2, movie1P3, movie1P4, movie1P5);
    mPlayingMovieP4 = movie1P4;
    mMovie9P1 = movie2P1;
    mMovie9P2 = movie2P2;
    mMovie9P3 = movie2P3;
    mMovie9P4 = movie2P4;
    mMovie9P5 = movie2P5;
    return this;
}

CameraSwapper* CameraSwapper::ctor_48C6B0(u8** cameraImage, s32 movie1P1, s32 movie1P2, s32 movie2P1, s32 movie2P2,
                                          s32 movie3P1, s32 movie3P2, s8 movie1P3, s16 movie1P4, s16 movie1P5,
                                          s16 movie2P3, s16 movie2P4, s16 movie2P5, s16 movie3P3, s16 movie3P4,
                                          s16 movie3P5)
{
    ctor_487E10(1);
    Init_48C830(cameraImage, CameraSwapEffects::ePlay3FMVs_10);
    StartMovie(movie1P1, movie1P2, movie1P3, movie1P4, movie1P5);
    mPlayingMovieP4 = movie1P4;
    // The field names follow the effect that reads them, not the order of play: effect 10 starts
    // movie 2 from the mMovie10 fields, then effect 9 starts movie 3 from the mMovie9 fields.
    mMovie10P1 = movie2P1;
    mMovie10P2 = movie2P2;
    mMovie10P3 = movie2P3;
    mMovie10P4 = movie2P4;
    mMovie10P5 = movie2P5;
    mMovie9P1 = movie3P1;
    mMovie9P2 = movie3P2;
    mMovie9P3 = movie3P3;
    mMovie9P4 = movie3P4;
    mMovie9P5 = movie3P5;
    return this;
}

void CameraSwapper::Init_48C830(u8** cameraImage, CameraSwapEffects effect)
{
    mFlags.Set(kUpdateDuringCameraSwap);
    mTypeId = Types::eCameraSwapper_102;
    mClipper = nullptr;

    if (KeepsPictureForMovies(effect))
    {
        mCameraImage = cameraImage;
    }
    else
    {
        // This happens before the count is tested, so even a swapper refused below has sent its
        // picture to video memory.
        UploadPicture(cameraImage);
    }

    // Raised before the test, so a refused swapper is in the count too and the destructor's
    // decrement balances: a second one makes 2, dies and leaves 1.
    ++sNumCamSwappers_507668;
    if (sNumCamSwappers_507668 != 1)
    {
        // Another swap is running: this one ends before it starts.
        mFlags.Clear(kUpdatable);
        mFlags.Set(kListAddFailed);
        mFlags.Set(kDead);
        return;
    }

    mCurrentEffect = effect;
    switch (effect)
    {
        case CameraSwapEffects::eInstantChange_0:
            InvalidateLayer3(0, 0, kWidth, kHeight);
            SetDead();
            break;
        case CameraSwapEffects::eRightToLeft_1:
            PrepareReveal(kColumnWidth, -1, kWidth / kColumnWidth, kWidth / kColumnWidth, Point(kWidth, 0),
                          Point(kWidth, kHeight));
            break;
        case CameraSwapEffects::eLeftToRight_2:
            // Starting at -1 makes the first step land on column 0. The limit is one more than the
            // number of whole columns, so that a partial last column is covered as well.
            PrepareReveal(kColumnWidth, 1, kWidth / kColumnWidth + 1, -1, Point(0, 0), Point(0, kHeight));
            break;
        case CameraSwapEffects::eBottomToTop_3:
            // Eight rows of 30 fill a height of 240: the position starts at 8, the first step
            // moves it to 7 (y 210 to 240), and row 0 comes last.
            PrepareReveal(kRowHeight, -1, kHeight / kRowHeight, kHeight / kRowHeight, Point(0, kHeight),
                          Point(kWidth, kHeight));
            break;
        case CameraSwapEffects::eTopToBottom_4:
            PrepareReveal(kRowHeight, 1, kHeight / kRowHeight, -1, Point(0, 0), Point(kWidth, 0));
            break;
        case CameraSwapEffects::eVerticalSplit_6:
            PrepareReveal(kVerticalSplitStep, 1, (kWidth / 2) / kVerticalSplitStep, 0, Point(kWidth / 2, 0),
                          Point(kWidth / 2, kHeight));
            break;
        case CameraSwapEffects::eHorizontalSplit_7:
            // Half of 240 is 120, which is 8 steps of 15, so the last step reaches the top and
            // bottom edges exactly.
            PrepareReveal(kHorizontalSplitStep, 1, (kHeight / 2) / kHorizontalSplitStep, 0, Point(0, kHeight / 2),
                          Point(kWidth, kHeight / 2));
            break;
        case CameraSwapEffects::eBoxOut_8:
        {
            mBoxStepX = kBoxStepX;
            mBoxStepY = kBoxStepY;
            // The farther edge on each axis decides. With 320 and 120 pixels to go, 320 / 24 = 13
            // and 120 / 15 = 8, so n is 13; the limit of 14 gives 14 * 24 = 336 and makes up for
            // the rounded division.
            const s32 dx = std::max(kWidth - mBoxCentreX, static_cast<s32>(mBoxCentreX));
            const s32 dy = std::max(kHeight - mBoxCentreY, static_cast<s32>(mBoxCentreY));
            const s32 n = dx / mBoxStepX > dy / mBoxStepY ? dx / mBoxStepX : dy / mBoxStepY;
            PrepareReveal(0, 1, static_cast<s16>(n + 1), 0, Point(kWidth - 1, kHeight - 1), Point(1, 1));
            SFX_Play_43AD70(kBoxOpeningSound, kBoxOpeningVolume, nullptr);
            break;
        }
        case CameraSwapEffects::ePlay1FMV_5:
        case CameraSwapEffects::ePlay2FMVs_9:
        case CameraSwapEffects::ePlay3FMVs_10:
            mPosition = 0;
            MakeClipper(Point(0, 0), Point(1, 1));
            break;
        default:
            Sys_FatalError("Unknown camera swap effect");
    }
}

void CameraSwapper::PrepareReveal(s16 stepSize, s16 direction, s16 limit, s16 start, PSX_Point topLeft,
                                  PSX_Point bottomRight)
{
    mStepSize = stepSize;
    mDirection = direction;
    mLimit = limit;
    mPosition = start;
    MakeClipper(topLeft, bottomRight);
}

void CameraSwapper::MakeClipper(PSX_Point topLeft, PSX_Point bottomRight)
{
    // Without one the effect still steps and repaints.
    ScreenClipper* clipper = hesk_new<ScreenClipper>();
    if (!clipper)
    {
        return;
    }
    clipper->ctor_40BD60(topLeft, bottomRight, kClipperLayer);
    mClipper = clipper;
    // Without this link, a clipper destroyed first would leave a stale pointer for Reveal and the
    // destructor to follow.
    clipper->mHolder = &mClipper;
}

// Moves first and tests afterwards, so the start value itself is not drawn. Strips are numbered
// from 0 and leave the limit out; the splits and the box count steps from their centre and include
// it. Falling below 0 ends the two effects that run backwards. The update that leaves the range
// repaints nothing.
bool CameraSwapper::Step(bool limitExcluded)
{
    mPosition = static_cast<s16>(mPosition + mDirection);
    if (mPosition < 0 || (limitExcluded ? mPosition >= mLimit : mPosition > mLimit))
    {
        SetDead();
        return false;
    }
    return true;
}

// The wipes pass one strip at a time, so the clipper moves along with it; the splits and the box
// pass a rectangle that grows around a fixed middle. clipRight is separate because some effects
// let through one pixel column more than the x2 they repaint to.
void CameraSwapper::Reveal(s32 x1, s32 y1, s32 x2, s32 y2, s32 clipRight)
{
    InvalidateLayer3(x1, y1, x2, y2);
    if (mClipper)
    {
        mClipper->Update_Clip_Rect_40BE40(Point(x1, y1), Point(clipRight, y2));
    }
}

void CameraSwapper::VUpdate_48CEA0()
{
    // Init can already have ended the swapper (an instant change, or a refused one), and such an
    // object must not step or repaint.
    if (mFlags.Get(kDead))
    {
        return;
    }

    switch (mCurrentEffect)
    {
        case CameraSwapEffects::eInstantChange_0:
            SetDead();
            break;
        case CameraSwapEffects::eRightToLeft_1:
        case CameraSwapEffects::eLeftToRight_2:
            if (Step(true))
            {
                const s32 x1 = mStepSize * mPosition;
                const s32 x2 = std::min(mStepSize * (mPosition + 1), kWidth - 1);
                Reveal(x1, 0, x2, kHeight, x2 + 1);
            }
            break;
        case CameraSwapEffects::eBottomToTop_3:
        case CameraSwapEffects::eTopToBottom_4:
            if (Step(true))
            {
                // The last row reaches 240; the screen manager clamps it.
                Reveal(0, mStepSize * mPosition, kWidth, mStepSize * (mPosition + 1), kWidth);
            }
            break;
        case CameraSwapEffects::eVerticalSplit_6:
            if (Step(false))
            {
                const s32 d = mStepSize * mPosition;
                Reveal(kWidth / 2 - d, 0, kWidth / 2 + d, kHeight, kWidth / 2 + d + 1);
            }
            break;
        case CameraSwapEffects::eHorizontalSplit_7:
            if (Step(false))
            {
                const s32 d = mStepSize * mPosition;
                Reveal(0, kHeight / 2 - d, kWidth, kHeight / 2 + d, kWidth);
            }
            break;
        case CameraSwapEffects::eBoxOut_8:
            if (Step(false))
            {
                // At position 3 the box reaches 72 pixels to the left and right and 45 up and
                // down, cut off at the screen's edges.
                const s32 right = std::min(mBoxCentreX + mBoxStepX * mPosition, static_cast<s32>(kWidth));
                const s32 bottom = std::min(mBoxCentreY + mBoxStepY * mPosition, static_cast<s32>(kHeight));
                const s32 left = std::max(mBoxCentreX - mBoxStepX * mPosition, 0);
                const s32 top = std::max(mBoxCentreY - mBoxStepY * mPosition, 0);
                Reveal(left, top, right, bottom, right + 1);
            }
            break;
        case CameraSwapEffects::ePlay3FMVs_10:
            // Here mPosition only marks the first update, which leaves rendering on. Later updates
            // turn it off, and nothing in this class turns it on again before EndAfterTheMovies.
            if (mPosition == 0)
            {
                mPosition = 1;
            }
            else if (pScreenManager_4FF7C8)
            {
                // The movies own the screen until the last one has ended.
                pScreenManager_4FF7C8->mRenderFlags =
                    static_cast<s16>(pScreenManager_4FF7C8->mRenderFlags & ~ScreenManager::kRenderEnabled);
            }
            StartNextMovieWhenNoneLives(mMovie10P1, mMovie10P2, mMovie10P3, mMovie10P4, mMovie10P5,
                                        CameraSwapEffects::ePlay2FMVs_9);
            break;
        case CameraSwapEffects::ePlay2FMVs_9:
            StartNextMovieWhenNoneLives(mMovie9P1, mMovie9P2, mMovie9P3, mMovie9P4, mMovie9P5,
                                        CameraSwapEffects::ePlay1FMV_5);
            break;
        case CameraSwapEffects::ePlay1FMV_5:
            if (sMovie_ref_count_9F309C == 0)
            {
                EndAfterTheMovies();
            }
            break;
        default:
            break;
    }
}

void CameraSwapper::StartNextMovieWhenNoneLives(s32 p1, s32 p2, s16 p3, s16 p4, s16 p5, CameraSwapEffects next)
{
    if (sMovie_ref_count_9F309C != 0)
    {
        return;
    }
    StartMovie(p1, p2, p3, p4, p5);
    // The effect changes even when no movie could be made, so a failed allocation shortens the
    // sequence instead of stalling it.
    mCurrentEffect = next;
    // Follows the movie started last, so EndAfterTheMovies tests the final movie's value and not
    // the first one's.
    mPlayingMovieP4 = p4;
}

void CameraSwapper::EndAfterTheMovies()
{
    if (mPlayingMovieP4 == 1 && !RecordingOrPlayingBack())
    {
        gPsxDisplay_504C78.PutCurrentDispEnv_40DE40();
    }
    // With no picture kept, the upload and repaint are skipped, but rendering still comes back on
    // and the swapper ends.
    if (mCameraImage && pScreenManager_4FF7C8)
    {
        UploadPicture(mCameraImage);
        for (s16 layer = 0; layer < ScreenManager::kLayer3; ++layer)
        {
            pScreenManager_4FF7C8->InvalidateRect_406E40(0, 0, kWidth, kHeight, layer);
        }
    }
    if (pScreenManager_4FF7C8)
    {
        pScreenManager_4FF7C8->mRenderFlags =
            static_cast<s16>(pScreenManager_4FF7C8->mRenderFlags | ScreenManager::kRenderEnabled);
    }
    SetDead();
}

void CameraSwapper::dtor_48CE00()
{
    --sNumCamSwappers_507668;
    if (mClipper)
    {
        // The clipper is only marked dead and may outlive this object, so its link back must go
        // first; otherwise its destruction would write into freed memory.
        mClipper->mHolder = nullptr;
        mClipper->SetDead();
        mClipper = nullptr;
    }
    if (sMap_bDoPurpleLightEffect_507C9C)
    {
        gMap_507BA8.RemoveObjectsWithPurpleLight_4440D0(0);
        sMap_bDoPurpleLightEffect_507C9C = 0;
    }
    BackgroundMusic::Play_4762B0();
    MusicController::EnableMusic_443900(1);
    gMap_507BA8.Start_Sounds_For_Objects_In_Near_Cameras_4467D0();
}

} // namespace Hesk
