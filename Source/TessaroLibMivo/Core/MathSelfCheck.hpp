#pragma once

namespace MivoTest {

// Start-up check of the fixed-point and math functions. Written with googletest assertions; the
// start-up code sets throw-on-failure, so a failure ends the program. It draws no random number:
// a draw would move the seed and pass through the record-and-playback object, which a playback
// compares with the recording.
void MathSelfCheck();

} // namespace MivoTest
