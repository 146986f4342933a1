#include "Screen/ScreenManager.hpp"

ScreenManager* pScreenManager_5BB5F4 = nullptr;

void ScreenManager::ctor_40E3E0(u8** /*cameraBits*/, FP_Point* cameraPos)
{
    BaseGameObject_ctor_4DBFA0(1, 0);
    mCameraOffset = cameraPos;
    mFlags.Set(kKeepOnDestroyAll);
    mFlags.Set(kUpdateDuringCameraSwap);
}

// The global pointer must not outlive the object swept away at the end of the run.
ScreenManager::~ScreenManager()
{
    if (pScreenManager_5BB5F4 == this)
    {
        pScreenManager_5BB5F4 = nullptr;
    }
}

void ScreenManager::DecompressCameraToVRam_40EF60(u16** /*cameraBits*/)
{
}

void ScreenManager::MoveImage_40EB70()
{
}

void ScreenManager::VRender_40E6E0(PrimHeader** /*ot*/)
{
}

// The screen manager keeps no dirty-tile bitmaps yet, so there is nothing to carry over.
void ScreenManager::sub_40EE10()
{
}
