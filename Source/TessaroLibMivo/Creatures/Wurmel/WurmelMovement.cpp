// Along the floor: the crawl's step, its platforms and the run off a line's end.
#include "Creatures/Wurmel/Wurmel.hpp"

#include "Logging/Logging.hpp"

void Wurmel::MoveAlongFloor_42E600()
{
    NOT_IMPLEMENTED();
}
