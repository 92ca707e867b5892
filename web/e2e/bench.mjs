// Benchmarks of the web page (figures, not tests), in Debian's chromium:
//   node bench.mjs [--runs N] [--presses N] [--phone] [--trace]
// (--phone: both pages on a 360-px phone, chromium's mobile emulation with
// touch; --trace: each load traced too, see 2.)
// 1. What the page loads, compressed (gzip -9 and brotli), fonts apart.
// 2. Navigation to ready for typing (core compiled, caret in EditB) against a
//    bare page with one input field, interleaved, each load in a fresh
//    browser context (no cache, no service worker): median and spread.
//    With --trace, also what the page's main thread did up to that moment,
//    from chromium's trace: the processor time of its tasks, which a busy
//    machine stretches far less than the time on the clock, and how often
//    it laid the page out, recalculated its styles and painted.
// 3. Enter in EditS: from the key event to both result texts set, measured
//    inside the page around the page's own handler: median and 95th
//    percentile.
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import { launch, serve, site } from './support.mjs';

const option = (name, fallback) => {
  const i = process.argv.indexOf(name);
  return i > 0 ? Number(process.argv[i + 1]) : fallback;
};
const runs = option('--runs', 21);
const presses = option('--presses', 300);
const traced = process.argv.includes('--trace');
const phone = process.argv.includes('--phone')
  ? { width: 360, height: 740, deviceScaleFactor: 3, isMobile: true, hasTouch: true } : null;

const quantile = (values, q) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))];
};
const ms = (value) => `${value.toFixed(2)} ms`;

// 1. Sizes. The fonts are data: URLs inside index.html: their share is the
// difference the page makes with them taken out.
const files = fs.readdirSync(site, { recursive: true })
  .filter((name) => fs.statSync(path.join(site, name)).isFile() && !name.endsWith('.txt'));
const compressed = (bytes) => [bytes.length, zlib.gzipSync(bytes, { level: 9 }).length,
  zlib.brotliCompressSync(bytes).length];
