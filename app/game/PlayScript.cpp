/*
 * Reads a play-through script into checked lines, then runs them against the world over many
 * frames. Loading trims a line, splits it into words, takes off a trailing "within SECONDS",
 * matches the rest to a command by its usage text and runs that command's check, so a badly formed
 * line stops the load. Step then carries on from next_, and Execute decides whether a line has
 * finished, has to be tried again next frame or has failed. The wait kept in state_ belongs to the
 * current line alone.
 */
#include "app/game/PlayScript.h"

#include <algorithm>
#include <cctype>
#include <sstream>

#include "app/game/PlayScriptCommands.h"
#include "engine/core/World.h"
#include "engine/io/TextFile.h"

using engine::World;

namespace {

// `start` is the word's place in the line, quote included, so that the value part can be cut out
// exactly as it was written.
struct Token {
    std::string text;
    size_t start;
};

// Splits on spaces; "double quotes" keep spaces inside one word.
bool Tokenize(const std::string& line, std::vector<Token>& out, std::string& error) {
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
        if (i >= line.size()) break;
        Token t{{}, i};
        // A quote opens only at the start of a word: a"b c" is the two words a"b and c". An empty
        // pair of quotes gives an empty word.
        if (line[i] == '"') {
            size_t end = line.find('"', i + 1);
            if (end == std::string::npos) {
                error = "a quote is not closed";
                return false;
            }
            t.text = line.substr(i + 1, end - i - 1);
            i = end + 1;
        } else {
            size_t end = i;
            while (end < line.size() && !std::isspace(static_cast<unsigned char>(line[end]))) ++end;
            t.text = line.substr(i, end - i);
            i = end;
        }
        out.push_back(std::move(t));
    }
    return true;
}

std::string Trim(const std::string& s) {
    size_t b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return "";
    size_t e = s.find_last_not_of(" \t\r\n");
    return s.substr(b, e - b + 1);
}

std::string Unquote(const std::string& s) {
    if (s.size() >= 2 && s.front() == '"' && s.back() == '"') return s.substr(1, s.size() - 2);
    return s;
}

// A word of a usage without capitals is written as it stands; "a|b" is either.
bool IsLiteral(const std::string& usageWord) {
    // By this test "==|!=" is literal, while "[ARG]" and "#RRGGBB[AA]" are placeholders.
    return std::none_of(usageWord.begin(), usageWord.end(), [](unsigned char c) { return std::isupper(c); });
}

bool LiteralFits(const std::string& usageWord, const std::string& word) {
    std::istringstream alternatives(usageWord);
    for (std::string alternative; std::getline(alternatives, alternative, '|');)
        if (alternative == word) return true;
    return false;
}

// Fits asks this of a usage's last word only; such a word covers all that remains of the line.
bool TakesRest(const std::string& usageWord) {
    return usageWord == "TEXT" || usageWord == "VALUE" || usageWord == "N" || usageWord == "[ARG]";
}

std::vector<std::string> UsageWords(const std::string& usage) {
    std::vector<std::string> words;
    std::istringstream in(usage);
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

// Whether the line's words have the command's shape; `restIndex` is then where its value
// part starts (the number of words when it has none).
bool Fits(const PlayScriptCommand& command, const std::vector<std::string>& words, size_t& restIndex) {
    const std::vector<std::string> shape = UsageWords(command.usage);
    for (size_t i = 0; i < shape.size(); ++i) {
        if (i + 1 == shape.size() && TakesRest(shape[i])) {
            restIndex = i;
            // An optional value may be missing. All the words before it were found, so restIndex
            // then equals words.size() and the value comes out empty.
            return i < words.size() || shape[i].front() == '[';
        }
        if (i >= words.size() || (IsLiteral(shape[i]) && !LiteralFits(shape[i], words[i]))) return false;
    }
    restIndex = words.size();
    // Without a value part the counts must agree: "quit now" doesn't fit "quit".
    return shape.size() == words.size();
}

// How many of the command's leading written words the line has: the closest commands are the
// ones to show in the usage when nothing fits.
size_t LeadingWordsMatched(const PlayScriptCommand& command, const std::vector<std::string>& words) {
    const std::vector<std::string> shape = UsageWords(command.usage);
    size_t n = 0;
    while (n < shape.size() && n < words.size() && IsLiteral(shape[n]) && LiteralFits(shape[n], words[n])) ++n;
    return n;
}

const PlayScriptCommand* Match(const std::vector<std::string>& words, size_t& restIndex, std::string& error) {
    std::vector<const PlayScriptCommand*> closest;
    // Starting at 1 keeps out commands that share no leading word. "expect prefs lives" matches
    // two words of both prefs expectations, so only those two usages are shown; "expect" alone
    // lists all the expectations.
    size_t best = 1;
    for (const PlayScriptCommand& command : PlayScriptCommands()) {
        if (Fits(command, words, restIndex)) return &command;
        const size_t matched = LeadingWordsMatched(command, words);
        if (matched > best) closest.clear();
        if (matched >= best) {
            best = matched;
            closest.push_back(&command);
        }
    }
    if (closest.empty()) {
        error = "unknown action '" + words[0] + "'";
        return nullptr;
    }
    error = "usage:";
    for (size_t i = 0; i < closest.size(); ++i) error += (i ? " | " : " ") + closest[i]->usage;
    return nullptr;
}

} // namespace

