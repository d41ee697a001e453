/*
 * Checks the PrefsStore key-value store against real SQLite files in a temporary folder, from
 * typed round trips to damaged files, blocked files, killed processes and a full disk. The usual
 * path is to set values, let a flush, close or destructor write them, then open a second store on
 * the same path and compare. What went wrong is judged from the log: a test takes
 * Log::NextSequence() before the action, then searches or counts only the lines added since. The
 * parameterized suites run one test body over a table of ways to break or block a store. Raw
 * SQLite calls stand in for other programs that touch or lock the file.
 */
#include "engine/prefs/PrefsStore.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <linux/fs.h>
#include <sqlite3.h>
#include <sys/ioctl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cctype>
#include <chrono>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/scene/SceneManager.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Compares by bit pattern because == is wrong for this purpose in both directions: a NaN never
// equals itself, and -0.0 equals 0.0 although their sign bits differ.
bool SameBits(const PrefsStore::Value& a, const PrefsStore::Value& b) {
    // Equal indexes are what let the std::get calls below assume that b holds the same type as a;
    // otherwise they would throw.
    if (a.index() != b.index()) return false;
    if (auto f = std::get_if<float>(&a))
        return std::bit_cast<uint32_t>(*f) == std::bit_cast<uint32_t>(std::get<float>(b));
    if (auto c = std::get_if<Color>(&a)) {
        const Color& d = std::get<Color>(b);
        return std::bit_cast<uint32_t>(c->r) == std::bit_cast<uint32_t>(d.r) &&
               std::bit_cast<uint32_t>(c->g) == std::bit_cast<uint32_t>(d.g) &&
               std::bit_cast<uint32_t>(c->b) == std::bit_cast<uint32_t>(d.b) &&
               std::bit_cast<uint32_t>(c->a) == std::bit_cast<uint32_t>(d.a);
    }
    return a == b;
}

// A file that cannot be opened reads as an empty string, so callers that need the file to exist
// must check that separately.
std::string ReadBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
}

// Raw SQL straight at the file, the way another tool (or a damaged disk) would touch it.
void ExecRaw(const fs::path& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &error);
    const std::string message = error ? error : "";
    sqlite3_free(error);
    sqlite3_close(db);
    ASSERT_EQ(rc, SQLITE_OK) << message;
}

// Matches the marker anywhere in the name, so moved -wal and -shm files are listed along with the
// main files. The result is sorted because directory iteration has no defined order.
std::vector<fs::path> AsideFiles(const fs::path& dir) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(dir)) {
        if (entry.path().filename().string().find(".corrupt-") != std::string::npos)
            found.push_back(entry.path());
    }
    std::sort(found.begin(), found.end());
    return found;
}

// Counts by adding the comparison result, 1 for an Error line and 0 for other levels. The caller
// takes the sequence number before the action it wants to measure.
size_t ErrorsSince(uint64_t sequence) {
    size_t n = 0;
    for (const auto& line : Log::LinesSince(sequence)) n += line.level == LogLevel::Error;
    return n;
}

// Gives each test a folder of its own, so stores, sidecar files and moved-aside files from one
// test cannot show up in another's directory listing.
class PrefsStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the six X characters in place, so the same string is first the template
        // and then the path of the created folder.
        std::string pattern = (fs::temp_directory_path() / "prefs-test-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        file_ = dir_ / "prefs.db";
    }
    void TearDown() override {
        std::error_code ec;
        // Gives the owner full access again before deleting, as entries cannot be removed from a
        // folder without write permission. This reaches only dir_ itself, so a test that blocks a
        // path further down has to lift that block on its own. Errors go into ec so that clean-up
        // never throws.
        fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(dir_, ec);
    }

    fs::path dir_;
    fs::path file_;
};

TEST_F(PrefsStoreTest, EveryTypeRoundTripsBitExactThroughMemoryAndDisk) {
    // A quiet NaN with extra payload bits, 0x1234. Passing it through text, or replacing it with
    // the standard quiet NaN 0x7fc00000, would lose them, and SameBits would notice.
    const float nan = std::bit_cast<float>(0x7fc01234u);
    const std::vector<std::pair<std::string, PrefsStore::Value>> cases = {
        {"zero", 0},
        {"int.min", INT_MIN},
        {"int.max", INT_MAX},
        {"negative", -42},
        {"float", 0.1f},
        {"float.negzero", -0.0f},
        {"float.nan.payload", nan},
        {"float.denormal", std::numeric_limits<float>::denorm_min()},
        {"float.max", std::numeric_limits<float>::max()},
        {"float.-inf", -std::numeric_limits<float>::infinity()},
        {"string.empty", std::string()},
        {"string.turkish", std::string("Şoför ığdır'dan İzmir'e ÇÖÜ")},
        {"string.nul", std::string("a\0b", 3)},
        {"color", Color{0.1f, 0.2f, 0.3f, 0.4f}},
        {"color.odd", Color{-0.0f, nan, 1e-40f, 2.5f}},
        // Keys are case-sensitive and taken byte for byte: no case folding, no normalisation.
        {"sürücü.adı", std::string("lower")},
        {"Sürücü.Adı", std::string("upper")},
        {"SÜRÜCÜ.ADI", std::string("caps")},
        {"ışık", 1},
        {"işik", 2},
        {"", 7},
    };

    {
        // The block ends without Flush or Close, so the values found after reopening were written
        // by the store's destructor.
        PrefsStore store;
        ASSERT_TRUE(store.Open(file_));
        for (const auto& [key, value] : cases) {
            std::visit(
                [&, &key = key](const auto& v) {
                    using T = std::decay_t<decltype(v)>;
                    // The branches must be chosen at compile time: the lambda is instantiated for
                    // every type in the variant, and a call such as SetInt with a string would not
                    // compile.
                    if constexpr (std::is_same_v<T, int>)
                        store.SetInt(key, v);
                    else if constexpr (std::is_same_v<T, float>)
                        store.SetFloat(key, v);
                    else if constexpr (std::is_same_v<T, std::string>)
                        store.SetString(key, v);
                    else
                        store.SetColor(key, v);
                },
                value);
        }
        // Runs only after all keys are set. If two keys that differ in case were folded into one,
        // the later value would have replaced the earlier one and the comparison would fail here.
        for (const auto& [key, value] : cases) {
            ASSERT_NE(store.Find(key), nullptr) << key;
            EXPECT_TRUE(SameBits(*store.Find(key), value)) << "in memory: " << key;
        }
    }

    PrefsStore reopened;
    ASSERT_TRUE(reopened.Open(file_));
    for (const auto& [key, value] : cases) {
        ASSERT_NE(reopened.Find(key), nullptr) << key;
        EXPECT_TRUE(SameBits(*reopened.Find(key), value)) << "after reopen: " << key;
    }
    EXPECT_EQ(reopened.GetInt("int.min"), INT_MIN);
    // The explicit length 3 keeps the zero byte and the b after it; building the string from the
    // bare literal would stop at "a".
    EXPECT_EQ(reopened.GetString("string.nul"), std::string("a\0b", 3));
    EXPECT_EQ(reopened.GetColor("color"), (Color{0.1f, 0.2f, 0.3f, 0.4f}));
    EXPECT_EQ(reopened.GetString("Sürücü.Adı"), "upper");
}

