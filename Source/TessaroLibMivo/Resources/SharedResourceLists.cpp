/*
 * Defines the global load lists shared between factory entries, two from named pair tables and two
 * from pairs written in place.
 */
#include "Resources/SharedResourceLists.hpp"

#include "Resources/ResourceManager.hpp"

namespace {

constexpr u32 kAnim = ResourceManager::Resource_Anim;

} // namespace

ResourcesToLoadList_N<4> sGroxResources = ResourcesToLoadList_Make<4>(kGroxResourcePairs);

ResourcesToLoadList_N<3> sGroxExtraResources = ResourcesToLoadList_Make<3>(kGroxExtraResourcePairs);

ResourcesToLoadList_N<1> sFlyingGroxResources = ResourcesToLoadList_Make<1>({{kAnim, 450}});

// The 12 is part of the type, so a changed count must also go into the header's extern
// declaration.
ResourcesToLoadList_N<12> sVornResources = ResourcesToLoadList_Make<12>({
    {kAnim, 700},
    {kAnim, 706},
    {kAnim, 708},
    {kAnim, 710},
    {kAnim, 705},
    {kAnim, 709},
    {kAnim, 704},
    {kAnim, 711},
    {kAnim, 701},
    {kAnim, 702},
    {kAnim, 703},
    {kAnim, 713},
});
