#include "Hero/Jex.hpp"

Jex* sActiveHero_5C1B68 = nullptr;
Jex* spJex_554D5C = nullptr;
BaseGameObject* sControlledCharacter_5C1B8C = nullptr;
