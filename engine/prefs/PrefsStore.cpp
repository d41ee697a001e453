#include "engine/prefs/PrefsStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <limits>
#include <system_error>
#include <vector>

#include <unistd.h>

#include "engine/log/Log.h"

namespace engine {
namespace {

// Bumped only when the table layout changes; a store with any other layout is moved aside.
constexpr int kSchemaVersion = 1;

// A flush runs at the end of a frame, so it may wait only briefly for a lock held by another
// copy of the game (or a player poking at the file with the sqlite3 tool).
constexpr int kBusyTimeoutMs = 100;

// Stored type tags. These are on disk in players' stores: never renumber them.
enum Tag : int { kTagInt = 1, kTagFloat = 2, kTagString = 3, kTagColor = 4 };

// Floats are stored as their 32-bit pattern rather than as REAL: SQLite turns NaN into NULL,
// and a pattern keeps -0.0 and every NaN payload exactly as the game set it.
int64_t FloatToStored(float f) { return std::bit_cast<uint32_t>(f); }
float StoredToFloat(int64_t v) { return std::bit_cast<float>(static_cast<uint32_t>(v)); }

// A colour is one 16-byte blob (r, g, b, a float patterns, little-endian) so the four channels
// can never be half-written or read back from different saves.
using ColorBlob = std::array<unsigned char, 16>;

ColorBlob EncodeColor(const Color& c) {
    ColorBlob blob{};
    const float channels[4] = {c.r, c.g, c.b, c.a};
    for (int i = 0; i < 4; ++i) {
        const uint32_t bits = std::bit_cast<uint32_t>(channels[i]);
        for (int b = 0; b < 4; ++b) blob[i * 4 + b] = static_cast<unsigned char>(bits >> (8 * b));
    }
    return blob;
}

Color DecodeColor(const unsigned char* blob) {
    float channels[4];
    for (int i = 0; i < 4; ++i) {
        uint32_t bits = 0;
        for (int b = 0; b < 4; ++b) bits |= uint32_t(blob[i * 4 + b]) << (8 * b);
        channels[i] = std::bit_cast<float>(bits);
    }
    return Color{channels[0], channels[1], channels[2], channels[3]};
}

// Bitwise, so that setting the same NaN every frame does not count as a change while
// 0.0 -> -0.0 does.
bool SameValue(const PrefsStore::Value& a, const PrefsStore::Value& b) {
    if (a.index() != b.index()) return false;
    if (auto f = std::get_if<float>(&a)) {
        return std::bit_cast<uint32_t>(*f) == std::bit_cast<uint32_t>(std::get<float>(b));
    }
    if (auto c = std::get_if<Color>(&a)) return EncodeColor(*c) == EncodeColor(std::get<Color>(b));
    return a == b;
}

// Only a file SQLite itself calls damaged or foreign is moved aside. Everything else (no
// permission, a read-only folder, another program holding a lock, a full disk, an I/O error)
// says nothing against the player's progress, and moving the file would make the game start
// fresh while that progress still sits on disk.
bool BlamesTheFile(int rc) {
    switch (rc & 0xff) {
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB: return true;
    default: return false;
    }
}

// A failure that only waiting can cure: writing key by key would fail the same way, each
// attempt costing the whole busy timeout.
bool IsLockedOut(int rc) { return (rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED; }

std::string Describe(sqlite3* db, int rc) {
    std::string text = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    return text + " (code " + std::to_string(rc) + ")";
}

struct Statement {
    sqlite3_stmt* stmt = nullptr;
    ~Statement() { sqlite3_finalize(stmt); }
};

std::string PathText(const std::filesystem::path& p) {
    const std::u8string u8 = p.u8string();
    return std::string(u8.begin(), u8.end());
}

} // namespace

PrefsStore::PrefsStore() = default;

PrefsStore::~PrefsStore() { Close(); }

bool PrefsStore::Open(const std::filesystem::path& file) {
    Close();
    values_.clear();
    dirty_.clear();
    lastFlushFailed_ = false;
    file_ = file;

    if (file.has_parent_path()) {
        std::error_code ec;
        std::filesystem::create_directories(file.parent_path(), ec);
        if (ec) {
            Log::Error("prefs: cannot create the folder for " + PathText(file) + " (" + ec.message() +
                       "); keeping preferences in memory only");
            return false;
        }
    }

    OpenFailure failure;
    if (OpenDatabase(file, failure) && LoadAll(failure)) return true;
    // A bad store is moved aside exactly as we found it, so no checkpoint on close.
    CloseDatabase(false);

    if (failure.fileIsBad) {
        if (!MoveAside(failure.reason)) {
            Log::Error("prefs: cannot open " + PathText(file) + " (" + failure.reason +
                       "); keeping preferences in memory only");
            return false;
        }
        OpenFailure fresh;
        if (OpenDatabase(file, fresh) && LoadAll(fresh)) return true;
        CloseDatabase(false);
        Log::Error("prefs: cannot create a fresh store at " + PathText(file) + " (" + fresh.reason +
                   "); keeping preferences in memory only");
        return false;
    }

    // The file is fine but cannot be written now: leave it exactly as it is, and play on with
    // what it holds (when it can at least be read) so the player still sees their progress.
    const bool readBack = failure.readable && ReadOnlyLoad(file, failure.code);
    const std::string blame = Blame(file, failure.code);
    Log::Error("prefs: cannot use " + PathText(file) + " (" + (blame.empty() ? "" : blame + "; ") + failure.reason +
               "); playing on with preferences in memory only" +
               (readBack ? ", starting from the " + std::to_string(values_.size()) + " values it holds" : "") +
               ", and leaving the file as it is");
    return false;
}

bool PrefsStore::ReadOnlyLoad(const std::filesystem::path& file, int code) {
    auto load = [&](const std::string& name, int flags) {
        int rc = sqlite3_open_v2(name.c_str(), &db_, SQLITE_OPEN_READONLY | flags, nullptr);
        if (rc == SQLITE_OK) sqlite3_busy_timeout(db_, kBusyTimeoutMs);
        OpenFailure ignored;
        const bool loaded = rc == SQLITE_OK && LoadAll(ignored);
        CloseDatabase(false);
        return loaded;
    };
    if (load(PathText(file), 0)) return true;
    // A read-only folder or a full disk leaves SQLite no room for the shared-memory file it reads
    // a logged store with. With nothing in a log or a journal beside it, the main file holds
    // everything and nobody is copying pages into it, so it can be read as a plain file.
    if (IsLockedOut(code)) return false;
    for (const char* sibling : {"-wal", "-journal"}) {
        std::error_code ec;
        const std::filesystem::path side = std::filesystem::path(file) += sibling;
        if (std::filesystem::exists(side, ec) && std::filesystem::file_size(side, ec) != 0) return false;
        if (ec) return false;
    }
    std::string uri = "file:";
    for (char c : PathText(file)) {
        if (c == '%' || c == '?' || c == '#') {
            static constexpr char kHex[] = "0123456789ABCDEF";
            uri += {'%', kHex[(unsigned char)c >> 4], kHex[c & 0xf]};
        } else {
            uri += c;
        }
    }
    return load(uri + "?immutable=1", SQLITE_OPEN_URI);
}

std::string PrefsStore::Blame(const std::filesystem::path& file, int code) {
    const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
    // The store needs its folder writable too: SQLite keeps its log and lock files beside it.
    if (access(PathText(folder).c_str(), W_OK | X_OK) != 0) {
        return "the folder " + PathText(folder) + " is read-only (" + std::strerror(errno) + ")";
    }
    std::error_code ec;
    if (std::filesystem::exists(file, ec) && access(PathText(file).c_str(), R_OK | W_OK) != 0) {
        return "no permission to read and write the file (" + std::string(std::strerror(errno)) + ")";
    }
    if (IsLockedOut(code)) return "another program holds a lock on it";
    return "";
}

bool PrefsStore::OpenDatabase(const std::filesystem::path& file, OpenFailure& failure) {
    auto fail = [&](int rc, const std::string& what) {
        failure.fileIsBad = BlamesTheFile(rc);
        failure.code = rc;
        failure.reason = what + ": " + Describe(db_, rc);
        return false;
    };
    auto runPragma = [&](const char* sql, std::string& firstRow) {
        Statement s;
        int rc = sqlite3_prepare_v2(db_, sql, -1, &s.stmt, nullptr);
        if (rc != SQLITE_OK) return rc;
        rc = sqlite3_step(s.stmt);
        if (rc == SQLITE_ROW) {
            const unsigned char* text = sqlite3_column_text(s.stmt, 0);
            firstRow = text ? reinterpret_cast<const char*>(text) : "";
            return SQLITE_OK;
        }
        return rc == SQLITE_DONE ? SQLITE_OK : rc;
    };

    int rc =
        sqlite3_open_v2(PathText(file).c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) return fail(rc, "open");
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    // SQLite quietly falls back to reading when it may not write the file; every save would
    // then fail, so say so now.
    if (sqlite3_db_readonly(db_, "main") == 1) {
        failure.code = SQLITE_READONLY;
        failure.reason = "SQLite can only read it";
        return false;
    }

    // Everything up to the WAL switch only reads, so a store that turns out bad is left
    // byte-for-byte as the player's machine had it.
    std::string row;
    if ((rc = runPragma("PRAGMA quick_check", row)) != SQLITE_OK) return fail(rc, "quick_check");
    if (row != "ok") {
        failure.fileIsBad = true;
        failure.reason = "quick_check failed: " + row;
        return false;
    }

    if ((rc = runPragma("SELECT count(*) FROM sqlite_schema", row)) != SQLITE_OK) {
        return fail(rc, "reading the schema");
    }
    const bool empty = row == "0";
    if (!empty) {
        if ((rc = runPragma("PRAGMA user_version", row)) != SQLITE_OK) return fail(rc, "user_version");
        std::string columns;
        Statement s;
        rc = sqlite3_prepare_v2(db_, "SELECT name, pk FROM pragma_table_info('prefs') ORDER BY cid", -1,
                                &s.stmt, nullptr);
        if (rc != SQLITE_OK) return fail(rc, "reading the schema");
        while ((rc = sqlite3_step(s.stmt)) == SQLITE_ROW) {
            columns += reinterpret_cast<const char*>(sqlite3_column_text(s.stmt, 0));
            columns += sqlite3_column_int(s.stmt, 1) ? "*," : ",";
        }
        if (rc != SQLITE_DONE) return fail(rc, "reading the schema");
        // A sound database of another layout (a newer game's store, another program's file) is
        // not ours to move: it stays where it is and this session plays from memory.
        if (row != std::to_string(kSchemaVersion) || columns != "key*,type,value,") {
            failure.readable = false;
            failure.reason =
                "not a preferences store of this game (schema version " + row + ", prefs columns '" + columns + "')";
            return false;
        }
    }

    // WAL with synchronous=NORMAL: a commit is in the OS's hands the moment it returns, so a
    // killed game loses only what it had not flushed, without paying an fsync every frame.
    if ((rc = runPragma("PRAGMA journal_mode=WAL", row)) != SQLITE_OK) return fail(rc, "journal_mode");
    if (row != "wal") {
        Log::Warning("prefs: " + PathText(file) + " could not switch to WAL (journal mode is '" + row + "')");
    }
    if ((rc = sqlite3_exec(db_, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr)) != SQLITE_OK) {
        return fail(rc, "synchronous");
    }

    if (empty) {
        rc = sqlite3_exec(db_,
                          "BEGIN;"
                          "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)"
                          " WITHOUT ROWID;"
                          "PRAGMA user_version=1;"
                          "COMMIT;",
                          nullptr, nullptr, nullptr);
        static_assert(kSchemaVersion == 1, "keep the user_version written above in step");
        if (rc != SQLITE_OK) {
            sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
            return fail(rc, "creating the store");
        }
    }

    auto prepare = [&](const char* sql, sqlite3_stmt** out) {
        return sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, out, nullptr);
    };
    if ((rc = prepare("BEGIN IMMEDIATE", &beginStmt_)) != SQLITE_OK ||
        (rc = prepare("INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3)"
                      " ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value",
                      &upsertStmt_)) != SQLITE_OK ||
        (rc = prepare("COMMIT", &commitStmt_)) != SQLITE_OK) {
        return fail(rc, "preparing statements");
    }
    return true;
}

bool PrefsStore::LoadAll(OpenFailure& failure) {
    Statement s;
    int rc = sqlite3_prepare_v2(db_, "SELECT key, type, value FROM prefs", -1, &s.stmt, nullptr);
    std::unordered_map<std::string, Value> loaded;
    while (rc == SQLITE_OK || rc == SQLITE_ROW) {
        if ((rc = sqlite3_step(s.stmt)) != SQLITE_ROW) break;
        const char* keyText = reinterpret_cast<const char*>(sqlite3_column_text(s.stmt, 0));
        std::string key(keyText ? keyText : "", size_t(sqlite3_column_bytes(s.stmt, 0)));
        const int tag = sqlite3_column_int(s.stmt, 1);
        const int storage = sqlite3_column_type(s.stmt, 2);
        const int64_t number = sqlite3_column_int64(s.stmt, 2);
        bool ok = false;
        if (tag == kTagInt && storage == SQLITE_INTEGER && number >= std::numeric_limits<int32_t>::min() &&
            number <= std::numeric_limits<int32_t>::max()) {
            loaded.insert_or_assign(std::move(key), Value{static_cast<int>(number)});
            ok = true;
        } else if (tag == kTagFloat && storage == SQLITE_INTEGER && number >= 0 &&
                   number <= std::numeric_limits<uint32_t>::max()) {
            loaded.insert_or_assign(std::move(key), Value{StoredToFloat(number)});
            ok = true;
        } else if (tag == kTagString && storage == SQLITE_TEXT) {
            const char* text = reinterpret_cast<const char*>(sqlite3_column_text(s.stmt, 2));
            loaded.insert_or_assign(
                std::move(key),
                Value{std::string(text ? text : "", size_t(sqlite3_column_bytes(s.stmt, 2)))});
            ok = true;
        } else if (tag == kTagColor && storage == SQLITE_BLOB && sqlite3_column_bytes(s.stmt, 2) == 16) {
            const auto* blob = static_cast<const unsigned char*>(sqlite3_column_blob(s.stmt, 2));
            loaded.insert_or_assign(std::move(key), Value{DecodeColor(blob)});
            ok = true;
        }
        // One hand-edited row should not cost the player every other setting: skip it, and the
        // game's next Set of that key overwrites it.
        if (!ok) {
            Log::Warning("prefs: ignoring unreadable value of '" + key + "' in " + PathText(file_) +
                         " (type tag " + std::to_string(tag) + ")");
        }
    }
    if (rc != SQLITE_DONE) {
        failure.fileIsBad = BlamesTheFile(rc);
        failure.code = rc;
        failure.reason = "reading values: " + Describe(db_, rc);
        return false;
    }
    values_ = std::move(loaded);
    return true;
}

bool PrefsStore::MoveAside(const std::string& reason) {
    static constexpr const char* kSiblings[] = {"", "-wal", "-shm", "-journal"};
    auto withSuffix = [](std::filesystem::path p, const char* suffix) { return p += suffix; };
    auto anyExists = [&](const std::filesystem::path& p) {
        for (const char* suffix : kSiblings) {
            std::error_code ec;
            if (std::filesystem::exists(std::filesystem::symlink_status(withSuffix(p, suffix), ec)))
                return true;
        }
        return false;
    };
    if (!anyExists(file_)) return false;

    // The -wal/-shm siblings keep their suffix after the new name, so the moved-aside set still
    // opens as one database in the sqlite3 tool when someone looks at a player's report.
    const auto stamp =
        withSuffix(file_, (".corrupt-" + std::to_string(static_cast<long long>(std::time(nullptr)))).c_str());
    auto target = stamp;
    for (int n = 2; anyExists(target); ++n) target = withSuffix(stamp, ("-" + std::to_string(n)).c_str());

    for (const char* suffix : kSiblings) {
        const auto from = withSuffix(file_, suffix);
        std::error_code ec;
        if (!std::filesystem::exists(std::filesystem::symlink_status(from, ec))) continue;
        std::filesystem::rename(from, withSuffix(target, suffix), ec);
        // A stale -wal left beside a fresh store could be replayed into it, so any failed move
        // means we do not start fresh here.
        if (ec) {
            Log::Error("prefs: store " + PathText(file_) + " is unusable (" + reason + ") but " +
                       PathText(from) + " could not be moved aside (" + ec.message() + ")");
            return false;
        }
    }
    Log::Error("prefs: store " + PathText(file_) + " is unusable (" + reason + "); moved it aside to " +
               PathText(target) + " and starting with a fresh store");
    return true;
}

void PrefsStore::CloseDatabase(bool checkpoint) {
    sqlite3_finalize(beginStmt_);
    sqlite3_finalize(upsertStmt_);
    sqlite3_finalize(commitStmt_);
    beginStmt_ = upsertStmt_ = commitStmt_ = nullptr;
    if (!db_) return;
    if (!checkpoint) sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_close_v2(db_);
    db_ = nullptr;
}

void PrefsStore::Close() {
    if (!db_) return;
    Checkpoint();
    if (!dirty_.empty()) {
        Log::Error("prefs: closing " + PathText(file_) + " with " + std::to_string(dirty_.size()) +
                   " changes that could not be saved");
    }
    CloseDatabase(true);
}

void PrefsStore::Save() { Flush(); }

void PrefsStore::Checkpoint() {
    Flush();
    if (!db_) return;
    int logFrames = 0;
    int copiedFrames = 0;
    const int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, &logFrames, &copiedFrames);
    // Another program reading the store can hold part of the log back; the next checkpoint
    // takes it.
    if (rc != SQLITE_OK) {
        Log::Warning("prefs: cannot copy the log of " + PathText(file_) + " into the store (" + Describe(db_, rc) + ")");
    }
}

