#pragma once

#include "Core/HeskBaseGameObject.hpp"
#include "Core/Types.hpp"
#include "Map/HeskMap.hpp"

namespace Hesk {

class ScreenClipper;

// Reveals the new camera after a camera change, or plays one to three movies before showing it.
// A reveal uploads the new picture at once, then each frame repaints a growing part of the screen
// from it and lets that part through a clipper at ordering-table layer 0, so that the rest still
// shows the old camera. While any swapper lives the game is in a camera swap (the main loop reads
// sNumCamSwappers_507668); a swapper made while another lives dies at once.
class CameraSwapper final : public BaseGameObject
{
public:
    // Installs only the dispatch table; hesk_new has zero-filled the memory.
    CameraSwapper() = default;
    ~CameraSwapper() override { dtor_48CE00(); }

    // Any effect but the movies; x (game units) and y are where the box grows from.
    CameraSwapper* ctor_48C7A0(u8** cameraImage, CameraSwapEffects effect, s16 x, s16 y);
    // The movie forms: each movie is given by (p1, p2, p3, p4, p5) and made as
    // Movie(p2, p1, p3, p4, p5); the first starts at once.
    CameraSwapper* ctor_48C540(u8** cameraImage, s32 p1, s32 p2, s8 p3, s16 p4, s16 p5);
    CameraSwapper* ctor_48C5E0(u8** cameraImage, s32 movie1P1, s32 movie1P2, s32 movie2P1, s32 movie2P2,
                               s8 movie1P3, s16 movie1P4, s16 movie1P5, s16 movie2P3, s16 movie2P4, s16 movie2P5);
    CameraSwapper* ctor_48C6B0(u8** cameraImage, s32 movie1P1, s32 movie1P2, s32 movie2P1, s32 movie2P2,
                               s32 movie3P1, s32 movie3P2, s8 movie1P3, s16 movie1P4, s16 movie1P5, s16 movie2P3,
                               s16 movie2P4, s16 movie2P5, s16 movie3P3, s16 movie3P4, s16 movie3P5);
    // An effect above 10 is fatal.
    void Init_48C830(u8** cameraImage, CameraSwapEffects effect);

    void VUpdate() override { VUpdate_48CEA0(); }
    // A swapper outlives the change that made it.
    void VScreenChanged() override {}

    void VUpdate_48CEA0();
    // Ends the swap: the clipper goes, a pending purple-light removal runs, the music and the
    // near cameras' ambient sounds start again.
    void dtor_48CE00();
    BaseGameObject* Vdtor_48D380(s32 flags) { return Vdtor(flags); }

    s32 mMovie9P1 = 0;
    s32 mMovie9P2 = 0;
    s32 mMovie10P1 = 0;
    s32 mMovie10P2 = 0;
    // Kept by the movie effects until their last movie has ended.
    u8** mCameraImage = nullptr;
    // Nulled by the clipper's destruction when it goes first.
    ScreenClipper* mClipper = nullptr;
    CameraSwapEffects mCurrentEffect = CameraSwapEffects::eInstantChange_0;
    s16 mPosition = 0;
    s16 mDirection = 0;
    s16 mLimit = 0;
    s16 mMovie9P3 = 0;
    s16 mMovie9P4 = 0;
    s16 mMovie9P5 = 0;
    s16 mMovie10P3 = 0;
    s16 mMovie10P4 = 0;
    s16 mMovie10P5 = 0;
    // 1 asks for the display environment to be put again when the last movie has ended.
    s16 mPlayingMovieP4 = 0;
    // Screen pixels.
    s16 mBoxCentreX = 0;
    s16 mBoxCentreY = 0;
    s16 mBoxStepX = 0;
    s16 mBoxStepY = 0;
    s16 mStepSize = 0;

private:
    void PrepareReveal(s16 stepSize, s16 direction, s16 limit, s16 start, PSX_Point topLeft, PSX_Point bottomRight);
    void MakeClipper(PSX_Point topLeft, PSX_Point bottomRight);
    // The next position, or false (and dead) once it has left 0..limit (below limit when
    // limitExcluded).
    bool Step(bool limitExcluded);
    // Repaints (x1, y1)-(x2, y2) from the new picture and lets (x1, y1)-(clipRight, y2) through.
    void Reveal(s32 x1, s32 y1, s32 x2, s32 y2, s32 clipRight);
    // Effects 10 and 9: once no movie lives, starts the kept one and moves on to the next effect.
    void StartNextMovieWhenNoneLives(s32 p1, s32 p2, s16 p3, s16 p4, s16 p5, CameraSwapEffects next);
    void EndAfterTheMovies();
};

} // namespace Hesk
