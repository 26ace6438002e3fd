/*
 * Defines the class binding for DirectLinks, which binds no fields.
 */
#include "engine/platform/DirectLinks.h"

#include "engine/scene/ClassBinding.h"

namespace zen {
ZEN_DEFINE_CLASS(DirectLinks) {
    (void)b;
}
}  // namespace zen
