/*
 * Changes from one camera image to the next, either by uncovering the new one in steps or by
 * playing up to three movies before showing it. Init_4E50C0 sets up the chosen kind, and
 * vUpdate_4E5850 then moves a reveal on by one step or starts the next movie. For reveals the new
 * image is put into video memory at once, and each step repaints part of it and moves a clipper to
 * match; for movies the image is held back until the last one has gone. sNum_CamSwappers_5C1B66
 * lets only one swap run at a time. The destructor restarts music and sounds.
 */
#include "Effects/CameraSwapper.hpp"

#include "Animation/Animation.hpp"
#include "AutoPlayer/BaseGameAutoPlayer.hpp"
#include "Core/MivoMemory.hpp"
#include "Core/ObjectIds.hpp"
#include "Effects/ScreenClipper.hpp"
#include "Errors/Errors.hpp"
#include "Game/GameLoop.hpp"
#include "Psx/Psx.hpp"
#include "Psx/PsxDisplay.hpp"
#include "Renderer/ScreenScale.hpp"
#include "Screen/ScreenManager.hpp"
#include "Sound/BackgroundMusic.hpp"
#include "Sound/Movie.hpp"
#include "Sound/MusicController.hpp"
#include "Sound/GameSound.hpp"

#include <algorithm>

namespace {
constexpr s32 kScreenWidth = 640;
constexpr s32 kScreenHeight = 240;
// Eight slices (or steps) of the screen, or of half of it.
constexpr s16 kSlices = 8;
constexpr auto kBoxOpeningSound = static_cast<SoundEffect>(84);
constexpr s16 kBoxOpeningVolume = 127;

bool KeepsImageForMovies(CameraSwapEffects kind)
{
    return kind == CameraSwapEffects::ePlay1FMV_5 || kind == CameraSwapEffects::ePlay2FMVs_9 ||
           kind == CameraSwapEffects::ePlay3FMVs_10;
}

void DecompressToVram(u8** cameraImage)
{
    if (pScreenManager_5BB5F4 && cameraImage)
    {
        pScreenManager_5BB5F4->DecompressCameraToVRam_40EF60(reinterpret_cast<u16**>(cameraImage));
    }
}

// The new background is already in video memory: what is repainted is let through.
void RepaintOneShot(s32 x1, s32 y1, s32 x2, s32 y2)
{
    if (pScreenManager_5BB5F4)
    {
        pScreenManager_5BB5F4->InvalidateRect_Layer3_40EDB0(x1, y1, x2, y2);
    }
}
} // namespace

void CameraSwapper::ctor_4E5000(u8** cameraImage, CameraSwapEffects kind, s16 x, s16 y)
{
    BaseGameObject_ctor_4DBFA0(1, 0);
    // x is given on the 368-wide screen.
    mBoxCentreX = ScaleX_PsxToPc16(x, 0);
    mBoxCentreY = y;
    Init_4E50C0(cameraImage, kind);
}

void CameraSwapper::ctor_4E4CA0(u8** cameraImage, s32 cdPosition, s32 movieId, s8 flag, s16 flagsWord, s16 volume)
{
    BaseGameObject_ctor_4DBFA0(1, 0);
    Init_4E50C0(cameraImage, CameraSwapEffects::ePlay1FMV_5);
    PSX_ResetCallBack_4FAA20();
    StartMovie(movieId, cdPosition, flag, flagsWord, volume);
    // Kept for the end of the last movie, when the update decides from it whether to put the
    // display environment back.
    mCurrentMovieFlagsWord = flagsWord;
}

void CameraSwapper::ctor_4E4DC0(u8** cameraImage, s32 cdPosition1, s32 movieId1, s32 cdPosition2, s32 movieId2,
                                s8 flag1, s16 flagsWord1, s16 volume1, s16 flag2, s16 flagsWord2, s16 volume2)
{
    BaseGameObject_ctor_4DBFA0(1, 0);
    Init_4E50C0(cameraImage, CameraSwapEffects::ePlay2FMVs_9);
    PSX_ResetCallBack_4FAA20();
    StartMovie(movieId1, cdPosition1, flag1, flagsWord1, volume1);
    // With two movies, the second goes straight into the last slot, because the ePlay2FMVs_9
    // update reads that one; the middle slot is used only for three.
    mNextButOneMovieCdPosition = cdPosition2;
    mNextButOneMovieId = movieId2;
    mNextButOneMovieFlag = flag2;
    mNextButOneMovieFlagsWord = flagsWord2;
    mNextButOneMovieVolume = volume2;
    mCurrentMovieFlagsWord = flagsWord1;
}

