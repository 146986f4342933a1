/*
 * Checks the fixed row tables behind the pause menu's pages: position, alignment, colour and text
 * of the rows, and the null text that ends a list. ExpectRows compares a whole table with a short
 * list of expected rows and has PauseMenu_CountEntries agree on its length. Some rows point
 * straight at writable global buffers, so text formatted into such a buffer shows in the table
 * with no further step. An expected empty text therefore depends on what its buffer holds at that
 * moment.
 */
#include "Menus/PauseMenuEntries.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <span>
#include <string>
#include <vector>

namespace PauseMenuEntriesTests {

namespace {

// Holds just what differs from row to row. What the compared tables have in common, field_0 of 1,
// field_6 of 0 and the selectable colour, is written once in ExpectRows.
struct ExpectedRow
{
    s16 x;
    s16 y;
    PauseMenuAlign alignment;
    const char* text;
    // Grey rows carry their grey in all three channels; 0 is the selectable rows' colour.
    u8 grey = 0;
};

// The span has to include the ending row, hence the one added to rows.size(): the ten main rows
// need a table of eleven. That assertion comes first because the loop uses the expected rows'
// indices on the table and the end reads list.back(). A failed assertion leaves this function but
// not the calling test.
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
        // A grey of 127 expects 127, 127, 127, while 0 expects 128, 16, 255, so a black row cannot
        // be described this way.
        const u8 grey = rows[i].grey;
        EXPECT_EQ(grey ? grey : 128, e.red);
        EXPECT_EQ(grey ? grey : 16, e.green);
        EXPECT_EQ(grey ? grey : 255, e.blue);
        EXPECT_EQ(rows[i].alignment, e.alignment);
        // A null here would be an ending row that comes too early, so the rest of the table is not
        // compared.
        ASSERT_NE(nullptr, e.text);
        EXPECT_STREQ(rows[i].text, e.text);
    }
    EXPECT_EQ(nullptr, list.back().text);
    // The count is given just a pointer and has to find the same end as the span by itself.
    EXPECT_EQ(rows.size(), PauseMenu_CountEntries(list.data()));
}

TEST(PauseMenuEntriesTest, ListsHoldTheirRowsThenAnEndingRow)
{
    {
        SCOPED_TRACE("main");
        ExpectRows(sPauseMenuMainEntries, {
                                              {184, 48, PauseMenuAlign::Centre, "continue"},
                                              {184, 70, PauseMenuAlign::Centre, "quiksave"},
                                              {184, 92, PauseMenuAlign::Centre, "controls"},
                                              {184, 114, PauseMenuAlign::Centre, "status"},
                                              {184, 136, PauseMenuAlign::Centre, "save"},
                                              {184, 158, PauseMenuAlign::Centre, "load"},
                                              {184, 180, PauseMenuAlign::Centre, "restart path"},
                                              {184, 202, PauseMenuAlign::Centre, "quit"},
                                              {184, 16, PauseMenuAlign::Centre, "paused"},
                                              {280, 16, PauseMenuAlign::Left, ""},
                                          });
    }
    // One list serves both the save table and its copy, so the two must stay alike row for row.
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
        // The title is the one grey row here. The two empty rows show the buffers that hold the
        // rescue and kill counts.
        ExpectRows(sPauseMenuStatusEntries, {
                                                {184, 205, PauseMenuAlign::Centre, "EXIT"},
                                                {184, 20, PauseMenuAlign::Centre, "JEX'S STATUS", 127},
                                                {184, 145, PauseMenuAlign::Centre, ""},
                                                {184, 170, PauseMenuAlign::Centre, ""},
                                                {184, 120, PauseMenuAlign::Centre, "YOU HAVE RESCUED"},
                                            });
    }
}

