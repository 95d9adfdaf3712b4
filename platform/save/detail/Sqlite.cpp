/*
 * Wraps SQLite connections and prepared statements so that each failed call checked here ends in
 * an exception. A failing result code goes to throwFor, which picks the exception type that tells
 * callers whether the file is damaged, locked by someone else, or failing for another reason. A
 * Statement keeps a reference to its Connection for error messages, so the Connection must outlive
 * it. Callers bind values, call step until it returns false, then reset before the next use.
 */
#include "platform/save/detail/Sqlite.h"

namespace pa::sqlite {

namespace {

// Extended codes carry the primary code in their low byte: SQLITE_BUSY_SNAPSHOT is 517, and 517 &
// 0xff gives 5, SQLITE_BUSY, so it throws Busy.
[[noreturn]] void throwFor(int rc, const std::string& context, const std::string& reason) {
    const int primary = rc & 0xff;
    if (primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB) throw InvalidStore(reason, context);
    if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED) throw Busy(context + ": " + reason);
    throw EngineError(context + ": " + reason);
}

}  // namespace

void fail(sqlite3* db, int rc, const std::string& what) {
    const char* reason = db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    throwFor(rc, what, reason);
}

Connection::Connection(const std::filesystem::path& file, bool create) : file_(file) {
    const int flags = SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0);
    const int rc = sqlite3_open_v2(file.c_str(), &db_, flags, nullptr);
    if (rc != SQLITE_OK) {
        const std::string reason = db_ != nullptr ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        // A failed open can still hand back a handle, and the destructor does not run when a
        // constructor throws, so it is closed here, after its message was copied.
        sqlite3_close_v2(db_);
        db_ = nullptr;
        throwFor(rc, "cannot open save store " + file.string(), reason);
    }
    sqlite3_extended_result_codes(db_, 1);
    // SQLite quietly falls back to read-only for a write-protected file; every later save
    // would then fail, so refuse here with the reason players can act on.
    if (sqlite3_db_readonly(db_, "main") == 1) {
        sqlite3_close_v2(db_);
        db_ = nullptr;
        throw EngineError("cannot write save store " + file.string() + ": the file is read-only");
    }
}

Connection::~Connection() {
    if (db_ != nullptr) sqlite3_close_v2(db_);
}

void Connection::exec(const char* sql) {
    const int rc = sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) fail(rc, std::string("cannot run \"") + sql + "\"");
}

std::string Connection::queryText(const char* sql) {
    Statement statement(*this, sql);
    if (!statement.step(std::string("no result from \"") + sql + "\"")) {
        throw EngineError("no result from \"" + std::string(sql) + "\" on " + file_.string());
    }
    // The text belongs to the statement and dies with it; the returned string is a copy made
    // before that. An SQL NULL gives an empty string.
    const unsigned char* text = sqlite3_column_text(statement.get(), 0);
    return text != nullptr ? reinterpret_cast<const char*>(text) : "";
}

void Connection::fail(int rc, const std::string& doing) const {
    sqlite::fail(db_, rc, doing + " (" + file_.string() + ")");
}

Statement::Statement(const Connection& connection, const char* sql) : connection_(connection) {
    const int rc =
        sqlite3_prepare_v3(connection.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt_, nullptr);
    if (rc != SQLITE_OK) connection.fail(rc, std::string("cannot prepare \"") + sql + "\"");
}

Statement::~Statement() {
    sqlite3_finalize(stmt_);
}

bool Statement::step(const std::string& doing) {
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    // The message belongs to this failure; read it before reset can replace it.
    std::string reason = sqlite3_errmsg(connection_.get());
    reset();
    throwFor(rc, doing + " (" + connection_.file().string() + ")", reason);
}

void Statement::reset() {
    // The return code repeats the last step's outcome, already handled by step().
    sqlite3_reset(stmt_);
    // sqlite3_reset keeps the bindings; clearing them makes a parameter left unbound next time
    // NULL instead of the previous row's value.
    sqlite3_clear_bindings(stmt_);
}

}  // namespace pa::sqlite
