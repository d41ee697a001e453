#pragma once
#include <optional>
#include <string>
#include <vector>

#include "net/RoomServerConfig.h"

// The room server's command line: [--bind ADDR] [--port N] [--max-players-per-room N]
// [--max-connections N] [--max-connections-per-address N].
// Null with `error` (one line) for anything it does not understand.
std::optional<platform::net::RoomServerConfig> ParseServerOptions(const std::vector<std::string>& args,
                                                                  std::string& error, bool& helpAsked);
