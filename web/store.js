// Runs inside the web player's script before the game starts: the keeper of the save folder.
//
// The save folder (/save, with the game's data folder /save/pocket-arcade in it) lives in the
// browser's IndexedDB, in the layout Emscripten's IDBFS reads back (one record per file or
// folder, keyed by its path). Every tab of a browser profile sees the same database, so one
// tab at a time owns it:
// - A tab owns the store while it holds the exclusive Web Lock "pocket-arcade-save-store".
//   Only the owner reads the folder from IndexedDB into memory (before the game starts) and
//   writes it back; a tab that is not the owner never writes. A page served without a
//   secure origin (plain HTTP from another computer) has no Web Locks: there the owner
//   holds a lease, a record in the same database (claimed in one transaction, renewed every
//   second and by every copy, lapsing four seconds after the last renewal). No other tab can
//   claim it before then, so a copy begun well before the lapse lands before any claim; later
//   the tab asks for the lease again first, and a tab that lost it writes nothing.
// - A second tab does not start the game: it shows "Pocket Arcade is open in another tab"
//   with a button. The button asks the owner (over a BroadcastChannel) to let go; the owner
//   stops its game, writes what it has not written yet, waits until IndexedDB has it, lets
//   go of the lock and shows the same notice. The lock passes to the waiting tab only then,
//   and it reads the folder fresh. A tab that had played before reloads to take over, so no
//   scene of its own holds values from before.
// - Writes go out in order: after each save the game asks for a copy (Module.persistData);
//   the copies of one task share one IndexedDB transaction, holding every file that changed
//   since the last copy (compared byte for byte, so two saves in one millisecond are not
//   mistaken for one) and the removal of files that are gone. IndexedDB commits
//   transactions of one database in the order they were made, so a later copy never loses
//   to an earlier one. Hiding or leaving the page (visibilitychange, pagehide) sends what
//   is left at once.
// - Module.store tells how the copies went: `issued` and `committed` count transactions,
//   idle() is true when IndexedDB has every save so far, and lastVisitFinished says whether
//   the last copy of the previous visit was committed (false when the page closed first):
//   each copy writes its name into the database in its own transaction.
(function () {
    var LOCK = 'pocket-arcade-save-store';
    var MOUNT = '/save';
    var FILES = 'FILE_DATA';
    var NOTICE = 'Pocket Arcade is open in another tab';
    // localStorage key: the last copy issued (its tab and number); the database keeps the last
    // one committed in a record of its own (without a timestamp, so the folder's reader passes
    // it by).
    var ISSUED_KEY = 'pocket-arcade.copy.issued';
    var COPY_KEY = 'pocket-arcade-copy';
    // sessionStorage key: this tab reloaded to take the store over.
    var TAKEOVER_KEY = 'pocket-arcade.takeover';
    // How long a starting tab waits for the lock before it tells the player where the game is
    // (a lease of a tab that closed without giving it back lapses in that time).
    var START_PATIENCE_MS = navigator.locks ? 1500 : 4500;
    // The lease, without Web Locks: its record's key (no file path, and without a timestamp
    // the folder's reader passes it by), how long it lasts and how often it is renewed or
    // asked for again.
    var LEASE_KEY = 'pocket-arcade-owner';
    var LEASE_MS = 4000;
    var LEASE_RENEW_MS = 1000;
    var LEASE_RETRY_MS = 500;
    // A copy is begun only this long before the lease would lapse, at the latest.
    var LEASE_MARGIN_MS = 1000;
    // When the lease this tab last wrote lapses (0: it holds none). While that is ahead no
    // other tab can claim it, so a copy begun before then lands before any claim of theirs
    // (the database keeps the transactions' order).
    var leaseUntil = 0;
    var useLease = !navigator.locks;
    var tabId = Date.now().toString(36) + Math.random().toString(36).slice(2);
    var leaseTimer = null;

    var keeper = {
        owner: false,
        issued: 0,
        committed: 0,
        failed: 0,
        lastVisitFinished: null,
        idle: function () {
            return !scheduled && keeper.committed + keeper.failed >= keeper.issued;
        },
    };
    Module.store = keeper;
    // Older name, used by the browser check.
    Module.persistIdle = keeper.idle;

    var db = null;
    // What IndexedDB holds, as this tab last wrote or read it: path -> bytes (files) or
    // null (folders).
    var known = {};
    var scheduled = false;
    // 'waiting' (for the lock), 'loading', 'playing', 'stopped' (let go to another tab).
    var phase = 'waiting';
    var started = false;
    var releaseLock = null;
    var waiters = [];
    var channel = typeof BroadcastChannel === 'function' ? new BroadcastChannel(LOCK) : null;

    function storage(kind) {
        try {
            return window[kind];
        } catch (e) {
            return null;
        }
    }

    function warn(text) {
        console.warn('pocket-arcade: warning: ' + text);
    }

    // The files and folders under the mount, as now in memory.
    function localEntries() {
        var out = {};
        var check = [MOUNT];
        while (check.length) {
            var dir = check.pop();
            FS.readdir(dir).forEach(function (name) {
                if (name === '.' || name === '..') return;
                var path = dir + '/' + name;
                var stat = FS.stat(path);
                if (FS.isDir(stat.mode)) {
                    out[path] = {stat: stat};
                    check.push(path);
                } else if (FS.isFile(stat.mode)) {
                    out[path] = {stat: stat, bytes: FS.readFile(path)};
                }
            });
        }
        return out;
    }

    function same(a, b) {
        if (a === b) return true;
        if (!a || !b || a.length !== b.length) return false;
        for (var i = 0; i < a.length; ++i)
            if (a[i] !== b[i]) return false;
        return true;
    }

    // One transaction with everything that changed; none when nothing did.
    function copy() {
        scheduled = false;
        if (!keeper.owner || !db) return;
        // A lease that may have lapsed (timers sleep in a hidden tab) may be another tab's by
        // now: it is asked for again first, and with it gone nothing is written.
        if (useLease && Date.now() >= leaseUntil - LEASE_MARGIN_MS) {
            scheduled = true;
            claimLease(db).then(function (mine) {
                scheduled = false;
                if (mine) copy();
                else lost();
            });
            return;
        }
        var local = localEntries();
        var puts = [];
        var removals = [];
        Object.keys(local).forEach(function (path) {
            var entry = local[path];
            var bytes = entry.bytes || null;
            if (path in known && (bytes === null ? known[path] === null : same(known[path], bytes))) return;
            puts.push(path);
        });
        Object.keys(known).forEach(function (path) {
            if (!(path in local)) removals.push(path);
        });
        if (!puts.length && !removals.length) return;
        var number = ++keeper.issued;
        var copyId = tabId + ':' + number;
        var marks = storage('localStorage');
        if (marks) marks.setItem(ISSUED_KEY, copyId);
        var previous = {};
        var transaction;
        try {
            transaction = db.transaction([FILES], 'readwrite');
            var files = transaction.objectStore(FILES);
            // Which copy this is, for the next visit to tell whether it landed.
            files.put({id: copyId}, COPY_KEY);
            // The lease runs on while this tab writes.
            var lease = useLease ? renewedLease() : null;
            if (lease) files.put(lease, LEASE_KEY);
            // Folders before the files in them, files before the folders they leave.
            puts.sort().forEach(function (path) {
                var entry = local[path];
                var record = {timestamp: entry.stat.mtime, mode: entry.stat.mode};
                if (entry.bytes) record.contents = entry.bytes;
                files.put(record, path);
                previous[path] = path in known ? known[path] : undefined;
                known[path] = entry.bytes || null;
            });
            removals.sort().reverse().forEach(function (path) {
                files.delete(path);
                previous[path] = known[path];
                delete known[path];
            });
        } catch (e) {
            failed(number, previous, e);
            return;
        }
        transaction.oncomplete = function () {
            keeper.committed = Math.max(keeper.committed, number);
            leaseHeld(lease);
            settle();
        };
        transaction.onabort = function () {
            failed(number, previous, transaction.error);
        };
        // Sent to the database now rather than when this task ends: the page may be closing.
        if (transaction.commit) transaction.commit();
    }

    // A copy that did not reach the database: what it held counts as unwritten again, so
    // the next copy carries it.
    function failed(number, previous, error) {
        keeper.failed++;
        Object.keys(previous).forEach(function (path) {
            if (previous[path] === undefined) delete known[path];
            else known[path] = previous[path];
        });
        // Whatever the database holds now, the next copy rewrites it.
        Object.keys(known).forEach(function (path) {
            if (known[path] !== null) known[path] = undefined;
        });
        warn('cannot keep progress in the browser storage: ' + error);
        settle();
    }

    function settle() {
        if (!keeper.idle()) return;
        var ready = waiters;
        waiters = [];
        ready.forEach(function (done) {
            done();
        });
    }

    function whenIdle() {
        return new Promise(function (done) {
            if (keeper.idle()) done();
            else waiters.push(done);
        });
    }

    // Asked by the game after each save: one copy at the end of this task.
    Module.persistData = function () {
        if (!keeper.owner || scheduled) return;
        scheduled = true;
        Promise.resolve().then(copy);
    };

    // Leaving the page: what is not written yet goes now (and a lease is given back, so the
    // next tab need not wait for it to lapse).
    function flushNow() {
        if (keeper.owner) copy();
    }
    document.addEventListener('visibilitychange', function () {
        if (document.visibilityState === 'hidden') flushNow();
    });
    window.addEventListener('pagehide', function () {
        flushNow();
        if (keeper.owner && useLease) {
            keeper.owner = false;
            dropLease();
        }
    });
    // A page brought back from the browser's page cache gave its claim up as it left:
    // start afresh.
    window.addEventListener('pageshow', function (event) {
        if (event.persisted) location.reload();
    });

    // --- Who owns the store -------------------------------------------------------

    // --- The lease, where there are no Web Locks -------------------------------------

    function leaseDb() {
        return new Promise(function (done) {
            IDBFS.getDB(MOUNT, function (error, database) {
                done(error ? null : database);
            });
        });
    }

    // The lease record as this tab writes it now.
    function renewedLease() {
        return {tab: tabId, until: Date.now() + LEASE_MS};
    }

    // A transaction that wrote `lease` has committed: it holds until then at least.
    function leaseHeld(lease) {
        if (lease) leaseUntil = Math.max(leaseUntil, lease.until);
    }

    // One transaction: the lease becomes this tab's when it is free, lapsed or already its
    // own. Resolves whether it is this tab's now.
    function claimLease(database) {
        return new Promise(function (done) {
            var mine = null;
            var transaction;
            try {
                transaction = database.transaction([FILES], 'readwrite');
            } catch (e) {
                done(false);
                return;
            }
            var files = transaction.objectStore(FILES);
            files.get(LEASE_KEY).onsuccess = function (event) {
                var lease = event.target.result;
                if (lease && lease.tab !== tabId && lease.until > Date.now()) return;
                mine = renewedLease();
                files.put(mine, LEASE_KEY);
            };
            transaction.oncomplete = function () {
                leaseHeld(mine);
                done(mine !== null);
            };
            transaction.onabort = function () {
                done(false);
            };
        });
    }

    // Asks for the lease until it comes or `patience` ms have gone (null: until it comes);
    // then keeps renewing it while this tab owns the store.
    function takeLease(patience) {
        var giveUp = patience === null ? Infinity : Date.now() + patience;
        return leaseDb().then(function (database) {
            // Without the database there is nothing to share: the store stays in memory.
            if (!database) return true;
            return new Promise(function (granted) {
                function ask() {
                    claimLease(database).then(function (mine) {
                        if (mine) {
                            keepLease(database);
                            granted(true);
                        } else if (Date.now() + LEASE_RETRY_MS > giveUp) {
                            granted(false);
                        } else {
                            setTimeout(ask, LEASE_RETRY_MS);
                        }
                    });
                }
                ask();
            });
        });
    }

    function keepLease(database) {
        clearInterval(leaseTimer);
        leaseTimer = setInterval(function () {
            claimLease(database).then(function (mine) {
                if (!mine) lost();
            });
        }, LEASE_RENEW_MS);
    }

    // Gives the lease back while it is surely this tab's (begun at once: the page may be
    // going).
    function dropLease() {
        clearInterval(leaseTimer);
        leaseTimer = null;
        var held = Date.now() < leaseUntil - LEASE_MARGIN_MS;
        leaseUntil = 0;
        if (!held) return Promise.resolve();
        return (db ? Promise.resolve(db) : leaseDb()).then(function (database) {
            if (!database) return;
            return new Promise(function (done) {
                var transaction = database.transaction([FILES], 'readwrite');
                transaction.objectStore(FILES).delete(LEASE_KEY);
                transaction.oncomplete = transaction.onabort = function () {
                    done();
                };
                if (transaction.commit) transaction.commit();
            });
        });
    }

    // Resolves true once this tab holds the lock (or the lease): at once, within `patience`
    // ms, or (with `patience` null) whenever the holder lets go; false when it did not come
    // in time.
    function takeLock(patience) {
        if (useLease) return takeLease(patience);
        var options = {mode: 'exclusive'};
        if (patience !== null && typeof AbortController === 'function') {
            var stop = new AbortController();
            setTimeout(function () {
                stop.abort();
            }, patience);
            options.signal = stop.signal;
        } else if (patience !== null) {
            options.ifAvailable = true;
        }
        return new Promise(function (granted) {
            navigator.locks
                .request(LOCK, options, function (lock) {
                    if (!lock) {
                        granted(false);
                        return null;
                    }
                    granted(true);
                    return new Promise(function (release) {
                        releaseLock = release;
                    });
                })
                .catch(function (error) {
                    if (error.name !== 'AbortError') warn('cannot take the save store: ' + error);
                    granted(false);
                });
        });
    }

    // Reads the folder from IndexedDB into memory; the game's files are then what this tab
    // knows IndexedDB holds.
    function load() {
        phase = 'loading';
        return new Promise(function (done) {
            FS.syncfs(true, function (error) {
                if (error) {
                    warn('cannot read the browser storage, progress will not be kept: ' + error);
                } else {
                    db = IDBFS.dbs[MOUNT] || null;
                    var local = localEntries();
                    known = {};
                    Object.keys(local).forEach(function (path) {
                        known[path] = local[path].bytes || null;
                    });
                }
                lastCopyLanded(function (landed) {
                    keeper.lastVisitFinished = landed;
                    if (landed === false) warn('the last save of the previous visit did not reach the browser storage');
                    done();
                });
            });
        });
    }

    // Whether the last copy issued (in this profile) is the last one the database committed;
    // null when none was issued or the database cannot say.
    function lastCopyLanded(tell) {
        var marks = storage('localStorage');
        var issued = marks ? marks.getItem(ISSUED_KEY) : null;
        if (issued === null || !db) return tell(null);
        try {
            var read = db.transaction([FILES], 'readonly').objectStore(FILES).get(COPY_KEY);
            read.onsuccess = function () {
                tell(!!read.result && read.result.id === issued);
            };
            read.onerror = function () {
                tell(null);
            };
        } catch (e) {
            tell(null);
        }
    }

    function showNotice(text, button) {
        var box = document.getElementById('elsewhere');
        if (!box) return;
        box.querySelector('p').textContent = text;
        var take = box.querySelector('button');
        if (!take.dataset.bound) {
            take.dataset.bound = '1';
            take.addEventListener('click', takeOver);
        }
        take.hidden = !button;
        box.hidden = false;
    }

    function hideNotice() {
        var box = document.getElementById('elsewhere');
        if (box) box.hidden = true;
    }

    // The owner was asked to let go: stop the game, write what is left, wait for the
    // database, then let go and say where the game is.
    function letGo() {
        if (phase !== 'playing' && phase !== 'loading') return;
        phase = 'stopped';
        if (started && Module.pauseMainLoop) Module.pauseMainLoop();
        copy();
        whenIdle().then(function () {
            keeper.owner = false;
            return useLease ? dropLease() : null;
        }).then(function () {
            db = null;
            if (releaseLock) releaseLock();
            releaseLock = null;
            showNotice(NOTICE, true);
        });
    }

    // The lease went to another tab without this one letting go (it lapsed while this tab
    // slept): stop at once, writing nothing more.
    function lost() {
        if (!keeper.owner) return;
        keeper.owner = false;
        clearInterval(leaseTimer);
        leaseTimer = null;
        phase = 'stopped';
        if (started && Module.pauseMainLoop) Module.pauseMainLoop();
        showNotice(NOTICE, true);
    }

    function takeOver() {
        if (phase !== 'waiting' && phase !== 'stopped') return;
        if (started) {
            // The scene running here holds values from before: start afresh.
            var session = storage('sessionStorage');
            if (session) session.setItem(TAKEOVER_KEY, '1');
            location.reload();
            return;
        }
        phase = 'waiting';
        showNotice('Waiting for the other tab to save...', false);
        if (channel) channel.postMessage('let go');
        takeLock(null).then(function (granted) {
            if (granted) own();
        });
    }

    function own() {
        keeper.owner = true;
        load().then(function () {
            if (phase !== 'loading') return;
            phase = 'playing';
            hideNotice();
            started = true;
            removeRunDependency('save-folder');
        });
    }

    if (channel) {
        channel.onmessage = function (event) {
            if (event.data === 'let go' && keeper.owner) letGo();
        };
    }

    Module.preRun = Module.preRun || [];
    Module.preRun.push(function () {
        FS.mkdir(MOUNT);
        FS.mount(IDBFS, {}, MOUNT);
        addRunDependency('save-folder');
        // A tab closed a moment ago may still hold the lock while its page goes away.
        takeLock(START_PATIENCE_MS).then(function (granted) {
            if (granted) {
                own();
                return;
            }
            showNotice(NOTICE, true);
            var session = storage('sessionStorage');
            if (session && session.getItem(TAKEOVER_KEY)) {
                session.removeItem(TAKEOVER_KEY);
                takeOver();
            }
        });
    });
})();
