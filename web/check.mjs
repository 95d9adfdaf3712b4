// The web player in headless Chromium (Debian's), driven by playwright-core:
//   node web/check.mjs            the check: load, first frame, a picture that is not blank,
//                                 the burger run begun with a tap, steered with a drag,
//                                 paused by leaving the tab, finished; after a reload the
//                                 level counter is kept; every scene starts. Then the web
//                                 app's manifest; two tabs on one store (the second is told,
//                                 takes over, and neither loses a write); a write just before
//                                 the page closes; the game menu on a phone (390 x 844, touch)
//                                 with every entry reached by swipe and tap; a new build served
//                                 to an open page taken up by its service worker; a session
//                                 saved as a replay on the page and played by the desktop
//                                 player, every expect holding; and a reload with the server
//                                 gone (the service worker's copy).
//   node web/check.mjs --measure  download size, time to the first frame, and frame times
//                                 of a runner, of the fruit farm with 5,000 apples and after
//                                 six simulated hours, and of every shipped scene with its
//                                 begin button pressed.
// Prints one line per step; exits 1 on the first failure, naming it.
import {spawnSync} from 'node:child_process';
import {mkdtemp, readFile, readdir, rm, stat, writeFile} from 'node:fs/promises';
import {tmpdir} from 'node:os';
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
// A save as a game makes it: 1 when written.
const saveInt = (page, key, value) =>
    page.evaluate(([k, v]) => Module.ccall('pa_save_int', 'number', ['string', 'number'], [k, v]), [key, value]);
const menuItems = async (page) =>
    JSON.parse(await page.evaluate(() => Module.ccall('pa_menu_items', 'string', [], [])));
const frames = (page) => page.evaluate(() => (window.Module && Module.frameStats ? Module.frameStats.frames : 0));
// Waits until the game has drawn `count` more frames (a slow renderer draws few a second).
async function frameWait(page, count = 3) {
    const until = (await frames(page)) + count;
    await page.waitForFunction((n) => Module.frameStats.frames >= n, until, {timeout: 30000});
}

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
    const scenes = await shippedScenes();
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

// The page is an installable web app: its manifest names the game, stands alone, upright,
// with icons made from the desktop icon.
async function checkManifest(base) {
    const page = await (await fetch(`${base}/`)).text();
    const manifest = await (await fetch(`${base}/manifest.webmanifest`)).json();
    step(page.includes('rel="manifest" href="manifest.webmanifest"') && manifest.name === 'Pocket Arcade' &&
             manifest.display === 'standalone' && manifest.orientation === 'portrait',
         'the page links a web app manifest: standalone, portrait', `${manifest.name}, ${manifest.display}, ${manifest.orientation}`);
    const icons = [];
    for (const icon of manifest.icons) {
        const answer = await fetch(new URL(icon.src, `${base}/`));
        const bytes = (await answer.arrayBuffer()).byteLength;
        if (answer.ok && answer.headers.get('content-type') === icon.type && bytes > 0) icons.push(icon.sizes);
    }
    step(icons.length === manifest.icons.length && icons.includes('512x512') && icons.includes('192x192'),
         'its icons are served', icons.join(', '));
}

