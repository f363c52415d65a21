#include "lesson/data/schema.h"
