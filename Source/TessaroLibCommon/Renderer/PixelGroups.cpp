/*
 * Holds the chosen shading width and caches whether the processor has AVX2.
 */
#include "Renderer/PixelGroups.hpp"

PixelGroupWidth sRasteriserPixelGroups = PixelGroupWidth::eWidest;

namespace PixelGroups {

bool ProcessorHasAvx2()
{
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
}

} // namespace PixelGroups
