#pragma once

#include "Build/GameDataNames.hpp"
#include "Core/Types.hpp"

// The names of the first game's level files, chosen once here: the level table and the test
// fixture writer both read this table, so the files written and the files looked for cannot drift
// apart. Only names: each level's sound settings, paths and movies belong to the level table.

namespace Hesk {

struct LevelNames
{
    // Two characters; they begin every camera and path name of the level.
    const char* mPrefix;
    // Disc name of the level archive: the prefix, ".LVL;1", in some rows after a backslash.
    const char* mArchiveName;
    // The level's path resource file inside its archive.
    const char* mPathFileName;
    // The level's music sequences.
    const char* mSequenceBundleName;
    // The level's sound bank: its header and body files.
    const char* mSoundHeaderName;
    const char* mSoundBodyName;
};

inline constexpr s16 kLevelCount = 16;
// The front-end level, where the game starts.
inline constexpr s16 kMenuLevel = 0;
inline constexpr s16 kCreditsLevel = 10;

// Ids 7 and 11 are empty: no names at all. Two revisited levels play the music of the level they
// revisit (14 that of 4, 15 that of 9), and the credits and level 13 use the sound banks of the
// menu and of level 1.
inline constexpr LevelNames kLevelNames[kLevelCount] = {
    {"HM", "HM.LVL;1", "HMPATH.BND", "HMSEQ.BSQ", "HMSNDS.VH", "HMSNDS.VB"},
    {"HA", "\\HA.LVL;1", "HAPATH.BND", "HASEQ.BSQ", "HASNDS.VH", "HASNDS.VB"},
    {"HB", "\\HB.LVL;1", "HBPATH.BND", "HBSEQ.BSQ", "HBSNDS.VH", "HBSNDS.VB"},
    {"HC", "\\HC.LVL;1", "HCPATH.BND", "HCSEQ.BSQ", "HCSNDS.VH", "HCSNDS.VB"},
    {"HD", "\\HD.LVL;1", "HDPATH.BND", "HDSEQ.BSQ", "HDSNDS.VH", "HDSNDS.VB"},
    {"HE", "\\HE.LVL;1", "HEPATH.BND", "HESEQ.BSQ", "HESNDS.VH", "HESNDS.VB"},
    {"HF", "\\HF.LVL;1", "HFPATH.BND", "HFSEQ.BSQ", "HFSNDS.VH", "HFSNDS.VB"},
    {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr},
    {"HG", "\\HG.LVL;1", "HGPATH.BND", "HGSEQ.BSQ", "HGSNDS.VH", "HGSNDS.VB"},
    {"HJ", "\\HJ.LVL;1", "HJPATH.BND", "HJSEQ.BSQ", "HJSNDS.VH", "HJSNDS.VB"},
    {"HK", "HK.LVL;1", "HKPATH.BND", "HKSEQ.BSQ", "HMSNDS.VH", "HMSNDS.VB"},
    {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr},
    {"HL", "HL.LVL;1", "HLPATH.BND", "HLSEQ.BSQ", "HLSNDS.VH", "HLSNDS.VB"},
    {"HN", "HN.LVL;1", "HNPATH.BND", "HNSEQ.BSQ", "HASNDS.VH", "HASNDS.VB"},
    {"HP", "\\HP.LVL;1", "HPPATH.BND", "HDSEQ.BSQ", "HPSNDS.VH", "HPSNDS.VB"},
    {"HR", "\\HR.LVL;1", "HRPATH.BND", "HJSEQ.BSQ", "HRSNDS.VH", "HRSNDS.VB"},
};

// Whether the disc drive opens fileName for discName: it drops a leading backslash and everything
// from the first ';', and the folder's names are matched ignoring case.
constexpr bool DiscNameOpensFile(const char* discName, const char* fileName)
{
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if (*discName == '\\')
    {
        ++discName;
    }
    for (; *discName != '\0' && *discName != ';'; ++discName, ++fileName)
    {
        if (lower(*discName) != lower(*fileName))
        {
            return false;
        }
    }
    return *fileName == '\0';
}

// The launcher recognises a folder of the first game by the archives of levels 1 and 2.
static_assert(DiscNameOpensFile(kLevelNames[1].mArchiveName, GameDataNames::kHeskMarkerArchive1));
static_assert(DiscNameOpensFile(kLevelNames[2].mArchiveName, GameDataNames::kHeskMarkerArchive2));

} // namespace Hesk
