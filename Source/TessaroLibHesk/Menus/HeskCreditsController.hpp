#pragma once

#include "Core/HeskBaseGameObject.hpp"
#include "Core/Types.hpp"
#include "Map/HeskPathTlv.hpp"

namespace Hesk {

// Rolls the closing credits: every 60 frames the next camera of the credits level's path 1, each
// revealed from the bottom up; after the last one it goes back to camera 1 and ends the main loop,
// which ends the game. While one exists, gCreditsControllerExists_507684 is set and the factory
// makes no second one.
class CreditsController final : public BaseGameObject
{
public:
    static constexpr s32 kFramesPerCamera = 60;
    static constexpr s16 kCreditsPath = 1;
    static constexpr s16 kLastCamera = 24;

    // Neither the record nor its id is read.
    CreditsController* ctor_40CFC0(Path_TLV* tlv, TlvItemInfoUnion tlvInfo);
    ~CreditsController() override;

    void VUpdate() override { VUpdate_40D020(); }
    void VUpdate_40D020();

    s32 mNextCameraTimer = 0;
    s16 mCurrentCamera = 0;
};

// 1 while the credits run; the factory then makes no second controller.
extern s16 gCreditsControllerExists_507684;

} // namespace Hesk