TEST_F(PrefsStoreTest, MissingAndOtherTypedKeysReadAsDefaults) {
    {
        PrefsStore store;
        ASSERT_TRUE(store.Open(file_));
        // An absent key yields the zero value of the type asked for, so callers that must tell
        // "absent" from "stored 0" need HasKey or Find.
        EXPECT_FALSE(store.HasKey("volume"));
        EXPECT_EQ(store.Find("volume"), nullptr);
        EXPECT_EQ(store.GetInt("volume"), 0);
        EXPECT_EQ(store.GetFloat("volume"), 0.0f);
        EXPECT_EQ(store.GetString("volume"), "");
        EXPECT_EQ(store.GetColor("volume"), Color{});

        store.SetInt("laps", 3);
        store.SetFloat("volume", 0.75f);
        store.SetInt("name", 1);
        store.SetString("name", "Ayşe"); // a later Set of another type replaces the value
    }
    PrefsStore store;
    ASSERT_TRUE(store.Open(file_));
    EXPECT_TRUE(store.HasKey("laps"));
    EXPECT_FALSE(store.HasKey("Laps"));
    // No conversion between numeric types takes place: laps holds the int 3, yet GetFloat gives
    // 0.0 and not 3.0.
    EXPECT_EQ(store.GetFloat("laps"), 0.0f);
    EXPECT_EQ(store.GetString("laps"), "");
    EXPECT_EQ(store.GetColor("laps"), Color{});
    EXPECT_EQ(store.GetInt("volume"), 0);
    EXPECT_EQ(store.GetFloat("volume"), 0.75f);
    // Setting "name" as a string removed the earlier int 1, so the int getter falls back to 0
    // instead of finding the old value.
    EXPECT_EQ(store.GetInt("name"), 0);
    EXPECT_EQ(store.GetString("name"), "Ayşe");
}

TEST_F(PrefsStoreTest, ValuesReachTheFileOnlyWhenFlushed) {
    PrefsStore game;
    ASSERT_TRUE(game.Open(file_));
    game.SetInt("laps", 3);
    EXPECT_TRUE(game.HasUnsavedChanges());
    {
        // Opens the same file while the first store is still open. It sees only what is on disk,
        // and its successful Open also shows that the first store does not keep others out between
        // flushes.
        PrefsStore peek;
        ASSERT_TRUE(peek.Open(file_));
        EXPECT_FALSE(peek.HasKey("laps"));
    }
    game.Flush();
    EXPECT_FALSE(game.HasUnsavedChanges());
    {
        PrefsStore peek;
        ASSERT_TRUE(peek.Open(file_));
        EXPECT_EQ(peek.GetInt("laps"), 3);
    }

    // Re-setting what is already stored is not a change, bitwise, so a NaN set every frame
    // does not write every frame while 0.0 -> -0.0 does.
    game.SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    // Stores 0.0 first so that the later -0.0 differs in the sign bit alone, 0x00000000 against
    // 0x80000000, a change that == would miss.
    game.SetFloat("zero", 0.0f);
    game.Flush();
    game.SetInt("laps", 3);
    game.SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    EXPECT_FALSE(game.HasUnsavedChanges());
    game.SetFloat("zero", -0.0f);
    EXPECT_TRUE(game.HasUnsavedChanges());
    game.Flush();
}

TEST_F(PrefsStoreTest, FlushRewritesOnlyTheKeysThatChanged) {
    PrefsStore game;
    ASSERT_TRUE(game.Open(file_));
    game.SetInt("laps", 1);
    game.SetInt("cars", 1);
    game.Flush();
    {
        // Someone else updates "laps" behind the game's back; the game's next flush must
        // not put its stale copy back, because it did not change "laps" itself.
        PrefsStore other;
        ASSERT_TRUE(other.Open(file_));
        other.SetInt("laps", 2);
    }
    // Only cars is dirty here, going from 1 to 5. A flush that wrote the whole map would turn laps
    // from 2 back into the 1 still held in memory.
    game.SetInt("cars", 5);
    game.Flush();
    game.Flush(); // nothing dirty: must not write again either

    PrefsStore reopened;
    ASSERT_TRUE(reopened.Open(file_));
    EXPECT_EQ(reopened.GetInt("laps"), 2);
    EXPECT_EQ(reopened.GetInt("cars"), 5);
}

