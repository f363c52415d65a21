#pragma once
// The staff program's start-up module: entry point and program-wide state.

namespace talvo {

// The program's entry point, called once when the program starts.
void Main();

}  // namespace talvo
