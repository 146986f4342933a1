/*
 * Finds the .sav files of the current directory and reads one of them whole.
 * Quicksave_FindSaves_4D4150 fills the shared record array, sorts it newest first and keeps the
 * selected index within it. Quicksave_ReadSaveFile takes a name without extension, lets ReadFault
 * find and read the file, and hands the bytes to Quicksave_TakeImage. Both paths apply
 * SaveNameAllowed, so the list and the reader agree on which names count.
 */
#include "Menus/SaveFileList.hpp"

#include "IO/FileIO.hpp"
#include "Logging/Logging.hpp"
#include "Menus/Quicksave.hpp"
#include "Platform/DirectoryListing.hpp"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

// Only the entries below sTotalSaveFilesCount_BB43E0 are valid; later ones may hold leftovers of
// an earlier or rejected name.
SaveFileRecord sSaveFileRecords_BB31D8[kMaxSaveFileRecords] = {};
s32 sTotalSaveFilesCount_BB43E0 = 0;
s32 sSavedGameToLoadIdx_BB43FC = 0;

namespace {

constexpr std::size_t kExtensionCharacters = 4; // ".sav"
// Contains neither a dot nor a slash, so an allowed name stays in the current directory and brings
// no extension of its own.
constexpr const char kSaveNameCharacters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789 !-";

bool IsRegularFile(const std::string& name)
{
    std::error_code error;
    // The overload with an error code returns false on failure instead of throwing. Links are
    // followed, so a link to a regular file counts.
    return std::filesystem::is_regular_file(name, error);
}

// The name as a log line can show it: what a player cannot type is written as a hex escape.
std::string Printable(std::string_view name)
{
    std::string text;
    for (const char c : name)
    {
        // A plain char may be negative; as unsigned, the byte 0xE9 gives the digits E and 9.
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7F)
        {
            text += c;
        }
        else
        {
            static constexpr char kDigits[] = "0123456789ABCDEF";
            text += "\\x";
            text += kDigits[byte >> 4];
            text += kDigits[byte & 0xF];
        }
    }
    return text;
}

// Why the save of that name cannot be read whole into bytes (one more than an image holds, to tell
// a longer file): empty when it was read, its size in got. The file's name as found, or as given.
std::string ReadFault(std::string_view name, std::string* pFile, u8* bytes, std::size_t room, std::size_t* got)
{
    *pFile = Printable(name) + ".sav";
    if (!SaveNameAllowed(name))
    {
        return "the name is not one a player can give";
    }
    const std::string found = ListedSaveFileName(std::string(name).c_str());
    if (found.empty())
    {
        return "there is no such file";
    }
    *pFile = found;
    // Opened without waiting, so that a named pipe without a writer cannot hold the game up, and
    // looked at as opened, so that what is read is the file that was looked at.
    const int fd = ::open(found.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
    {
        return std::string("it cannot be opened: ") + std::strerror(errno);
    }
    struct stat info{};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))
    {
        ::close(fd);
        return "it is not a regular file";
    }
    *got = 0;
    // One read may return less than asked for, so it goes on until the file ends or the buffer is
    // full.
    while (*got < room)
    {
        const ssize_t read = ::read(fd, bytes + *got, room - *got);
        // Interrupted by a signal before anything was read: the same read is tried again.
        if (read < 0 && errno == EINTR)
        {
            continue;
        }
        if (read < 0)
        {
            // Kept before the close, which may overwrite errno.
            const int error = errno;
            ::close(fd);
            return std::string("it cannot be read: ") + std::strerror(error);
        }
        if (read == 0)
        {
            break;
        }
        *got += static_cast<std::size_t>(read);
    }
    ::close(fd);
    return {};
}

} // namespace

bool SaveNameAllowed(std::string_view name)
{
    return !name.empty() && name.size() <= kMaxSaveNameCharacters &&
           name.find_first_not_of(kSaveNameCharacters) == std::string_view::npos;
}