bool PlayScript::Load(const std::filesystem::path& file, std::string& error) {
    std::string text;
    if (!engine::ReadTextFile(file, text)) {
        std::error_code ec;
        error = std::filesystem::is_directory(file, ec) ? "the script " + file.string() + " is a folder, not a file"
                                                        : "cannot read the script " + file.string();
        return false;
    }
    return LoadText(text, file.string(), error);
}

bool PlayScript::LoadText(const std::string& text, const std::string& name, std::string& error) {
    name_ = name;
    lines_.clear();
    std::istringstream in(text);
    std::string raw;
    int number = 0;
    while (std::getline(in, raw)) {
        // Blank lines and comments count too, so the number agrees with a text editor's.
        ++number;
        std::string body = Trim(raw);
        // Only a # that begins the line makes a comment, which leaves colours such as #FF0000
        // usable as values.
        if (body.empty() || body[0] == '#') continue;
        std::vector<Token> tokens;
        std::string why;
        if (!Tokenize(body, tokens, why)) {
            error = name + ":" + std::to_string(number) + ": " + why;
            return false;
        }
        Line line;
        line.number = number;
        line.text = body;
        // "... within SECONDS" ends an expectation that may take a while.
        if (tokens.size() >= 3 && tokens[tokens.size() - 2].text == "within" && ParseScriptNumber(tokens.back().text)) {
            // For "expect count Car >= 2 within 5" this stores 5 and leaves "expect count Car >=
            // 2". Both the words and `body` are shortened, because the value is cut from `body`;
            // the tokens' starts stay right as only its end changes. line.text keeps the whole
            // line for failure messages.
            line.within = *ParseScriptNumber(tokens.back().text);
            body = Trim(body.substr(0, tokens[tokens.size() - 2].start));
            tokens.resize(tokens.size() - 2);
        }
        for (auto& t : tokens) line.words.push_back(t.text);
        size_t valueIndex = 0;
        line.command = Match(line.words, valueIndex, why);
        if (line.command) {
            // Cut from the line rather than joined from the words, so runs of spaces inside a
            // value survive.
            line.rest = valueIndex < tokens.size() ? Unquote(Trim(body.substr(tokens[valueIndex].start))) : "";
            line.valueQuoted = valueIndex < tokens.size() && body[tokens[valueIndex].start] == '"';
            if (line.within && !line.command->expectation) why = "only an expect line may end with 'within SECONDS'";
            else why = line.command->check(line);
        }
        if (!line.command || !why.empty()) {
            error = name + ":" + std::to_string(number) + ": " + why;
            return false;
        }
        lines_.push_back(std::move(line));
    }
    return true;
}

bool PlayScript::Fail(const Line& line, const std::string& seen) {
    failure_ = name_ + ":" + std::to_string(line.number) + ": " + line.text + "\n  saw: " + seen;
    return false;
}

PlayScript::Status PlayScript::Step(World& world) {
    // A failure is final: later steps report it again and run nothing.
    if (!failure_.empty()) return Status::Failed;
    // Held controls are let go on time even while the current line is still waiting.
    state_.holds.ReleaseDue(world);
    while (next_ < lines_.size()) {
        bool done = false;
        if (!Execute(world, lines_[next_], done)) return Status::Failed;
        if (!done) return Status::Running;
        ++next_;
        // The next line has to start a wait of its own, not inherit this one's deadline.
        state_.waiting = false;
        if (state_.quit) return Status::Passed;
    }
    return Status::Passed;
}

// False means the script has failed. True with `done` false means that the same line runs again
// next frame.
bool PlayScript::Execute(World& world, Line& line, bool& done) {
    // `done` starts as true, so only the commands that wait have to touch it.
    PlayScriptCommand::Turn turn{world, line, state_, {}, true};
    const bool passed = line.command->run(turn);
    done = turn.done;
    if (passed) return true;
    if (line.command->expectation && line.within) {
        const double now = world.time().unscaledTime;
        // The deadline counts from the first failed try. With "within 5" first failing at 10 s,
        // the line is tried again each step until 15 s, and the try made at or just after 15 s
        // still counts if it passes. "within 0" allows a single try.
        if (!state_.waiting) {
            state_.waiting = true;
            state_.waitUntil = now + *line.within;
        }
        if (now + 1e-9 < state_.waitUntil) {
            done = false;
            return true;
        }
    }
    return Fail(line, turn.seen);
}

std::string PlayScript::Help() {
    size_t width = 0;
    for (const PlayScriptCommand& c : PlayScriptCommands()) width = std::max(width, c.usage.size());
    std::string text;
    for (const PlayScriptCommand& c : PlayScriptCommands())
        text += "  " + c.usage + std::string(width - c.usage.size() + 2, ' ') + c.help + "\n";
    return text + "  An expect line may end with 'within SECONDS'; # starts a comment; \"double quotes\" keep spaces.\n";
}
