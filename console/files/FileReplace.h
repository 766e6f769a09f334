#pragma once
// Replacing a file in one step: the new contents go to a temporary file beside it, are flushed to
// the disk, and take the old file's place with one rename, so a reader finds either the old file
// or the new one, complete.
#include <filesystem>
#include <string_view>

namespace supl {

// Throws std::system_error naming what failed; the temporary file is then removed.
void ReplaceFile(const std::filesystem::path& path, std::string_view contents);

}  // namespace supl
