/*
 * Finds the text for a message id, first in a list installed for the level and path, then in a
 * table compiled into the program. SetMessage keeps only the list's pointer in a flat array,
 * GetMessageTable reads it back, and GetMessageA chooses between list and table. A text from a
 * list is returned in place, so it lasts only as long as the buffer that holds the list; built-in
 * texts are padded once, on first use, and then stay put. Checks at compile time hold the built-in
 * table to its known pattern of empty ids.
 */
#include "Mechanisms/LCDMessages.hpp"

#include "Core/ByteReader.hpp"
#include "Logging/Logging.hpp"
#include "Map/PathTables.hpp"

#include <array>
#include <string>

namespace {

// One row of kPathsPerLevel slots per level: level 2, path 3 is slot 2 * kPathsPerLevel + 3. The
// slots start null, which means no list, and the array does not own what they point to.
char** sPathMessages[kLevelCount * kPathsPerLevel] = {};

constexpr std::size_t kListEntrySize = sizeof(char*);
// Entry 0 is read as a u64 and the others as pointers, all at one stride, so a build with pointers
// of another width must stop here.
static_assert(kListEntrySize == sizeof(u64), "a list's count shares the entries' width");

bool InTables(s16 level, u32 path)
{
    // The path needs its own limit: one past the end of its row would otherwise land in the next
    // level's slots. The level is signed and so is tested for negative values too.
    return level >= 0 && level < kLevelCount && path < static_cast<u32>(kPathsPerLevel);
}

// ---- Values of our own choosing: the games' own files hold the real ones. -----------------------
// The built-in messages are level content supplied with the game data. Which ids are empty is
// known; the other 70 texts are ours, written without their leading spaces (BuiltInMessage adds
// them). Bytes 1 to 19 are button codes (5 run, 6 action, 9 jump). Putting the real texts in
// replaces this block.
constexpr const char* kBuiltInTexts[LCDMessages::kBuiltInMessageCount] = {
    "",
    "WELCOME TO THE WORKS. PLEASE KEEP TO THE MARKED WALKWAYS.",
    "SHIFT ONE BEGINS AT THE FIRST BELL. SHIFT TWO AT THE SECOND.",
    "A TIDY FLOOR IS A SAFE FLOOR.",
    "REPORT ANY LOOSE BOARDS TO YOUR FOREMAN.",
    "NO RUNNING ON THE GANTRIES.",
    "THE LIFTS CARRY CRATES, NOT PASSENGERS.",
    "HOLD \x05 TO RUN. PRESS \x09 TO JUMP.",
    "PRESS \x06 TO PULL A LEVER.",
    "CANTEEN HOURS HAVE BEEN SHORTENED UNTIL FURTHER NOTICE.",
    "QUOTA FOR THIS WEEK: ONE THOUSAND CRATES.",
    "WELL DONE, NIGHT SHIFT. QUOTA MET.",
    "THE EAST DOOR IS CLOSED FOR REPAIRS.",
    "STAND CLEAR OF THE PRESSES WHILE THE LAMP IS LIT.",
    "MIND YOUR HEAD BELOW THE PIPES.",
    "LOST TOOLS MAY BE COLLECTED FROM STORES.",
    "ONE WORKER, ONE TOOL, ONE TASK.",
    "THE BELL MEANS STOP. THE HORN MEANS GO.",
    "DO NOT FEED THE ANIMALS IN THE YARD.",
    "HARD WORK TODAY, SOFT BEDS TOMORROW.",
    "THIS DISPLAY IS TESTED EVERY MORNING.",
    "VISITORS MUST SIGN IN AT THE GATE.",
    "KEEP FIRE DOORS CLOSED AT ALL TIMES.",
    "TRACK WORK AHEAD. CARTS RUN SLOWLY.",
    "THE NORTH STAIR IS WET. TAKE THE SOUTH STAIR.",
    "STORES WILL BE COUNTED ON THE LAST DAY OF THE MONTH.",
    "NO ENTRY WITHOUT A PASS.",
    "HELMETS ARE ISSUED AT THE DOOR.",
    "EVERY CRATE COUNTS.",
    "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "",
    "THE OLD MILL IS OUT OF BOUNDS.",
    "PRESS \x06 AT A MACHINE TO USE IT.",
    "DRINKS ARE RATIONED: ONE EACH PER SHIFT.",
    "THE WATER IN THE TANKS IS NOT FOR DRINKING.",
    "CLEAN HANDS, CLEAN WORK.",
    "WORKERS OF THE MONTH: THE WHOLE OF HALL TWO.",
    "THE CLOCK ON THE WALL IS THE ONLY CLOCK.",
    "STEAM VENTS OPEN WITHOUT WARNING.",
    "ALL LAMPS OUT BY THE LAST BELL.",
    "THE FERRY LEAVES THE LOWER DOCK AT DAWN.",
    "SPARE BOOTS ARE KEPT IN LOCKER NINE.",
    "THE GATE OPENS FOR CARTS ONLY.",
    "DO NOT STACK CRATES MORE THAN FIVE HIGH.",
    "THIS WAY TO THE LOADING BAY.",
    "THIS WAY TO THE BOILER ROOM.",
    "THIS WAY TO THE STORES.",
    "QUIET PLEASE. THE NIGHT SHIFT IS SLEEPING.",
    "THE INSPECTOR VISITS TOMORROW.",
    "BROKEN GLASS ON THE UPPER FLOOR. WEAR BOOTS.",
    "THE HOIST ROPE IS NEW. USE IT.",
    "LEFT LUGGAGE WILL BE REMOVED.",
    "PAINT IS WET ON THE RAILINGS.",
    "NO SMOKING NEAR THE STORES.",
    "THE WEST WING IS CLOSED TONIGHT.",
    "KEEP THE YARD GATE SHUT.",
    "THE SIREN IS A DRILL. WALK, DO NOT RUN.",
    "COUNT THE CRATES TWICE.",
    "THE TOWER CLOCK IS FIVE MINUTES FAST.",
    "MEETING IN THE CANTEEN AFTER THE SHIFT.",
    "FRESH BREAD ON THE FIRST DAY OF THE WEEK.",
    "GOOD WORK IS ITS OWN REWARD.",
    "SIGNALS ON THE TRACK MUST BE OBEYED.",
    "DO NOT LEAN ON THE RAILINGS.",
    "THE LOWER LEVELS FLOOD IN SPRING.",
    "HOLD \x05 AND PRESS \x09 TO LEAP A GAP.",
    "WATCH FOR FALLING CRATES.",
    "ALL HANDS TO THE LOADING BAY AT NOON.",
    "THE BRIDGE TAKES ONE CART AT A TIME.",
    "THIS DISPLAY IS OUT OF ORDER.",
    "GOODNIGHT. SEE YOU AT THE FIRST BELL.",
    "", "", "", "", "", "",
    "THE END OF THE LINE. ALL CHANGE.",
    "THANK YOU FOR YOUR SERVICE.",
    "", "", "", "",
};

// ---- End of the values of our own choosing. ----------------------------------------------------

// Ids 0, 29 to 48, 89 to 94 and 97 to 100 are empty, and only they.
constexpr bool IsEmptyId(u32 id)
{
    // The last range has no upper end because the table stops at id 100 and the check below asks
    // only for ids under the message count.
    return id == 0 || (id >= 29 && id <= 48) || (id >= 89 && id <= 94) || id >= 97;
}

constexpr bool EmptyExactlyWhereKnown()
{
    u32 empty = 0;
    for (u32 id = 0; id < LCDMessages::kBuiltInMessageCount; ++id)
    {
        const bool isEmpty = kBuiltInTexts[id][0] == '\0';
        if (isEmpty != IsEmptyId(id))
        {
            return false;
        }
        empty += isEmpty ? 1 : 0;
    }
    // The ranges hold 1 + 20 + 6 + 4 = 31 ids, which leaves the 70 texts of 101. The total also
    // catches a change made to a text and to IsEmptyId together, which the comparison for each id
    // would let through.
    return empty == 31;
}
// Runs in the compiler, so a text moved to a wrong id stops the build. So does a table with too
// few entries: it would end in null pointers, and reading through one is not a constant
// expression.
static_assert(EmptyExactlyWhereKnown());

const std::array<std::string, LCDMessages::kBuiltInMessageCount>& BuiltInTexts()
{
    // Filled by the first call and never changed after that, so the c_str() pointers that
    // BuiltInMessage returns remain valid.
    static const std::array<std::string, LCDMessages::kBuiltInMessageCount> texts = [] {
        std::array<std::string, LCDMessages::kBuiltInMessageCount> padded;
        for (u32 id = 0; id < LCDMessages::kBuiltInMessageCount; ++id)
        {
            // Empty messages stay empty instead of becoming 31 spaces. A text of 19 characters,
            // such as "EVERY CRATE COUNTS.", becomes 50 long.
            if (kBuiltInTexts[id][0] != '\0')
            {
                padded[id] = std::string(LCDMessages::kLeadingSpaces, ' ') + kBuiltInTexts[id];
            }
        }
        return padded;
    }();
    return texts;
}

// Entry `index` of a list of `count` messages. The path-data loader checked that the count's
// entries lie inside the level's bundle and that each points to a terminated text there.
const char* ListEntry(char** list, u64 count, u64 index)
{
    // The reader covers the count and its entries: a count of 3 gives 4 entries or 32 bytes, and
    // index 3 takes the last 8, from byte 24. An index past that fails the seek or the read and
    // gives null.
    ByteReader reader(list, static_cast<std::size_t>(count + 1) * kListEntrySize);
    const char* text = nullptr;
    if (!reader.Seek(static_cast<std::size_t>(index) * kListEntrySize) || !reader.Bytes(&text, sizeof(text)))
    {
        return nullptr;
    }
    return text;
}

} // namespace

