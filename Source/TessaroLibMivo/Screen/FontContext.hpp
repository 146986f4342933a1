#pragma once

// The two static font contexts (declared in Screen/Font.hpp). Their initialisers, run by the
// game's static initialisation, have the contexts destroyed at process exit.
void static_font1context_init_433300();
void static_font2context_init_433380();
void static_font1context_dtor_433360();
void static_font2context_dtor_4333E0();
