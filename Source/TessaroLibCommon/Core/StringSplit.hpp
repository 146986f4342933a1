#pragma once

#include <string>
#include <vector>

// The pieces between separators, in order. The piece after the last separator is always there
// (empty when the text ends with one), so a text without separators is one piece.
std::vector<std::string> String_Split(const std::string& text, char separator);
