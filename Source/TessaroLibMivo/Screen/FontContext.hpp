#pragma once

// The two static font contexts. Fonts are not built yet: there is nothing to release at exit.
void static_font1context_init_433300();
void static_font2context_init_433380();
