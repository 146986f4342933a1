#pragma once

#include "Core/BaseGameObject.hpp"
#include "Core/Types.hpp"

struct Path_TLV;

// Runs the closing credits: every 160 frames the next camera of the credits level, from path 2 on
// to path 1, and after path 1's last camera back to the menu level. While one exists,
// sDoesCreditsControllerExist_5C1B90 is set, and the factory builds no second one.
class CreditsController : public BaseGameObject
{
public:
    static constexpr s32 kFramesPerCamera = 160;
    static constexpr s16 kCreditsLevel = 16;
    static constexpr s16 kFirstPath = 2;
    static constexpr s16 kFirstPathCameras = 22;
    static constexpr s16 kLastPath = 1;
    static constexpr s16 kLastPathCameras = 36;

    // Neither the record nor its reference is read.
    void ctor_418A10(Path_TLV* pTlv, s32 tlvInfo);
    ~CreditsController() override { dtor_418A90(); }
    void dtor_418A90();

    void vUpdate() override { Update_418AC0(); }
    void Update_418AC0();

    s32 mNextCameraFrame = 0;
    s16 mCamera = 0;
};