// Two tabs of one browser profile: the second does not play while the first owns the store,
// takes it over on request, and neither tab's writes are lost. Then a write just before a
// tab closes is there on the next visit. `lease`: as a page served without a secure origin
// runs, with no Web Locks.
async function checkTabs(browser, base, lease) {
    const context = await browser.newContext({viewport: {width: 390, height: 844}, hasTouch: true});
    const how = lease ? ' (no Web Locks: the lease)' : '';
    if (lease) await context.addInitScript(() => delete Navigator.prototype.locks);
    try {
        const first = await context.newPage();
        await open(first, `${base}/?scene=fruit&seed=1`);
        await saveInt(first, 'level', 5);
        const second = await context.newPage();
        await second.goto(`${base}/?scene=fruit&seed=1`);
        await second.locator('#elsewhere').waitFor({state: 'visible', timeout: 60000});
        const told = await second.locator('#elsewhere p').textContent();
        await second.waitForTimeout(500);
        step(told === 'Pocket Arcade is open in another tab' && (await frames(second)) === 0,
             'a second tab is told the game is open in another tab and does not start' + how, told);
        await second.click('#elsewhere button');
        await second.waitForFunction(() => Module.frameStats && Module.frameStats.frames > 2, null, {timeout: 60000});
        const level = await query(second, 'save.int.level');
        const firstStopped = await frames(first);
        await first.waitForTimeout(500);
        step(level === '5' && (await first.locator('#elsewhere').isVisible()) && (await frames(first)) === firstStopped,
             'it takes over with the first tab\'s write, and the first tab stops and shows the notice' + how,
             `level ${level}`);
        // The tab that let go may change its copy; it must never reach the store.
        await saveInt(first, 'best', 99);
        await saveInt(second, 'best', 7);
        await first.click('#elsewhere button');
        await first.waitForFunction(() => Module.store && Module.store.owner && Module.frameStats.frames > 2, null,
                                    {timeout: 60000});
        const back = `level ${await query(first, 'save.int.level')}, best ${await query(first, 'save.int.best')}`;
        step(back === 'level 5, best 7' && (await second.locator('#elsewhere').isVisible()),
             'the first tab takes it back with both tabs\' writes and none of the stopped tab\'s' + how, back);
        await second.close();

        // A save, then the tab closes at once.
        await saveInt(first, 'total', 42);
        await first.close({runBeforeUnload: true});
        const next = await context.newPage();
        await open(next, `${base}/?scene=fruit&seed=1`);
        const total = await query(next, 'save.int.total');
        const finished = await next.evaluate(() => Module.store.lastVisitFinished);
        step(total === '42' && finished === true, 'a write just before the tab closes is there on the next visit' + how,
             `total ${total}, last copy finished: ${finished}`);
    } finally {
        await context.close();
    }
}