// One way to produce a damaged file: make writes it at the given path, and name ends up in the
// test's name.
struct BadStore {
    const char* name;
    std::function<void(const fs::path&)> make;
};

// Fills a store with 200-character strings, the letter cycling through a to z, and leaves the
// writing to the destructor. With 400 keys that is 80,000 bytes of values, enough to span many
// pages. A failed ASSERT returns from this helper only, so the caller goes on unless it checks
// HasFatalFailure.
void MakeGoodStore(const fs::path& file, int keys) {
    PrefsStore store;
    ASSERT_TRUE(store.Open(file));
    for (int i = 0; i < keys; ++i)
        store.SetString("key." + std::to_string(i), std::string(200, char('a' + i % 26)));
}

const BadStore kBadStores[] = {
    {"garbage bytes",
     [](const fs::path& f) {
         // Repeatable filler instead of random bytes, so a failure can be reproduced. Byte 0 comes
         // out as 0, so the file does not start with SQLite's header text.
         std::string bytes(8192, '\0');
         for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = char((i * 7919u) >> 3);
         WriteBytes(f, bytes);
         // += appends to the file name without a separator, giving prefs.db-wal beside prefs.db.
         // With this file present, the test can check that a sidecar is moved along with its
         // database.
         WriteBytes(fs::path(f) += "-wal", "stale log from a crashed session");
     }},
    {"damaged table pages",
     [](const fs::path& f) {
         MakeGoodStore(f, 400);
         std::string bytes = ReadBytes(f);
         // Besides proving there are enough pages to damage, this keeps the unsigned subtraction
         // in the loop bound below from wrapping around.
         ASSERT_GT(bytes.size(), 4 * 4096u);
         // Starts at the second 4096-byte block, so the file header stays valid and the damage
         // lies in the pages behind it. The last block is spared too: with 20480 bytes, the blocks
         // at 4096, 8192 and 12288 are hit and the one at 16384 is not.
         for (size_t i = 4096; i < bytes.size() - 4096; i += 4096) {
             for (size_t j = 0; j < 16; ++j) bytes[i + j] = char(0xA5);
         }
         WriteBytes(f, bytes);
     }},
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name when it reports
// the parameter, instead of dumping the struct's raw bytes.
void PrintTo(const BadStore& store, std::ostream* os) { *os << store.name; }

class PrefsStoreBadFileTest : public PrefsStoreTest, public ::testing::WithParamInterface<BadStore> {};

TEST_P(PrefsStoreBadFileTest, IsMovedAsideUntouchedAndAFreshStoreStarts) {
    GetParam().make(file_);
    // A failed ASSERT inside make ends only that function, so this test has to stop itself before
    // it judges a file that was not prepared as intended.
    if (HasFatalFailure()) return;
    const std::string original = ReadBytes(file_);
    const fs::path wal = fs::path(file_) += "-wal";
    const bool hadWal = fs::exists(wal);
    const std::string originalWal = hadWal ? ReadBytes(wal) : "";
    const uint64_t since = Log::NextSequence();

    {
        PrefsStore store;
        EXPECT_TRUE(store.Open(file_));
        EXPECT_TRUE(store.IsOpen());
        // key.1 was in the table that the second case damages, so finding it would mean the old
        // contents had leaked into the new store.
        EXPECT_FALSE(store.HasKey("key.1"));
        EXPECT_TRUE(Log::ContainsSince(file_.string(), since));
        EXPECT_GE(ErrorsSince(since), 1u);
        // Written by the destructor and read back below, which shows that the replacement is a
        // working store on disk and not just a memory fallback.
        store.SetInt("laps", 4);
    }

    // Sidecars follow the main file under its new name, so the set still opens as one database.
    const auto aside = AsideFiles(dir_);
    std::vector<fs::path> mains;
    for (const auto& p : aside) {
        const std::string name = p.filename().string();
        if (!name.ends_with("-wal") && !name.ends_with("-shm")) mains.push_back(p);
    }
    ASSERT_EQ(mains.size(), 1u);
    EXPECT_EQ(ReadBytes(mains[0]), original) << "the player's old file must be kept exactly";
    if (hadWal) { EXPECT_EQ(ReadBytes(fs::path(mains[0]) += "-wal"), originalWal); }

    const uint64_t reopenedAt = Log::NextSequence();
    PrefsStore reopened;
    ASSERT_TRUE(reopened.Open(file_));
    EXPECT_EQ(reopened.GetInt("laps"), 4);
    EXPECT_EQ(ErrorsSince(reopenedAt), 0u);
    // The second Open must accept the fresh file as it is; one more moved-aside file would mean
    // that it was judged corrupt again.
    EXPECT_EQ(AsideFiles(dir_).size(), aside.size());
}

INSTANTIATE_TEST_SUITE_P(Corruption, PrefsStoreBadFileTest, ::testing::ValuesIn(kBadStores),
                         [](const auto& info) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, so "garbage bytes" becomes garbage_bytes. The cast to
                             // unsigned char is needed because isalnum is undefined for negative
                             // values, which a plain char may hold.
                             std::string name;
                             for (char c : std::string(info.param.name))
                                 name += std::isalnum((unsigned char)c) ? c : '_';
                             return name;
                         });

