#pragma once
#include <filesystem>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <variant>
#include <vector>

#include "engine/math/Color.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// The game's persistent key-value store. Reads come from memory; changed keys are written to
// SQLite in one transaction by Flush(), which the frame loop calls at the end of every frame,
// and by Save(). Only a file SQLite finds corrupt (or not a database at all) is moved aside and
// started fresh; a store that cannot be opened for any other reason (permissions, a read-only
// folder, a lock, a store of another layout) is left untouched and the game plays from memory.
class PrefsStore {
public:
    using Value = std::variant<int, float, std::string, Color>;

    PrefsStore();
    ~PrefsStore();
    PrefsStore(const PrefsStore&) = delete;
    PrefsStore& operator=(const PrefsStore&) = delete;

    // Opens (or creates) the database file; returns false only when not even a fresh store
    // could be created there, in which case the store keeps working in memory.
    bool Open(const std::filesystem::path& file);
    void Close();
    bool IsOpen() const { return db_ != nullptr; }
    const std::filesystem::path& FilePath() const { return file_; }

    // A key that is missing, or stored with another type, reads as that type's default:
    // 0, 0.0f, "" or Color{} (opaque black).
    int GetInt(const std::string& key) const;
    float GetFloat(const std::string& key) const;
    std::string GetString(const std::string& key) const;
    Color GetColor(const std::string& key) const;
    void SetInt(const std::string& key, int value);
    void SetFloat(const std::string& key, float value);
    void SetString(const std::string& key, const std::string& value);
    void SetColor(const std::string& key, const Color& value);
    bool HasKey(const std::string& key) const;
    const Value* Find(const std::string& key) const;

    // Writes every changed key now.
    void Save();
    // Writes the keys changed since the last write, if any; cheap when nothing changed. When
    // the one transaction fails, the keys that still fit are saved one by one, smallest first,
    // and the rest kept to retry.
    void Flush();
    // Flushes, then copies the write-ahead log into the main file, so that file alone holds
    // everything saved (a backup or copy tool may take only prefs.db). Called when the game
    // goes to the background, on scene loads and at close.
    void Checkpoint();
    bool HasUnsavedChanges() const { return !dirty_.empty(); }

    // The store the running game uses (owned by the world).
    static PrefsStore& Instance();

private:
    // Why a database could not be used, and whether the file itself is to blame (then it is
    // moved aside) or only the moment is (locked by another copy of the game, disk full).
    struct OpenFailure {
        bool fileIsBad = false;
        bool readable = true; // false: a database of another layout, not to be read as ours
        int code = 0;         // SQLite's result code, 0 when SQLite itself did not fail
        std::string reason;
    };

    void Set(const std::string& key, Value value);
    bool OpenDatabase(const std::filesystem::path& file, OpenFailure& failure);
    bool LoadAll(OpenFailure& failure);
    // Reads what the store holds without writing anything, not even SQLite's side files.
    bool ReadOnlyLoad(const std::filesystem::path& file, int code);
    bool MoveAside(const std::string& reason);
    void CloseDatabase(bool checkpoint);
    bool WriteKeys(const std::vector<std::string>& keys, int& rc, std::string& error);
    static size_t StoredBytes(const Value& value);
    // What the folder or the file says about a failure, in words a player can act on.
    static std::string Blame(const std::filesystem::path& file, int code);

    sqlite3* db_ = nullptr;
    sqlite3_stmt* beginStmt_ = nullptr;
    sqlite3_stmt* upsertStmt_ = nullptr;
    sqlite3_stmt* commitStmt_ = nullptr;
    std::filesystem::path file_;
    std::unordered_map<std::string, Value> values_;
    std::unordered_set<std::string> dirty_;
    bool lastFlushFailed_ = false;
};

} // namespace engine
