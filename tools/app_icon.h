#pragma once
// The program's icon for the desktop's menus: a speech bubble with letters and the sound going
// out of it, on the blue of the menu's title panel.

#include <cairo.h>

namespace app_icon {

// An ARGB image of size x size pixels; the caller destroys it.
cairo_surface_t* render(int size);

}  // namespace app_icon
