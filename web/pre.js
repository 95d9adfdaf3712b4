// Runs inside the web player's script before the game starts.

// The save folder lives in the browser's IndexedDB: read back before the game's main runs,
// and written back after each save (the game calls Module.persistData). A browser that
// refuses the storage (private windows may) leaves the folder in memory: play goes on and
// the page's console says why progress will not be kept.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
    FS.mkdir('/save');
    FS.mount(IDBFS, {}, '/save');
    addRunDependency('save-folder');
    FS.syncfs(true, function (error) {
        if (error) console.warn('pocket-arcade: cannot read the browser storage, progress will not be kept: ' + error);
        removeRunDependency('save-folder');
    });
});

// One copy at a time: a save made while one runs asks for one more after it.
Module.persistData = (function () {
    var running = false;
    var again = false;
    function copy() {
        running = true;
        FS.syncfs(false, function (error) {
            running = false;
            if (error) console.warn('pocket-arcade: cannot keep progress in the browser storage: ' + error);
            if (again) {
                again = false;
                copy();
            }
        });
    }
    var persist = function () {
        if (running) again = true;
        else copy();
    };
    // True when every save so far is in the browser's storage.
    Module.persistIdle = function () {
        return !running && !again;
    };
    return persist;
})();

// Frame counts and times for the page's checks and measurements: the time of each step of
// the game (its frame and its drawing calls) and between animation frames, in ms.
Module.frameStats = {frames: 0, firstFrameAt: null, steps: [], intervals: []};
Module.preMainLoop = function () {
    Module.frameStats.stepStart = performance.now();
};
Module.postMainLoop = function () {
    var stats = Module.frameStats;
    var now = performance.now();
    if (stats.firstFrameAt === null) stats.firstFrameAt = now;
    else stats.intervals.push(now - stats.lastEnd);
    stats.lastEnd = now;
    stats.steps.push(now - stats.stepStart);
    stats.frames++;
    // Keep the last minute or so.
    if (stats.steps.length > 4000) {
        stats.steps.splice(0, 1000);
        stats.intervals.splice(0, 1000);
    }
};