TEST(PauseMenuEntriesTest, QuitOverwriteLoadAndControlsPagesHoldTheirRows)
{
    {
        SCOPED_TRACE("really quit");
        ExpectRows(sPauseMenuReallyQuitEntries, {{184, 110, PauseMenuAlign::Centre, "REALLY QUIT?"},
                                                 {184, 135, PauseMenuAlign::Centre, "Enter yes   Esc no", 160}});
    }
    {
        SCOPED_TRACE("overwrite");
        ExpectRows(sPauseMenuOverwriteEntries, {{184, 180, PauseMenuAlign::Centre, "Enter Overwrite  Esc Cancel", 160}});
    }
    {
        SCOPED_TRACE("load");
        std::vector<ExpectedRow> rows;
        // Six name rows stand 25 apart, from 5 to 130, and the row at 188 is for the key hints.
        // The load page fills all seven when it is drawn.
        for (s16 y : {5, 30, 55, 80, 105, 130, 188})
        {
            rows.push_back({184, y, PauseMenuAlign::Centre, ""});
        }
        rows.push_back({184, 213, PauseMenuAlign::Centre, "Esc  Cancel        F6  Load QuikSave"});
        // The load rows show these buffers, so they are emptied first to keep the expected empty
        // texts independent of a load page drawn earlier.
        for (auto& row : sPauseMenuLoadRowTexts)
        {
            row[0] = '\0';
        }
        ExpectRows(sPauseMenuLoadEntries, rows);
    }
    {
        SCOPED_TRACE("actions");
        const PauseMenuPageEntry* page = sControlActionsPages_55DE40[0];
        // A page is a bare pointer without a length, so its count is asserted before row 15, the
        // last of 16, is read.
        ASSERT_EQ(16u, PauseMenu_CountEntries(page));
        EXPECT_STREQ("more", page[0].text);
        EXPECT_STREQ("Actions", page[1].text);
        EXPECT_EQ(127, page[1].red);
        // Keys right-aligned at 180 in grey, labels left-aligned at 200.
        EXPECT_STREQ("\x05+\x03\x04", page[2].text);
        EXPECT_EQ(PauseMenuAlign::Right, page[2].alignment);
        EXPECT_EQ(180, page[2].x);
        EXPECT_EQ(160, page[2].blue);
        EXPECT_STREQ("\x08+\x1A", page[5].text);
        EXPECT_STREQ("hoist \x1B zturn", page[15].text);
        EXPECT_EQ(170, page[15].y);
        EXPECT_EQ(PauseMenuAlign::Left, page[15].alignment);
    }
    // Row 0 of a page names what confirm does, "more" up to page 4 and "exit" on page 5, and row 1
    // is its title.
    const struct
    {
        std::size_t page;
        std::size_t rows;
        const char* first;
        const char* title;
    } pages[] = {
        {1, 20, "more", "Voxcall"},  {2, 18, "more", "GroxSpeak"},     {3, 18, "more", "BostrelSpeak"},
        {4, 14, "more", "SpindrelSpeak"}, {5, 6, "exit", "VornSpeak"},
    };
    for (const auto& c : pages)
    {
        SCOPED_TRACE(c.title);
        const PauseMenuPageEntry* page = sControlActionsPages_55DE40[c.page];
        EXPECT_EQ(c.rows, PauseMenu_CountEntries(page));
        EXPECT_STREQ(c.first, page[0].text);
        EXPECT_EQ(205, page[0].y);
        EXPECT_STREQ(c.title, page[1].text);
        EXPECT_EQ(20, page[1].y);
    }
}

TEST(PauseMenuEntriesTest, RowsShowWhatTheMenuWritesIntoTheBuffers)
{
    // These compare addresses, not characters: a row with an equal text in another place would not
    // follow what the menu writes later.
    EXPECT_EQ(sScreenStringBuffer_5C92F0, sPauseMenuMainEntries[9].text);
    EXPECT_EQ(sSaveString_5C931C, sPauseMenuSaveEntries[0].text);
    EXPECT_EQ(sSaveString_5C931C, sPauseMenuSaveEntriesCopy[0].text);
    EXPECT_EQ(sPauseMenu_Of300Talleks_55E718, sPauseMenuStatusEntries[2].text);
    EXPECT_EQ(sHasBeenTerminated_55E738, sPauseMenuStatusEntries[3].text);

    // The lowest s16 gives the longest number, six characters. The texts then need 25 and 28 bytes
    // with their ending zero, and snprintf would cut them if a buffer were smaller, which the
    // comparisons below would show.
    std::snprintf(sPauseMenu_Of300Talleks_55E718, sizeof(sPauseMenu_Of300Talleks_55E718), "%d OF %d TALLEKS", -32768, -32768);
    std::snprintf(sHasBeenTerminated_55E738, sizeof(sHasBeenTerminated_55E738), "%d HA%s BEEN TERMINATED", -32768, "VE");
    EXPECT_STREQ("-32768 OF -32768 TALLEKS", sPauseMenuStatusEntries[2].text);
    EXPECT_STREQ("-32768 HAVE BEEN TERMINATED", sPauseMenuStatusEntries[3].text);
}

TEST(PauseMenuEntriesTest, CountStopsAtTheFirstRowWithoutText)
{
    // The row behind the null text must not be counted. Starting at rows + 1 begins on the ending
    // row and gives 0, and a null list gives 0 as well.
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

} // namespace PauseMenuEntriesTests