void LCDMessages::SetMessage(char** messages, s16 level, u32 path)
{
    if (!InTables(level, path))
    {
        LOG_ERROR("level " << level << " path " << path << " is outside the message table");
        return;
    }
    // A later call for the same level and path replaces the list, and a null pointer takes it
    // away, so that the built-in texts serve again.
    sPathMessages[level * kPathsPerLevel + path] = messages;
}

char** LCDMessages::GetMessageTable(s16 level, u32 path)
{
    if (!InTables(level, path))
    {
        return nullptr;
    }
    return sPathMessages[level * kPathsPerLevel + path];
}

const char* LCDMessages::BuiltInMessage(u32 messageId)
{
    // An id past the table gets message 0, so the result is never null.
    return messageId < kBuiltInMessageCount ? BuiltInTexts()[messageId].c_str() : BuiltInTexts()[0].c_str();
}

const char* LCDMessages::GetMessageA(s16 level, u32 path, u32 messageId)
{
    if (char** list = GetMessageTable(level, path))
    {
        // Only the first entry is opened here, since the length of the list is not known until its
        // count has been read.
        ByteReader head(list, kListEntrySize);
        const u64 count = head.U64();
        if (count > 0)
        {
            u64 index = messageId;
            // Entry 0 is the count itself, not a text.
            if (messageId == 0 || messageId >= count)
            {
                LOG_WARNING("LCD message out of bounds, using first message for id: " << messageId);
                // Entry 1 is there to be read because the count is above zero.
                index = 1;
            }
            const char* text = ListEntry(list, count, index);
            // ListEntry can give null; message 0 then stands in, which keeps the promise that
            // callers never get a null pointer.
            return text ? text : BuiltInMessage(0);
        }
    }
    // Reached when the path has no list, or has one whose count is 0.
    if (messageId < kBuiltInMessageCount)
    {
        return BuiltInMessage(messageId);
    }
    LOG_WARNING("LCD message out of bounds using original message table id: " << messageId);
    return BuiltInMessage(0);
}
