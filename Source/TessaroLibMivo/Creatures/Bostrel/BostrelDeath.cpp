#include "Creatures/Bostrel/Bostrel.hpp"

#include "Logging/Logging.hpp"

void Bostrel::ToDead_43F640()
{
    NOT_IMPLEMENTED();
}

void Bostrel::vOn_TLV_Collision_4404A0(Path_TLV* /*pTlv*/)
{
    NOT_IMPLEMENTED();
}

void Bostrel::vOnTrapDoorOpen_444120()
{
    NOT_IMPLEMENTED();
}

void Bostrel::Update_Quibb_WatchPoints_440600()
{
    NOT_IMPLEMENTED();
}

void Bostrel::M_GetShot_21_443A60()
{
    NOT_IMPLEMENTED();
}
