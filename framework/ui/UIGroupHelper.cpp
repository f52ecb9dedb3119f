/*
 * Registers the plain group helper so that the registry can create it by name.
 */
#include "framework/ui/UIGroupHelper.h"

#include "engine/core/ComponentRegistry.h"

namespace framework {

STORY_REGISTER_COMPONENT(UIGroupHelper);

}  // namespace framework
