#pragma once
// The graphics picture as a PNG: 640x200, four bits a pixel, the 16 colours as an EGA display
// shows them.
#include <filesystem>
#include <string>

#include "console/graphics/Framebuffer.h"

namespace supl {

std::string EncodePng(const Framebuffer& picture);

// Replaces the file at path in one step (FileReplace.h); throws std::runtime_error with the reason.
void WritePngFile(const std::filesystem::path& path, const Framebuffer& picture);

}  // namespace supl