TEST_F(PrefsStoreTest, RepeatedCorruptionNeverOverwritesAnEarlierMovedAsideFile) {
    WriteBytes(file_, "first bad file, not sqlite at all");
    {
        PrefsStore store;
        ASSERT_TRUE(store.Open(file_));
    }
    // Both files are moved aside moments apart, so a new name built from a coarse clock alone
    // could clash with the first and replace it.
    WriteBytes(file_, "second bad file, same second");
    {
        PrefsStore store;
        ASSERT_TRUE(store.Open(file_));
    }

    std::vector<std::string> kept;
    for (const auto& p : AsideFiles(dir_)) kept.push_back(ReadBytes(p));
    // Sorted by content, so the check does not depend on which moved-aside name sorts first.
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(kept, (std::vector<std::string>{"first bad file, not sqlite at all",
                                              "second bad file, same second"}));
}

TEST_F(PrefsStoreTest, UnreadableRowIsSkippedAndTheRestOfTheStoreKept) {
    MakeGoodStore(file_, 3);
    // The tint row pairs type 4 with a two-byte blob and cannot be read as a value. The laps row
    // is inserted in the same raw way and must load, which shows that tint is skipped for its
    // contents and not because another program wrote it.
    ExecRaw(file_, "INSERT INTO prefs VALUES('tint', 4, x'0102'); INSERT INTO prefs VALUES('laps', 1, 5);");
    const uint64_t since = Log::NextSequence();

    PrefsStore store;
    ASSERT_TRUE(store.Open(file_));
    EXPECT_FALSE(store.HasKey("tint"));
    EXPECT_EQ(store.GetInt("laps"), 5);
    EXPECT_TRUE(store.HasKey("key.2"));
    EXPECT_TRUE(Log::ContainsSince("tint", since));
    // One unreadable row must not condemn the whole file, unlike the page damage tested above.
    EXPECT_TRUE(AsideFiles(dir_).empty());
}

