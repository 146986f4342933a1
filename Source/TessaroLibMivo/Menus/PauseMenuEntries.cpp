#include "Menus/PauseMenuEntries.hpp"

char sScreenStringBuffer_5C92F0[kPauseMenuLocationTextSize] = {};
char sSaveString_5C931C[kPauseMenuSaveNameTextSize] = {};
char sPauseMenu_Of300Talleks_55E718[kPauseMenuRescuedTextSize] = {};
char sHasBeenTerminated_55E738[kPauseMenuTerminatedTextSize] = {};

namespace {

constexpr PauseMenuPageEntry Row(s16 x, s16 y, PauseMenuAlign alignment, const char* text)
{
    return PauseMenuPageEntry{1, x, y, 0, text, kPauseMenuEntryRed, kPauseMenuEntryGreen, kPauseMenuEntryBlue, alignment};
}

constexpr PauseMenuPageEntry kEndRow{};

constexpr std::array<PauseMenuPageEntry, 4> SaveRows()
{
    return {
        Row(184, 120, PauseMenuAlign::Centre, sSaveString_5C931C),
        Row(184, 180, PauseMenuAlign::Centre, "Enter   Save"),
        Row(184, 205, PauseMenuAlign::Centre, "Esc   Cancel"),
        kEndRow,
    };
}

} // namespace

// Constant-initialised: the rows hold only buffer addresses and literals, so they are complete
// before any other start-up code could read them.
constinit const std::array<PauseMenuPageEntry, 2> sPauseMenuMainHeadingEntries = {
    Row(280, 16, PauseMenuAlign::Left, sScreenStringBuffer_5C92F0),
    kEndRow,
};

constinit const std::array<PauseMenuPageEntry, 4> sPauseMenuSaveEntries = SaveRows();
constinit const std::array<PauseMenuPageEntry, 4> sPauseMenuSaveEntriesCopy = SaveRows();

constinit const std::array<PauseMenuPageEntry, 4> sPauseMenuStatusEntries = {
    Row(184, 145, PauseMenuAlign::Centre, sPauseMenu_Of300Talleks_55E718),
    Row(184, 170, PauseMenuAlign::Centre, sHasBeenTerminated_55E738),
    Row(184, 120, PauseMenuAlign::Centre, "YOU HAVE RESCUED"),
    kEndRow,
};

std::size_t PauseMenu_CountEntries(const PauseMenuPageEntry* entries)
{
    std::size_t count = 0;
    if (entries)
    {
        while (entries[count].text)
        {
            ++count;
        }
    }
    return count;
}