const sizes = { all: [0, 0, 0], withoutFonts: [0, 0, 0] };
for (const name of files) {
  const bytes = fs.readFileSync(path.join(site, name));
  const withoutFonts = name === 'index.html'
    ? Buffer.from(bytes.toString('utf8').replace(/data:font\/woff2;base64,[^")]*/g, 'data:font/woff2;base64,'))
    : bytes;
  compressed(bytes).forEach((n, i) => { sizes.all[i] += n; });
  compressed(withoutFonts).forEach((n, i) => { sizes.withoutFonts[i] += n; });
}
const kb = (n) => `${(n / 1024).toFixed(1)} KB`;
const fonts = sizes.all.map((n, i) => n - sizes.withoutFonts[i]);
console.log(`files the page loads: ${files.length}`);
console.log(`page without fonts: ${kb(sizes.withoutFonts[0])}, gzip ${kb(sizes.withoutFonts[1])}, ` +
  `brotli ${kb(sizes.withoutFonts[2])}`);
console.log(`fonts add: ${kb(fonts[0])}, gzip ${kb(fonts[1])}, brotli ${kb(fonts[2])}`);

// 2. Navigation to ready.
const bare = fs.mkdtempSync('/tmp/tiranel-bare-');
fs.writeFileSync(path.join(bare, 'index.html'), '<!DOCTYPE html><html lang="es"><head><meta charset="utf-8">' +
  '<meta name="viewport" content="width=device-width, initial-scale=1"><title>bare</title><script src="ready.js" defer></script></head><body><input id="field" autofocus></body></html>');
fs.writeFileSync(path.join(bare, 'ready.js'),
  "document.getElementById('field').focus();document.documentElement.setAttribute('data-ready', '');");
const server = await serve(site);
const bareServer = await serve(bare);
const browser = await launch('es');

// The ready moment as a performance mark, for both pages alike.
const markReady = () => {
  new MutationObserver((_, observer) => {
    if (document.documentElement.hasAttribute('data-ready')) {
      performance.mark('ready');
      observer.disconnect();
    }
  }).observe(document, { attributes: true, subtree: true, attributeFilter: ['data-ready'] });
};
// From a trace: the main thread that marked the page ready, its top-level
// tasks from the navigation's start to that mark: their processor time, and
// the layouts, style recalculations and paints among them.
function mainThreadToReady(trace) {
  const events = JSON.parse(trace).traceEvents;
  const ready = events.find((e) => e.name === 'ready' && e.cat === 'blink.user_timing');
  if (!ready) return null;
  const thread = events.filter((e) => e.pid === ready.pid && e.tid === ready.tid);
  const start = thread.filter((e) => e.name === 'navigationStart' && e.ts <= ready.ts).at(-1).ts;
  const within = thread.filter((e) => e.ph === 'X' && e.ts >= start && e.ts <= ready.ts)
    .sort((a, b) => a.ts - b.ts);
  let cpu = 0;
  let end = 0;
  for (const task of within.filter((e) => e.name === 'RunTask')) {
    if (task.ts < end) continue; // nested in the one before
    cpu += (task.tdur || 0) / 1000;
    end = task.ts + task.dur;
  }
  const count = (name) => within.filter((e) => e.name === name).length;
  return { cpu, layouts: count('Layout'), styles: count('UpdateLayoutTree'), paints: count('Paint') };
}

async function loadTimeMarked(url) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  if (phone) await page.setViewport(phone);
  await page.evaluateOnNewDocument(markReady);
  if (traced) {
    await page.tracing.start({ categories: ['toplevel', 'devtools.timeline', 'disabled-by-default-devtools.timeline', 'blink.user_timing', '__metadata'] });
  }
  await page.goto(url);
  await page.waitForSelector('html[data-ready]');
  const time = await page.evaluate(() => {
    const mark = performance.getEntriesByName('ready')[0];
    const focused = document.activeElement && ['EditB', 'field'].includes(document.activeElement.id);
    return focused && mark ? mark.startTime : NaN;
  });
  const thread = traced ? mainThreadToReady(Buffer.from(await page.tracing.stop()).toString()) : null;
  await context.close();
  return { time, thread };
}

const times = { tiranel: [], bare: [] };
const threads = { tiranel: [], bare: [] };
await loadTimeMarked(server.url); // warm-up of each, not counted
await loadTimeMarked(bareServer.url);
for (let i = 0; i < runs; i++) {
  for (const [name, url] of [['bare', bareServer.url], ['tiranel', server.url]]) {
    const { time, thread } = await loadTimeMarked(url);
    times[name].push(time);
    if (thread) threads[name].push(thread);
  }
}
const ratios = times.tiranel.map((t, i) => t / times.bare[i]);
for (const [name, values] of Object.entries(times)) {
  console.log(`navigation to ready, ${name}: median ${ms(quantile(values, 0.5))}, ` +
    `min ${ms(Math.min(...values))}, max ${ms(Math.max(...values))}, ` +
    `p25-p75 ${ms(quantile(values, 0.25))}-${ms(quantile(values, 0.75))} (${values.length} runs)`);
}
console.log(`ratio tiranel / bare: ${(quantile(times.tiranel, 0.5) / quantile(times.bare, 0.5)).toFixed(2)} ` +
  `(median of per-round ratios ${quantile(ratios, 0.5).toFixed(2)}, ` +
  `spread ${Math.min(...ratios).toFixed(2)}-${Math.max(...ratios).toFixed(2)})`);
if (traced) {
  for (const [name, values] of Object.entries(threads)) {
    const cpu = values.map((v) => v.cpu);
    console.log(`main thread to ready, ${name}: processor time median ${ms(quantile(cpu, 0.5))}, ` +
      `p25-p75 ${ms(quantile(cpu, 0.25))}-${ms(quantile(cpu, 0.75))}; ` +
      `layouts ${quantile(values.map((v) => v.layouts), 0.5)}, ` +
      `style recalculations ${quantile(values.map((v) => v.styles), 0.5)}, ` +
      `paints ${quantile(values.map((v) => v.paints), 0.5)} (medians of ${values.length})`);
  }
  console.log(`processor time ratio tiranel / bare: ${(quantile(threads.tiranel.map((v) => v.cpu), 0.5) /
    quantile(threads.bare.map((v) => v.cpu), 0.5)).toFixed(2)}`);
}

// 3. Enter in EditS.
const page = await browser.newPage();
await page.goto(server.url);
await page.waitForSelector('html[data-ready]');
await page.evaluate(() => {
  window.enterTimes = [];
  let start = 0;
  // Capture on the window runs before the field's handler, bubbling on the
  // window after it.
  window.addEventListener('keydown', (e) => { if (e.key === 'Enter') start = performance.now(); }, true);
  window.addEventListener('keydown', (e) => {
    if (e.key !== 'Enter' || e.target.id !== 'EditS') return;
    const n = document.getElementById('LabelFuerzaN').textContent;
    const k = document.getElementById('LabelFuerzaKgf').textContent;
    if (n.endsWith(' N') && k.endsWith(' Kgf')) window.enterTimes.push(performance.now() - start);
  });
  document.getElementById('RadioButtoncm2').click();
});
for (let i = 0; i < presses; i++) {
  await page.evaluate(() => {
    const b = document.getElementById('EditB');
    b.value = '1.2';
    document.getElementById('LabelFuerzaN').textContent = '';
    document.getElementById('LabelFuerzaKgf').textContent = '';
    const s = document.getElementById('EditS');
    s.value = '50';
    s.focus();
  });
  await page.keyboard.press('Enter');
}
const enter = await page.evaluate(() => window.enterTimes);
console.log(`Enter in EditS, key event to both texts: median ${(quantile(enter, 0.5) * 1000).toFixed(0)} µs, ` +
  `p95 ${(quantile(enter, 0.95) * 1000).toFixed(0)} µs (${enter.length} presses; timer resolution 5-100 µs)`);

await browser.close();
await server.close();
await bareServer.close();
fs.rmSync(bare, { recursive: true, force: true });