// The game menu on a phone: opened from the farm's "Games" button, every entry (tall enough
// for a finger) reached by swiping the panel and entered by a tap; a swipe clicks nothing, a
// tap outside resumes, Quit goes back to the farm, and a game starts where the level
// counter leads. Then, with the server gone, a reload plays from the service worker's copy.
async function checkPhone(browser, base, server) {
    // (At one pixel per point: the menu's layout is in points, and the software renderer
    // draws a three-times canvas slowly.)
    const context = await browser.newContext({viewport: {width: 390, height: 844}, isMobile: true, hasTouch: true});
    try {
        const page = await context.newPage();
        const client = await context.newCDPSession(page);
        await open(page, `${base}/?scene=fruit&seed=1`);
        const canvas = await page.locator('canvas').boundingBox();
        const at = (x, y) => ({x: canvas.x + x, y: canvas.y + y});
        // The menu's buttons, in canvas points: the pause sign and "Games" beside it.
        const pauseButton = at(canvas.width - 35, 35);
        const gamesButton = at(canvas.width - 58 - 8 - 52, 35);
        const tap = async (point) => {
            await page.touchscreen.tap(point.x, point.y);
            await frameWait(page);
        };
        const swipe = async (from, dy) => {
            await touch(client, 'touchStart', [from]);
            await frameWait(page, 1);
            for (let i = 1; i <= 3; ++i) {
                await touch(client, 'touchMove', [{x: from.x, y: from.y + (dy * i) / 3}]);
                await frameWait(page, 1);
            }
            await touch(client, 'touchEnd', []);
            await frameWait(page, 2);
        };
        await tap(gamesButton);
        let menu = await menuItems(page);
        step(menu.open, 'the farm\'s "Games" button opens the menu');
        const [px0, py0, px1, py1] = menu.panel;
        const fits = px0 >= 0 && py0 >= 0 && px1 <= canvas.width + 0.5 && py1 <= canvas.height + 0.5;
        const small = menu.items.filter((i) => i.box[3] - i.box[1] < 44 || i.box[2] - i.box[0] < 44);
        // A phone has no keys: none is named beside what it does.
        const named = menu.items.filter((i) => i.label.includes('(M)'));
        step(fits && small.length === 0 && named.length === 0 && menu.items.every((i) => !i.label.includes('(fruit')),
             'the menu fits the screen, with every target at least 44 points and no key named',
             `${menu.items.length} targets` + (named.length ? `; keys: ${named.map((i) => i.label).join(', ')}` : '') +
             (small.length ? `; small: ${small.map((i) => i.label).join(', ')}` : ''));

        // Brings `label` into the panel by swiping up; returns its box, or null.
        const reach = async (label) => {
            for (let tries = 0; tries < 12; ++tries) {
                menu = await menuItems(page);
                const item = menu.items.find((i) => i.label === label);
                if (!item) return null;
                const [, top, , bottom] = menu.panel;
                if (item.box[1] >= top && item.box[3] <= bottom) return item.box;
                // A swipe of what it takes, at most most of the panel's height.
                const reach = (bottom - top) * 0.35;
                const middle = at((menu.panel[0] + menu.panel[2]) / 2, (top + bottom) / 2);
                const needed = item.box[1] < top ? top - item.box[1] + 20 : bottom - item.box[3] - 20;
                await swipe(middle, Math.max(-reach, Math.min(reach, needed)));
            }
            return null;
        };
        const openMenu = async () => {
            await tap(pauseButton);
            return (await menuItems(page)).open;
        };
        const labels = menu.items.map((i) => i.label);
        const unreached = [];
        const wrong = [];
        const games = labels.slice(labels.indexOf('Save replay') + 1, labels.indexOf('Quit'));
        // A swipe that starts on a game's button scrolls without entering it.
        const before = await query(page, 'scene');
        await swipe(at((px0 + px1) / 2, py1 - 80), -300);
        menu = await menuItems(page);
        step(menu.open && (await query(page, 'scene')) === before, 'a swipe over the entries scrolls and enters nothing');
        for (const title of games) {
            if (!(await menuItems(page)).open && !(await openMenu())) {
                wrong.push(`${title}: the menu did not open`);
                continue;
            }
            const box = await reach(title);
            if (!box) {
                unreached.push(title);
                continue;
            }
            await tap(at((box[0] + box[2]) / 2, (box[1] + box[3]) / 2));
            const scene = await query(page, 'scene');
            if ((await menuItems(page)).open || scene === 'none') wrong.push(`${title}: ${scene}`);
        }
        step(games.length === 17 && unreached.length === 0 && wrong.length === 0,
             `every game of the menu is reached by swipe and entered by a tap (${games.length})`,
             [...unreached.map((t) => `${t} not reached`), ...wrong].join('; '));

        // The level counter leads: at level 2 the burger run starts at its second scene.
        await saveInt(page, 'level', 2);
        await openMenu();
        await tap(at(...(await reach('Burger run')).reduce((c, v, i) => (c[i % 2] += v / 2, c), [0, 0])));
        await page.waitForTimeout(300);
        const entered = await query(page, 'scene');
        step(entered === 'burger2', 'at level 2 the menu enters the burger run at its level-2 scene', entered);

        // Sound and vibration switch; Quit goes to the farm; Resume is at the top again.
        await openMenu();
        menu = await menuItems(page);
        const top = menu.items[0];
        step(top.label === 'Resume' && top.box[1] >= menu.panel[1], 'the menu opens with Resume in reach');
        const switches = [];
        for (const name of ['Sound', 'Vibration']) {
            const label = menu.items.find((i) => i.label.startsWith(name)).label;
            const box = await reach(label);
            await tap(at((box[0] + box[2]) / 2, (box[1] + box[3]) / 2));
            switches.push(`${label} -> ${(await menuItems(page)).items.find((i) => i.label.startsWith(name)).label}`);
        }
        step(switches.length === 2 && switches.every((s) => /: on.* -> .*: off/.test(s)), 'the sound and vibration switches turn off',
             switches.join(', '));
        const quit = await reach('Quit');
        await tap(at((quit[0] + quit[2]) / 2, (quit[1] + quit[3]) / 2));
        await page.waitForTimeout(300);
        step((await query(page, 'scene')) === 'fruit' && !(await menuItems(page)).open, 'Quit goes back to the farm');
        await openMenu();
        await tap(at(3, canvas.height / 2));
        step(!(await menuItems(page)).open, 'a tap outside the menu resumes');

        // Offline: the server stops, and the page loads and plays from the service worker.
        await page.evaluate(async () => {
            const registration = await navigator.serviceWorker.ready;
            return registration.active.state;
        });
        server.close();
        server.closeAllConnections();
        await open(page, `${base}/?scene=burger1&seed=1`);
        const offline = await query(page, 'scene');
        step(offline === 'burger1', 'with the server gone, a reload plays from the service worker\'s copy', offline);
    } finally {
        await context.close();
    }
}

