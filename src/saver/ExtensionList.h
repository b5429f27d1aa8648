#pragma once
// Whether an OpenGL or WGL extension string, names separated by spaces, offers an extension.

#include <string_view>

// Whole names only: WGL_EXT_swap_control is not offered by WGL_EXT_swap_control_tear.
bool HasExtension(std::string_view extensions, std::string_view name);
