/*
 * Asks SDL for the user's preferred languages and copies the first one before the list is freed.
 */
#include "platform/adsdk/DeviceLanguage.h"

#include <SDL.h>

namespace platform::ads {

std::string DeviceLanguage() {
    std::string language = "en";
    if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
        if (locales[0].language && *locales[0].language) language = locales[0].language;
        SDL_free(locales);
    }
    return language;
}

} // namespace platform::ads