// Sets or clears the immutable attribute, which holds even for root (who ignores file modes).
bool SetImmutable(const fs::path& p, bool on, std::string& why) {
    // A read-only descriptor is enough for the attribute calls, and it can also be opened on a
    // folder, which the read-only folder cases need.
    const int fd = open(p.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        why = std::strerror(errno);
        return false;
    }
    int flags = 0;
    // The current flags are read first and only the immutable bit is changed, since the set call
    // replaces the whole flag word and would otherwise clear the other attributes.
    bool ok = ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (ok) {
        flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        ok = ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    // errno has to be turned into text before close, which may overwrite it.
    if (!ok) why = std::strerror(errno);
    close(fd);
    return ok;
}

// A sound store the game may not write now: what makes it so, and what the log must blame.
struct BlockedStore {
    const char* name;
    const char* blame;   // part of the log line that says why
    bool readBack;       // its values are read into memory for the session
    // Blocks `file` (a good store) and returns what lifts the block, or sets `skip`.
    std::function<std::function<void()>(const fs::path& file, std::string& skip)> block;
};

// Makes a file or folder unwritable and returns the function that undoes it. Ordinary users get a
// mode change, with the old mode remembered for the undo; root ignores modes, so the immutable
// flag is used instead. If that flag cannot be set, skip gets the reason and the returned function
// is empty, so callers must look at skip first.
std::function<void()> ReadOnlyPath(const fs::path& p, fs::perms mode, std::string& skip) {
    if (geteuid() != 0) {
        const fs::perms old = fs::status(p).permissions();
        fs::permissions(p, mode);
        return [p, old] { fs::permissions(p, old); };
    }
    std::string why;
    if (!SetImmutable(p, true, why)) {
        skip = "running as root, which ignores file modes, on a filesystem that cannot mark " + p.string() +
               " immutable (" + why + ")";
        return {};
    }
    // Captures the path by value because it runs long after this function has returned.
    return [p] {
        std::string ignored;
        SetImmutable(p, false, ignored);
    };
}

// Cases that change the file's contents have nothing to undo, but still return a function that
// does nothing: the test treats an empty one without a skip reason as a broken setup.
const BlockedStore kBlockedStores[] = {
    {"another program's database", "not a preferences store", false,
     [](const fs::path& f, std::string&) -> std::function<void()> {
         // The good store is removed first, so that its prefs table is not in the file next to the
         // foreign one.
         fs::remove(f);
         ExecRaw(f, "CREATE TABLE scores(name TEXT, points INT);");
         return [] {};
     }},
    {"prefs table with other columns", "not a preferences store", false,
     [](const fs::path& f, std::string&) -> std::function<void()> {
         fs::remove(f);
         // The table has the expected name but columns k and v in place of key and value, so
         // looking at the table name alone would not be enough to reject it.
         ExecRaw(f, "CREATE TABLE prefs(k TEXT PRIMARY KEY, v); PRAGMA user_version=1;");
         return [] {};
     }},
    {"store of a later layout", "schema version 9", false,
     [](const fs::path& f, std::string&) -> std::function<void()> {
         ExecRaw(f, "PRAGMA user_version=9;");
         return [] {};
     }},
    {"read-only file", "no permission to read and write the file", true,
     [](const fs::path& f, std::string& skip) {
         return ReadOnlyPath(f, fs::perms::owner_read | fs::perms::group_read, skip);
     }},
    {"unreadable file", "no permission to read and write the file", false,
     [](const fs::path& f, std::string& skip) -> std::function<void()> {
         if (geteuid() == 0) {
             skip = "root reads every file whatever its mode, and nothing else denies reading";
             return {};
         }
         fs::permissions(f, fs::perms::none);
         return [f] { fs::permissions(f, fs::perms::owner_read | fs::perms::owner_write); };
     }},
    {"read-only folder", "is read-only", true,
     [](const fs::path& f, std::string& skip) {
         // The execute bit stays on so the file inside can still be reached; without the write bit
         // nothing can be created or removed in the folder.
         return ReadOnlyPath(f.parent_path(), fs::perms::owner_read | fs::perms::owner_exec, skip);
     }},
    {"locked by another copy of the game", "lock", false,
     [](const fs::path& f, std::string&) -> std::function<void()> {
         sqlite3* holder = nullptr;
         // In WAL mode BEGIN EXCLUSIVE alone still lets other connections read, so exclusive
         // locking mode is set as well to keep them out entirely. The connection must stay open
         // after this function ends, and the returned function takes over closing it.
         if (sqlite3_open(f.c_str(), &holder) != SQLITE_OK ||
             sqlite3_exec(holder, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr) !=
                 SQLITE_OK) {
             // The fatal ASSERT macros return without a value and cannot be used in a function
             // that returns one, so the failure is recorded and the code carries on.
             ADD_FAILURE() << "could not lock the store: " << sqlite3_errmsg(holder);
         }
         return [holder] {
             sqlite3_exec(holder, "COMMIT;", nullptr, nullptr, nullptr);
             sqlite3_close(holder);
         };
     }},
};

void PrintTo(const BlockedStore& store, std::ostream* os) { *os << store.name; }

class PrefsStoreBlockedTest : public PrefsStoreTest, public ::testing::WithParamInterface<BlockedStore> {};

TEST_P(PrefsStoreBlockedTest, IsLeftUntouchedAndTheGamePlaysOnFromMemory) {
    // The store lives one level below dir_, so blocking its folder leaves the fixture's own folder
    // writable.
    const fs::path folder = dir_ / "profile";
    const fs::path file = folder / "prefs.db";
    MakeGoodStore(file, 3);
    {
        PrefsStore store;
        ASSERT_TRUE(store.Open(file));
        store.SetInt("DahiliPara", 4321);
    }
    std::string skip;
    // Lifts the block exactly once, whether by the explicit call below or in the destructor when a
    // skip or failed ASSERT leaves early. std::exchange empties lift before calling it, so the
    // second attempt finds nothing to do. Without this, a read-only or immutable folder would
    // remain and TearDown could not delete it.
    struct Unblock {
        std::function<void()> lift;
        void operator()() {
            if (lift) std::exchange(lift, {})();
        }
        ~Unblock() { (*this)(); }
    } unblock{GetParam().block(file, skip)};
    // Has to come before the next check, because a case that cannot run here returns an empty
    // function along with its reason.
    if (!skip.empty()) GTEST_SKIP() << skip;
    ASSERT_TRUE(unblock.lift);
    const std::string original = ReadBytes(file);
    const uint64_t since = Log::NextSequence();

    {
        PrefsStore store;
        EXPECT_FALSE(store.Open(file));
        EXPECT_FALSE(store.IsOpen());
        EXPECT_TRUE(Log::ContainsSince(GetParam().blame, since)) << "the log says why";
        EXPECT_TRUE(Log::ContainsSince("memory only", since));
        EXPECT_GE(ErrorsSince(since), 1u);
        // Open returns false in every one of these cases, yet where the file could still be read
        // its values are loaded, so the player sees 4321 and not 0.
        EXPECT_EQ(store.GetInt("DahiliPara"), GetParam().readBack ? 4321 : 0);
        store.SetInt("DahiliPara", 5); // the session still plays
        // With no open file, Flush and Checkpoint must neither write to the blocked path nor drop
        // the value held in memory.
        store.Flush();
        store.Checkpoint();
        EXPECT_EQ(store.GetInt("DahiliPara"), 5);
    }
    EXPECT_EQ(ReadBytes(file), original) << "the player's file must stay exactly as it was";
    EXPECT_TRUE(AsideFiles(folder).empty());
    unblock();

    if (GetParam().readBack) {
        PrefsStore store;
        ASSERT_TRUE(store.Open(file));
        // Expects 4321 and not the 5 set during the blocked session: that value lived in memory
        // only and ended with its store.
        EXPECT_EQ(store.GetInt("DahiliPara"), 4321);
        EXPECT_TRUE(store.HasKey("key.2"));
    }
}

INSTANTIATE_TEST_SUITE_P(Blocked, PrefsStoreBlockedTest, ::testing::ValuesIn(kBlockedStores),
                         [](const auto& info) {
                             std::string name;
                             for (char c : std::string(info.param.name))
                                 name += std::isalnum((unsigned char)c) ? c : '_';
                             return name;
                         });

TEST_F(PrefsStoreTest, UnusableFolderKeepsWorkingInMemory) {
    struct Case {
        const char* name;
        const char* blame;
        // Returns the store's path, what lifts the block (or nothing), or sets `skip`.
        std::function<fs::path(const fs::path&, std::function<void()>&, std::string&)> blockedFile;
    };
    const Case cases[] = {
        {"parent is a regular file", "",
         [](const fs::path& dir, std::function<void()>&, std::string&) {
             // A path that runs through a regular file cannot be created by anyone, root included,
             // so this case needs neither a lift nor a skip.
             WriteBytes(dir / "blocker", "x");
             return dir / "blocker" / "profile" / "prefs.db";
         }},
        {"read-only folder of a fresh installation", "is read-only",
         [](const fs::path& dir, std::function<void()>& unblock, std::string& skip) {
             fs::create_directory(dir / "ro");
             unblock = ReadOnlyPath(dir / "ro", fs::perms::owner_read | fs::perms::owner_exec, skip);
             return dir / "ro" / "prefs.db";
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::function<void()> unblock;
        std::string skip;
        const fs::path file = c.blockedFile(dir_, unblock, skip);
        // GTEST_SKIP would leave the whole test and lose the remaining cases, so a case that
        // cannot run is only printed and passed over.
        if (!skip.empty()) {
            std::printf("skipping the %s: %s\n", c.name, skip.c_str());
            continue;
        }
        const uint64_t since = Log::NextSequence();

        PrefsStore store;
        EXPECT_FALSE(store.Open(file));
        EXPECT_FALSE(store.IsOpen());
        EXPECT_TRUE(Log::ContainsSince(file.string(), since));
        EXPECT_TRUE(Log::ContainsSince(c.blame, since));
        EXPECT_GE(ErrorsSince(since), 1u);

        store.SetColor("paint", Color{0.5f, 0.25f, 0.0f, 1.0f});
        store.Flush();
        store.Save();
        EXPECT_EQ(store.GetColor("paint"), (Color{0.5f, 0.25f, 0.0f, 1.0f}));
        // Flush and Save had nowhere to write, so the value must still count as unsaved and not be
        // marked clean.
        EXPECT_TRUE(store.HasUnsavedChanges());
        // Must happen before TearDown, which resets permissions on dir_ but not on the folder
        // below it.
        if (unblock) unblock();
    }
}

TEST_F(PrefsStoreTest, FailedFlushLogsOncePerStreakAndRetriesLater) {
    PrefsStore game;
    ASSERT_TRUE(game.Open(file_));
    game.SetInt("laps", 1);
    game.Flush();

    auto failFlushesWhileLocked = [&](int value) {
        sqlite3* holder = nullptr;
        ASSERT_EQ(sqlite3_open(file_.c_str(), &holder), SQLITE_OK);
        // BEGIN IMMEDIATE takes the write lock and holds it, so every flush of the game fails
        // until the rollback below.
        ASSERT_EQ(sqlite3_exec(holder, "BEGIN IMMEDIATE;", nullptr, nullptr, nullptr), SQLITE_OK);
        const uint64_t since = Log::NextSequence();
        game.SetInt("laps", value);
        // Four failed flushes stand for four frames of the same outage and together may add just
        // one error line.
        for (int frame = 0; frame < 4; ++frame) game.Flush();
        EXPECT_EQ(ErrorsSince(since), 1u);
        EXPECT_TRUE(game.HasUnsavedChanges());
        EXPECT_EQ(game.GetInt("laps"), value);
        sqlite3_exec(holder, "ROLLBACK;", nullptr, nullptr, nullptr);
        sqlite3_close(holder);
    };

    failFlushesWhileLocked(2);
    // No value is set again before this flush, so the 2 that reaches the file is the one kept
    // pending through the failed attempts.
    game.Flush();
    EXPECT_FALSE(game.HasUnsavedChanges());
    {
        PrefsStore peek;
        ASSERT_TRUE(peek.Open(file_));
        EXPECT_EQ(peek.GetInt("laps"), 2);
    }

    // The successful flush above ended the first streak, so the error count inside the helper must
    // be 1 again and not 0.
    failFlushesWhileLocked(3); // a new outage is reported again
    // No Flush comes between the outage and this call, so Close itself has to write the pending 3.
    game.Close();
    PrefsStore reopened;
    ASSERT_TRUE(reopened.Open(file_));
    EXPECT_EQ(reopened.GetInt("laps"), 3);
}

// The child must never return into the test runner: any failure there is an exit code.
[[noreturn]] void ChildFail() { _exit(3); }

TEST_F(PrefsStoreTest, KilledProcessKeepsFlushedValuesAndLosesUnflushedOnes) {
    for (const bool unflushedBatch : {false, true}) {
        SCOPED_TRACE(unflushedBatch ? "with an unflushed batch" : "all flushed");
        std::error_code ec;
        fs::remove_all(dir_ / "crash", ec);
        const fs::path file = dir_ / "crash" / "prefs.db";

        // The store is opened only in the child. SQLite connections must not be carried across a
        // fork, so the parent opens its own after the child is dead.
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            PrefsStore store;
            if (!store.Open(file)) ChildFail();
            for (int i = 0; i < 50; ++i) store.SetInt("lap." + std::to_string(i), i);
            store.SetString("driver", "Çağrı");
            store.Flush();
            if (unflushedBatch) {
                for (int i = 0; i < 50; ++i) store.SetInt("lap." + std::to_string(i), -1);
                store.SetInt("late", 1);
            }
            // SIGKILL cannot be caught and ends the process without running destructors. An
            // ordinary exit from this block would let the store's destructor write the unflushed
            // batch.
            raise(SIGKILL);
            ChildFail();
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        // A child that failed leaves with exit code 3 instead of dying by signal, so it is
        // reported here and not mistaken for a crash.
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child status " << status;

        const uint64_t since = Log::NextSequence();
        PrefsStore store;
        ASSERT_TRUE(store.Open(file));
        EXPECT_EQ(ErrorsSince(since), 0u);
        // Each lap must hold its own index. In the second run a -1 would mean that part of the
        // unflushed batch had reached the file.
        for (int i = 0; i < 50; ++i) EXPECT_EQ(store.GetInt("lap." + std::to_string(i)), i) << i;
        EXPECT_EQ(store.GetString("driver"), "Çağrı");
        EXPECT_FALSE(store.HasKey("late"));
    }
}

TEST_F(PrefsStoreTest, KillAtAnyMomentLeavesOneWholeFlushedFrame) {
    // The child flushes frame after frame, each frame setting every key to the frame number and
    // reporting it once flushed. Killed at arbitrary points, the store must reopen cleanly with
    // all keys from the same frame, no older than the last one reported.
    constexpr int kKeys = 40;
    for (int round = 0; round < 6; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        std::error_code ec;
        fs::remove_all(dir_ / "frames", ec);
        const fs::path file = dir_ / "frames" / "prefs.db";
        int pipeFds[2];
        ASSERT_EQ(pipe(pipeFds), 0);

        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(pipeFds[0]);
            PrefsStore store;
            if (!store.Open(file)) ChildFail();
            for (int frame = 1;; ++frame) {
                for (int k = 0; k < kKeys; ++k) store.SetInt("k" + std::to_string(k), frame);
                // Ties a second kind of value to the frame number and varies how much is written:
                // frame 57 stores 700 bytes, frame 50 stores none.
                store.SetString("blob", std::string(size_t(frame % 50) * 100, 'x'));
                store.Flush();
                if (write(pipeFds[1], &frame, sizeof frame) != sizeof frame) ChildFail();
            }
        }
        // Once the parent gives up its copy of the write end, the child holds the only one. Its
        // death then ends the stream, and the reading loop after the kill finishes instead of
        // blocking forever.
        close(pipeFds[1]);
        int acked = 0;
        // Gives 20, 57, 94, 131, 168 and 205 reported frames over the six rounds, so the kill
        // meets logs of different lengths.
        const int killAfter = 20 + round * 37;
        while (acked < killAfter) ASSERT_EQ(read(pipeFds[0], &acked, sizeof acked), ssize_t(sizeof acked));
        // Waits 0 to 265 microseconds, so the signal lands at different points of a flush and not
        // always right after a report.
        std::this_thread::sleep_for(std::chrono::microseconds(round * 53));
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        // Frames reported between the last read and the kill are still in the pipe. They are read
        // out so that acked really is the last frame the child confirmed.
        int frame = 0;
        while (read(pipeFds[0], &frame, sizeof frame) == ssize_t(sizeof frame)) acked = frame;
        close(pipeFds[0]);

        const uint64_t since = Log::NextSequence();
        PrefsStore store;
        ASSERT_TRUE(store.Open(file));
        EXPECT_EQ(ErrorsSince(since), 0u);
        const int stored = store.GetInt("k0");
        EXPECT_GE(stored, acked);
        // One frame more than acked is allowed: the child may have finished a flush and died
        // before reporting it. Two more is impossible, because each report is written before the
        // next frame starts.
        EXPECT_LE(stored, acked + 1);
        for (int k = 1; k < kKeys; ++k) EXPECT_EQ(store.GetInt("k" + std::to_string(k)), stored) << k;
        EXPECT_EQ(store.GetString("blob").size(), size_t(stored % 50) * 100);
    }
}

// Reads one integer straight from the file, as a second program would.
std::optional<int> StoredInt(const fs::path& file, const std::string& key) {
    sqlite3* db = nullptr;
    // Stays empty when the file, the table or the row is missing, so the caller can tell "not
    // stored" from a stored 0.
    std::optional<int> value;
    // Opened read-only so that the check cannot create a missing file or alter the one under test.
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?1", -1, &stmt, nullptr) == SQLITE_OK) {
            sqlite3_bind_text(stmt, 1, key.c_str(), -1, SQLITE_TRANSIENT);
            if (sqlite3_step(stmt) == SQLITE_ROW) value = sqlite3_column_int(stmt, 0);
        }
        // The statement has to go first, since sqlite3_close refuses a connection that still has
        // one. Finalizing a null statement after a failed prepare does nothing.
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    return value;
}

// A real small filesystem, seen only by this test process: a private mount namespace, so
// nothing outside ever sees it and it needs no clean-up beyond the unmount.
class SmallDisk {
public:
    // Leaves the reason in why_ if a step fails, instead of failing the test, so the caller can
    // skip. An empty WhyNot() therefore means that the disk is mounted.
    SmallDisk(const fs::path& at, size_t bytes) : at_(at) {
        fs::create_directories(at);
        if (unshare(CLONE_NEWNS) != 0) {
            why_ = std::string("cannot make a private mount namespace (") + std::strerror(errno) +
                   "); run as root to simulate a full disk";
            return;
        }
        // A new namespace starts as a copy and may still share mount events with the one it came
        // from. Marking everything private first keeps the tmpfs from appearing outside this
        // process.
        if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            mount("prefs-test", at.c_str(), "tmpfs", 0, ("size=" + std::to_string(bytes)).c_str()) != 0) {
            why_ = std::string("cannot mount a small tmpfs (") + std::strerror(errno) + ")";
            return;
        }
        mounted_ = true;
    }
    // MNT_DETACH takes the mount out of the tree even if a file on it is still open. It has to be
    // gone before TearDown, because a mount point cannot be removed.
    ~SmallDisk() {
        if (mounted_) umount2(at_.c_str(), MNT_DETACH);
    }
    const std::string& WhyNot() const { return why_; }

    // Writes a file until the filesystem refuses another byte.
    void Fill(const fs::path& file) {
        const int fd = open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        ASSERT_GE(fd, 0);
        const std::string chunk(512, 'f');
        while (write(fd, chunk.data(), chunk.size()) > 0) {}
        // When a 512-byte write is refused, a smaller one may still fit, so the size halves from
        // 256 down to 1 until not even a single byte is accepted.
        for (size_t n = 256; n > 0; n /= 2)
            while (write(fd, chunk.data(), n) > 0) {}
        close(fd);
    }

private:
    fs::path at_;
    bool mounted_ = false;
    std::string why_;
};

