/*
 * Defines the two static font contexts. Each init function loads no font; it only registers the
 * exit handler that gives its context's video memory back.
 */
#include "Screen/FontContext.hpp"

#include "Screen/Font.hpp"

#include <cstdlib>

Font_Context sFont1Context_5BC5C8;
Font_Context sFont2Context_5BC5D8;

void static_font1context_init_433300()
{
    std::atexit(static_font1context_dtor_433360);
}

void static_font1context_dtor_433360()
{
    sFont1Context_5BC5C8.dtor_433510();
}

void static_font2context_init_433380()
{
    std::atexit(static_font2context_dtor_4333E0);
}

void static_font2context_dtor_4333E0()
{
    sFont2Context_5BC5D8.dtor_433510();
}