void CameraSwapper::ctor_4E4ED0(u8** cameraImage, s32 cdPosition1, s32 movieId1, s32 cdPosition2, s32 movieId2,
                                s32 cdPosition3, s32 movieId3, s8 flag1, s16 flagsWord1, s16 volume1, s16 flag2,
                                s16 flagsWord2, s16 volume2, s16 flag3, s16 flagsWord3, s16 volume3)
{
    BaseGameObject_ctor_4DBFA0(1, 0);
    Init_4E50C0(cameraImage, CameraSwapEffects::ePlay3FMVs_10);
    PSX_ResetCallBack_4FAA20();
    StartMovie(movieId1, cdPosition1, flag1, flagsWord1, volume1);
    mNextMovieCdPosition = cdPosition2;
    mNextMovieId = movieId2;
    mNextMovieFlag = flag2;
    mNextMovieFlagsWord = flagsWord2;
    mNextMovieVolume = volume2;
    mNextButOneMovieCdPosition = cdPosition3;
    mNextButOneMovieId = movieId3;
    mNextButOneMovieFlag = flag3;
    mNextButOneMovieFlagsWord = flagsWord3;
    mNextButOneMovieVolume = volume3;
    mCurrentMovieFlagsWord = flagsWord1;
}

void CameraSwapper::StartMovie(s32 movieId, s32 cdPosition, s16 flag, s16 flagsWord, s16 volume)
{
    Movie* movie = mivo_new<Movie>();
    movie->ctor_4DFDE0(movieId, static_cast<u32>(cdPosition), flag, flagsWord, volume);
}

void CameraSwapper::Init_4E50C0(u8** cameraImage, CameraSwapEffects kind)
{
    mFlags.Set(kUpdateDuringCameraSwap);
    SetType(MivoTypes::eCameraSwapper_149);
    mClipper = nullptr;

    // For movies only the pointer is stored here, and the image is decompressed after the last
    // one. The other kinds decompress now, before the count is tested, so even a refused swap has
    // written its image.
    if (KeepsImageForMovies(kind))
    {
        mCameraImage = cameraImage;
    }
    else
    {
        DecompressToVram(cameraImage);
    }

    // Raised before the test, so a refused swap is counted as well; its destructor lowers the
    // count again.
    sNum_CamSwappers_5C1B66++;
    if (sNum_CamSwappers_5C1B66 != 1)
    {
        // Another swap is running.
        mFlags.Clear(kUpdatable);
        mFlags.Set(kListAddFailed);
        mFlags.Set(kDead);
        return;
    }

    mKind = kind;
    constexpr s16 W = kScreenWidth;
    constexpr s16 H = kScreenHeight;
    switch (kind)
    {
        case CameraSwapEffects::eInstantChange_0:
            RepaintOneShot(0, 0, W, H);
            mFlags.Set(kDead);
            break;
        case CameraSwapEffects::eRightToLeft_1:
            // Slices are 80 wide. Position starts at 8, one beyond the last slice, and is stepped
            // before use, so slices 7 down to 0 are shown and −1 ends the swap. The first clip is
            // a zero-width strip at the right edge.
            StartReveal(W / kSlices, kSlices, -1, kSlices, PSX_Point{W, 0}, PSX_Point{W, H});
            break;
        case CameraSwapEffects::eLeftToRight_2:
            // Starting at −1 makes the first step land on slice 0; the steps run up to 7, and 8
            // ends it.
            StartReveal(W / kSlices, -1, 1, kSlices, PSX_Point{0, 0}, PSX_Point{0, H});
            break;
        case CameraSwapEffects::eBottomToTop_3:
            StartReveal(H / kSlices, kSlices, -1, kSlices, PSX_Point{0, H}, PSX_Point{W, H});
            break;
        case CameraSwapEffects::eTopToBottom_4:
            StartReveal(H / kSlices, -1, 1, kSlices, PSX_Point{0, 0}, PSX_Point{W, 0});
            break;
        case CameraSwapEffects::eVerticalSplit_6:
            // Half the width in steps of 40: the first step opens 280 to 360, and the eighth opens
            // 0 to 640.
            StartReveal((W / 2) / kSlices, 0, 1, (W / 2) / ((W / 2) / kSlices), PSX_Point{W / 2, 0},
                        PSX_Point{W / 2, H});
            break;
        case CameraSwapEffects::eHorizontalSplit_7:
            StartReveal((H / 2) / kSlices, 0, 1, kSlices, PSX_Point{0, H / 2}, PSX_Point{W, H / 2});
            break;
        case CameraSwapEffects::eBoxOut_8:
        {
            mBoxStepX = (W / 2) / kSlices;
            mBoxStepY = (H / 2) / kSlices;
            // Steps are counted to whichever edge lies farther from the centre, and the larger of
            // the two directions wins. The extra step below makes up for the division rounding
            // down: centre x 100 leaves 540 to cover, 540 / 40 gives 13, and 14 steps of 40 reach
            // 560.
            const s32 stepsX = std::max(W - mBoxCentreX, static_cast<s32>(mBoxCentreX)) / mBoxStepX;
            const s32 stepsY = std::max(H - mBoxCentreY, static_cast<s32>(mBoxCentreY)) / mBoxStepY;
            const s16 steps = static_cast<s16>(std::max(stepsX, stepsY));
            // The slice size is 0 because the box grows by its own x and y steps.
            StartReveal(0, 0, 1, static_cast<s16>(steps + 1), PSX_Point{W - 1, H - 1}, PSX_Point{1, 1});
            SFX_Play_46FA90(kBoxOpeningSound, kBoxOpeningVolume, FP_FromInteger(1));
            break;
        }
        case CameraSwapEffects::ePlay1FMV_5:
        case CameraSwapEffects::ePlay2FMVs_9:
        case CameraSwapEffects::ePlay3FMVs_10:
            MakeClipper(PSX_Point{0, 0}, PSX_Point{1, 1});
            break;
        default:
            Sys_FatalError("Unknown camera swap effect");
    }
}

