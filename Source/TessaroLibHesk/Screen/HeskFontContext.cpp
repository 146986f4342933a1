#include "Screen/HeskFontContext.hpp"

#include <cstdlib>

namespace Hesk {

FontContext sFontContext_4FFD68;

void FontContext::static_ctor_41C010()
{
    std::atexit(&static_dtor_41C020);
}

void FontContext::static_dtor_41C020()
{
    sFontContext_4FFD68 = FontContext{};
}

} // namespace Hesk
