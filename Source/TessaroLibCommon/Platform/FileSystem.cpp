/*
 * Turns a path written with backslashes and arbitrary case into the name found on disk.
 * ResolvePath first tries the converted path as it stands, and only when that is absent walks it
 * component by component, reading a folder wherever the exact name is missing. Each step builds on
 * the spelling found for the components before it.
 */
#include "Platform/FileSystem.hpp"

#include <algorithm>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

bool EqualsIgnoringCase(const std::string& a, const std::string& b)
{
    if (a.size() != b.size())
    {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i)
    {
        const auto lower = [](unsigned char c) { return (c >= 'A' && c <= 'Z') ? c + ('a' - 'A') : c; };
        if (lower(static_cast<unsigned char>(a[i])) != lower(static_cast<unsigned char>(b[i])))
        {
            return false;
        }
    }
    return true;
}

bool Exists(const fs::path& path)
{
    std::error_code ec;
    // Looks at the link itself, so a symbolic link whose target is gone still counts as existing.
    return fs::exists(fs::symlink_status(path, ec));
}

} // namespace

std::string ToForwardSlashes(const std::string& path)
{
    std::string result = path;
    std::replace(result.begin(), result.end(), '\\', '/');
    return result;
}

std::string ResolvePath(const std::string& path)
{
    const std::string normalised = ToForwardSlashes(path);
    if (normalised.empty() || Exists(normalised))
    {
        return normalised;
    }

    const fs::path input(normalised);
    fs::path current = input.root_path();
    for (const fs::path& part : input.relative_path())
    {
        const std::string name = part.string();
        if (name.empty() || name == "." || name == "..")
        {
            // A trailing slash yields an empty part. It and the dot names are kept as written,
            // because a directory iterator never returns them as candidates.
            current /= part;
            continue;
        }

        const fs::path exact = current / part;
        if (Exists(exact))
        {
            current = exact;
            continue;
        }

        // Several names may differ only in case; take the smallest so the choice does not
        // depend on the order the folder is read in.
        std::string match;
        std::error_code ec;
        // A relative path starts with an empty current, which cannot be opened as a folder; "." is
        // used for reading only and does not enter the result.
        const fs::path folder = current.empty() ? fs::path(".") : current;
        for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        {
            const std::string candidate = it->path().filename().string();
            // Comparison is by byte value, so capitals win: of "Save" and "SAVE", "SAVE" is taken.
            if (EqualsIgnoringCase(candidate, name) && (match.empty() || candidate < match))
            {
                match = candidate;
            }
        }
        if (match.empty())
        {
            // Also reached when the folder cannot be read; spellings already corrected for earlier
            // components are dropped.
            return normalised;
        }
        current /= match;
    }
    return current.string();
}
