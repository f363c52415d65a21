// The small insect that flies across the lesson window.
#include "lesson/frmSpelling.h"

void frmSpelling::SpriteSetup() {}

void frmSpelling::Timer2_Timer() {}
