#include "Screen/FontContext.hpp"

void static_font1context_init_433300()
{
}

void static_font2context_init_433380()
{
}
