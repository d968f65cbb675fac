#pragma once

#include "data/components/ComponentSet.h"

namespace tavrix {

// Our implementations of all six, none of them connected yet (connectComponents does that).
ComponentSet createComponents();

} // namespace tavrix
