// The page as a site: offline after one visit, opened from disk, nothing
// from other origins, no accessibility violations in any state, and the
// screenshot of the README.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import { createRequire } from 'node:module';
import path from 'node:path';
import { pathToFileURL } from 'node:url';
import { test } from 'node:test';
import { chromiumOnly, lacks, open, runRow, serve, serviceWorkerReady, session, setField, site, state } from './support.mjs';

const workedExample = { unit: 'cm2', steps: [{ b: '1.2' }, { s: '50' }] };
// The browser for every test; each test serves the site itself, as some
// stop the server to see the page offline.
const suite = session({ server: false });

test('after one visit the page loads and computes with the server gone', async () => {
  const server = await serve();
  const first = await open(suite.browser, server.url);
  await serviceWorkerReady(first);
  // Every file of the site is in the cache.
  const cached = await first.evaluate(async () => {
    const names = await caches.keys();
    const cache = await caches.open(names[0]);
    return (await cache.keys()).map((request) => new URL(request.url).pathname.slice(1));
  });
  const files = fs.readdirSync(site, { recursive: true })
    .filter((name) => fs.statSync(path.join(site, name)).isFile() && name !== 'sw.js');
  assert.deepEqual(cached.filter((name) => name !== '').sort(), files.sort());
  await first.close();
  await server.close();

  const offline = await open(suite.browser, server.url);
  await runRow(offline, 'es', workedExample);
  assert.equal((await state(offline)).LabelFuerzaN, '2.864,79 N');
  assert.deepEqual(offline.problems, []);
  await offline.close();
});

test('opened from disk it computes', async () => {
  const page = await open(suite.browser, pathToFileURL(path.join(site, 'index.html')).href);
  await runRow(page, 'es', workedExample);
  assert.equal((await state(page)).LabelFuerzaKgf, '292,33 Kgf');
  assert.ok(await page.evaluate(async () => {
    await document.fonts.ready;
    return document.fonts.check('700 12pt "Tiranel Comic"') && document.fonts.check('8pt "Tiranel Sans"');
  }), 'the fonts load from disk');
  assert.deepEqual(page.problems, []);
  await page.close();
});

test('nothing is loaded from another origin, and the policy says so',
  lacks({ webkit: "the page's requests: WebDriver classic does not show them" }), async () => {
  const server = await serve();
  const page = await suite.browser.newPage();
  const origins = new Set();
  // The fonts are data: URLs inside the page: its own bytes, not a request.
  page.on('request', (request) => {
    if (!request.url().startsWith('data:')) origins.add(new URL(request.url()).origin);
  });
  await page.goto(server.url);
  await page.waitForSelector('html[data-ready]');
  assert.deepEqual([...origins], [new URL(server.url).origin]);
  const policy = await page.$eval('meta[http-equiv="Content-Security-Policy"]', (e) => e.content);
  assert.doesNotMatch(policy, /https?:|\*|unsafe-inline|'unsafe-eval'/);
  // What each kind of request may load, the fallbacks applied: the page's own
  // scripts and style by their hashes, its pictures, fonts inside it, the
  // service worker, its manifest, and nothing else. (The policy names no
  // directive that one of the three engines does not know: each would print
  // a warning on every load.)
  const directives = new Map(policy.split(';').map((d) => d.trim().split(/\s+/)).map(([name, ...sources]) => [name, sources.join(' ')]));
  const fallbacks = {
    'script-src-elem': ['script-src'], 'style-src-elem': ['style-src'], 'frame-src': ['child-src'],
    'worker-src': ['child-src', 'script-src'], 'fenced-frame-src': ['frame-src', 'child-src'],
  };
  const effective = (name) => [name, ...(fallbacks[name] || []), 'default-src']
    .map((n) => directives.get(n)).find((sources) => sources !== undefined)
    .replace(/'sha256-[^']+'( 'sha256-[^']+')*/g, "'sha256'...");
  const kinds = ['script-src-elem', 'style-src-elem', 'img-src', 'font-src', 'connect-src', 'worker-src', 'manifest-src',
    'media-src', 'object-src', 'frame-src', 'fenced-frame-src', 'child-src'];
  assert.deepEqual(Object.fromEntries(kinds.map((kind) => [kind, effective(kind)])), {
    'script-src-elem': "'sha256'... 'wasm-unsafe-eval'", 'style-src-elem': "'sha256'...", 'img-src': "'self'",
    'font-src': 'data:', 'connect-src': "'self'", 'worker-src': "'self'", 'manifest-src': "'self'",
    'media-src': "'none'", 'object-src': "'none'", 'frame-src': "'none'", 'fenced-frame-src': "'none'", 'child-src': "'none'",
  });
  assert.deepEqual([directives.get('base-uri'), directives.get('form-action')], ["'none'", "'none'"]);
  // A script from elsewhere is refused, and so is an inline script other
  // than the page's own (which the policy lets in by their hashes).
  const refused = (source, text) => page.evaluate((src, inline) => new Promise((resolve) => {
    const script = document.createElement('script');
    if (src) script.src = src;
    else script.textContent = inline;
    document.addEventListener('securitypolicyviolation', (e) => resolve(e.effectiveDirective), { once: true });
    document.head.append(script);
    setTimeout(() => resolve('let in'), 2000);
  }), source, text);
  assert.equal(await refused('http://127.0.0.2:9/x.js', ''), 'script-src-elem');
  assert.equal(await refused('', 'window.injected = 1;'), 'script-src-elem');
  assert.equal(await page.evaluate(() => window.injected), undefined);
  await page.close();
  await server.close();
});

