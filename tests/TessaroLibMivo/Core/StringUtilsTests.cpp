/*
 * Checks that String_Split returns one more piece than the text has separators, so empty pieces at
 * either end, between two neighbouring separators and for an empty text are kept. A failing case
 * prints its text in quotes.
 */
#include "Core/StringUtils.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace StringUtilsTests {

TEST(StringUtilsTest, SplitKeepsEveryPieceIncludingTheLast)
{
    using Pieces = std::vector<std::string>;
    const struct
    {
        const char* text;
        char separator;
        Pieces pieces;
    } cases[] = {
        {"one line", '\n', {"one line"}},
        {"", '\n', {""}},
        {"a\nb\nc", '\n', {"a", "b", "c"}},
        {"a\n", '\n', {"a", ""}},
        {"a\nb\n", '\n', {"a", "b", ""}},
        {"\na", '\n', {"", "a"}},
        {"a,,b", ',', {"a", "", "b"}},
        {",", ',', {"", ""}},
        {"x=1;y=2", ';', {"x=1", "y=2"}},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(String_Split(c.text, c.separator), c.pieces) << '"' << c.text << '"';
    }
}

} // namespace StringUtilsTests
