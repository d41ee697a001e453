#pragma once
#include <string>

namespace platform::ads {

// The two-letter code of the language the device's user prefers first ("tr", "en"...), or "en"
// when the device says none. The consent SDK speaks it, as a phone's does, whatever language
// the game itself has been set to.
std::string DeviceLanguage();

} // namespace platform::ads
