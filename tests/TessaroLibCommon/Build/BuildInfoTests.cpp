#include "Build/BuildInfo.hpp"

#include "Build/GameDataNames.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

namespace BuildInfoTests {

TEST(BuildInfoTest, BuildTexts)
{
    EXPECT_EQ(BuildString(), "(Tessaro Build: 113)");
    EXPECT_EQ(BuildAndBitsString(), " (Tessaro Build: 113) (64 bit)");
    EXPECT_FALSE(UsesExternalStorage());
}

TEST(BuildInfoTest, MarkerArchivesAreFourDistinctLowerCaseLevelArchives)
{
    std::string seen;
    for (const auto& game : GameDataNames::kMarkerArchives)
    {
        for (const char* name : game)
        {
            const std::string text = name;
            ASSERT_GT(text.size(), 4u);
            EXPECT_EQ(text.substr(text.size() - 4), ".lvl") << text;
            for (char c : text)
            {
                EXPECT_FALSE(c >= 'A' && c <= 'Z') << text;
            }
            EXPECT_EQ(seen.find("|" + text + "|"), std::string::npos) << text << " used twice";
            seen += "|" + text + "|";
        }
    }
}

TEST(BuildInfoTest, IdentificationStrings)
{
    EXPECT_STREQ(Get64BitInfo(), "{069DDB51-609D-49AB-B69D-5CC6D13E73EE}");
    EXPECT_STREQ(GetMivoInfo(), "{DBC2AE1C-A5DE-465F-A89A-C385BE1DEFCC}");
    EXPECT_STREQ(GetHeskInfo(), "{1D2E2B5A-19EE-4776-A0EE-98F49F781370}");
}

// Outside tools find the identification functions by name in the executable's dynamic symbols.
TEST(BuildInfoTest, IdentificationFunctionsAreExportedByTheExecutable)
{
    const std::string command = std::string("nm -D --defined-only '") + VANTIR_EXE + "' 2>/dev/null";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(command.c_str(), "r"), ::pclose);
    ASSERT_TRUE(pipe);
    std::string symbols;
    char buffer[4096];
    while (std::fgets(buffer, sizeof(buffer), pipe.get()))
    {
        symbols += buffer;
    }
    if (symbols.empty())
    {
        GTEST_SKIP() << "nm is not available";
    }
    for (const char* name : {" T Get64BitInfo\n", " T GetMivoInfo\n", " T GetHeskInfo\n"})
    {
        EXPECT_NE(symbols.find(name), std::string::npos) << name;
    }
}

} // namespace BuildInfoTests
