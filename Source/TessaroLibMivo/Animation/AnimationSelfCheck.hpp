#pragma once

namespace MivoTest {

// Start-up check of the quad an animation builds for its frame: corners and texture coordinates
// plain, mirrored and mirrored at 8 bits, and the frame rectangle read back. Works on a hand-made
// resource outside the resource heap. Written with googletest assertions; start-up sets
// throw-on-failure, so a failure ends the program.
void AnimationSelfCheck();

} // namespace MivoTest
