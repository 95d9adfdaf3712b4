// Thin owners of SQLite handles for the save store, with every return code checked; game
// code sees only SaveStore.h.
#pragma once

#include <sqlite3.h>

#include <filesystem>
#include <string>

#include "platform/core/Error.h"

namespace pa::sqlite {

// The file exists but is not a save store (garbage, truncated, another schema). The store
// moves such a file aside; every other failure (no permission, full disk, locked) is a plain
// EngineError and leaves the file where it is.
class InvalidStore : public EngineError {
public:
    // `reason` alone, e.g. "file is not a database"; `context` says what was being done.
    explicit InvalidStore(const std::string& reason, const std::string& context = {})
        : EngineError(context.empty() ? reason : context + ": " + reason), reason_(reason) {}
    const std::string& reason() const { return reason_; }

private:
    std::string reason_;
};

// Another connection (another copy of the game) held the lock past the busy timeout, or
// SQLite refused to wait for it because waiting could deadlock.
class Busy : public EngineError {
public:
    using EngineError::EngineError;
};

// Throws InvalidStore for the codes that mean "this file is damaged or foreign", Busy for a
// held lock, else EngineError. `what` says what was being done, e.g. "cannot read /x/save.db".
[[noreturn]] void fail(sqlite3* db, int rc, const std::string& what);

class Connection {
public:
    // Opens `file` read-write; `create` also makes it when missing.
    Connection(const std::filesystem::path& file, bool create);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    sqlite3* get() const { return db_; }
    const std::filesystem::path& file() const { return file_; }
    // Runs statements that return no rows we need.
    void exec(const char* sql);
    // Runs a statement returning one row of one column and gives that value as text.
    std::string queryText(const char* sql);
    [[noreturn]] void fail(int rc, const std::string& doing) const;

private:
    std::filesystem::path file_;
    sqlite3* db_ = nullptr;
};

class Statement {
public:
    Statement(const Connection& connection, const char* sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    sqlite3_stmt* get() const { return stmt_; }
    // Steps once; true when a row is ready, false when done. Throws on any error.
    bool step(const std::string& doing);
    // Resets and unbinds so the statement is ready for its next use.
    void reset();

private:
    const Connection& connection_;
    sqlite3_stmt* stmt_ = nullptr;
};

}  // namespace pa::sqlite
