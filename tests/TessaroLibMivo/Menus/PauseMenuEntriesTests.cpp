#include "Menus/PauseMenuEntries.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <span>
#include <string>
#include <vector>

namespace {

struct ExpectedRow
{
    s16 x;
    s16 y;
    PauseMenuAlign alignment;
    const char* text;
};

void ExpectRows(std::span<const PauseMenuPageEntry> list, const std::vector<ExpectedRow>& rows)
{
    ASSERT_EQ(rows.size() + 1, list.size());
    for (std::size_t i = 0; i < rows.size(); ++i)
    {
        SCOPED_TRACE("row " + std::to_string(i));
        const PauseMenuPageEntry& e = list[i];
        EXPECT_EQ(1, e.field_0);
        EXPECT_EQ(rows[i].x, e.x);
        EXPECT_EQ(rows[i].y, e.y);
        EXPECT_EQ(0, e.field_6);
        EXPECT_EQ(128, e.red);
        EXPECT_EQ(16, e.green);
        EXPECT_EQ(255, e.blue);
        EXPECT_EQ(rows[i].alignment, e.alignment);
        ASSERT_NE(nullptr, e.text);
        EXPECT_STREQ(rows[i].text, e.text);
    }
    EXPECT_EQ(nullptr, list.back().text);
    EXPECT_EQ(rows.size(), PauseMenu_CountEntries(list.data()));
}

TEST(PauseMenuEntriesTest, ListsHoldTheirRowsThenAnEndingRow)
{
    {
        SCOPED_TRACE("main heading");
        ExpectRows(sPauseMenuMainHeadingEntries, {{280, 16, PauseMenuAlign::Left, ""}});
    }
    const std::vector<ExpectedRow> save = {
        {184, 120, PauseMenuAlign::Centre, ""},
        {184, 180, PauseMenuAlign::Centre, "Enter   Save"},
        {184, 205, PauseMenuAlign::Centre, "Esc   Cancel"},
    };
    {
        SCOPED_TRACE("save");
        ExpectRows(sPauseMenuSaveEntries, save);
    }
    {
        SCOPED_TRACE("save copy");
        ExpectRows(sPauseMenuSaveEntriesCopy, save);
    }
    {
        SCOPED_TRACE("status");
        ExpectRows(sPauseMenuStatusEntries, {
                                                {184, 145, PauseMenuAlign::Centre, ""},
                                                {184, 170, PauseMenuAlign::Centre, ""},
                                                {184, 120, PauseMenuAlign::Centre, "YOU HAVE RESCUED"},
                                            });
    }
}

TEST(PauseMenuEntriesTest, RowsShowWhatTheMenuWritesIntoTheBuffers)
{
    EXPECT_EQ(sScreenStringBuffer_5C92F0, sPauseMenuMainHeadingEntries[0].text);
    EXPECT_EQ(sSaveString_5C931C, sPauseMenuSaveEntries[0].text);
    EXPECT_EQ(sSaveString_5C931C, sPauseMenuSaveEntriesCopy[0].text);
    EXPECT_EQ(sPauseMenu_Of300Talleks_55E718, sPauseMenuStatusEntries[0].text);
    EXPECT_EQ(sHasBeenTerminated_55E738, sPauseMenuStatusEntries[1].text);

    std::snprintf(sPauseMenu_Of300Talleks_55E718, sizeof(sPauseMenu_Of300Talleks_55E718), "%d OF %d TALLEKS", -32768, -32768);
    std::snprintf(sHasBeenTerminated_55E738, sizeof(sHasBeenTerminated_55E738), "%d HA%s BEEN TERMINATED", -32768, "VE");
    EXPECT_STREQ("-32768 OF -32768 TALLEKS", sPauseMenuStatusEntries[0].text);
    EXPECT_STREQ("-32768 HAVE BEEN TERMINATED", sPauseMenuStatusEntries[1].text);
}

TEST(PauseMenuEntriesTest, CountStopsAtTheFirstRowWithoutText)
{
    const PauseMenuPageEntry rows[] = {
        {1, 0, 0, 0, "a", 0, 0, 0, PauseMenuAlign::Left},
        {1, 0, 0, 0, nullptr, 0, 0, 0, PauseMenuAlign::Left},
        {1, 0, 0, 0, "after the end", 0, 0, 0, PauseMenuAlign::Left},
    };
    EXPECT_EQ(1u, PauseMenu_CountEntries(rows));
    EXPECT_EQ(0u, PauseMenu_CountEntries(rows + 1));
    EXPECT_EQ(0u, PauseMenu_CountEntries(nullptr));
}

} // namespace
