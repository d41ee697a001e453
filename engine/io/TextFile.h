#pragma once
#include <filesystem>
#include <string>

namespace engine {

// The whole file as bytes; false if it cannot be read.
bool ReadTextFile(const std::filesystem::path& file, std::string& out);

} // namespace engine
