/*
 * Marks the node as a clipper when it is constructed.
 */
#include "platform/engine/RectMask.h"

namespace quibb {

RectMask::RectMask(std::string name) : Graphic(std::move(name)) {
    AddTrait(TraitClipper);
}

}  // namespace quibb