std::string ListedSaveFileName(const char* name)
{
    const std::string exact = std::string(name) + ".sav";
    if (IsRegularFile(exact))
    {
        return exact;
    }
    std::string other;
    for (const DirectoryEntry& entry : ListDirectory(".", "*.sav"))
    {
        // Equal length and an equal beginning leave only the last four characters free to differ
        // from the exact name.
        if (entry.name.size() != exact.size() || entry.name.compare(0, std::strlen(name), name) != 0)
        {
            continue;
        }
        if (IsRegularFile(entry.name))
        {
            return entry.name;
        }
        // Remembered although it is not a regular file, so that the caller can report its kind and
        // not a missing file.
        other = entry.name;
    }
    std::error_code error;
    // The link itself is looked at, so a link whose target is gone still counts as existing.
    return std::filesystem::exists(std::filesystem::symlink_status(exact, error)) ? exact : other;
}

s32 Sort_comparitor_4D42C0(const SaveFileRecord* a, const SaveFileRecord* b)
{
    // Compared and not subtracted, as a difference of two s32 keys could overflow. Key 200 comes
    // before key 100.
    if (a->mKey > b->mKey)
    {
        return -1;
    }
    if (a->mKey < b->mKey)
    {
        return 1;
    }
    // Equal times fall back to the name, which gives a fixed order.
    const s32 byName = std::strcmp(a->mName, b->mName);
    return byName < 0 ? -1 : (byName > 0 ? 1 : 0);
}

void Quicksave_FindSaves_4D4150()
{
    sTotalSaveFilesCount_BB43E0 = 0;
    IO_EnumerateDirectory("*.sav", [](const char* fileName, u32 lastWriteTime) {
        // Further files are passed over in the order of enumeration, before any sorting.
        if (sTotalSaveFilesCount_BB43E0 >= kMaxSaveFileRecords)
        {
            return;
        }
        const std::size_t length = std::strlen(fileName);
        // A bare ".sav" has length 4 and is skipped; "a.sav" has length 5 and leaves a name of one
        // character.
        if (length <= kExtensionCharacters || length - kExtensionCharacters > kMaxSaveNameCharacters)
        {
            return;
        }
        // The slot is filled before the name is judged, but counts only once the total is raised,
        // so the next file overwrites a rejected one.
        SaveFileRecord& record = sSaveFileRecords_BB31D8[sTotalSaveFilesCount_BB43E0];
        const std::size_t nameLength = length - kExtensionCharacters;
        std::memcpy(record.mName, fileName, nameLength);
        record.mName[nameLength] = '\0';
        // What the reader would refuse by its name or kind is not offered.
        if (!SaveNameAllowed(std::string_view(record.mName, nameLength)) || !IsRegularFile(fileName))
        {
            return;
        }
        record.mKey = static_cast<s32>(lastWriteTime);
        ++sTotalSaveFilesCount_BB43E0;
    });

    std::sort(sSaveFileRecords_BB31D8, sSaveFileRecords_BB31D8 + sTotalSaveFilesCount_BB43E0,
              [](const SaveFileRecord& a, const SaveFileRecord& b) { return Sort_comparitor_4D42C0(&a, &b) < 0; });

    if (sSavedGameToLoadIdx_BB43FC < 0)
    {
        sSavedGameToLoadIdx_BB43FC = 0;
    }
    // Index 5 with three saves becomes 2. With no saves it becomes -1, which the test above turns
    // back to 0 on the next call.
    if (sSavedGameToLoadIdx_BB43FC >= sTotalSaveFilesCount_BB43E0)
    {
        sSavedGameToLoadIdx_BB43FC = sTotalSaveFilesCount_BB43E0 - 1;
    }
}

bool Quicksave_ReadSaveFile(std::string_view name, u8* pImage)
{
    // Static, so calls share one buffer and must not overlap. The extra byte lets a file that is
    // too long show in its size.
    static u8 bytes[kQuicksaveImageBytes + 1];
    std::string file;
    std::size_t got = 0;
    const std::string fault = ReadFault(name, &file, bytes, sizeof(bytes), &got);
    if (!fault.empty())
    {
        LOG_ERROR(file << ": the save image is not loaded: " << fault);
        return false;
    }
    // A fault returns before this point, so pImage is then untouched; the size read goes along for
    // the image to be judged.
    return Quicksave_TakeImage(bytes, got, file.c_str(), pImage);
}