TEST_F(PrefsStoreTest, FullDiskSavesTheValuesThatFitAndRetriesTheRest) {
    const fs::path disk = dir_ / "disk";
    // One mebibyte: room for the 300 KiB string once the filler is gone, yet small enough to fill
    // quickly. Declared before the stores, so it is destroyed and unmounted after them.
    SmallDisk small(disk, 1 << 20);
    if (!small.WhyNot().empty()) GTEST_SKIP() << small.WhyNot();
    const fs::path file = disk / "prefs.db";
    const fs::path filler = disk / "filler";

    PrefsStore game;
    ASSERT_TRUE(game.Open(file));
    for (int i = 0; i < 30; ++i) game.SetInt("gorevkilit" + std::to_string(i), 1);
    game.SetInt("DahiliPara", 1000);
    game.SetInt("FinishedLvl0", 0);
    game.Checkpoint();
    // From here on the files cannot grow, so the small writes below have to find room in the space
    // the store already occupies.
    small.Fill(filler);

    const uint64_t since = Log::NextSequence();
    // Stays pending through all 40 frames. If a flush were all or nothing, this one value would
    // hold back the coins as well.
    game.SetString("plaka", std::string(300 * 1024, 'P')); // far more than is left
    for (int frame = 1; frame <= 40; ++frame) {
        game.SetInt("DahiliPara", 1000 + frame * 100);
        // Changes at frames 10, 20, 30 and 40, giving 1 to 4, so in most frames the coins are the
        // only small value to save.
        if (frame % 10 == 0) game.SetInt("FinishedLvl0", frame / 10);
        game.Flush();
        // Read through a separate connection after every frame, as the store's own getter would
        // return the value from memory even if nothing had been written.
        EXPECT_EQ(StoredInt(file, "DahiliPara"), 1000 + frame * 100) << "coins of frame " << frame;
    }
    EXPECT_EQ(StoredInt(file, "FinishedLvl0"), 4);
    EXPECT_TRUE(game.HasUnsavedChanges()) << "the long string is still waiting";
    EXPECT_EQ(ErrorsSince(since), 1u) << "one line for the whole outage";
    EXPECT_TRUE(Log::ContainsSince("that fit", since));

    // Room again: the value that waited is saved with the next flush.
    fs::remove(filler);
    game.SetInt("DahiliPara", 9000);
    game.Flush();
    EXPECT_FALSE(game.HasUnsavedChanges());
    EXPECT_TRUE(Log::ContainsSince("works again", since));
    game.Close();

    PrefsStore reopened;
    ASSERT_TRUE(reopened.Open(file));
    EXPECT_EQ(reopened.GetInt("DahiliPara"), 9000);
    EXPECT_EQ(reopened.GetInt("FinishedLvl0"), 4);
    EXPECT_EQ(reopened.GetString("plaka").size(), 300u * 1024);
    EXPECT_EQ(reopened.GetInt("gorevkilit29"), 1);
    reopened.Close();

    // A launch on a full disk (no room even for SQLite's side files) still shows the progress.
    small.Fill(filler);
    const std::string original = ReadBytes(file);
    {
        PrefsStore later;
        // The result is deliberately not checked: whether the store opens or falls back to memory
        // on a full disk, the old values must be readable and the file unchanged.
        later.Open(file);
        EXPECT_EQ(later.GetInt("DahiliPara"), 9000);
        EXPECT_EQ(later.GetString("plaka").size(), 300u * 1024);
    }
    EXPECT_EQ(ReadBytes(file), original);
    EXPECT_TRUE(AsideFiles(disk).empty());
}

