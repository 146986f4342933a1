#pragma once

#include "Core/BaseGameObject.hpp"
#include "Core/Types.hpp"
#include "Map/Map.hpp"
#include "Psx/Primitives.hpp"

class ScreenClipper;

// Reveals the new camera after a camera change, or plays one to three movies before it. The new
// picture is uploaded at once; a reveal then lets a growing part of the screen through a clipper
// and repaints it, slice by slice or as an opening box. A movie change starts its movie objects one
// after the other and shows the kept picture once the last has ended. While it lives the game is in
// a camera swap; only one swapper (or circular fade) runs at a time.
class CameraSwapper : public BaseGameObject
{
public:
    // Leaves the camera swap; runs a pending purple-light removal.
    ~CameraSwapper() override;

    void ctor_4E5000(u8** cameraImage, CameraSwapEffects kind, s16 x, s16 y);
    void ctor_4E4CA0(u8** cameraImage, s32 cdPosition, s32 movieId, s8 flag, s16 flagsWord, s16 volume);
    void ctor_4E4DC0(u8** cameraImage, s32 cdPosition1, s32 movieId1, s32 cdPosition2, s32 movieId2, s8 flag1,
                     s16 flagsWord1, s16 volume1, s16 flag2, s16 flagsWord2, s16 volume2);
    void ctor_4E4ED0(u8** cameraImage, s32 cdPosition1, s32 movieId1, s32 cdPosition2, s32 movieId2, s32 cdPosition3,
                     s32 movieId3, s8 flag1, s16 flagsWord1, s16 volume1, s16 flag2, s16 flagsWord2, s16 volume2,
                     s16 flag3, s16 flagsWord3, s16 volume3);

    void vUpdate() override { vUpdate_4E5850(); }
    // A swapper survives the change that created it.
    void vScreenChanged() override {}

    void Init_4E50C0(u8** cameraImage, CameraSwapEffects kind);
    void vUpdate_4E5850();
    // A movie object for the movie (it plays the next queued name).
    static void StartMovie(s32 movieId, s32 cdPosition, s16 flag, s16 flagsWord, s16 volume);
    void StartReveal(s16 sliceSize, s16 position, s16 step, s16 end, PSX_Point topLeft, PSX_Point bottomRight);
    void MakeClipper(PSX_Point topLeft, PSX_Point bottomRight);
    ScreenClipper* LiveClipper() const;
    // Advances the reveal; false (and dead) once the position has left its range.
    bool StepReveal();
    // Repaints the corners (inclusive) and lets them through the clipper, whose right edge grows to
    // clipRight.
    void Reveal(s32 x1, s32 y1, s32 x2, s32 y2, s16 clipRight);

    s32 mNextButOneMovieCdPosition = 0;
    s32 mNextButOneMovieId = 0;
    s32 mNextMovieCdPosition = 0;
    s32 mNextMovieId = 0;
    u8** mCameraImage = nullptr; // kept for the movie kinds, shown after the last movie
    ScreenClipper* mClipper = nullptr;
    // The clipper's object id: the clipper is used only while that id still names it.
    s32 mClipperId = -1;
    CameraSwapEffects mKind = CameraSwapEffects::eInstantChange_0;
    s16 mPosition = 0;
    s16 mStep = 0;
    s16 mEnd = 0;
    s16 mNextButOneMovieFlag = 0;
    s16 mNextButOneMovieFlagsWord = 0;
    s16 mNextButOneMovieVolume = 0;
    s16 mNextMovieFlag = 0;
    s16 mNextMovieFlagsWord = 0;
    s16 mNextMovieVolume = 0;
    s16 mCurrentMovieFlagsWord = 0;
    s16 mBoxCentreX = 0;
    s16 mBoxCentreY = 0;
    s16 mBoxStepX = 0;
    s16 mBoxStepY = 0;
    s16 mSliceSize = 0;
};
