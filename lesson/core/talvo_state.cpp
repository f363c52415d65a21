// The program-wide state is defined inline in its header; this unit keeps the
// library non-empty before the rest of the lesson logic arrives.
#include "lesson/core/talvo_state.h"
