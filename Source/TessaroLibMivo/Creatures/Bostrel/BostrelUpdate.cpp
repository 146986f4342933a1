#include "Creatures/Bostrel/Bostrel.hpp"

#include "Logging/Logging.hpp"

void Bostrel::vUpdate_43F770()
{
    NOT_IMPLEMENTED();
}
