#pragma once
#include <filesystem>
#include <string>

#include "engine/reflect/FieldCodec.h"

namespace engine {

// Scene, prefab and scene-list files may come from anywhere a player can drop a file, so they
// are parsed defensively: no nesting deeper than this many lists and objects (everything that
// walks the data afterwards recurses, and a few hundred kilobytes of "[" would overflow the stack),
// and every fault of the text, a number no double holds included, is an error naming the file.
constexpr int kMaxContentJsonDepth = 512;

// `text` read from `file`, parsed into `out`; false with `error` saying why and where.
bool ParseContentJson(const std::string& text, const std::string& file, Json& out, std::string& error);
// The same for a file on disk; a file that cannot be read is an error too.
bool ReadContentJson(const std::filesystem::path& file, Json& out, std::string& error);
// Every value in `data`, lists and objects included: what building from it costs a load.
size_t CountJsonValues(const Json& data);

} // namespace engine
