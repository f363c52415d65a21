#include "maintenance/talvo.h"

namespace talvo {

void Main() {}

}  // namespace talvo
