#include "engine/core/Event.h"

namespace zen {

template class Event<>;

}  // namespace zen
