#pragma once

#include <streambuf>

// The terminal is the debug console. Title and colours are set only when standard output is a
// terminal, so pipes and log files get plain text.
void OpenDebugConsole();

// Stream buffer without a buffer of its own: every character goes straight to the C standard
// output, so C and C++ output stay in order.
class outbuf : public std::streambuf
{
protected:
    int_type overflow(int_type c) override;
};

// true: makes std::cout write through outbuf (once; the previous buffer is kept).
// false: puts the previous buffer back.
void RedirectStdOut(bool on);