void CameraSwapper::StartReveal(s16 sliceSize, s16 position, s16 step, s16 end, PSX_Point topLeft,
                                PSX_Point bottomRight)
{
    mSliceSize = sliceSize;
    mPosition = position;
    mStep = step;
    mEnd = end;
    MakeClipper(topLeft, bottomRight);
}

void CameraSwapper::MakeClipper(PSX_Point topLeft, PSX_Point bottomRight)
{
    mClipper = mivo_new<ScreenClipper>();
    if (mClipper)
    {
        mClipper->ctor_416D60(topLeft, bottomRight, static_cast<Layer>(0));
        // The id is kept beside the pointer so that LiveClipper can tell whether the clipper still
        // exists.
        mClipperId = mClipper->mObjectId;
    }
}

// Looks the id up and compares the result with the stored pointer, so a pointer to a destroyed
// clipper is never followed. Callers must handle null.
ScreenClipper* CameraSwapper::LiveClipper() const
{
    // A clear of the object list may have destroyed the clipper first.
    if (!mClipper || sObjectIds_5C1B70.Find_449CF0(mClipperId) != mClipper)
    {
        return nullptr;
    }
    return mClipper;
}

void CameraSwapper::Reveal(s32 x1, s32 y1, s32 x2, s32 y2, s16 clipRight)
{
    // The repaint goes ahead even when the clipper is gone; only the clip update is skipped.
    RepaintOneShot(x1, y1, x2, y2);
    if (ScreenClipper* clipper = LiveClipper())
    {
        clipper->Update_Clip_Rect_416EB0(PSX_Point{static_cast<s16>(x1), static_cast<s16>(y1)},
                                          PSX_Point{clipRight, static_cast<s16>(y2)});
    }
}

bool CameraSwapper::StepReveal()
{
    mPosition = static_cast<s16>(mPosition + mStep);
    const bool stripKind = mKind == CameraSwapEffects::eRightToLeft_1 || mKind == CameraSwapEffects::eLeftToRight_2 ||
                           mKind == CameraSwapEffects::eBottomToTop_3 || mKind == CameraSwapEffects::eTopToBottom_4;
    // Strip kinds number their slices from 0, so mEnd itself is already past the last one. The
    // kinds that open from a centre count from 1 and still draw step mEnd. A negative position
    // ends the kinds that count down.
    const bool past = mPosition < 0 || (stripKind ? mPosition >= mEnd : mPosition > mEnd);
    if (past)
    {
        mFlags.Set(kDead);
    }
    return !past;
}

