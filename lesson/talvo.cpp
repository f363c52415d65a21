#include "lesson/talvo.h"
