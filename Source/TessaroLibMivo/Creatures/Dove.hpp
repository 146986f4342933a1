#pragma once

// The ambient birds. Not built yet: the static bird list does not exist.
void Dove_static_ctor_41F3A0();
