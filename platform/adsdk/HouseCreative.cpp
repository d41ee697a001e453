/*
 * Fills a catalogue of creatives from one JSON file, all or nothing. Each of the four lists must
 * be present and hold at least one entry, so after a true result no placement is empty. The lists
 * are read into a local catalogue, which replaces the caller's only once the last of them has been
 * accepted.
 */
#include "platform/adsdk/HouseCreative.h"

#include <fstream>

#include "engine/math/ColorText.h"
#include "engine/reflect/FieldCodec.h"

namespace platform::ads {

namespace {
bool ReadList(const engine::Json& doc, const char* key, std::vector<HouseCreative>& out, std::string& error) {
    if (!doc.contains(key) || !doc[key].is_array() || doc[key].empty()) {
        error = std::string("no list of \"") + key + "\"";
        return false;
    }
    for (const engine::Json& item : doc[key]) {
        HouseCreative c;
        c.id = item.value("id", "");
        c.headline = item.value("headline", "");
        c.body = item.value("body", "");
        c.advertiser = item.value("advertiser", c.advertiser);
        c.callToAction = item.value("callToAction", "");
        // A colour that is left out or does not parse keeps the default set in HouseCreative; only
        // a missing id or headline rejects the file.
        if (auto color = engine::ParseHexColor(item.value("color", ""))) c.color = *color;
        if (auto accent = engine::ParseHexColor(item.value("accent", ""))) c.accent = *accent;
        if (c.id.empty() || c.headline.empty()) {
            error = std::string("a creative of \"") + key + "\" without an id or a headline";
            return false;
        }
        out.push_back(c);
    }
    return true;
}
} // namespace

bool HouseCatalogue::Load(const std::string& file, HouseCatalogue& out, std::string& error) {
    std::ifstream in(file);
    if (!in) {
        error = "cannot open " + file;
        return false;
    }
    // With exceptions switched off, bad JSON comes back as a discarded value, tested below.
    engine::Json doc = engine::Json::parse(in, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        error = file + " is not a JSON object";
        return false;
    }
    HouseCatalogue catalogue;
    // The first list that fails ends the reading, so `error` names that one.
    if (!ReadList(doc, "promotions", catalogue.promotions, error) || !ReadList(doc, "videos", catalogue.videos, error) ||
        !ReadList(doc, "native", catalogue.native, error) || !ReadList(doc, "banners", catalogue.banners, error)) {
        error = file + ": " + error;
        return false;
    }
    out = std::move(catalogue);
    return true;
}

} // namespace platform::ads