void PrefsStore::Flush() {
    if (dirty_.empty() || !db_) return;
    std::vector<std::string> keys(dirty_.begin(), dirty_.end());
    int rc = SQLITE_OK;
    std::string error;
    if (WriteKeys(keys, rc, error)) {
        dirty_.clear();
        if (lastFlushFailed_) Log::Info("prefs: saving to " + PathText(file_) + " works again");
        lastFlushFailed_ = false;
        return;
    }

    // One value that does not fit (a long string on a full disk) must not hold back the rest:
    // save what fits, one key at a time and smallest first, so coins and progress never wait
    // behind a large string. A lock blocks every key alike, so then the whole batch just waits.
    size_t saved = 0;
    if (!IsLockedOut(rc) && keys.size() > 1) {
        // On a full disk the log can start over in the room it already holds once its frames
        // are in the main file.
        if ((rc & 0xff) == SQLITE_FULL) sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
        std::vector<std::pair<size_t, std::string>> bySize;
        for (std::string& key : keys) bySize.emplace_back(StoredBytes(values_.at(key)), std::move(key));
        std::sort(bySize.begin(), bySize.end());
        for (auto& [bytes, key] : bySize) {
            int keyRc = SQLITE_OK;
            std::string keyError;
            if (WriteKeys({key}, keyRc, keyError)) {
                dirty_.erase(key);
                ++saved;
            }
        }
    }
    if (dirty_.empty()) {
        lastFlushFailed_ = false;
        return;
    }
    // The frame loop retries every frame; one line per outage is enough to diagnose it.
    if (!lastFlushFailed_) {
        const std::string blame = Blame(file_, rc);
        Log::Error("prefs: cannot save " + std::to_string(dirty_.size()) + " changes to " + PathText(file_) + " (" +
                   (blame.empty() ? "" : blame + "; ") + error + ")" +
                   (saved ? "; saved the " + std::to_string(saved) + " others that fit" : "") +
                   "; keeping them to retry");
    }
    lastFlushFailed_ = true;
}

