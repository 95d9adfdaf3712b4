// Serves the web player's page (build/web) over plain HTTP.
//   node web/serve.mjs [PORT] [ADDRESS]    (default 8080 on 127.0.0.1)
// Also imported by the browser check, which serves on a free port of its own.
import {createServer} from 'node:http';
import {readFile} from 'node:fs/promises';
import {extname, join, normalize, resolve, sep} from 'node:path';
import {fileURLToPath} from 'node:url';

const here = fileURLToPath(new URL('.', import.meta.url));
export const siteDir = resolve(here, '..', 'build', 'web');

const types = {
    '.html': 'text/html; charset=utf-8',
    '.js': 'text/javascript; charset=utf-8',
    '.wasm': 'application/wasm',
    '.data': 'application/octet-stream',
    '.webmanifest': 'application/manifest+json',
    '.svg': 'image/svg+xml',
    '.png': 'image/png',
};

// Resolves with the listening server; `port` 0 takes a free one.
export function serve(port, address) {
    const server = createServer(async (request, response) => {
        let path;
        try {
            path = decodeURIComponent(new URL(request.url, 'http://page').pathname);
        } catch {
            // A broken escape names no file: it must not take the server down.
            response.writeHead(404).end();
            return;
        }
        const file = normalize(join(siteDir, path.endsWith('/') ? path + 'index.html' : path));
        // Only files of the page's folder, whatever the request path says.
        if (!file.startsWith(siteDir + sep) || !(extname(file) in types)) {
            response.writeHead(404).end();
            return;
        }
        try {
            const body = await readFile(file);
            response.writeHead(200, {'Content-Type': types[extname(file)], 'Cache-Control': 'no-cache'});
            response.end(body);
        } catch {
            response.writeHead(404).end();
        }
    });
    return new Promise((done, fail) => {
        server.once('error', fail);
        server.listen(port, address, () => done(server));
    });
}

if (process.argv[1] && resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
    const port = Number(process.argv[2] ?? 8080);
    const address = process.argv[3] ?? '127.0.0.1';
    const server = await serve(port, address);
    console.log(`Pocket Arcade on http://${address}:${server.address().port}/ (Ctrl-C stops)`);
}
