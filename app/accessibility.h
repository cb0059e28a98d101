#pragma once

namespace app {

// Installs the window's own accessible interfaces, once, before any is asked for:
// the picture as an image (role Graphic) rather than a plain "filler", and a list
// (a combo box that cannot be edited) named by its label rather than by its current
// value, which stays its value.
void installAccessibility();

}  // namespace app
