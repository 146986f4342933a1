#pragma once

#include "Core/BaseGameObject.hpp"

// Feeds a recorded demo into pad 0 while a demo level runs, and goes back to the main menu when
// the demo's input ends, the player takes over, or the hero dies. Survives camera, path and level
// changes; only one exists at a time.
class DemoPlayback : public BaseGameObject
{
public:
    // A second instance is dead on construction and does nothing else.
    DemoPlayback();
    ~DemoPlayback() override { dtor_4978B0(); }

    void vUpdate() override { vUpdate_4978E0(); }
    void vScreenChanged() override {}

    void vUpdate_4978E0();
    void dtor_4978B0();

    // The menu camera a finished demo returns to.
    static constexpr s16 kMenuCameraAttract = 1;
    static constexpr s16 kMenuCameraDemoList = 30;
};

extern DemoPlayback* sDemoObj_dword_5D1E20;
