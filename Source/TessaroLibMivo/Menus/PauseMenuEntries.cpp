/*
 * Builds at compile time the rows that the pause menu's pages draw, each with its position,
 * alignment, colour and text pointer. Small constexpr helpers fill in the fields that rows share,
 * and the page arrays are constant-initialised from them. A row whose text changes points at one
 * of the zero-filled buffers defined first, so new text shows up without the array being touched.
 * Every array closes with a row whose text is null; readers such as PauseMenu_CountEntries find
 * the end by it, not by the array's size.
 */
#include "Menus/PauseMenuEntries.hpp"

// A buffer that is still empty gives its row a text pointer that is not null, so the row does not
// end its page early.
char sScreenStringBuffer_5C92F0[kPauseMenuLocationTextSize] = {};
char sSaveString_5C931C[kPauseMenuSaveNameTextSize] = {};
char sPauseMenu_Of300Talleks_55E718[kPauseMenuRescuedTextSize] = {};
char sHasBeenTerminated_55E738[kPauseMenuTerminatedTextSize] = {};
// Indices 0 to 5 are the name rows; the extra element, index 6, is the key-help row.
char sPauseMenuLoadRowTexts[kPauseMenuLoadNameRows + 1][kPauseMenuLoadRowTextSize] = {};

// One character code and its terminator, so it can be used like any other C string.
const char sArrowStr_55E398[2] = {3, 0};

