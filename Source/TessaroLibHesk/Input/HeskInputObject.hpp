#pragma once

#include "Core/Types.hpp"

class BaseGameAutoPlayer;

namespace Hesk {

// The first game's input object. Its pad records are not built yet: it runs the shared input
// update, so that both pads are read (and recorded or played back) once a frame.
class InputObject
{
public:
    void InitPad_4331A0(u32 padCount);
    void Update(BaseGameAutoPlayer& autoPlayer);
    void Shutdown_433230();
};

extern InputObject sInputObject_5009E8;
InputObject& Input();

// The shared input set-up: key names, bindings and the settings file.
void Input_Init_44EB60();

} // namespace Hesk
