/*
 * Steps a camera number on a frame-count timer and asks the map to show each camera in turn. The
 * constructor starts from the map's current camera, so the first swap shows the one after it.
 */
#include "Menus/HeskCreditsController.hpp"

#include "Game/HeskGameLoop.hpp"
#include "Map/HeskMap.hpp"

namespace Hesk {

s16 gCreditsControllerExists_507684 = 0;

namespace {

constexpr s16 kFirstCamera = 1;

s32 FramesFromNow(s32 frames)
{
    return gnFrameCount_507670 + frames;
}

void ShowCreditsCamera(s16 camera)
{
    gMap_507BA8.SetActiveCam_444660(LevelIds::eCredits_10, CreditsController::kCreditsPath, camera,
                                    CameraSwapEffects::eBottomToTop_3, 0, 0);
}

} // namespace

CreditsController* CreditsController::ctor_40CFC0(Path_TLV* /*tlv*/, TlvItemInfoUnion /*tlvInfo*/)
{
    ctor_487E10(1);
    mCurrentCamera = gMap_507BA8.mCurrentCamera;
    mNextCameraTimer = FramesFromNow(kFramesPerCamera);
    gCreditsControllerExists_507684 = 1;
    return this;
}

CreditsController::~CreditsController()
{
    gCreditsControllerExists_507684 = 0;
}

void CreditsController::VUpdate_40D020()
{
    // Built at frame 100, the controller first swaps once the counter reaches 160. The next
    // deadline counts from the swap itself, so a late update delays all later ones.
    if (gnFrameCount_507670 < mNextCameraTimer)
    {
        return;
    }
    ++mCurrentCamera;
    mNextCameraTimer = FramesFromNow(kFramesPerCamera);
    // Camera 24 is still shown; the step to 25 takes the ending path below.
    if (mCurrentCamera <= kLastCamera)
    {
        ShowCreditsCamera(mCurrentCamera);
        return;
    }
    // The last credits camera has been shown: back to the first, and the game ends after this frame.
    mCurrentCamera = kFirstCamera;
    ShowCreditsCamera(kFirstCamera);
    sBreakGameLoop_507B78 = 1;
}

} // namespace Hesk
