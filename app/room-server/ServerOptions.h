#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/net/RoomServerConfig.h"

// The room server's command line: --bind ADDR, --directory redis://HOST:PORT, --public-host
// HOST, one option per limit (--port N, --max-connections N, --messages-per-second N...;
// ServerOptionsHelp lists them all) and --config FILE, whose lines give the same options
// without their dashes, under those of the command line.
// Null with `error` (one line) for anything it does not understand.
std::optional<platform::net::RoomServerConfig> ParseServerOptions(const std::vector<std::string>& args,
                                                                  std::string& error, bool& helpAsked);

// What --help prints: every option, what it limits and its default.
std::string ServerOptionsHelp();
