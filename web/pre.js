// Runs inside the web player's script before the game starts.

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
