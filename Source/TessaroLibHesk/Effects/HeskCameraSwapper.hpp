#pragma once

#include "Core/HeskBaseGameObject.hpp"
#include "Core/Types.hpp"
#include "Map/HeskMap.hpp"

namespace Hesk {

// Reveals the new camera after a camera change, or plays one to three movies before showing it.
// Not built yet: no swapper object is ever made, so the game never enters a camera swap. Each
// creation shows the given picture at once (a null picture shows nothing) and returns null.
class CameraSwapper final : public BaseGameObject
{
public:
    // The instant change, the wipes, the splits and the box; (x, y) is where the box would grow
    // from. An effect outside 0 to 10 is a fatal error.
    static CameraSwapper* Create(u8** cameraImage, CameraSwapEffects effect, s16 x, s16 y);

    // The movie forms. Each movie is given by the position token its name was queued under
    // (Get_fmvs_sectors_44FEB0) and its movie record's length value, flag, mode and volume; the
    // names stay queued, nothing plays.
    static CameraSwapper* CreateOneMovie(u8** cameraImage, s32 token, s32 lengthValue, s8 flag, s16 mode,
                                         s16 volume);
    static CameraSwapper* CreateTwoMovies(u8** cameraImage, s32 token1, s32 lengthValue1, s32 token2,
                                          s32 lengthValue2, s8 flag1, s16 mode1, s16 volume1, s16 flag2, s16 mode2,
                                          s16 volume2);
    static CameraSwapper* CreateThreeMovies(u8** cameraImage, s32 token1, s32 lengthValue1, s32 token2,
                                            s32 lengthValue2, s32 token3, s32 lengthValue3, s8 flag1, s16 mode1,
                                            s16 volume1, s16 flag2, s16 mode2, s16 volume2, s16 flag3, s16 mode3,
                                            s16 volume3);
};

} // namespace Hesk