// A new build served while a page is open: its service worker finds the new worker once the
// game runs, fetches the new files into a cache of its own and takes over, dropping the old one.
// (The build's version in sw.js is changed in place and put back.)
async function checkUpdate(browser, base) {
    const context = await browser.newContext({viewport: {width: 540, height: 960}});
    const worker = join(siteDir, 'sw.js');
    const built = await readFile(worker, 'utf8');
    try {
        const page = await context.newPage();
        await open(page, `${base}/?scene=burger1&seed=1`);
        await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, {timeout: 60000});
        const before = await page.evaluate(() => caches.keys());
        await writeFile(worker, built.replace(/const version = '([^']*)'/, "const version = '$1-next'"));
        await open(page, `${base}/?scene=burger1&seed=1`);
        let after = before;
        const tookOver = (names) => names.length === 1 && names[0].endsWith('-next');
        for (let i = 0; i < 30 && !tookOver(after); ++i) {
            await page.waitForTimeout(1000);
            after = await page.evaluate(() => caches.keys());
        }
        step(tookOver(after) && after[0] === `${before[0]}-next`,
             'a new build served to an open page is taken up by its service worker', `${before} -> ${after}`);
    } finally {
        await writeFile(worker, built);
        await context.close();
    }
}

// A session recorded on the page replays on the desktop: the hourglass race, whose egg
// colours and rivals' loads and walks come from the random generator, begun with a tap and
// played with a drag, saved by the game menu's "Save replay" as a download, and played by
// the desktop player. The race's closing expects do not see the rivals or the colours, so
// what the page showed at the save is added to them, as whoever files a fault adds theirs.
async function checkReplay(browser, base) {
    const player = join(siteDir, '..', 'default', 'app', 'pocket-arcade');
    const built = await stat(player).then(() => true, () => false);
    step(built, 'the desktop player is built for the replay check', built ? '' : `no ${player} (cmake --build --preset default)`);
    const context = await browser.newContext({viewport: {width: 540, height: 960}, hasTouch: true, acceptDownloads: true});
    const folder = await mkdtemp(join(tmpdir(), 'pa-replay-'));
    try {
        const page = await context.newPage();
        const client = await context.newCDPSession(page);
        await open(page, `${base}/?scene=hour&seed=5`);
        // The race's begin button sits lower than the runners'.
        const begin = await toPage(page, {x: 540, y: 160});
        await page.touchscreen.tap(begin.x, begin.y);
        step((await waitFor(page, 'tag:Player.playerHour.began', 'true', 5)) === 'true', 'a tap begins the hourglass race');
        const from = await toPage(page, {x: 540, y: 700});
        await touch(client, 'touchStart', [from]);
        for (let i = 1; i <= 20; ++i) {
            await touch(client, 'touchMove', [{x: from.x + 40 * Math.sin(i / 3), y: from.y - i * 4}]);
            await page.waitForTimeout(50);
        }
        await touch(client, 'touchEnd', []);
        await page.waitForTimeout(2000);
        const canvas = await page.locator('canvas').boundingBox();
        await page.touchscreen.tap(canvas.x + canvas.width - 35, canvas.y + 35);
        await frameWait(page);
        const save = (await menuItems(page)).items.find((i) => i.label === 'Save replay');
        // The menu holds the game still: these are the values at the save.
        const shown = [];
        for (const path of ['tagcount:greenParent', 'tagcount:redParent', 'tagcount:orangeParent', 'name:RedRival.x',
                            'name:RedRival.z', 'name:OrangeRival.x', 'name:OrangeRival.z'])
            shown.push(`expect ${path} == ${await query(page, path)}`);
        const [download] = await Promise.all([
            page.waitForEvent('download', {timeout: 10000}),
            page.touchscreen.tap(canvas.x + (save.box[0] + save.box[2]) / 2, canvas.y + (save.box[1] + save.box[3]) / 2),
        ]);
        const file = join(folder, download.suggestedFilename());
        await download.saveAs(file);
        const recorded = await readFile(file, 'utf8');
        await writeFile(file, `${recorded}# What the page showed at the save.\n${shown.join('\n')}\n`);
        const played = spawnSync(player, ['play', file], {encoding: 'utf8', timeout: 60000});
        const told = `${played.stdout}${played.stderr}`.trim().split('\n').slice(0, 4).join('; ');
        step(played.status === 0 && recorded.includes('enter hour') && recorded.includes('touch move'),
             'a replay saved on the page plays on the desktop with every expect holding',
             `${download.suggestedFilename()}, exit ${played.status}${told ? ': ' + told : ''}`);
    } finally {
        await context.close();
        await rm(folder, {recursive: true, force: true});
    }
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
    const files = ['index.html', 'pocket-arcade.js', 'pocket-arcade.wasm', 'pocket-arcade.data', 'sw.js',
                   'manifest.webmanifest', 'icon.svg', 'icon-192.png', 'icon-512.png'];
    for (const file of files) bytes += (await stat(join(siteDir, file))).size;
    console.log(`download: ${(bytes / 1e6).toFixed(2)} MB uncompressed (page, script, wasm, data, ` +
                `service worker, manifest and icons)`);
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
    // The farm after six simulated hours of five trees and eight pickers, as the soak and the
    // desktop render benchmark play it: a fresh store, the seed, frames of 1/60 s. The first
    // page leaves its game meanwhile, so that two games do not share the cores.
    await page.goto('about:blank');
    const farm = await page.context().browser().newContext({viewport: {width: 540, height: 960}, hasTouch: true});
    const farmPage = await farm.newPage();
    await open(farmPage, `${base}/?scene=boot&seed=1`);
    await saveInt(farmPage, 'tree', 5);
    await saveInt(farmPage, 'employee', 8);
    await farmPage.waitForFunction(() => Module.store.idle(), null, {timeout: 30000});
    await open(farmPage, `${base}/?scene=fruit&seed=1`);
    const started = Date.now();
    const played = await farmPage.evaluate((n) => Module.ccall('pa_play_frames', 'number', ['number'], [n]), 6 * 216000);
    const lying = await query(farmPage, 'tagcount:good');
    console.log(`fruit farm after ${(played / 216000).toFixed(1)} simulated hours (${lying} apples lying, ` +
                `played in ${((Date.now() - started) / 1000).toFixed(0)} s): ${await frameTimes(farmPage, 8)}`);
    await farm.close();
    // A phone's canvas: 390 x 844 points at three pixels a point, multisampled.
    const phone = await page.context().browser().newContext({viewport: {width: 390, height: 844}, deviceScaleFactor: 3,
                                                            isMobile: true, hasTouch: true});
    const phonePage = await phone.newPage();
    await open(phonePage, `${base}/?scene=burger1&seed=1`);
    const phoneBegin = await toPage(phonePage, beginButton);
    await phonePage.touchscreen.tap(phoneBegin.x, phoneBegin.y);
    console.log(`runner on a phone canvas (burger1, 1170 x 2079 pixels): ${await frameTimes(phonePage, 8)}`);
    await phone.close();
    // Each scene at its busiest, as the desktop benchmark plays it: begin pressed, and the
    // battles 20 s on (the farm at its busiest is measured above).
    for (const scene of await shippedScenes()) {
        await open(page, `${base}/?scene=${scene}&seed=1`);
        if ((await query(page, 'button:begin.active')) === 'true') {
            const begin = await toPage(page, beginButton);
            await page.touchscreen.tap(begin.x, begin.y);
        }
        if (scene.startsWith('minion'))
            await page.evaluate(() => Module.ccall('pa_play_frames', 'number', ['number'], [20 * 60]));
        await page.waitForTimeout(500);
        console.log(`${scene}: ${await frameTimes(page, 3)}`);
    }
}

// The shipped scenes by name (parts, whose names begin with "_", aside).
async function shippedScenes() {
    return (await readdir(join(siteDir, '..', '..', 'scenes')))
        .filter((f) => f.endsWith('.json') && !f.startsWith('_'))
        .map((f) => f.slice(0, -5));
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
    if (measuring) {
        await measure(page, base);
    } else {
        await check(page, base);
        await checkManifest(base);
        await checkTabs(browser, base, false);
        await checkTabs(browser, base, true);
        await checkUpdate(browser, base);
        await checkReplay(browser, base);
        await checkPhone(browser, base, server);
    }
} catch (e) {
    if (!failed) console.log(`FAIL ${e.message}`);
    failed = true;
} finally {
    await browser.close();
    server.close();
}
if (!measuring) console.log(failed ? 'web: 0 passed, 1 failed' : 'web: 1 passed, 0 failed');
process.exit(failed ? 1 : 0);
