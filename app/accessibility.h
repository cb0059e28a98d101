#pragma once

namespace app {

// Installs the window's own accessible interfaces, once, before any is asked for:
// the main window as a window and the tool window as a dialog, rather than the
// "filler" of a bare widget; the picture as an image (role Graphic); a list (a
// combo box that cannot be edited) named by its label rather than by its current
// value, which stays its value; a slider of shown values read in those values; a
// group of labels read as its one name.
void installAccessibility();

}  // namespace app
