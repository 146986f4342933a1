#pragma once

#include <cstddef>
#include <string>

// The developer console's input: lines typed on standard input (the "Debug Console" terminal),
// read without blocking once a frame, and its message list, shown with the debug font.

// Takes raw typed bytes: each complete line is run; a line longer than the console's limit is
// dropped whole, up to its line feed. A carriage return before the line feed is ignored.
void DebugConsole_FeedInput(const char* data, std::size_t size);
// Forgets a partly typed line (tests, and a new run).
void DebugConsole_ResetInput();

// Once a frame: reads what standard input holds (never while recording or playing back, which
// must depend on the recording alone), runs its lines, ages the messages and prints the live ones
// into the debug font's box, newest first.
void DebugConsole_Update();