// axe-core inside the page (its script let in for the check only), in each
// state of the window. The desktop's own colours (its title on the teal
// band at 3:1, red on grey) are below WCAG's contrast for text of their size
// and are kept as they are: the contrast is checked in the colours the page
// takes when the user asks for more contrast, everything else in both.
for (const contrast of ['no-preference', 'more']) test(`no accessibility violations in any state (prefers-contrast: ${contrast})`,
  chromiumOnly('a page let out of its Content-Security-Policy, emulated media'), async () => {
  const server = await serve();
  const page = await suite.browser.newPage();
  await page.setBypassCSP(true);
  await page.setViewport({ width: 350, height: 414 });
  await (await page.createCDPSession()).send('Emulation.setEmulatedMedia',
    { features: [{ name: 'prefers-contrast', value: contrast }] });
  await page.goto(server.url);
  await page.waitForSelector('html[data-ready]');
  await page.addScriptTag({ path: createRequire(import.meta.url).resolve('axe-core/axe.min.js') });
  const check = async (name) => {
    const results = await page.evaluate((contrastChecked) => axe.run(document, {
      resultTypes: ['violations'], rules: { 'color-contrast': { enabled: contrastChecked } },
    }), contrast === 'more');
    const found = results.violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`);
    assert.deepEqual(found, [], `${name}: ${JSON.stringify(results.violations.map((v) => [v.id, v.help, v.nodes.map((n) => n.failureSummary)]))}`);
  };
  await check('empty');
  await runRow(page, 'es', workedExample);
  await check('result');
  await setField(page, 'EditB', '2e4932');
  await page.keyboard.press('Enter');
  assert.notEqual((await state(page)).error, null);
  await check('error box');
  await page.keyboard.press('Enter');
  await page.click('#Image1');
  await check('information window');
  await page.close();
  await server.close();
});

test('screenshot of the worked example', async () => {
  const server = await serve();
  const page = await open(suite.browser, server.url);
  await runRow(page, 'es', workedExample);
  await page.evaluate(() => Promise.all([document.fonts.ready,
    ...[...document.images].map((picture) => picture.decode())]));
  const file = process.env.TIRANEL_WEB_SCREENSHOT || path.join(site, '..', 'screenshot-web.png');
  await page.screenshot({ path: file });
  assert.ok(fs.statSync(file).size > 0);
  await page.close();
  await server.close();
});