namespace {

// Only the pointer is stored, so the text must be a literal or a static buffer that outlives the
// row.
constexpr PauseMenuPageEntry Row(s16 x, s16 y, PauseMenuAlign alignment, const char* text)
{
    return PauseMenuPageEntry{1, x, y, 0, text, kPauseMenuEntryRed, kPauseMenuEntryGreen, kPauseMenuEntryBlue, alignment};
}

// Gives red, green and blue the same value.
constexpr PauseMenuPageEntry Grey(s16 x, s16 y, u8 grey, PauseMenuAlign alignment, const char* text)
{
    return PauseMenuPageEntry{1, x, y, 0, text, grey, grey, grey, alignment};
}

// The rows every controls page shares.
constexpr PauseMenuPageEntry Title(const char* text)
{
    return Grey(184, 20, kPauseMenuTitleGrey, PauseMenuAlign::Centre, text);
}

constexpr PauseMenuPageEntry Label(s16 x, s16 y, const char* text)
{
    return Row(x, y, PauseMenuAlign::Left, text);
}

// Here x is the right edge of the key, while a label's x is its left edge. A key at 90 beside a
// word at 110 therefore leaves a gap of 20 however wide the key's text is.
constexpr PauseMenuPageEntry Keys(s16 x, s16 y, const char* text)
{
    return Grey(x, y, kPauseMenuKeyGrey, PauseMenuAlign::Right, text);
}

// Comes first in the first five controls pages; the last page has "exit" in the same place and
// position.
constexpr PauseMenuPageEntry kMoreRow = Row(184, 205, PauseMenuAlign::Centre, "more");

// Value-initialised, so its text is null, and that is what marks the end.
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

// Pages 2 to 4: eight words at y 104 to 170, four on each side, keys 11 to 18 beside them.
constexpr std::array<PauseMenuPageEntry, 19> EightWordsPage(const char* title, const char* const (&words)[8])
{
    // words[i] stands beside key code 11 + i, running down the left side and then down the right:
    // words[7] at (278, 170) goes with \x12, which is 18. The parameter is a reference to an array
    // of exactly eight, so a shorter or longer word list does not compile. The total of 19 is the
    // bottom row, the title, eight words, eight keys and the ending row.
    return {
        kMoreRow,
        Title(title),
        Label(110, 104, words[0]),
        Label(110, 126, words[1]),
        Label(110, 148, words[2]),
        Label(110, 170, words[3]),
        Label(278, 104, words[4]),
        Label(278, 126, words[5]),
        Label(278, 148, words[6]),
        Label(278, 170, words[7]),
        Keys(90, 104, "\x0B"),
        Keys(90, 126, "\x0C"),
        Keys(90, 148, "\x0D"),
        Keys(90, 170, "\x0E"),
        Keys(260, 104, "\x0F"),
        Keys(260, 126, "\x10"),
        Keys(260, 148, "\x11"),
        Keys(260, 170, "\x12"),
        kEndRow,
    };
}

constexpr const char* kGroxWords[8] = {"hi", "here boy", "freeze", "get 'im", "s'mo bs", "bs", "look out", "laugh"};
constexpr const char* kBostrelWords[8] = {"hey!",     "commere",  "stay here", "do it!",
                                          "kill'em!", "all o'ya", "help!",     "laugh"};

// A hex escape takes in every hex digit that follows it. The characters after the codes here, such
// as '+' and the space before "zturn", are no hex digits and so end the escape.
constinit const std::array<PauseMenuPageEntry, 17> kControlActionsPage = {
    kMoreRow,
    Title("Actions"),
    Keys(180, 50, "\x05+\x03\x04"),
    Keys(180, 70, "\x07+\x03\x04"),
    Keys(180, 90, "\x09"),
    Keys(180, 110, "\x08+\x1A"),
    Keys(180, 135, "\x02"),
    Keys(180, 150, "\x06"),
    Keys(180, 173, "\x01"),
    Label(200, 50, "run"),
    Label(200, 70, "sneak"),
    Label(200, 90, "jump"),
    Label(200, 110, "throw"),
    Label(200, 130, "crouch"),
    Label(200, 150, "action"),
    Label(200, 170, "hoist \x1B zturn"),
    kEndRow,
};

// Has two rows more than EightWordsPage makes, the centred key and "chant" above the columns, so
// it is written out in full.
constinit const std::array<PauseMenuPageEntry, 21> kVoxcallPage = {
    kMoreRow,
    Title("Voxcall"),
    Grey(184, 55, kPauseMenuKeyGrey, PauseMenuAlign::Centre, "\x13"),
    Row(184, 75, PauseMenuAlign::Centre, "chant"),
    Label(110, 104, "hello"),
    Label(110, 126, "follow me"),
    Label(110, 148, "wait"),
    Label(110, 170, "work"),
    Label(278, 104, "anger"),
    Label(278, 126, "all 'ya"),
    Label(278, 148, "sympathy"),
    Label(278, 170, "stop it!"),
    Keys(90, 104, "\x0B"),
    Keys(90, 126, "\x0C"),
    Keys(90, 148, "\x0D"),
    Keys(90, 170, "\x0E"),
    Keys(260, 104, "\x0F"),
    Keys(260, 126, "\x10"),
    Keys(260, 148, "\x11"),
    Keys(260, 170, "\x12"),
    kEndRow,
};

constinit const std::array<PauseMenuPageEntry, 19> kGroxSpeakPage = EightWordsPage("GroxSpeak", kGroxWords);
constinit const std::array<PauseMenuPageEntry, 19> kBostrelSpeakPage = EightWordsPage("BostrelSpeak", kBostrelWords);

// Six words instead of eight: the right-hand column stops at y 126, which makes 2 + 6 + 6 + 1 = 15
// rows.
constinit const std::array<PauseMenuPageEntry, 15> kSpindrelSpeakPage = {
    kMoreRow,
    Title("SpindrelSpeak"),
    Label(110, 104, "howdy"),
    Label(110, 126, "c'mon"),
    Label(110, 148, "stay"),
    Label(110, 170, "do it"),
    Label(278, 104, "attack"),
    Label(278, 126, "all a ya!"),
    Keys(90, 104, "\x0B"),
    Keys(90, 126, "\x0C"),
    Keys(90, 148, "\x0D"),
    Keys(90, 170, "\x0E"),
    Keys(260, 104, "\x0F"),
    Keys(260, 126, "\x10"),
    kEndRow,
};

constinit const std::array<PauseMenuPageEntry, 7> kVornSpeakPage = {
    Row(184, 205, PauseMenuAlign::Centre, "exit"),
    Title("VornSpeak"),
    Label(110, 104, "shred power"),
    Label(110, 126, "howl"),
    Keys(90, 104, "\x0B"),
    Keys(90, 126, "\x0C"),
    kEndRow,
};

} // namespace

