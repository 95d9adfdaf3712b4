// Repairing a damaged save store: the salvaged values go into a fresh store that is complete
// on disk before the damaged one is moved aside, under the exclusive store lock.
#include <atomic>
#include <string>

#include "platform/core/Error.h"
#include "platform/save/SaveStore.h"
#include "platform/save/detail/MoveAside.h"
#include "platform/save/detail/Salvage.h"
#include "platform/save/detail/Sqlite.h"
#include "platform/save/detail/StoreFiles.h"
#include "platform/save/detail/StoreRow.h"
#include "platform/save/detail/StoreSchema.h"

namespace pa {

namespace {

std::atomic<void (*)(std::string_view)> repairHook{nullptr};

void repairStep(std::string_view step) {
    if (auto hook = repairHook.load()) hook(step);
}

}  // namespace

void SaveStore::setRepairHookForTests(void (*hook)(std::string_view step)) {
    repairHook.store(hook);
}

bool SaveStore::repair(const std::filesystem::path& file, std::vector<std::string>& warnings,
                       std::string& notice) {
    const std::filesystem::path salvaged = withSuffix(file, kSalvagedSuffix);
    const std::filesystem::path dir = file.parent_path();
    if (repairPending(file)) {
        // An earlier repair stopped after its fresh store was complete: finish it.
        const std::filesystem::path aside = moveAside(file);
        syncFolder(dir);
        renameDurably(salvaged, file);
        warnings.push_back(
            "save store " + file.string() +
            ": finished an interrupted repair; the recovered values are in place" +
            (aside.empty() ? "" : "; kept the damaged original as " + aside.string()));
        // The counts went with the copy that was cut short; open() tells what is in place.
        return true;
    }
    std::string reason;
    try {
        // Another copy may have repaired the store while this one waited for the lock.
        openValid(file, std::chrono::steady_clock::now() + kOpenWait, warnings);
        return false;
    } catch (const sqlite::InvalidStore& invalid) {
        reason = invalid.reason();
    }
    const SalvagedValues values = salvageValues(file, kApplicationId);
    repairStep("values read");
    // The fresh store is complete and on disk before the damaged one leaves its place, so a
    // copy killed at any moment leaves the original or every salvaged value.
    const std::filesystem::path part = withSuffix(file, kPartSuffix);
    writeFreshStore(part, values.entries);
    repairStep("fresh store written");
    renameDurably(part, salvaged);
    repairStep("fresh store complete");
    const std::filesystem::path aside = moveAside(file);
    syncFolder(dir);
    repairStep("damaged store moved aside");
    renameDurably(salvaged, file);

    const std::size_t keptCount = values.entries.size();
    const std::string kept =
        std::to_string(keptCount) + " saved value" + (keptCount == 1 ? "" : "s");
    std::string lost;
    if (values.unreadable > 0)
        lost = ", " + std::to_string(values.unreadable) + " could not be read";
    if (values.lostPages > 0) {
        lost += ", the values on " + std::to_string(values.lostPages) + " unreadable page" +
                (values.lostPages == 1 ? " were" : "s were") + " lost";
    }
    warnings.push_back("save store " + file.string() + " is damaged or not a save store (" +
                       reason + "); copied " + kept + " into a fresh store" + lost +
                       "; kept the original as " + aside.string());
    notice = "Your saved progress was damaged. " + kept + (keptCount == 1 ? " was" : " were") +
             " recovered" + lost + ". The damaged file is kept as " + aside.string() + ".";
    return false;
}

void SaveStore::writeFreshStore(const std::filesystem::path& part,
                                const std::vector<Entry>& entries) {
    // Left by a repair that was cut short while the original stayed in place.
    for (const char* log : {"", "-journal"}) {
        std::error_code ignored;
        std::filesystem::remove(withSuffix(part, log), ignored);
    }
    sqlite::Connection db(part, true);
    db.exec(("PRAGMA page_size=" + std::to_string(kPageSize)).c_str());
    // A rollback journal, synced at commit: the finished file alone holds everything.
    db.exec("PRAGMA journal_mode=DELETE");
    db.exec("PRAGMA synchronous=FULL");
    db.exec("BEGIN IMMEDIATE");
    db.exec(kCreateTable);
    db.exec(("PRAGMA application_id=" + std::to_string(kApplicationId)).c_str());
    db.exec(("PRAGMA user_version=" + std::to_string(kSchemaVersion)).c_str());
    sqlite::Statement insert(db, "INSERT INTO store(key, kind, value) VALUES (?1, ?2, ?3)");
    for (const Entry& e : entries) {
        bindEntry(db, insert, e);
        insert.step("cannot save key " + keyText(e.key));
        insert.reset();
    }
    db.exec("COMMIT");
}

}  // namespace pa
