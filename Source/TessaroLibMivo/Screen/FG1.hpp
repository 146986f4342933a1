#pragma once

#include "Core/BaseGameObject.hpp"
#include "Core/Types.hpp"

// One foreground layer of the current camera, from one "FG1 " resource of its camera file. The
// foreground chunks are not built yet: the layer reads nothing from its resource and draws nothing,
// but it lives on the foreground list for the camera's time like a real one.
class FG1 : public BaseGameObject
{
public:
    ~FG1() override;

    void ctor_499FC0(u8** fg1Resource);
    void vRender(PrimHeader** ot) override { vRender_49A3C0(ot); }
    void vScreenChanged() override { vScreenChanged_49A520(); }

    void vRender_49A3C0(PrimHeader** ot);
    // Every camera change rebuilds the foreground.
    void vScreenChanged_49A520();

    u32 mUnused = 0;
    s16 mLevelId = 0;
    s16 mPathId = 0;
    s16 mRenderBlockCount = 0;
};
