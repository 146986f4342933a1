#include "Creatures/FlyingGrox/FlyingGrox.hpp"

void FlyingGrox::HandlePlayerControls_439340()
{
}

void FlyingGrox::Say_436A50(GroxSpeak /*word*/, s16 /*pitch*/)
{
}

void FlyingGrox::vPossessed_434FB0()
{
}