size_t PrefsStore::StoredBytes(const Value& value) {
    if (const auto* text = std::get_if<std::string>(&value)) return text->size();
    return std::holds_alternative<Color>(value) ? sizeof(ColorBlob) : sizeof(int32_t);
}

bool PrefsStore::WriteKeys(const std::vector<std::string>& keys, int& rc, std::string& error) {
    auto run = [&](sqlite3_stmt* stmt) {
        const int stepRc = sqlite3_step(stmt);
        if (stepRc != SQLITE_DONE) {
            rc = stepRc;
            error = Describe(db_, stepRc);
        }
        sqlite3_reset(stmt);
        return stepRc == SQLITE_DONE;
    };
    auto rollback = [&] {
        if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        return false;
    };

    if (!run(beginStmt_)) return rollback();
    for (const std::string& key : keys) {
        const auto it = values_.find(key);
        if (it == values_.end()) continue;
        sqlite3_bind_text64(upsertStmt_, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
        ColorBlob blob;
        switch (it->second.index()) {
        case 0:
            sqlite3_bind_int(upsertStmt_, 2, kTagInt);
            sqlite3_bind_int(upsertStmt_, 3, std::get<int>(it->second));
            break;
        case 1:
            sqlite3_bind_int(upsertStmt_, 2, kTagFloat);
            sqlite3_bind_int64(upsertStmt_, 3, FloatToStored(std::get<float>(it->second)));
            break;
        case 2: {
            const std::string& text = std::get<std::string>(it->second);
            sqlite3_bind_int(upsertStmt_, 2, kTagString);
            sqlite3_bind_text64(upsertStmt_, 3, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
            break;
        }
        case 3:
            blob = EncodeColor(std::get<Color>(it->second));
            sqlite3_bind_int(upsertStmt_, 2, kTagColor);
            sqlite3_bind_blob(upsertStmt_, 3, blob.data(), int(blob.size()), SQLITE_STATIC);
            break;
        }
        const bool ok = run(upsertStmt_);
        sqlite3_clear_bindings(upsertStmt_);
        if (!ok) return rollback();
    }
    if (!run(commitStmt_)) return rollback();
    return true;
}

void PrefsStore::Set(const std::string& key, Value value) {
    auto [it, inserted] = values_.try_emplace(key, std::move(value));
    if (!inserted) {
        // The game re-applies many settings every frame; unchanged ones must not cost a write.
        if (SameValue(it->second, value)) return;
        it->second = std::move(value);
    }
    dirty_.insert(key);
}

void PrefsStore::SetInt(const std::string& key, int value) { Set(key, Value{value}); }
void PrefsStore::SetFloat(const std::string& key, float value) { Set(key, Value{value}); }
void PrefsStore::SetString(const std::string& key, const std::string& value) {
    Set(key, Value{std::in_place_type<std::string>, value});
}
void PrefsStore::SetColor(const std::string& key, const Color& value) { Set(key, Value{value}); }

const PrefsStore::Value* PrefsStore::Find(const std::string& key) const {
    const auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

bool PrefsStore::HasKey(const std::string& key) const { return values_.contains(key); }

int PrefsStore::GetInt(const std::string& key) const {
    const Value* v = Find(key);
    const int* p = v ? std::get_if<int>(v) : nullptr;
    return p ? *p : 0;
}

float PrefsStore::GetFloat(const std::string& key) const {
    const Value* v = Find(key);
    const float* p = v ? std::get_if<float>(v) : nullptr;
    return p ? *p : 0.0f;
}

std::string PrefsStore::GetString(const std::string& key) const {
    const Value* v = Find(key);
    const std::string* p = v ? std::get_if<std::string>(v) : nullptr;
    return p ? *p : std::string();
}

Color PrefsStore::GetColor(const std::string& key) const {
    const Value* v = Find(key);
    const Color* p = v ? std::get_if<Color>(v) : nullptr;
    return p ? *p : Color{};
}

} // namespace engine
