#include "Creatures/Bostrel/Bostrel.hpp"

#include "Logging/Logging.hpp"

void Bostrel::Speak_444640(Bostrel* /*pBoss*/, BostrelSpeak /*word*/)
{
    NOT_IMPLEMENTED();
}

void Bostrel::PlaySound_Voxcall_444AF0(BostrelSpeak /*word*/, s16 /*volume*/, s16 /*pitch*/, Bostrel* /*pBoss*/)
{
    NOT_IMPLEMENTED();
}

void Bostrel::PlaySound_4447D0(s32 /*index*/, Bostrel* /*pBoss*/)
{
    NOT_IMPLEMENTED();
}

void Bostrel::HandleInput_443BB0()
{
    NOT_IMPLEMENTED();
}

void Bostrel::vPossessed_440160()
{
    NOT_IMPLEMENTED();
}

// The body of the four speaking motions.
void Bostrel::M_Speak1_11_4437D0()
{
    NOT_IMPLEMENTED();
}
