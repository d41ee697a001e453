#pragma once
#include <filesystem>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <variant>

#include "math/Color.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// The game's persistent key-value store. Reads come from memory; changed keys are written to
// SQLite in one transaction by Flush(), which the frame loop calls at the end of every frame,
// and by Save(). A store that cannot be opened or is corrupt is moved aside and started fresh.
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
    // Writes the keys changed since the last write, if any; cheap when nothing changed.
    void Flush();
    bool HasUnsavedChanges() const { return !dirty_.empty(); }

    // The store the running game uses (owned by the world).
    static PrefsStore& Instance();

private:
    // Why a database could not be used, and whether the file itself is to blame (then it is
    // moved aside) or only the moment is (locked by another copy of the game, disk full).
    struct OpenFailure {
        bool fileIsBad = false;
        std::string reason;
    };

    void Set(const std::string& key, Value value);
    bool OpenDatabase(const std::filesystem::path& file, OpenFailure& failure);
    bool LoadAll(OpenFailure& failure);
    bool MoveAside(const std::string& reason);
    void CloseDatabase(bool checkpoint);
    bool WriteDirty(std::string& error);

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
