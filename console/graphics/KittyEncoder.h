#pragma once
// The graphics picture for terminals of the kitty graphics protocol: the PNG of the picture, sent
// in chunks and placed over the 80x25 text area, which the terminal scales it to cover.
#include <string>

#include "console/graphics/Framebuffer.h"

namespace supl {

// Replaces the image of that id with the picture, placed at the cursor over 80x25 cells; the
// cursor does not move and the terminal sends no reply.
std::string EncodeKitty(const Framebuffer& picture, int imageId);

// Removes the image of that id and every placement of it.
std::string KittyDelete(int imageId);

}  // namespace supl
