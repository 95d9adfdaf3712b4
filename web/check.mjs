// The web player in headless Chromium (Debian's), driven by playwright-core:
//   node web/check.mjs            the check: load, first frame, a picture that is not blank,
//                                 the burger run begun with a tap, steered with a drag,
//                                 paused by leaving the tab, finished; after a reload the
//                                 level counter is kept.
//   node web/check.mjs --measure  download size, time to the first frame, and frame times
//                                 of a runner and of the fruit farm with 5,000 apples.
// Prints one line per step; exits 1 on the first failure, naming it.
import {readdir, stat} from 'node:fs/promises';
import {join} from 'node:path';
import {chromium} from 'playwright-core';
import {serve, siteDir} from './serve.mjs';

const chromiumArgs = ['--no-sandbox', '--use-gl=swiftshader', '--enable-unsafe-swiftshader'];
// Canvas points of the burger run's begin button (1080 x 1920, y up), as its scene places it.
const beginButton = {x: 540, y: 420};
const measuring = process.argv.includes('--measure');

let failed = false;
// The game's error messages seen since the last look.
const errors = [];
function step(ok, what, detail = '') {
    console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}${detail ? ': ' + detail : ''}`);
    if (!ok) {
        failed = true;
        throw new Error(what);
    }
}

const query = (page, path) => page.evaluate((p) => Module.ccall('pa_query', 'string', ['string'], [p]), path);

async function waitFor(page, path, wanted, seconds) {
    const until = Date.now() + seconds * 1000;
    let value;
    while (Date.now() < until) {
        value = await query(page, path);
        if (value === wanted) return value;
        await page.waitForTimeout(100);
    }
    return value;
}

async function open(page, url) {
    await page.goto(url);
    await page.waitForFunction(() => window.Module && Module.frameStats && Module.frameStats.frames > 2, null,
                               {timeout: 120000});
}

// Counts the colours of a picture, in the page (which has a PNG decoder).
async function colours(page, png) {
    return page.evaluate(async (data) => {
        const image = new Image();
        image.src = 'data:image/png;base64,' + data;
        await image.decode();
        const canvas = new OffscreenCanvas(image.width, image.height);
        const context = canvas.getContext('2d');
        context.drawImage(image, 0, 0);
        const pixels = context.getImageData(0, 0, image.width, image.height).data;
        const seen = new Set();
        for (let i = 0; i < pixels.length; i += 4 * 7) seen.add((pixels[i] << 16) | (pixels[i + 1] << 8) | pixels[i + 2]);
        return seen.size;
    }, png.toString('base64'));
}

// A canvas point (y up) in the page's CSS pixels.
async function toPage(page, point) {
    const box = await page.locator('canvas').boundingBox();
    return {x: box.x + (point.x / 1080) * box.width, y: box.y + (1 - point.y / 1920) * box.height};
}

// What the browser tells a page when its tab is left or shown again.
async function setHidden(page, hidden) {
    await page.evaluate((h) => {
        Object.defineProperty(document, 'hidden', {value: h, configurable: true});
        Object.defineProperty(document, 'visibilityState', {value: h ? 'hidden' : 'visible', configurable: true});
        document.dispatchEvent(new Event('visibilitychange'));
    }, hidden);
}

async function touch(client, type, points) {
    await client.send('Input.dispatchTouchEvent', {type, touchPoints: points.map((p) => ({x: p.x, y: p.y, id: 1}))});
}

async function check(page, base) {
    const brokenPath = await fetch(`${base}/%E0%A4%A`);
    step(brokenPath.status === 404 && (await fetch(`${base}/`)).ok, 'a broken request path is not found, and the server goes on');
    const client = await page.context().newCDPSession(page);
    const start = Date.now();
    await open(page, `${base}/?scene=burger1&seed=1`);
    step(true, 'first frame', `${Date.now() - start} ms after navigation`);
    const picture = await page.screenshot();
    const count = await colours(page, picture);
    step(count > 20, 'the first picture is not blank', `${count} colours`);
    step((await query(page, 'scene')) === 'burger1', 'burger1 is running');
    const level = await query(page, 'tag:Player.burgerPlayer.levelText.text');
    step(level === 'Level 1', 'a fresh store starts at level 1', level);

    const begin = await toPage(page, beginButton);
    await page.touchscreen.tap(begin.x, begin.y);
    step((await waitFor(page, 'tag:Player.burgerPlayer.began', 'true', 5)) === 'true', 'a tap on the begin button starts the run');
    const audio = await page.evaluate(() => (Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : 'none'));
    const played = await query(page, 'sound.last');
    step(audio === 'running' && played === 'tap', 'the first tap lets the game sound: audio ' + audio + ', last sound ' + played);

    // Drag right from the middle of the screen: the floating stick steers into the right lane.
    const from = await toPage(page, {x: 540, y: 900});
    await touch(client, 'touchStart', [from]);
    for (let i = 1; i <= 10; ++i) {
        await touch(client, 'touchMove', [{x: from.x + i * 12, y: from.y}]);
        await page.waitForTimeout(30);
    }
    const steered = await waitFor(page, 'tag:Player.x', '1.70000005', 5);
    await touch(client, 'touchEnd', []);
    step(Number(steered) > 1, 'a drag steers the runner', `x ${steered}`);

    // Leaving the tab pauses the game (its menu opens); back on the tab, Escape resumes.
    await setHidden(page, true);
    await page.waitForTimeout(300);
    const before = await query(page, 'tag:Player.z');
    await page.waitForTimeout(500);
    const after = await query(page, 'tag:Player.z');
    step(before === after, 'leaving the tab pauses the run', `z ${before} then ${after}`);
    await setHidden(page, false);
    await page.keyboard.press('Escape');
    await page.waitForTimeout(500);
    const resumed = await query(page, 'tag:Player.z');
    step(Number(resumed) > Number(after), 'Escape resumes it', `z ${resumed}`);

    step((await waitFor(page, 'timescale', '0', 90)) === '0', 'the run reaches the finish');
    const saved = await query(page, 'save.int.level');
    step(saved === '2', 'the finish saves the next level', saved);
    await page.waitForFunction(() => Module.persistIdle(), null, {timeout: 10000});

    await open(page, `${base}/?scene=burger1&seed=1`);
    const kept = await waitFor(page, 'tag:Player.burgerPlayer.levelText.text', 'Level 2', 10);
    step(kept === 'Level 2', 'after a reload the level counter is kept', kept);

    // Every shipped scene starts and draws without an error; a scene that is not there is
    // told in the error banner and the console, and the page goes on.
    const scenes = (await readdir(join(siteDir, '..', '..', 'scenes')))
        .filter((f) => f.endsWith('.json') && !f.startsWith('_'))
        .map((f) => f.slice(0, -5));
    const broken = [];
    for (const scene of scenes) {
        errors.length = 0;
        await open(page, `${base}/?scene=${scene}&seed=1`);
        await page.waitForTimeout(300);
        const running = await query(page, 'scene');
        const count = await colours(page, await page.screenshot());
        // (The boot scene goes on to the farm at once.)
        if ((running !== scene && scene !== 'boot') || count <= 20 || errors.length > 0)
            broken.push(`${scene} (${running}, ${count} colours${errors.length ? ', ' + errors[0] : ''})`);
    }
    step(broken.length === 0, `every shipped scene runs in the page (${scenes.length})`, broken.join('; '));
    errors.length = 0;
    await open(page, `${base}/?scene=nosuch&seed=1`);
    await page.waitForTimeout(300);
    step(errors.some((e) => e.includes('nosuch')), 'an unknown scene is reported and the page goes on',
         errors[0] ?? 'no error told');
}

// The median and 95th percentile of the last `seconds` of frames, in ms.
async function frameTimes(page, seconds) {
    await page.evaluate(() => {
        Module.frameStats.steps.length = 0;
        Module.frameStats.intervals.length = 0;
    });
    await page.waitForTimeout(seconds * 1000);
    return page.evaluate(() => {
        const pick = (list, q) => {
            const sorted = [...list].sort((a, b) => a - b);
            return sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))].toFixed(1);
        };
        const s = Module.frameStats;
        return `step median ${pick(s.steps, 0.5)} ms, p95 ${pick(s.steps, 0.95)} ms; ` +
               `frame interval median ${pick(s.intervals, 0.5)} ms (${s.intervals.length} frames)`;
    });
}

async function measure(page, base) {
    let bytes = 0;
    for (const file of ['index.html', 'pocket-arcade.js', 'pocket-arcade.wasm', 'pocket-arcade.data'])
        bytes += (await stat(join(siteDir, file))).size;
    console.log(`download: ${(bytes / 1e6).toFixed(2)} MB uncompressed (page, script, wasm, data)`);
    const start = Date.now();
    await open(page, `${base}/?scene=burger1&seed=1`);
    const first = await page.evaluate(() => Module.frameStats.firstFrameAt);
    console.log(`first frame: ${first.toFixed(0)} ms after navigation start (${Date.now() - start} ms seen by the driver)`);
    const begin = await toPage(page, beginButton);
    await page.touchscreen.tap(begin.x, begin.y);
    console.log(`runner (burger1, running): ${await frameTimes(page, 8)}`);
    await open(page, `${base}/?scene=fruit&seed=1`);
    const spawned = await page.evaluate(() =>
        Module.ccall('pa_spawn_scattered', 'number', ['string', 'number', 'number', 'number', 'number', 'number', 'number'],
                     ['apple', 5000, -7.5, 7.5, 0.18, -13, 13]));
    await page.waitForTimeout(1000);
    console.log(`fruit farm, ${spawned} apples: ${await frameTimes(page, 8)}`);
}

const server = await serve(0, '127.0.0.1');
const base = `http://127.0.0.1:${server.address().port}`;
const browser = await chromium.launch({executablePath: '/usr/bin/chromium', args: chromiumArgs});
try {
    const context = await browser.newContext({viewport: {width: 540, height: 960}, hasTouch: true});
    const page = await context.newPage();
    page.on('pageerror', (e) => console.log(`page error: ${e.message}`));
    page.on('console', (m) => {
        if (process.env.PA_WEB_CONSOLE) console.log(`console: ${m.text()}`);
        // The game's own errors (warnings aside), as the desktop player writes them to stderr.
        if (m.text().startsWith('pocket-arcade: ') && !m.text().startsWith('pocket-arcade: warning:'))
            errors.push(m.text());
    });
    await (measuring ? measure(page, base) : check(page, base));
} catch (e) {
    if (!failed) console.log(`FAIL ${e.message}`);
    failed = true;
} finally {
    await browser.close();
    server.close();
}
if (!measuring) console.log(failed ? 'web: 0 passed, 1 failed' : 'web: 1 passed, 0 failed');
process.exit(failed ? 1 : 0);
