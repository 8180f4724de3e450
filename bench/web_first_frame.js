// The web build's size and its time from navigation to the first frame on the canvas, in
// headless Chromium (the browser tests' harness: the built page served on 127.0.0.1, a fresh
// profile per run, so nothing is cached). A measurement, not a test.
//
//   scripts/web (or a build into build-web/), then:  node bench/web_first_frame.js [RUNS]
//
// The page notes performance.now() (milliseconds from the navigation's start) when its first
// frame is put on the canvas (window.pocketAcres.firstFrameMs).
'use strict';

const fs = require('node:fs');
const path = require('node:path');
const zlib = require('node:zlib');
const harness = require('../tests/web/harness.js');

const BUILD = path.resolve(__dirname, '..', process.env.PA_WEB_BUILD || 'build-web');
const DESKTOP = { viewport: { width: 1280, height: 800 }, deviceScaleFactor: 1 };

function median(v) {
  const s = [...v].sort((a, b) => a - b);
  return s.length % 2 ? s[(s.length - 1) / 2] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2;
}

async function firstFrame(server, options) {
  const b = await harness.startBrowser(options);
  try {
    await b.page.goto(server.url);
    await b.page.waitForFunction(() => window.pocketAcres && window.pocketAcres.ready, null,
      { timeout: 60000, polling: 10 });
    return await b.page.evaluate(() => window.pocketAcres.firstFrameMs);
  } finally {
    await b.close();
  }
}

async function main() {
  const runs = Number(process.argv[2]) || 5;
  for (const f of ['pocket-acres.wasm', 'pocket-acres.js']) {
    const bytes = fs.readFileSync(path.join(BUILD, f));
    console.log(`${f}: ${bytes.length} bytes (${zlib.gzipSync(bytes, { level: 9 }).length} gzipped)`);
  }
  const server = await harness.startServer();
  try {
    for (const [name, options] of [['phone 390x844 @3', harness.PHONE], ['desktop 1280x800', DESKTOP]]) {
      const times = [];
      for (let i = 0; i < runs; i++) times.push(await firstFrame(server, options));
      console.log(`${name}: navigation to first frame, median ${median(times).toFixed(0)} ms ` +
        `(runs: ${times.map((t) => t.toFixed(0)).join(', ')})`);
    }
  } finally {
    await server.stop();
  }
}

main().catch((e) => {
  console.error(e);
  process.exit(1);
});
