#pragma once

#include "vcl/forms/componentclasses.h"

namespace vcl {

// Every control class that layout data may name: the controls, the menus and the viewer.
ComponentClasses controlClasses();

} // namespace vcl
