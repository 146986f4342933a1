#include "Input/HeskInputObject.hpp"

#include "Input/Input.hpp"
#include "Input/InputObject.hpp"

namespace Hesk {

InputObject sInputObject_5009E8;

InputObject& Input()
{
    return sInputObject_5009E8;
}

void InputObject::InitPad_4331A0(u32 /*padCount*/)
{
    Input_Pads_Reset_4FA960();
    Input_EnableInput_4EDDD0();
}

void InputObject::Update(BaseGameAutoPlayer& autoPlayer)
{
    ::Input().Update(autoPlayer);
}

void InputObject::Shutdown_433230()
{
}

void Input_Init_44EB60()
{
    Input_Init_491BC0();
}

} // namespace Hesk
