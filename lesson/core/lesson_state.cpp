#include "lesson/core/lesson_state.h"

namespace lesson {

SpellingVariables& SpellingState()
{
    static SpellingVariables* state = new SpellingVariables;  // kept until the program ends
    return *state;
}

}  // namespace lesson
