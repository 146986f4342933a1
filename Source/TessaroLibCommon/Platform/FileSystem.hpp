#pragma once

#include <string>

// The games name files with backslashes and in any case; folders on disk hold them in one case.

// Every '\' becomes '/'.
std::string ToForwardSlashes(const std::string& path);

// The path as it exists on disk: backslashes turned into slashes, and where the exact name is
// absent, each component found in its folder ignoring (ASCII) case. When some component has no
// match at all, the slash-converted path is returned unchanged, so opening it fails as it should.
std::string ResolvePath(const std::string& path);
