#pragma once

#include "Core/Types.hpp"
#include "Map/HeskFactoryFileNames.hpp"

#include <span>

// The files the hero's "Anim" resources come from. Construction loads the first table's files
// itself; the resources of his other slots come with the levels that use them, and the slot switch
// only looks them up. The hero and the test fixture writer both read these tables, so the files
// written and the files asked for cannot drift apart.

namespace Hesk {

// When construction loads a file: only when its first resource is missing, or every time.
enum class JexFileLoad
{
    eWhenMissing,
    eAlways,
};

struct JexFile
{
    const char* mName;
    JexFileLoad mLoad;
    u32 mIds[2];
    s32 mIdCount;
};

inline constexpr u32 kJexBasicResource = 10;
inline constexpr u32 kJexBasic1Resource = 55;

// Construction's files, in the order it loads them; resources 10 and 55 go into slots 0 and 45.
inline constexpr JexFile kJexConstructionFiles[] = {
    {"JEXBSIC.BAN", JexFileLoad::eWhenMissing, {kJexBasicResource, 0}, 1},
    {"JEXBSIC1.BAN", JexFileLoad::eWhenMissing, {kJexBasic1Resource, 0}, 1},
    {"JEXEDGE.BAN", JexFileLoad::eWhenMissing, {43, 0}, 1},
    {"JEXKNFD.BAN", JexFileLoad::eWhenMissing, {27, 0}, 1},
    {"JEXOMM.BAN", JexFileLoad::eWhenMissing, {48, 0}, 1},
    {"JEXKNBK.BAN", JexFileLoad::eWhenMissing, {26, 0}, 1},
    {"JEXNOYRB.BND", JexFileLoad::eAlways, {20, 19}, 2},
    {"OMMFLARE.BAN", JexFileLoad::eAlways, {312, 0}, 1},
    {"SQBSMK.BAN", JexFileLoad::eAlways, {354, 0}, 1},
    {"BLOODROP.BAN", JexFileLoad::eAlways, {366, 0}, 1},
    {"SHADOW.BAN", JexFileLoad::eWhenMissing, {2035, 0}, 1},
    {"DEADFLR.BAN", JexFileLoad::eAlways, {349, 0}, 1},
    {"DOVBASIC.BAN", JexFileLoad::eAlways, {60, 0}, 1},
};

// The basic set's file, which the sound loader has loaded again.
inline constexpr const char* kJexBasicFile = kJexConstructionFiles[0].mName;

// A resource of one of the hero's other slots and a file that holds it.
struct JexSlotFile
{
    const char* mName;
    u32 mId;
};

// The fidgets' three resources: a level that has them lets the hero rub his eyes, stretch and yawn.
inline constexpr u32 kJexFidgetResources[] = {31, 32, 33};

// Left to the game's files where no name is given: the riding sets' and the fidgets' bundles are
// of our own naming, the other names are the factories' files (and their bundles) that carry the
// same resources, or the files the mount code loads.
inline constexpr JexSlotFile kJexLevelAnimFiles[] = {
    {kFileJexPull.mName, 11},
    {kFileRockThrow.mName, 12},
    {kFileExplosion.mName, 13},
    {kFileRockThrow.mName, 14},
    {kFileJexStung.mName, 16},
    {kFileJexHandStone.mName, 21},
    {kFileJexZBall.mName, 28},
    {"JXIDLE.BND", kJexFidgetResources[0]},
    {"JXIDLE.BND", kJexFidgetResources[1]},
    {"JXIDLE.BND", kJexFidgetResources[2]},
    {kFileJexHoist.mName, 42},
    {kFileJexDoor.mName, 45},
    {kFileJexWell.mName, 47},
    {kFileJexLift.mName, 53},
    {"JNYMOUNT.BND", 100},
    {kFileJexYarbKnockBack.mName, 106},
    {kFileJexYarbEdge.mName, 108},
    {"JEXWYRB.BND", 110},
    {"JNYMOUNT.BND", 112},
    {"JNYDSMNT.BND", 113},
    {"JNYPRMNT.BAN", 115},
    {"JEXMORPH.BAN", 117},
    {kFileJexGassed.mName, 118},
};

// The file a hero's "Anim" resource comes from: a construction file's, else a level file's; null
// for a resource that is none of his.
constexpr const char* JexAnimFileName(u32 resourceId)
{
    for (const JexFile& file : kJexConstructionFiles)
    {
        for (s32 i = 0; i < file.mIdCount; ++i)
        {
            if (file.mIds[i] == resourceId)
            {
                return file.mName;
            }
        }
    }
    for (const JexSlotFile& file : kJexLevelAnimFiles)
    {
        if (file.mId == resourceId)
        {
            return file.mName;
        }
    }
    return nullptr;
}

} // namespace Hesk
