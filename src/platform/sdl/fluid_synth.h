// What the real synthesizer tells beyond the Synth interface.
#pragma once

namespace platform {

// The synthesizer's own messages so far, shown or not; it holds at the
// largest int once it gets there.
int SynthMessageCount();
// Tests start the count where they need it.
void SetSynthMessageCount(int count);

}  // namespace platform
