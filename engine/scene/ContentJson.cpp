#include "engine/scene/ContentJson.h"

#include "engine/io/TextFile.h"

namespace engine {
namespace {

// The library's own tree builder, refusing to open a list or object past the depth limit. The
// parser itself keeps its place in a heap-allocated stack, so only the tree it builds is deep.
class DepthLimitedBuilder : public nlohmann::detail::json_sax_dom_parser<Json> {
public:
    explicit DepthLimitedBuilder(Json& root) : json_sax_dom_parser(root, true) {}
    bool tooDeep = false;

    bool start_object(std::size_t elements) { return Open() && json_sax_dom_parser::start_object(elements); }
    bool start_array(std::size_t elements) { return Open() && json_sax_dom_parser::start_array(elements); }
    bool end_object() {
        --depth_;
        return json_sax_dom_parser::end_object();
    }
    bool end_array() {
        --depth_;
        return json_sax_dom_parser::end_array();
    }

private:
    bool Open() {
        if (++depth_ <= kMaxContentJsonDepth) return true;
        tooDeep = true;
        return false;
    }
    int depth_ = 0;
};

} // namespace

bool ParseContentJson(const std::string& text, const std::string& file, Json& out, std::string& error) {
    Json parsed;
    try {
        DepthLimitedBuilder builder(parsed);
        const bool complete = Json::sax_parse(text, &builder);
        if (builder.tooDeep) {
            error = file + ": lists and objects are nested more than " + std::to_string(kMaxContentJsonDepth) +
                    " levels deep";
            return false;
        }
        if (!complete) {
            error = file + ": the data ends early or is not JSON";
            return false;
        }
    } catch (const Json::exception& e) {
        // Syntax errors, numbers out of range, malformed UTF-8: all faults of the file.
        error = file + ": " + e.what();
        return false;
    }
    out = std::move(parsed);
    return true;
}

bool ReadContentJson(const std::filesystem::path& file, Json& out, std::string& error) {
    std::string text;
    if (!ReadTextFile(file, text)) {
        error = "cannot read " + file.string();
        return false;
    }
    return ParseContentJson(text, file.string(), out, error);
}

size_t CountJsonValues(const Json& data) {
    size_t n = 1;
    if (data.is_structured())
        for (const Json& item : data) n += CountJsonValues(item);
    return n;
}

} // namespace engine
