// The play-through lines README.md lists are the commands the script runner has, word for word.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <set>
#include <string>

#include "app/game/PlayScript.h"
#include "app/game/PlayScriptCommands.h"
#include "engine/io/TextFile.h"

namespace {

// The `quoted` lines of README's paragraph "Play-through lines: ...", up to the words on
// "within"; only those that begin with a command's name (a lower-case word).
std::set<std::string> ReadmeLines() {
    // README.md sits beside the content directory, so parent_path() strips that directory's name.
    // The path must not end in a slash, or only the slash would go and the file would be sought
    // inside the directory.
    static const std::filesystem::path kReadme = std::filesystem::path(RAMPCITY_CONTENT_DIR).parent_path() / "README.md";
    std::string readme;
    EXPECT_TRUE(engine::ReadTextFile(kReadme, readme)) << kReadme;
    const size_t from = readme.find("Play-through lines:");
    // Searching on from the start mark keeps an earlier match out. If the start mark is missing,
    // from is npos and this search gives npos too, so both checks below report.
    const size_t to = readme.find("each optionally ending in", from);
    EXPECT_NE(from, std::string::npos);
    EXPECT_NE(to, std::string::npos);
    // The checks above record a failure but carry on, and substr() throws when it starts at npos.
    if (from == std::string::npos || to == std::string::npos) return {};
    std::string list = readme.substr(from, to - from);
    // A quoted line may wrap in README; with the break turned into a space it can equal the usage
    // text again, as long as the next line has no indent.
    for (char& c : list)
        if (c == '\n') c = ' ';
    std::set<std::string> lines;
    // Group 1 is the text without its backticks. The regex is a named object because
    // sregex_iterator keeps a pointer to it.
    const std::regex quoted("`([a-z][^`]*)`");
    for (auto it = std::sregex_iterator(list.begin(), list.end(), quoted); it != std::sregex_iterator(); ++it)
        lines.insert((*it)[1]);
    return lines;
}

TEST(PlayScriptCommands, ReadmeListsEveryCommandAndNoOther) {
    std::set<std::string> table;
    for (const PlayScriptCommand& c : PlayScriptCommands()) table.insert(c.usage);
    const std::set<std::string> readme = ReadmeLines();
    for (const std::string& usage : table) EXPECT_TRUE(readme.count(usage)) << "README.md does not list `" << usage << "`";
    for (const std::string& line : readme) EXPECT_TRUE(table.count(line)) << "README.md lists `" << line << "`, no command";
}

// Each line is read by the command its words fit, and a line that fits none says which
// commands it came closest to.
TEST(PlayScriptCommands, ALineIsReadByTheCommandItsWordsFit) {
    // The error text is sought right after the script name and line number, and more may follow
    // it: "wait soon" passes if the message holds "t.script:1: wait takes a number of seconds".
    const struct {
        const char* line;
        const char* error; // empty: the line is good
    } cases[] = {
        {"wait 2", ""},
        {"wait frames 3", ""},
        {"wait frames 3 4", "wait frames takes a whole number"},
        {"wait soon", "wait takes a number of seconds"},
        {"hold gas", "usage: hold CONTROL SECONDS"},
        {"hold gas -1", "hold takes a number of seconds"},
        {"key left x", "usage: key down|up NAME"},
        {"call Garage.Open", ""},
        {"call Garage.Open with a word", ""},
        {"expect prefs coins missing", ""},
        {"expect prefs coins >= 10", ""},
        {"expect prefs coins ~ 10", "unknown comparison '~'"},
        {"expect text Canvas/Title == \"TWO WORDS\"", ""},
        {"expect text Canvas/Title ==", "usage: expect text PATH OP TEXT"},
        {"expect count Wheel == 4 within 2", ""},
        {"expect field Car/Driver:Animator.currentState == \"Base Layer.Walk\"", ""},
        {"expect field :Animator.speed == 1", "expect field takes [PATH:]TYPE.FIELD"},
        {"expect field Car/Driver:Animator == 1", "expect field takes [PATH:]TYPE.FIELD"},
        {"expect color Car/Body < #FFFFFF", "usage: expect color PATH ==|!= #RRGGBB[AA]"},
        {"expect color Car/Body == red", "expected a colour"},
        {"expect weather sunny", "usage: expect scene NAME | expect active|inactive PATH"},
        {"press Canvas/Play within 2", "only an expect line may end with 'within SECONDS'"},
        {"fly to the moon", "unknown action 'fly'"},
        {"quit now", "usage: quit"},
    };
    for (const auto& c : cases) {
        // A new script for each case, so nothing from one line reaches the next. The lines are
        // only loaded, never stepped, so no world or scene is needed.
        PlayScript script;
        std::string error;
        const bool loaded = script.LoadText(std::string(c.line) + "\n", "t.script", error);
        if (std::string(c.error).empty()) {
            EXPECT_TRUE(loaded) << c.line << ": " << error;
        } else {
            EXPECT_FALSE(loaded) << c.line;
            EXPECT_NE(error.find(std::string("t.script:1: ") + c.error), std::string::npos) << c.line << ": " << error;
        }
    }
}

TEST(PlayScriptCommands, HelpHasALineForEachCommand) {
    const std::string help = PlayScript::Help();
    // The two spaces before and the one after tie the match to a whole entry: "quit" is not found
    // in a longer word that begins with it.
    for (const PlayScriptCommand& c : PlayScriptCommands())
        EXPECT_NE(help.find("  " + c.usage + " "), std::string::npos) << c.usage;
}

} // namespace
