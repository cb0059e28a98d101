#include "app/label_group.h"

// The class has no code of its own: this file gives the build its header to scan.
