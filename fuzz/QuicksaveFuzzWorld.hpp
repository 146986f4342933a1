#pragma once

// The path the quicksave_image target loads save images into, shared with its seed writer so that
// the seeds' record references name the records of that path: level 0 path 1 with a greeter and a
// bird portal in the camera's cell, a door and a switch resetter in the cell left of it, and the
// portal's exit right of it.

#include "PathWorldFuzz.hpp"

#include "Game/GameLoop.hpp"
#include "Menus/Quicksave.hpp"
#include "fixtures/Mivo/GreeterFiles.hpp"
#include "fixtures/Mivo/PathRecords.hpp"
#include "fixtures/Mivo/PortalFiles.hpp"

#include <vector>

namespace Fuzz::QuicksaveWorld {

inline constexpr std::size_t kGreeterCell = 1;
inline constexpr std::size_t kGreeterIndex = 0;
inline constexpr std::size_t kPortalIndex = 1;
inline constexpr s16 kGreeterX = 600;
inline constexpr s16 kHeroX = 450;

inline Fixtures::PathResourceDesc Describe()
{
    Fixtures::PathRecordDesc door;
    door.kind = 5;
    door.left = 100;
    door.top = 150;
    door.right = 130;
    door.bottom = 200;
    door.flags = 0x01;
    Fixtures::BirdPortalFields portal;
    portal.exitPath = 1;
    portal.exitCamera = 2;
    return PathWorld::Describe({{door, Fixtures::SwitchResetterRecord(200, 150, 220, 200, {})},
                                {Fixtures::GreeterRecord(590, 190, 610, 230, 0, 0),
                                 Fixtures::BirdPortalRecord(800, 100, 840, 230, portal)},
                                {Fixtures::BirdPortalExitRecord(900, 100, 940, 230, 0, 0)}});
}

// The hero's, the greeter's and the portal's files, and the pick-up and throw files of the
// inventory.
inline std::vector<s32> ResourceIds()
{
    std::vector<s32> ids = Fixtures::GreeterResourceIds();
    const std::vector<s32>& portal = Fixtures::BirdPortalResourceIds();
    ids.insert(ids.end(), portal.begin(), portal.end());
    ids.push_back(12);
    ids.push_back(14);
    return ids;
}

// What the camera change does with the stream a load left pending: the objects come back from it,
// then live a few frames.
inline void RestorePendingAndStep(s32 frames)
{
    const u8* pending = gMap_5C3030.pendingObjectStates;
    gMap_5C3030.pendingObjectStates = nullptr;
    gMap_5C3030.changeState = 0;
    gMap_5C3030.forceReload = 0;
    bSkipGameObjectUpdates_5C2FA0 = 0;
    Quicksave_RestoreObjectStates(pending);
    for (s32 frame = 0; frame < frames; ++frame)
    {
        Fuzz::PathWorld::StepWithoutHero(sActiveHero_5C1B68);
    }
}

} // namespace Fuzz::QuicksaveWorld
