#include "Input/InputObject.hpp"

InputObject sInputObject_5BD4E0;

InputObject& Input()
{
    return sInputObject_5BD4E0;
}

void InputObject::Update(BaseGameAutoPlayer& /*autoPlayer*/)
{
}

void InputObject::ShutDown_45F020()
{
}