// Constant-initialised: the rows hold only buffer addresses and literals, so they are complete
// before any other start-up code could read them.
constinit const std::array<PauseMenuPageEntry, 11> sPauseMenuMainEntries = {
    Row(184, 48, PauseMenuAlign::Centre, "continue"),
    Row(184, 70, PauseMenuAlign::Centre, "quiksave"),
    Row(184, 92, PauseMenuAlign::Centre, "controls"),
    Row(184, 114, PauseMenuAlign::Centre, "status"),
    Row(184, 136, PauseMenuAlign::Centre, "save"),
    Row(184, 158, PauseMenuAlign::Centre, "load"),
    Row(184, 180, PauseMenuAlign::Centre, "restart path"),
    Row(184, 202, PauseMenuAlign::Centre, "quit"),
    Row(184, 16, PauseMenuAlign::Centre, "paused"),
    Row(280, 16, PauseMenuAlign::Left, sScreenStringBuffer_5C92F0),
    kEndRow,
};

// The pages differ in length and data() drops the size, so the ending row is the only bound a
// reader of these pointers has.
constinit const PauseMenuPageEntry* const sControlActionsPages_55DE40[kPauseMenuControlsPages] = {
    kControlActionsPage.data(), kVoxcallPage.data(),       kGroxSpeakPage.data(),
    kBostrelSpeakPage.data(),   kSpindrelSpeakPage.data(), kVornSpeakPage.data(),
};

constinit const std::array<PauseMenuPageEntry, 4> sPauseMenuSaveEntries = SaveRows();
constinit const std::array<PauseMenuPageEntry, 4> sPauseMenuSaveEntriesCopy = SaveRows();

// The order in the array does not decide the place on screen: "YOU HAVE RESCUED" comes last but
// has the y of 120, above both count rows.
constinit const std::array<PauseMenuPageEntry, 6> sPauseMenuStatusEntries = {
    Row(184, 205, PauseMenuAlign::Centre, "EXIT"),
    Grey(184, 20, kPauseMenuTitleGrey, PauseMenuAlign::Centre, "JEX'S STATUS"),
    Row(184, 145, PauseMenuAlign::Centre, sPauseMenu_Of300Talleks_55E718),
    Row(184, 170, PauseMenuAlign::Centre, sHasBeenTerminated_55E738),
    Row(184, 120, PauseMenuAlign::Centre, "YOU HAVE RESCUED"),
    kEndRow,
};

constinit const std::array<PauseMenuPageEntry, 3> sPauseMenuReallyQuitEntries = {
    Row(184, 110, PauseMenuAlign::Centre, "REALLY QUIT?"),
    Grey(184, 135, kPauseMenuKeyGrey, PauseMenuAlign::Centre, "Enter yes   Esc no"),
    kEndRow,
};

constinit const std::array<PauseMenuPageEntry, 2> sPauseMenuOverwriteEntries = {
    Grey(184, 180, kPauseMenuKeyGrey, PauseMenuAlign::Centre, "Enter Overwrite  Esc Cancel"),
    kEndRow,
};

// The name rows are 25 apart, from y 5 to 130, in the order of their buffers.
constinit const std::array<PauseMenuPageEntry, 9> sPauseMenuLoadEntries = {
    Row(184, 5, PauseMenuAlign::Centre, sPauseMenuLoadRowTexts[0]),
    Row(184, 30, PauseMenuAlign::Centre, sPauseMenuLoadRowTexts[1]),
    Row(184, 55, PauseMenuAlign::Centre, sPauseMenuLoadRowTexts[2]),
    Row(184, 80, PauseMenuAlign::Centre, sPauseMenuLoadRowTexts[3]),
    Row(184, 105, PauseMenuAlign::Centre, sPauseMenuLoadRowTexts[4]),
    Row(184, 130, PauseMenuAlign::Centre, sPauseMenuLoadRowTexts[5]),
    Row(184, 188, PauseMenuAlign::Centre, sPauseMenuLoadRowTexts[6]),
    Row(184, 213, PauseMenuAlign::Centre, "Esc  Cancel        F6  Load QuikSave"),
    kEndRow,
};

// A null list counts as 0 rows. Any other list must contain an ending row, which is not counted
// itself: sPauseMenuReallyQuitEntries has 3 elements and gives 2.
std::size_t PauseMenu_CountEntries(const PauseMenuPageEntry* entries)
{
    std::size_t count = 0;
    if (entries)
    {
        // Tests the pointer and not the characters, so a row with an empty buffer still counts.
        while (entries[count].text)
        {
            ++count;
        }
    }
    return count;
}