void CameraSwapper::vUpdate_4E5850()
{
    if (mFlags.Get(kDead))
    {
        return;
    }
    constexpr s32 W = kScreenWidth;
    constexpr s32 H = kScreenHeight;
    // Worked out before StepReveal changes mPosition, so it equals the position that call is about
    // to store.
    const s32 p = mPosition + mStep;
    switch (mKind)
    {
        case CameraSwapEffects::eRightToLeft_1:
        case CameraSwapEffects::eLeftToRight_2:
            if (StepReveal())
            {
                const s32 x1 = mSliceSize * p;
                // The last slice would reach 640, so the repaint stops at 639 while the clip's
                // right edge, one more, still comes to 640.
                const s32 x2 = std::min(mSliceSize * (p + 1), W - 1);
                Reveal(x1, 0, x2, H, static_cast<s16>(x2 + 1));
            }
            return;
        case CameraSwapEffects::eBottomToTop_3:
        case CameraSwapEffects::eTopToBottom_4:
            if (StepReveal())
            {
                // Slices are 30 high: slice 7 covers 210 to 240 and slice 0 covers 0 to 30. The
                // two kinds differ only in the direction of mStep.
                Reveal(0, mSliceSize * p, W, mSliceSize * (p + 1), W);
            }
            return;
        case CameraSwapEffects::eVerticalSplit_6:
            if (StepReveal())
            {
                const s32 h = mSliceSize * p;
                Reveal(W / 2 - h, 0, W / 2 + h, H, static_cast<s16>(W / 2 + h + 1));
            }
            return;
        case CameraSwapEffects::eHorizontalSplit_7:
            if (StepReveal())
            {
                const s32 h = mSliceSize * p;
                Reveal(0, H / 2 - h, W, H / 2 + h, W);
            }
            return;
        case CameraSwapEffects::eBoxOut_8:
            if (StepReveal())
            {
                // The box grows by 40 across and 15 down on every side of the centre. Sides that
                // reach the screen edge are held there while the others go on growing.
                s32 x1 = mBoxCentreX - mBoxStepX * p;
                s32 y1 = mBoxCentreY - mBoxStepY * p;
                x1 = x1 > 0 ? x1 : 0;
                y1 = y1 > 0 ? y1 : 0;
                const s32 x2 = std::min(mBoxCentreX + mBoxStepX * p, W);
                const s32 y2 = std::min(mBoxCentreY + mBoxStepY * p, H);
                Reveal(x1, y1, x2, y2, static_cast<s16>(x2 + 1));
            }
            return;
        default:
            break;
    }

    // Each movie starts only in an update that finds the one before it gone.
    if (sMovie_ref_count_BB4AE4 != 0)
    {
        return;
    }
    switch (mKind)
    {
        case CameraSwapEffects::ePlay3FMVs_10:
            StartMovie(mNextMovieId, mNextMovieCdPosition, mNextMovieFlag, mNextMovieFlagsWord, mNextMovieVolume);
            mCurrentMovieFlagsWord = mNextMovieFlagsWord;
            // The kind counts the movies down: three become two, two become one, and with one left
            // the next update that finds no movie finishes the swap.
            mKind = CameraSwapEffects::ePlay2FMVs_9;
            break;
        case CameraSwapEffects::ePlay2FMVs_9:
            StartMovie(mNextButOneMovieId, mNextButOneMovieCdPosition, mNextButOneMovieFlag,
                       mNextButOneMovieFlagsWord, mNextButOneMovieVolume);
            mCurrentMovieFlagsWord = mNextButOneMovieFlagsWord;
            mKind = CameraSwapEffects::ePlay1FMV_5;
            break;
        default:
        {
            const BaseGameAutoPlayer* autoPlayer = GetGameAutoPlayer();
            // The display environment is put back only for a flags word of 1, and not while the
            // auto player is recording or playing.
            if (mCurrentMovieFlagsWord == 1 && !(autoPlayer && (autoPlayer->IsRecording() || autoPlayer->IsPlaying())))
            {
                gPsxDisplay_5C1130.PutCurrentDispEnv_41DFA0();
            }
            // Without an image there is nothing to decompress or repaint, and the swap simply
            // ends.
            if (mCameraImage)
            {
                DecompressToVram(mCameraImage);
                if (pScreenManager_5BB5F4)
                {
                    // The whole screen is marked for repainting on layers 0 to 2, since no reveal
                    // has uncovered the new image step by step.
                    for (s16 layer = 0; layer < 3; ++layer)
                    {
                        pScreenManager_5BB5F4->InvalidateRect_40EC90(0, 0, kScreenWidth, kScreenHeight, layer);
                    }
                }
            }
            mFlags.Set(kDead);
            break;
        }
    }
}

CameraSwapper::~CameraSwapper()
{
    sNum_CamSwappers_5C1B66--;
    if (ScreenClipper* clipper = LiveClipper())
    {
        // The clipper is only marked dead, not deleted here, so its removal is left to whatever
        // clears dead objects.
        clipper->mFlags.Set(kDead);
    }
    // The flag is cleared once used, so the effect runs for one swap per request.
    if (sMap_bDoPurpleLightEffect_5C311C)
    {
        gMap_5C3030.RemoveObjectsWithPurpleLight_480740(0);
        sMap_bDoPurpleLightEffect_5C311C = 0;
    }
    BackgroundMusic::Play_4CB030();
    MusicController::EnableMusic_47FE10(1);
    Start_Sounds_For_Objects_In_Near_Cameras_4CBB60();
}
