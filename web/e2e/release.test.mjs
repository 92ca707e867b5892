// The guide as a page of the site, and the web edition as people download
// it (the zip that the release makes).
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import { createRequire } from 'node:module';
import os from 'node:os';
import path from 'node:path';
import { pathToFileURL } from 'node:url';
import { test } from 'node:test';
import { chromiumOnly, open, runRow, serve, serviceWorkerReady, session, site, state } from './support.mjs';

const workedExample = { unit: 'cm2', steps: [{ b: '1.2' }, { s: '50' }] };
// The browser for every test; each test serves the site itself, as some
// stop the server to see the page offline.
const suite = session({ server: false });

test('the link below the window opens the guide, offline too', async () => {
  const server = await serve();
  const page = await open(suite.browser, server.url);
  // Below the window, in the page's flow, and reachable with Tab after the
  // window's controls.
  const [link, window] = await page.evaluate(() => [document.getElementById('EnlaceGuia'), document.getElementById('FormTiranel')]
    .map((element) => { const r = element.getBoundingClientRect(); return { top: r.top, bottom: r.bottom, text: element.textContent }; }));
  assert.equal(link.text, 'Guía de Tiranel');
  assert.ok(link.top >= window.bottom, `the link (top ${link.top}) lies below the window (bottom ${window.bottom})`);
  await serviceWorkerReady(page);
  await Promise.all([page.waitForNavigation(), page.click('#EnlaceGuia')]);
  assert.equal(await page.title(), 'Guía de Tiranel');
  assert.deepEqual(page.problems, []);
  await page.close();
  await server.close();

  // With the server gone, the service worker has the guide.
  const offline = await suite.browser.newPage();
  const problems = [];
  offline.on('console', (message) => { if (message.type() === 'error') problems.push(message.text()); });
  await offline.goto(`${server.url}guia.html`);
  assert.equal(await offline.title(), 'Guía de Tiranel');
  assert.ok(await offline.$eval('#errores', (e) => e.textContent.includes('mensajes de error')));
  assert.deepEqual(problems, []);
  await offline.close();
});

// axe-core inside the guide (its script let in for the check only), as the
// main page is checked, contrast included in both settings: the guide keeps
// to WCAG's contrast as it is.
for (const contrast of ['no-preference', 'more']) test(`the guide has no accessibility violations (prefers-contrast: ${contrast})`,
  chromiumOnly('a page let out of its Content-Security-Policy, emulated media'), async () => {
  const server = await serve();
  for (const width of [1024, 360]) {
    const page = await suite.browser.newPage();
    await page.setBypassCSP(true);
    await page.setViewport({ width, height: 800 });
    await (await page.createCDPSession()).send('Emulation.setEmulatedMedia',
      { features: [{ name: 'prefers-contrast', value: contrast }] });
    await page.goto(`${server.url}guia.html`);
    await page.addScriptTag({ path: createRequire(import.meta.url).resolve('axe-core/axe.min.js') });
    const results = await page.evaluate(() => axe.run(document, { resultTypes: ['violations'] }));
    assert.deepEqual(results.violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`), [],
      JSON.stringify(results.violations.map((v) => [v.id, v.help])));
    // Nothing wider than the screen: a phone scrolls it up and down only.
    assert.ok(await page.evaluate(() => document.documentElement.scrollWidth <= window.innerWidth + 1), `no sideways scrolling at ${width} px`);
    await page.close();
  }
  await server.close();
});

// The release's zip (TIRANEL_WEB_ZIP), unzipped into a fresh folder and
// opened from disk, as a teacher would from a USB stick.
test('the web zip, unzipped and opened from disk, computes the worked example', { skip: !process.env.TIRANEL_WEB_ZIP && 'TIRANEL_WEB_ZIP names no zip' }, async () => {
  const zip = process.env.TIRANEL_WEB_ZIP;
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'tiranel-zip-'));
  try {
    const unzip = spawnSync('python3', ['-m', 'zipfile', '-e', zip, folder], { encoding: 'utf8' });
    assert.equal(unzip.status, 0, unzip.stderr);
    const [top, ...others] = fs.readdirSync(folder);
    assert.deepEqual(others, [], 'one folder in the zip');
    assert.equal(top, path.basename(zip, '.zip'));
    const root = path.join(folder, top);
    const files = fs.readdirSync(root, { recursive: true }).filter((name) => fs.statSync(path.join(root, name)).isFile());
    const built = fs.readdirSync(site, { recursive: true }).filter((name) => fs.statSync(path.join(site, name)).isFile());
    assert.deepEqual(files.sort(), [...built, 'LEEME.txt'].sort(), 'the site and its note');
    const note = fs.readFileSync(path.join(root, 'LEEME.txt'), 'utf8');
    for (const text of ['index.html', 'application/manifest+json', 'sw.js', 'no-cache']) assert.ok(note.includes(text), `LEEME.txt names ${text}`);

    const page = await open(suite.browser, pathToFileURL(path.join(root, 'index.html')).href);
    await runRow(page, 'es', workedExample);
    const shown = await state(page);
    assert.deepEqual([shown.LabelFuerzaN, shown.LabelFuerzaKgf], ['2.864,79 N', '292,33 Kgf']);
    await Promise.all([page.waitForNavigation(), page.click('#EnlaceGuia')]);
    assert.equal(await page.title(), 'Guía de Tiranel');
    assert.deepEqual(page.problems, []);
    await page.close();
  } finally {
    fs.rmSync(folder, { recursive: true, force: true });
  }
});
