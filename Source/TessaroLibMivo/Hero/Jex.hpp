#pragma once

class Jex;
class BaseGameObject;

// The hero is not built yet: only the pointers to it exist, and they stay null.
extern Jex* sActiveHero_5C1B68;
extern Jex* spJex_554D5C;
extern BaseGameObject* sControlledCharacter_5C1B8C;
