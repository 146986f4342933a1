#include "Hero/EvilFart.hpp"

#include "Core/UnbuiltObject.hpp"
#include "Logging/Logging.hpp"

void EvilFart::ctor_422E30()
{
    NOT_IMPLEMENTED();
    ConstructUnbuiltObject(*this, MivoTypes::eEvilFart_45, -1);
}
