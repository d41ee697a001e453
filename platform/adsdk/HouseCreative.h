#pragma once
#include <string>
#include <vector>

#include "engine/math/Color.h"

namespace platform::ads {

// One of the game's own advertisements (its cars and modes), as content/ads/HouseAds.json
// lists them. The network serves these in turn; the layout they are drawn in is the prefab of
// their kind.
struct HouseCreative {
    std::string id;
    std::string headline;
    std::string body;
    std::string advertiser = "Ramp City";
    std::string callToAction;
    engine::Color color{0.2f, 0.3f, 0.5f, 1};  // the screen's or icon's main colour
    engine::Color accent{0.95f, 0.63f, 0.19f, 1};
};

// The creatives of each placement, read once from the content folder.
struct HouseCatalogue {
    std::vector<HouseCreative> promotions; // interstitial and app-open screens
    std::vector<HouseCreative> videos;     // rewarded kinds
    std::vector<HouseCreative> native;     // native cards
    std::vector<HouseCreative> banners;

    // False with `error` when the file is missing or malformed.
    static bool Load(const std::string& file, HouseCatalogue& out, std::string& error);
};

} // namespace platform::ads