// A backup or a copy tool may take prefs.db alone, without its write-ahead log: at each of the
// game's natural pauses the main file must hold everything saved so far.
TEST_F(PrefsStoreTest, MainFileAloneHoldsEverySavedValueAfterTheGamesPauses) {
    struct Moment {
        const char* name;
        // Triggers the pause on a running World; nothing in the loop below calls Checkpoint
        // directly.
        std::function<void(World&)> happen;
    };
    const Moment moments[] = {
        {"going to the background", [](World& w) { w.NotifyAppPause(true); }},
        {"a scene load",
         [](World& w) {
             ASSERT_TRUE(w.Scenes().LoadSceneFromData("Next", Json{{"objects", {{{"name", "Thing"}}}}}));
         }},
        {"quitting", [](World& w) { w.Prefs().Close(); }},
    };
    for (const Moment& m : moments) {
        SCOPED_TRACE(m.name);
        const fs::path folder = dir_ / "live";
        const fs::path copy = dir_ / "copy" / "prefs.db";
        std::error_code ec;
        fs::remove_all(folder, ec);
        fs::remove_all(copy.parent_path(), ec);
        fs::create_directories(copy.parent_path());

        World world;
        ASSERT_TRUE(world.Prefs().Open(folder / "prefs.db"));
        world.Prefs().SetInt("DahiliPara", 2500);
        world.Prefs().SetString("plaka", "34 ABC 42");
        // No Flush is called here: running one frame is what saves the values, as the next line
        // checks.
        world.RunFrame(1.0f / 60);
        ASSERT_FALSE(world.Prefs().HasUnsavedChanges());
        // Saved, but only into the log beside the file so far.
        fs::copy_file(folder / "prefs.db", copy);
        // Confirms the starting point: the main file alone does not have the value yet, so finding
        // it later must be the work of the moment under test.
        EXPECT_EQ(StoredInt(copy, "DahiliPara"), std::nullopt);
        // copy_file without an overwrite option fails if the target exists, so the first copy has
        // to go before the second is made.
        fs::remove(copy);

        m.happen(world);
        // Copied while world is still alive, so its destructor cannot be what moved the values
        // into the main file.
        fs::copy_file(folder / "prefs.db", copy);
        PrefsStore backup;
        ASSERT_TRUE(backup.Open(copy));
        EXPECT_EQ(backup.GetInt("DahiliPara"), 2500);
        EXPECT_EQ(backup.GetString("plaka"), "34 ABC 42");
    }
}

} // namespace
} // namespace engine
