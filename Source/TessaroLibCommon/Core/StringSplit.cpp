/*
 * Searches again from just past each separator found, so "a,,b" gives "a", an empty piece and "b".
 */
#include "Core/StringSplit.hpp"

std::vector<std::string> String_Split(const std::string& text, char separator)
{
    std::vector<std::string> pieces;
    std::size_t start = 0;
    for (std::size_t found = text.find(separator); found != std::string::npos; found = text.find(separator, start))
    {
        pieces.push_back(text.substr(start, found - start));
        start = found + 1;
    }
    pieces.push_back(text.substr(start));
    return pieces;
}
