#pragma once

#include "Core/BaseGameObject.hpp"
#include "Core/Types.hpp"
#include "Math/FixedPoint.hpp"

// The camera background and its redraw bookkeeping. Not built yet: the screen manager is an
// object of the list that shows and draws nothing.
class ScreenManager : public BaseGameObject
{
public:
    ~ScreenManager() override;

    void ctor_40E3E0(u8** cameraBits, FP_Point* cameraPos);
    void DecompressCameraToVRam_40EF60(u16** cameraBits);
    void MoveImage_40EB70();
    void VRender_40E6E0(PrimHeader** ot);
    // Carries the previous layer's dirty tiles over to the current layer, so that tiles dirtied
    // in a skipped frame are redrawn in the next drawn one.
    void sub_40EE10();

    FP_Point* mCameraOffset = nullptr;
};

extern ScreenManager* pScreenManager_5BB5F4;
