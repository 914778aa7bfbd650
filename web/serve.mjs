// A static server for the page, on this machine only: web/ at /, and the orvdynamics package
// staged by the wasm build (build/wasm/js/node_modules/orvdynamics) at /orvdynamics/, the
// folder the page imports it from. scripts/web runs it; the page's test starts one of its own.
//   node web/serve.mjs [--port N]     (port 0: any free one)
import { createReadStream } from 'node:fs';
import { stat } from 'node:fs/promises';
import { createServer } from 'node:http';
import { extname, join, normalize, sep } from 'node:path';
import process from 'node:process';
import { fileURLToPath } from 'node:url';

const webFolder = fileURLToPath(new URL('.', import.meta.url));
export const stagedPackage = join(webFolder, '..', 'build', 'wasm', 'js', 'node_modules', 'orvdynamics');

const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.wasm': 'application/wasm',
  '.orvworld': 'application/octet-stream',
};

// The file a request's path names under one of the folders, or null: nothing outside them.
function fileFor(path, folders) {
  for (const [prefix, folder] of folders) {
    if (!path.startsWith(prefix)) continue;
    const file = normalize(join(folder, decodeURIComponent(path.slice(prefix.length))));
    if (file === folder || file.startsWith(folder.endsWith(sep) ? folder : folder + sep)) return file;
  }
  return null;
}

// Listens on 127.0.0.1 at port (0: any free one); resolves to the server once it listens.
export function serve({ port = 8000, packageFolder = stagedPackage } = {}) {
  const folders = [
    ['/orvdynamics/', normalize(packageFolder)],
    ['/', normalize(webFolder)],
  ];
  const server = createServer(async (request, response) => {
    const path = new URL(request.url, 'http://localhost').pathname;
    const file = fileFor(path.endsWith('/') ? `${path}index.html` : path, folders);
    const info = file === null ? null : await stat(file).catch(() => null);
    if (info === null || !info.isFile() || request.method !== 'GET') {
      response.writeHead(404, { 'content-type': 'text/plain' }).end(`not found: ${path}\n`);
      return;
    }
    response.writeHead(200, {
      'content-type': types[extname(file)] ?? 'application/octet-stream',
      'content-length': info.size,
      'cache-control': 'no-store',
    });
    createReadStream(file).pipe(response);
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, '127.0.0.1', () => resolve(server));
  });
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const portAt = process.argv.indexOf('--port');
  const port = portAt > 0 ? Number(process.argv[portAt + 1]) : 8000;
  const server = await serve({ port });
  console.log(`serving the page at http://127.0.0.1:${server.address().port}/ (Ctrl-C ends it)`);
}
