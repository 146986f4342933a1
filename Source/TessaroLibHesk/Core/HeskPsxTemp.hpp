#pragma once
// TEMPORARY until the forwarders land.
#include "Core/Types.hpp"
namespace Hesk { inline void* PSX_CdSearchFile_49B930(u32*, const char*) { return nullptr; } }
