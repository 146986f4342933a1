#pragma once

#include <string>

// Identification of this build: the number, the texts shown in the log banner and window titles.

inline constexpr int kBuildNumber = 113;

// "(" + origin label + " Build: 113)".
std::string BuildString();
// " " + BuildString() + " (64 bit)"; the blank and build text are left out when the build text is empty.
std::string BuildAndBitsString();

// Every global, static and table uses the program's own storage.
bool UsesExternalStorage();

// Constructors call this with a fixed table value; there is nothing to redirect, so it does nothing.
void SetVTable(void* object, unsigned int tableValue);

// Fixed identification strings for outside tools that inspect the executable.
extern "C" {
__attribute__((visibility("default"))) const char* Get64BitInfo();
__attribute__((visibility("default"))) const char* GetMivoInfo();
__attribute__((visibility("default"))) const char* GetHeskInfo();
}
