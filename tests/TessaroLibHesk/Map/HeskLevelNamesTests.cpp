/*
 * Checks the table of level file names against the naming pattern its rows share and against the
 * way the disc code opens files. Each name is rebuilt from a level's prefix, with small maps
 * giving the levels that borrow another level's music or sounds. Archive names are compared after
 * normalising, so two spellings of one file count as the same.
 */
#include "Map/HeskLevelNames.hpp"

#include "Psx/PsxCd.hpp"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

namespace {

using Hesk::kLevelCount;
using Hesk::kLevelNames;

std::string Text(const char* text)
{
    // Building a std::string from null is undefined, so a missing name becomes a text that matches
    // no expected name and shows up in the failure message.
    return text ? text : "(null)";
}

// The level whose music and whose sound bank a level uses: its own, but for the revisited levels'
// music and the credits' and level 13's banks.
s16 MusicOwner(s16 level)
{
    // Level 14 must name level 4's sequence bundle and level 15 that of level 9, while their other
    // names are still checked against their own prefix or bank.
    static const std::map<s16, s16> shared = {{14, 4}, {15, 9}};
    const auto it = shared.find(level);
    return it == shared.end() ? level : it->second;
}

s16 SoundBankOwner(s16 level)
{
    static const std::map<s16, s16> shared = {{10, 0}, {13, 1}};
    const auto it = shared.find(level);
    return it == shared.end() ? level : it->second;
}

TEST(HeskLevelNamesTest, EmptyIdsHaveNoNamesAndEveryOtherNameFollowsItsLevelsPrefix)
{
    for (s16 level = 0; level < kLevelCount; ++level)
    {
        SCOPED_TRACE("level " + std::to_string(level));
        const Hesk::LevelNames& row = kLevelNames[level];
        // For these two ids no name may be set, so a half-filled row fails.
        if (level == 7 || level == 11)
        {
            for (const char* name : {row.mPrefix, row.mArchiveName, row.mPathFileName, row.mSequenceBundleName,
                                     row.mSoundHeaderName, row.mSoundBodyName})
            {
                EXPECT_EQ(name, nullptr);
            }
            continue;
        }
        const std::string prefix = Text(row.mPrefix);
        ASSERT_EQ(prefix.size(), 2u);
        EXPECT_EQ(prefix[0], 'H');
        const std::string archive = Text(row.mArchiveName);
        // The leading backslash is optional in the table, so both spellings pass.
        EXPECT_TRUE(archive == prefix + ".LVL;1" || archive == "\\" + prefix + ".LVL;1") << archive;
        EXPECT_EQ(Text(row.mPathFileName), prefix + "PATH.BND");
        EXPECT_EQ(Text(row.mSequenceBundleName), Text(kLevelNames[MusicOwner(level)].mPrefix) + "SEQ.BSQ");
        const std::string bankPrefix = Text(kLevelNames[SoundBankOwner(level)].mPrefix);
        EXPECT_EQ(Text(row.mSoundHeaderName), bankPrefix + "SNDS.VH");
        EXPECT_EQ(Text(row.mSoundBodyName), bankPrefix + "SNDS.VB");
    }
}

TEST(HeskLevelNamesTest, NoTwoLevelsShareAPrefixOrAnArchive)
{
    std::set<std::string> prefixes;
    std::set<std::string> archives;
    for (s16 level = 0; level < kLevelCount; ++level)
    {
        if (!kLevelNames[level].mPrefix)
        {
            continue;
        }
        EXPECT_TRUE(prefixes.insert(kLevelNames[level].mPrefix).second) << kLevelNames[level].mPrefix;
        char file[32];
        const char* disc = kLevelNames[level].mArchiveName;
        ASSERT_TRUE(PSX_CD_Normalize_FileName_4FAD90(file, disc[0] == '\\' ? disc + 1 : disc, sizeof(file)));
        // insert reports false for a name already present, which is how a duplicate is found.
        EXPECT_TRUE(archives.insert(file).second) << file;
    }
    // Together with the two empty rows this fixes the table at 16 levels.
    EXPECT_EQ(prefixes.size(), 14u);
}

// The marker check at compile time must agree with the disc drive, which opens the file of the
// name cut at ';' in lower case once the leading backslash is gone.
TEST(HeskLevelNamesTest, TheMarkersAreTheArchivesTheDiscDriveOpensForLevelsOneAndTwo)
{
    const auto discFile = [](const char* disc) {
        char file[32];
        EXPECT_TRUE(PSX_CD_Normalize_FileName_4FAD90(file, disc[0] == '\\' ? disc + 1 : disc, sizeof(file)));
        return std::string(file);
    };
    EXPECT_EQ(discFile(kLevelNames[1].mArchiveName), GameDataNames::kHeskMarkerArchive1);
    EXPECT_EQ(discFile(kLevelNames[2].mArchiveName), GameDataNames::kHeskMarkerArchive2);

    struct Case
    {
        const char* disc;
        const char* file;
        bool opens;
    };
    // The match ignores the case of the file name and needs the whole name: "ha.lv" is too short,
    // and "ha.lvl1" fails because the text from ';' on is cut and not joined. One backslash is
    // dropped, not two.
    for (const Case& c : {Case{"\\HA.LVL;1", "ha.lvl", true}, Case{"HA.LVL;1", "ha.lvl", true},
                          Case{"HA.LVL", "HA.lvl", true}, Case{"\\HA.LVL;1", "ha.lv", false},
                          Case{"\\HA.LVL;1", "ha.lvl1", false}, Case{"\\\\HA.LVL;1", "ha.lvl", false},
                          Case{"HB.LVL;1", "ha.lvl", false}})
    {
        EXPECT_EQ(Hesk::DiscNameOpensFile(c.disc, c.file), c.opens) << c.disc << " " << c.file;
    }
}

} // namespace
