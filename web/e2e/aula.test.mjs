// The Aula beside the window: its working, graphs and answer check against
// the native core (web_expected), the window untouched by it, projector
// mode, the keyboard, accessibility, from disk and on phones.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import { createRequire } from 'node:module';
import path from 'node:path';
import { pathToFileURL } from 'node:url';
import { describe, test } from 'node:test';
import { parse as parseGift } from 'gift-pegjs';
import { askCore, browserName, chromiumOnly, lacks, open, phones, runRow, session, setField, site, state } from './support.mjs';

const suite = session();

async function done(page) {
  assert.deepEqual(page.problems || [], [], 'the page wrote errors to the console');
  await page.close();
}

// The native core's answers, in Spanish: {b}, {s, unit, poles} are Enter in
// the fields (answered as support's expected() answers), then {w} the
// working, {g} the graphs, {c, unit} an answer checked, {l} a link's
// fragment read, {h} the link of the window's data, {e, n} the sheet of a
// seed, each as [key, value, text] lines.
function core(steps) {
  return askCore([{ settings: { decimal: ',', group: '.' } }, ...steps]).slice(1);
}

const lookup = (lines) => Object.fromEntries(lines.map(([key, value, text]) => [key, { value, text }]));

// The working's steps as the page names them (data-step), and the core's
// line each shows: B² is the core's B_squared.
const steps = ['S_m2', 'B2', 'F_polo', 'F_total', 'F_kgf'];
const coreKey = (step) => (step === 'B2' ? 'B_squared' : step);

// A finger's tap on the middle of an element, brought into view first.
async function tapOn(page, selector) {
  const { x, y } = await page.$eval(selector, (e) => {
    e.scrollIntoView({ block: 'center' });
    const r = e.getBoundingClientRect();
    return { x: r.left + r.width / 2, y: r.top + r.height / 2 };
  });
  await page.touchscreen.tap(x, y);
}

// The page with the Aula open (the address ends in #aula).
async function openAula(viewport = { width: 1366, height: 768 }) {
  const page = await open(suite.browser, `${suite.server.url}#aula`, viewport);
  await page.waitForSelector('#Aula:not([hidden]) #AulaRespuesta');
  return page;
}

// What the Aula shows of the working.
function working(page) {
  return page.evaluate(() => {
    const panel = document.getElementById('AulaPanelDesarrollo');
    return {
      steps: [...panel.querySelectorAll('[data-step]')].map((e) => [e.dataset.step, e.dataset.value]),
      results: [...panel.querySelectorAll('.aula-resultado')].map((e) => e.textContent),
      text: panel.querySelector('.aula-cuerpo').textContent,
      live: panel.querySelector('.aula-cuerpo').getAttribute('aria-live'),
    };
  });
}

test('the link below the window and #aula open the Aula; its controls come after the window\'s in tab order', async () => {
  const page = await open(suite.browser, suite.server.url, { width: 1366, height: 768 });
  await page.waitForSelector('html[data-aula]');
  assert.equal(await page.$eval('#Aula', (e) => e.hidden), true, 'closed at first');
  await page.click('#EnlaceAula');
  await page.waitForSelector('#Aula:not([hidden])');
  assert.equal((await state(page)).focus, 'AulaTitulo');
  // Tab from the first field of the window round the whole page.
  await page.focus('#EditB');
  const order = [];
  for (let i = 0; i < 40; i++) {
    await page.keyboard.press('Tab');
    const id = await page.evaluate(() => document.activeElement.id || document.activeElement.tagName);
    if (id === 'EditB' || order.includes(id)) break;
    order.push(id);
  }
  const aula = ['AulaEnlace', 'AulaProyector', 'AulaCerrar', 'AulaRespuesta', 'AulaUnidad', 'AulaComprobar'];
  const window = ['BNuevosDatos', 'BSalir', 'EditS', 'EnlaceGuia', 'EnlaceAula'];
  for (const id of [...aula, ...window]) assert.ok(order.includes(id), `${id} in ${order}`);
  assert.ok(Math.min(...aula.map((id) => order.indexOf(id))) > Math.max(...window.map((id) => order.indexOf(id))),
    `the Aula's controls after the window's: ${order}`);
  await page.click('#AulaCerrar');
  assert.equal(await page.$eval('#Aula', (e) => e.hidden), true, 'closed again');
  assert.equal((await state(page)).focus, 'EnlaceAula');
  await done(page);
});

// Each case typed into the window; the working against the core's.
const cases = [
  { name: 'the worked example', unit: 'cm2', poles: '1', b: '1.2', s: '50' },
  { name: 'the worked example with two poles', unit: 'cm2', poles: '2', b: '1.2', s: '50' },
  { name: '1 T on 10 cm2, one pole', unit: 'cm2', poles: '1', b: '1', s: '10' },
  { name: '1,2 T on 20 cm2, two poles', unit: 'cm2', poles: '2', b: '1.2', s: '20' },
  { name: 'in m2', unit: 'm2', poles: '1', b: '0.5', s: '0.01' },
  { name: 'an overflow', unit: 'm2', poles: '1', b: '1e200', s: '1' },
  { name: 'INF', unit: 'm2', poles: '2', b: '1e400', s: '1' },
  { name: 'a refused section', unit: 'm2', poles: '1', b: '1', s: '-2' },
];

test('the working of each case, step by step, as the core computes it; the last lines the window\'s texts', async () => {
  for (const c of cases) {
    const page = await openAula();
    const before = await working(page);
    assert.equal(before.steps.length, 0, `${c.name}: nothing before`);
    assert.equal(before.live, 'polite', 'a polite live region');
    await runRow(page, 'es', { unit: c.unit, poles: c.poles, steps: [{ b: c.b }, { s: c.s }] });
    const [, entered, w] = core([{ b: c.b }, { s: c.s, unit: c.unit, poles: c.poles }, { w: true }]);
    const want = lookup(w);
    const shown = await working(page);
    const window = await state(page);
    const applies = steps.filter((step) => coreKey(step) in want);
    assert.deepEqual(shown.steps, applies.map((step) => [step, want[coreKey(step)].value]), c.name);
    if (want.outcome.text === 'computed') {
      assert.deepEqual(shown.results, [entered.N, entered.K], `${c.name}: the window's texts`);
      assert.deepEqual(shown.results, [window.LabelFuerzaN, window.LabelFuerzaKgf]);
      assert.equal(applies.includes('F_total'), c.poles === '2');
    } else {
      assert.ok(shown.text.length > 40, `${c.name}: a sentence (${shown.text})`);
      assert.doesNotMatch(shown.text, /NaN|undefined|null/);
    }
    // Nuevos Datos clears it.
    await page.click('#BNuevosDatos');
    assert.deepEqual((await working(page)).steps, [], `${c.name}: cleared`);
    await done(page);
  }
});

// The window's own pixels, the Aula closed and then open.
async function windowPixels(page) {
  await page.evaluate(() => Promise.all([document.fonts.ready,
    ...[...document.images].map((picture) => picture.decode().catch(() => {}))]));
  const box = await page.$eval('#FormTiranel', (e) => {
    const r = e.getBoundingClientRect();
    return { x: r.left + scrollX, y: r.top + scrollY, width: r.width, height: r.height };
  });
  return page.screenshot({ clip: box, captureBeyondViewport: true });
}

const screens = [
  { name: 'desktop 1366 x 768', width: 1366, height: 768 },
  { name: 'phone 360 x 740', width: 360, height: 740, deviceScaleFactor: 3, isMobile: true, hasTouch: true, chromium: true },
];
for (const screen of screens) {
  test(`${screen.name}: the window's own area is the same, pixel for pixel, with the Aula open and closed`,
    screen.chromium ? chromiumOnly('mobile emulation') : lacks({ webkit: 'its driver has no screenshot of a part of the page' }), async () => {
      const { name, chromium, ...viewport } = screen;
      const page = await open(suite.browser, suite.server.url, viewport);
      await page.waitForSelector('html[data-aula]');
      await runRow(page, 'es', { unit: 'cm2', poles: '2', steps: [{ b: '1.2' }, { s: '50' }] });
      // The focus outside the window in both, so that no focus ring differs.
      await page.evaluate(() => document.activeElement.blur());
      const closed = await windowPixels(page);
      await page.evaluate(() => { location.hash = 'aula'; });
      await page.waitForSelector('#Aula:not([hidden]) [data-step]');
      const opened = await windowPixels(page);
      assert.ok(closed.equals(opened), `${name}: the window's pixels differ with the Aula open`);
      if (screen.width === 1366) {
        // Both the window and the working fully on the screen.
        const fits = await page.evaluate(() => ['FormTiranel', 'AulaPanelDesarrollo'].map((id) => {
          const r = document.getElementById(id).getBoundingClientRect();
          return r.top >= 0 && r.left >= 0 && r.bottom <= innerHeight && r.right <= innerWidth;
        }));
        assert.deepEqual(fits, [true, true], 'the window and the working are on the screen');
        if (browserName === 'chromium') await page.screenshot({ path: path.join(site, '..', 'screenshot-aula.png') });
      }
      await done(page);
    });
}

test('the graphs: a doubled B four times the force, a doubled S twice; their tables of values', async () => {
  const page = await openAula();
  await runRow(page, 'es', { unit: 'cm2', poles: '1', steps: [{ b: '1.2' }, { s: '50' }] });
  const [, , g] = core([{ b: '1.2' }, { s: '50', unit: 'cm2', poles: '1' }, { g: true }]);
  const drawn = await page.evaluate(() => Object.fromEntries(['F-B', 'F-S'].map((series) => {
    const svg = document.querySelector(`svg[data-series="${series}"]`);
    const points = [...svg.querySelectorAll('.aula-punto')].map((c) => [c.dataset.x, c.dataset.y, Number(c.getAttribute('cy'))]);
    const table = [...document.querySelectorAll(`table[data-series="${series}"] tbody tr`)].map((tr) => [...tr.cells].map((td) => td.textContent));
    const hidden = document.querySelector(`table[data-series="${series}"]`).hidden;
    return [series, { points, table, hidden }];
  })));
  for (const series of ['F-B', 'F-S']) {
    const xs = g.filter(([key]) => key === `${series}.x`);
    const ys = g.filter(([key]) => key === `${series}.y`);
    const { points, table, hidden } = drawn[series];
    assert.equal(hidden, true, 'the tables hidden until asked for');
    assert.deepEqual(points.map(([x, y]) => [x, y]), xs.map(([, x], i) => [x, ys[i][1]]), `${series}: the core's points`);
    assert.deepEqual(table, xs.map(([, , x], i) => [x, ys[i][2]]), `${series}: the table as the page writes numbers`);
    // Heights above the axis (the first point is at F = 0).
    const height = (i) => points[0][2] - points[i][2];
    const factor = series === 'F-B' ? 4 : 2;
    for (const i of series === 'F-B' ? [2, 5, 10] : [1, 3, 5]) {
      assert.ok(Math.abs(height(2 * i) - factor * height(i)) < 0.05, `${series}: point ${2 * i} drawn ${factor} times as high as ${i}`);
    }
  }
  // The point of the data, and the tables on request.
  assert.equal(await page.$eval('svg[data-series="F-B"] .aula-ahora', (e) => e.dataset.x), '1.2');
  await page.click('#AulaPanelGrafica button[aria-expanded]');
  assert.deepEqual(await page.evaluate(() => [...document.querySelectorAll('table[data-series]')].map((t) => t.hidden)), [false, false]);
  await done(page);
});

// Answers to the worked example (2.864,79 N; 292,33 kgf), and to 0,5 T on
// 0,01 m2 (994,72 N), where B not squared and two poles both double it.
const answers = [
  { answer: '2864,79', unit: 'N', verdict: 'right' },
  { answer: '2.864,79', unit: 'N', verdict: 'right' },
  { answer: '2 864,79', unit: 'N', verdict: 'right' },
  { answer: '2864.79', unit: 'N', verdict: 'right' },
  { answer: '2,86E3', unit: 'N', verdict: 'right' },
  { answer: '292,03', unit: 'Kgf', verdict: 'right', mistakes: 'g-9.81' },
  { answer: '286,48', unit: 'Kgf', verdict: 'right', mistakes: 'g-10' },
  { answer: '286.479', unit: 'N', verdict: 'mistake', mistakes: 'cm2-100' },
  { answer: '2,865E7', unit: 'N', verdict: 'mistake', mistakes: 'cm2-as-m2' },
  { answer: '5729,58', unit: 'N', verdict: 'mistake', mistakes: 'poles-twice' },
  { answer: '2387,3', unit: 'N', verdict: 'mistake', mistakes: 'b-not-squared' },
  { answer: '2864,79', unit: 'Kgf', verdict: 'mistake', mistakes: 'n-as-kgf' },
  { answer: '292,33', unit: 'N', verdict: 'mistake', mistakes: 'kgf-as-n' },
  { answer: '238732', unit: 'N', verdict: 'mistake', mistakes: 'cm2-100,b-not-squared' },
  { answer: '1000', unit: 'N', verdict: 'wrong' },
  { answer: 'dos mil', unit: 'N', verdict: 'not-a-number' },
  { answer: '<b>2864</b>', unit: 'N', verdict: 'not-a-number' },
  { answer: '', unit: 'N', verdict: 'not-a-number' },
];

test('Comprueba tu resultado: every kind of answer, as the core judges it', async () => {
  const page = await openAula();
  const pick = (unit) => page.$eval('#AulaUnidad', (e, u) => {
    e.value = u;
    e.dispatchEvent(new Event('change', { bubbles: true }));
  }, unit);
  const check = async (answer, unit) => {
    await pick(unit);
    await setField(page, 'AulaRespuesta', answer);
    await page.click('#AulaComprobar');
    return page.$eval('#AulaVeredicto', (e) => ({
      verdict: e.dataset.verdict, mistakes: e.dataset.mistakes, text: e.textContent, elements: e.querySelectorAll('b, script').length,
    }));
  };
  assert.equal((await check('1', 'N')).verdict, 'none', 'nothing computed yet');
  await runRow(page, 'es', { unit: 'cm2', poles: '1', steps: [{ b: '1.2' }, { s: '50' }] });
  const window = await state(page);
  const shown = await working(page);
  for (const a of answers) {
    const [, , judged] = core([{ b: '1.2' }, { s: '50', unit: 'cm2', poles: '1' }, { c: a.answer, unit: a.unit }]);
    const want = lookup(judged);
    const got = await check(a.answer, a.unit);
    assert.equal(got.verdict, a.verdict, `${a.answer} ${a.unit}: ${got.text}`);
    assert.equal(got.verdict, want.verdict.text);
    assert.equal(got.mistakes, (want.mistakes || { text: '' }).text);
    assert.equal(got.mistakes, a.mistakes || '', `${a.answer} ${a.unit}`);
    assert.equal(got.elements, 0, 'what was typed is text, never HTML');
    assert.ok(got.text.length > 20, `a sentence: ${got.text}`);
  }
  // Checking changes nothing else.
  assert.deepEqual(await state(page), { ...window, focus: 'AulaComprobar' });
  assert.deepEqual(await working(page), shown);
  // Where two mistakes give the same force, it says it cannot tell which.
  await runRow(page, 'es', { unit: 'm2', poles: '1', steps: [{ b: '0.5' }, { s: '0.01' }] });
  const ambiguous = await check('1989,4', 'N');
  assert.deepEqual([ambiguous.verdict, ambiguous.mistakes], ['ambiguous', 'poles-twice,b-not-squared']);
  assert.match(ambiguous.text, /no se puede saber/);
  await done(page);
});

// The contrast of two colours (WCAG's relative luminance).
function contrastOf(a, b) {
  const luminance = ([r, g, bl]) => {
    const c = [r, g, bl].map((v) => { const s = v / 255; return s <= 0.03928 ? s / 12.92 : ((s + 0.055) / 1.055) ** 2.4; });
    return 0.2126 * c[0] + 0.7152 * c[1] + 0.0722 * c[2];
  };
  const [x, y] = [luminance(a), luminance(b)].sort((p, q) => q - p);
  return (x + 0.05) / (y + 0.05);
}

test('projector mode: the Aula\'s texts at 28 px or more and 7:1 or more; leaving it restores everything', async () => {
  const page = await openAula();
  await runRow(page, 'es', { unit: 'cm2', poles: '2', steps: [{ b: '1.2' }, { s: '50' }] });
  await page.click('#AulaPanelGrafica button[aria-expanded]');
  await setField(page, 'AulaRespuesta', '5729,58');
  await page.click('#AulaComprobar');
  // The window's drawn width is where the Aula begins beside it (WebKit's
  // zoom leaves the window's own rectangle in its unzoomed pixels).
  const look = () => page.evaluate(() => {
    const r = document.getElementById('FormTiranel').getBoundingClientRect();
    const aula = document.getElementById('Aula');
    return { window: [r.left, r.top, r.width, r.height], aula: aula.getBoundingClientRect().left, font: getComputedStyle(aula).fontSize };
  });
  const before = await look();
  await page.click('#AulaProyector');
  assert.equal(await page.$eval('#AulaProyector', (e) => e.getAttribute('aria-pressed')), 'true');
  const texts = await page.evaluate(() => {
    const colour = (text) => text.match(/[\d.]+/g).slice(0, 4).map(Number);
    const found = [];
    const walker = document.createTreeWalker(document.getElementById('Aula'), NodeFilter.SHOW_TEXT);
    for (let node = walker.nextNode(); node; node = walker.nextNode()) {
      const element = node.parentElement;
      if (!node.textContent.trim() || !element.getClientRects().length) continue;
      const style = getComputedStyle(element);
      // SVG texts are drawn at their user units times the picture's scale.
      const scale = element instanceof SVGElement ? element.getScreenCTM().a : 1;
      let back = element;
      let background = [255, 255, 255, 0];
      while (back) {
        const b = getComputedStyle(back);
        const c = colour(b.backgroundColor);
        if (back instanceof HTMLElement && (c[3] === undefined || c[3] > 0)) { background = c; break; }
        back = back.parentElement;
      }
      found.push({ text: node.textContent.trim().slice(0, 30), size: parseFloat(style.fontSize) * scale, colour: colour(style.color ?? style.fill).slice(0, 3), fill: element instanceof SVGElement ? colour(style.fill).slice(0, 3) : null, background: background.slice(0, 3) });
    }
    return found;
  });
  assert.ok(texts.length > 30, `${texts.length} texts`);
  for (const t of texts) {
    assert.ok(t.size >= 27.99, `"${t.text}" at ${t.size} px`);
    const ratio = contrastOf(t.fill || t.colour, t.background);
    assert.ok(ratio >= 7, `"${t.text}": contrast ${ratio.toFixed(2)}:1`);
  }
  const large = await look();
  assert.ok(large.aula - 16 - 24 > 1.5 * 350, `the window drawn larger: the Aula begins at ${large.aula}`);
  await page.click('#AulaProyector');
  assert.deepEqual(await look(), before, 'everything as it was');
  if (browserName === 'chromium') {
    await page.click('#AulaProyector');
    await page.screenshot({ path: path.join(site, '..', 'screenshot-aula-proyector.png') });
  }
  await done(page);
});

test('axe finds no violation with the Aula open, in each state', chromiumOnly('a page let out of its Content-Security-Policy'), async () => {
  const page = await open(suite.browser, `${suite.server.url}#aula`, { width: 1366, height: 768, bypassPolicy: true });
  await page.waitForSelector('#Aula:not([hidden]) #AulaRespuesta');
  await page.addScriptTag({ path: createRequire(import.meta.url).resolve('axe-core/axe.min.js') });
  const check = async (name) => {
    // The window's own colours are below WCAG's contrast (see site.test.mjs):
    // contrast is checked in the Aula, everything else everywhere.
    const results = await page.evaluate(async () => [
      ...(await axe.run(document, { resultTypes: ['violations'], rules: { 'color-contrast': { enabled: false } } })).violations,
      ...(await axe.run('#Aula', { resultTypes: ['violations'] })).violations]);
    assert.deepEqual(results.map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`), [], name);
  };
  await check('empty');
  await runRow(page, 'es', { unit: 'cm2', poles: '2', steps: [{ b: '1.2' }, { s: '50' }] });
  await page.click('#AulaPanelGrafica button[aria-expanded]');
  await setField(page, 'AulaRespuesta', '1989');
  await page.click('#AulaComprobar');
  await check('working, tables and an answer');
  await page.click('#AulaProyector');
  await check('projector mode');
  await done(page);
});

test('opened from disk, the Aula works', async () => {
  const page = await open(suite.browser, `${pathToFileURL(path.join(site, 'index.html')).href}#aula`, { width: 1366, height: 768 });
  await page.waitForSelector('#Aula:not([hidden]) #AulaRespuesta');
  await runRow(page, 'es', { unit: 'cm2', poles: '1', steps: [{ b: '1.2' }, { s: '50' }] });
  const shown = await working(page);
  assert.deepEqual(shown.results, ['2.864,79 N', '292,33 Kgf']);
  // Its stylesheet applied: the Aula on white.
  assert.equal(await page.$eval('#Aula', (e) => getComputedStyle(e).backgroundColor), 'rgb(255, 255, 255)');
  await done(page);
});

// ---- A link to an exercise ------------------------------------------------

// The card a link opened, as the page shows it.
function card(page) {
  return page.evaluate(() => {
    const zone = document.getElementById('AulaEjercicio');
    const shown = zone.querySelector('[data-card]');
    const problem = zone.querySelector('[data-problem]');
    return {
      card: shown && { b: shown.dataset.b, s: shown.dataset.s, unit: shown.dataset.unit, poles: shown.dataset.poles, text: shown.textContent },
      problem: problem && problem.textContent,
      elements: zone.querySelectorAll('*').length,
    };
  });
}

// Sets the address's fragment and waits for the page's own handling of it.
function goToFragment(page, fragment) {
  return page.evaluate((f) => new Promise((resolve) => {
    addEventListener('hashchange', () => setTimeout(resolve, 0), { once: true });
    location.hash = f;
  }), fragment);
}

async function answer(page, typed, unit) {
  await page.$eval('#AulaUnidad', (e, u) => { e.value = u; }, unit);
  await setField(page, 'AulaRespuesta', typed);
  await page.click('#AulaComprobar');
  return page.$eval('#AulaVeredicto', (e) => [e.dataset.verdict, e.dataset.mistakes]);
}

// The window's texts and error box (the focus aside).
const windowOf = ({ focus, ...texts }) => texts;

test('Copiar enlace: the window\'s data as an address; opened, the card of that exercise, the window empty, answers checked against the card', async () => {
  const page = await openAula();
  const fresh = windowOf(await state(page));
  if (browserName === 'chromium') {
    await suite.browser.defaultBrowserContext().overridePermissions(new URL(suite.server.url).origin, ['clipboard-read', 'clipboard-write', 'clipboard-sanitized-write']);
  }
  await page.click('#AulaEnlace');
  assert.match(await page.$eval('#AulaEnlaceAviso', (e) => e.textContent), /^Calcula primero una fuerza/, 'nothing to link yet');
  assert.equal(await page.$eval('#AulaEnlaceTexto', (e) => e.hidden), true);
  await runRow(page, 'es', { unit: 'cm2', poles: '2', steps: [{ b: '1.2' }, { s: '20' }] });
  await page.click('#AulaEnlace');
  const [, , here] = core([{ b: '1.2' }, { s: '20', unit: 'cm2', poles: '2' }, { h: true }]);
  const address = `${suite.server.url}${lookup(here).link.text}`;
  assert.equal(address, `${suite.server.url}#aula&B=1.2&S=20&u=cm2&p=2`);
  const field = await page.$eval('#AulaEnlaceTexto', (e) => ({
    value: e.value, hidden: e.hidden, readOnly: e.readOnly, selected: [e.selectionStart, e.selectionEnd], focused: document.activeElement === e,
  }));
  assert.deepEqual(field, { value: address, hidden: false, readOnly: true, selected: [0, address.length], focused: true });
  const live = await page.$eval('#AulaEnlaceAviso', (e) => [e.getAttribute('aria-live'), e.textContent]);
  assert.equal(live[0], 'polite');
  assert.ok(['Enlace copiado.', 'Copia el enlace: ya está seleccionado.'].includes(live[1]), live[1]);
  if (browserName === 'chromium') {
    await page.waitForSelector('#AulaEnlaceAviso:not(:empty)');
    assert.equal(await page.evaluate(() => navigator.clipboard.readText()), address, 'on the clipboard');
    assert.equal(await page.$eval('#AulaEnlaceAviso', (e) => e.textContent), 'Enlace copiado.');
  }
  await done(page);

  // The address in a new page.
  const opened = await open(suite.browser, address, { width: 1366, height: 768 });
  await opened.waitForSelector('#Aula:not([hidden]) [data-card]');
  const [link, judged, mistaken] = core([{ l: address.slice(suite.server.url.length) }, { c: '2291,83', unit: 'N' }, { c: '1145,92', unit: 'N' }]);
  const shown = await card(opened);
  assert.deepEqual({ ...shown.card, text: undefined }, { b: '1.2', s: '20', unit: 'cm2', poles: '2', text: undefined });
  assert.ok(shown.card.text.includes(lookup(link).statement.text), shown.card.text);
  assert.ok(shown.card.text.includes('Un electroimán de dos polos, con una inducción de 1,2 T y polos de 20 cm² de sección.'));
  assert.equal(shown.problem, null);
  assert.deepEqual(windowOf(await state(opened)), fresh, 'the window starts empty');
  // Checked against the card, with nothing computed in the window.
  const intro = () => opened.$eval('#AulaCompruebaIntro', (e) => e.textContent);
  assert.match(await intro(), /con los datos del ejercicio/);
  assert.deepEqual(await answer(opened, '2291,83', 'N'), [lookup(judged).verdict.text, lookup(judged).mistakes.text]);
  assert.deepEqual(await answer(opened, '2291,83', 'N'), ['right', '']);
  assert.deepEqual(await answer(opened, '1145,92', 'N'), [lookup(mistaken).verdict.text, 'poles-forgotten']);
  // The card's link is the card's data.
  await opened.click('#AulaEnlace');
  assert.equal(await opened.$eval('#AulaEnlaceTexto', (e) => e.value), address);
  // Another exercise by the address alone.
  await goToFragment(opened, '#aula&B=0.5&S=0.01&u=m2&p=1');
  assert.deepEqual({ ...(await card(opened)).card, text: undefined }, { b: '0.5', s: '0.01', unit: 'm2', poles: '1', text: undefined });
  assert.equal(await opened.$eval('#AulaVeredicto', (e) => e.textContent), '', 'the verdict on the other exercise is gone');
  assert.deepEqual(await opened.$eval('#AulaEnlaceTexto', (e) => [e.hidden, e.value]), [true, ''], 'and its link');
  assert.deepEqual(await answer(opened, '994,72', 'N'), ['right', '']);
  assert.deepEqual(windowOf(await state(opened)), fresh, 'the window still empty');
  // Closing the Aula puts the card away: answers go back to the window.
  await opened.click('#AulaCerrar');
  await opened.click('#EnlaceAula');
  await opened.waitForSelector('#Aula:not([hidden])');
  assert.equal((await card(opened)).elements, 0);
  assert.match(await intro(), /con los datos de la ventana/);
  assert.deepEqual(await answer(opened, '994,72', 'N'), ['none', '']);
  await done(opened);
});

// Fragments that open no exercise: each gets one line, and nothing else
// changes.
const badFragments = [
  { name: 'not a number', fragment: '#aula&B=dos&S=20&u=cm2&p=2' },
  { name: 'a decimal comma', fragment: '#aula&B=1,2&S=20&u=cm2&p=2' },
  { name: 'B out of range', fragment: '#aula&B=20&S=20&u=cm2&p=2' },
  { name: 'S zero', fragment: '#aula&B=1.2&S=0&u=cm2&p=2' },
  { name: 'infinite', fragment: '#aula&B=1e999&S=20&u=cm2&p=2' },
  { name: '10,000 characters', fragment: `#aula&B=1.2&S=20&u=cm2&p=2&x=${'9'.repeat(10000)}` },
  { name: 'markup', fragment: '#aula&B=<img src=x onerror="window.hecho=1">&S=20&u=cm2&p=2' },
  { name: 'markup in a key', fragment: '#aula&<b>B</b>=1.2&S=20&u=cm2&p=2' },
  { name: 'a key twice', fragment: '#aula&B=1.2&B=1.5&S=20&u=cm2&p=2' },
  { name: 'an unknown key', fragment: '#aula&B=1.2&S=20&u=cm2&p=2&seed=7' },
  { name: 'a key missing', fragment: '#aula&B=1.2&u=cm2&p=2' },
  { name: 'another unit', fragment: '#aula&B=1.2&S=20&u=mm2&p=2' },
  { name: 'three poles', fragment: '#aula&B=1.2&S=20&u=cm2&p=3' },
  { name: '%-escapes', fragment: '#aula&B=1%2E2&S=%32%30&u=cm2&p=2' },
];

test('bad fragments: one Spanish line each, as the core words it; the window and the rest of the Aula unchanged', async () => {
  const page = await openAula();
  await runRow(page, 'es', { unit: 'cm2', poles: '1', steps: [{ b: '1.2' }, { s: '50' }] });
  const rest = () => page.evaluate(() => [...document.querySelectorAll('#Aula .aula-panel')].map((e) => e.innerHTML));
  const shownWindow = windowOf(await state(page));
  const panels = await rest();
  for (const { name, fragment } of badFragments) {
    await goToFragment(page, fragment);
    // As the browser gives it to the page (some characters escaped).
    const hash = await page.evaluate(() => location.hash);
    const [link] = core([{ l: hash.slice(0, 256) }]);
    const want = lookup(link);
    assert.equal(want.kind.text, 'problem', name);
    const shown = await card(page);
    assert.deepEqual(shown, { card: null, problem: want.problem.text, elements: 1 }, name);
    assert.match(shown.problem, /^Este enlace no abre ningún ejercicio: .+\. La ventana y el Aula siguen como estaban\.$/);
    assert.deepEqual(windowOf(await state(page)), shownWindow, `${name}: the window`);
    assert.deepEqual(await rest(), panels, `${name}: the rest of the Aula`);
    assert.equal(await page.evaluate(() => window.hecho ?? null), null, `${name}: nothing ran`);
    assert.equal(await page.evaluate(() => document.querySelectorAll('[onerror]').length), 0, name);
    await goToFragment(page, '#aula');
    assert.equal((await card(page)).elements, 0, `${name}: gone with the plain #aula`);
  }
  await done(page);
  // Opened as the address: the window as it starts.
  const plain = await open(suite.browser, suite.server.url);
  const fresh = windowOf(await state(plain));
  await done(plain);
  const opened = await open(suite.browser, `${suite.server.url}${badFragments[6].fragment}`, { width: 1366, height: 768 });
  await opened.waitForSelector('#Aula:not([hidden]) [data-problem]');
  assert.deepEqual(windowOf(await state(opened)), fresh);
  await done(opened);
});

test('a link opened from disk: the card, and Copiar enlace gives the file\'s address', async () => {
  const file = pathToFileURL(path.join(site, 'index.html')).href;
  const page = await open(suite.browser, `${file}#aula&B=1.2&S=20&u=cm2&p=2`, { width: 1366, height: 768 });
  await page.waitForSelector('#Aula:not([hidden]) [data-card]');
  assert.equal((await card(page)).card.b, '1.2');
  await page.click('#AulaEnlace');
  assert.equal(await page.$eval('#AulaEnlaceTexto', (e) => e.value), `${file}#aula&B=1.2&S=20&u=cm2&p=2`);
  assert.ok(['Enlace copiado.', 'Copia el enlace: ya está seleccionado.'].includes(await page.$eval('#AulaEnlaceAviso', (e) => e.textContent)));
  assert.deepEqual(await answer(page, '233,86', 'Kgf'), ['right', '']);
  await done(page);
});

test('a link on a phone: the card and the link\'s field within the width, by taps', chromiumOnly('mobile emulation with touch'), async () => {
  const phone = phones.find((p) => p.width === 360);
  const { name, ...viewport } = phone;
  const page = await open(suite.browser, `${suite.server.url}#aula&B=1.2&S=20&u=cm2&p=2`, viewport);
  await page.waitForSelector('#Aula:not([hidden]) [data-card]');
  await tapOn(page, '#AulaEnlace');
  assert.equal(await page.$eval('#AulaEnlaceTexto', (e) => e.value), `${suite.server.url}#aula&B=1.2&S=20&u=cm2&p=2`);
  const box = await page.evaluate(() => {
    const inside = (id) => {
      const r = document.getElementById(id).getBoundingClientRect();
      return r.left >= 0 && r.right <= document.documentElement.clientWidth && r.width > 0;
    };
    const root = document.documentElement;
    return { card: inside('AulaEjercicio'), field: inside('AulaEnlaceTexto'), sideways: root.scrollWidth > root.clientWidth };
  });
  assert.deepEqual(box, { card: true, field: true, sideways: false }, name);
  await page.evaluate(() => document.getElementById('Aula').scrollIntoView());
  await page.screenshot({ path: path.join(site, '..', 'screenshot-aula-enlace-phone.png') });
  await done(page);
});

describe('on phones', chromiumOnly('mobile emulation with touch'), () => {
  for (const { name, ...phone } of phones) {
    test(`${name}: the Aula below the window, nothing sideways, the check by taps`, async () => {
      const page = await openAula(phone);
      await runRow(page, 'es', { unit: 'cm2', poles: '1', steps: [{ b: '1.2' }, { s: '50' }] });
      await tapOn(page, '#AulaRespuesta');
      await page.keyboard.sendCharacter('2864,79');
      await tapOn(page, '#AulaComprobar');
      assert.equal(await page.$eval('#AulaVeredicto', (e) => e.dataset.verdict), 'right');
      const box = await page.evaluate(() => {
        const w = document.getElementById('FormTiranel').getBoundingClientRect();
        const a = document.getElementById('Aula').getBoundingClientRect();
        const root = document.documentElement;
        return { windowBottom: w.bottom, aulaTop: a.top, aulaLeft: a.left, aulaRight: a.right, width: root.clientWidth, scroll: root.scrollWidth };
      });
      assert.ok(box.aulaTop >= box.windowBottom, 'the Aula below the window');
      assert.ok(box.aulaLeft >= 0 && box.aulaRight <= box.width, 'the Aula within the width');
      assert.ok(box.scroll <= box.width, `nothing scrolls sideways (${box.scroll} > ${box.width})`);
      if (phone.width === 360) {
        await page.evaluate(() => document.getElementById('Aula').scrollIntoView());
        await page.screenshot({ path: path.join(site, '..', 'screenshot-aula-phone.png') });
      }
      await done(page);
    });
  }
});

// ---- Ejercicios: the sheet, its print and its Moodle file -------------------

// The native core's sheet: its exercises, each a map of its lines.
function coreSheet(seed, n) {
  const [lines] = core([{ e: seed, n }]);
  const exercises = [];
  for (const line of lines) {
    if (line[0] === 'exercise') exercises.push({});
    if (exercises.length) exercises.at(-1)[line[0]] = { value: line[1], text: line[2] };
  }
  return exercises;
}

// A sheet made in the Aula from a typed seed and number.
async function makeSheet(page, seed, n) {
  await setField(page, 'AulaSemilla', seed);
  await setField(page, 'AulaNumero', n);
  await page.click('#AulaGenerar');
}

function shownSheet(page) {
  return page.evaluate(() => ({
    exercises: [...document.querySelectorAll('#AulaHoja [data-exercise]')].map((e) => ({
      ...e.dataset, text: e.querySelector('td').textContent,
    })),
    solutions: [...document.querySelectorAll('#AulaHoja [data-solution]')].map((e) => ({
      number: e.dataset.solution,
      steps: [...e.querySelectorAll('[data-step]')].map((step) => [step.dataset.step, step.dataset.value]),
      results: [...e.querySelectorAll('.aula-resultado')].map((r) => r.textContent),
    })),
    notice: document.getElementById('AulaHojaAviso').textContent,
    html: document.getElementById('AulaHoja').innerHTML,
  }));
}


test('Ejercicios: a seed\'s sheet is the native core\'s, its key the working of each; bad seeds and numbers get one line and change nothing', async () => {
  const page = await openAula();
  const { focus, ...window } = await state(page);
  assert.equal(focus, 'EditB');
  await makeSheet(page, '4711', '12');
  const want = coreSheet('4711', '12');
  const shown = await shownSheet(page);
  assert.equal(shown.exercises.length, 12);
  assert.deepEqual(shown.exercises, want.map((e) => ({
    exercise: e.exercise.text, b: e.b.text, s: e.s.text, unit: e.unit.text, poles: e.poles.text,
    n: e.N_text.text, kgf: e.K_text.text, text: `${e.statement.text} ¿Qué fuerza ejerce, en N y en kgf?`,
  })));
  assert.deepEqual(shown.solutions, want.map((e) => ({
    number: e.exercise.text,
    steps: steps.filter((step) => coreKey(step) in e).map((step) => [step, e[coreKey(step)].value]),
    // the answer above its working, then the same texts ending its steps
    results: [e.N_text.text, e.K_text.text, e.N_text.text, e.K_text.text],
  })));
  assert.equal(shown.notice, '');
  if (browserName === 'chromium') {
    await page.evaluate(() => document.getElementById('AulaPanelEjercicios').scrollIntoView());
    await page.screenshot({ path: path.join(site, '..', 'screenshot-aula-hoja.png') });
  }
  const { focus: moved, ...after } = await state(page);
  assert.equal(moved, 'AulaGenerar');
  assert.deepEqual(after, window, 'the window untouched');
  // Bad input: one Spanish line; the sheet stays, nothing typed becomes markup.
  const bad = [
    ['', '10', /semilla/], ['12a', '10', /semilla/], ['-3', '10', /semilla/], ['1000000000', '10', /semilla/],
    ['<img src=x id=inyectado>', '10', /semilla/], ['7', '0', /ejercicios/], ['7', '31', /ejercicios/],
    ['7', '2,5', /ejercicios/], ['7', '9'.repeat(10000), /ejercicios/],
  ];
  for (const [seed, n, says] of bad) {
    await makeSheet(page, seed, n);
    const after = await shownSheet(page);
    assert.match(after.notice, says, `${seed} / ${n.slice(0, 12)}`);
    assert.equal(after.html, shown.html, 'the sheet as it was');
  }
  assert.equal(await page.evaluate(() => document.getElementById('inyectado') === null), true, 'no markup made');
  // A good seed again clears the line.
  await makeSheet(page, '0', '1');
  assert.equal((await shownSheet(page)).notice, '');
  assert.equal((await shownSheet(page)).exercises.length, 1);
  await done(page);
});

test('Ejercicios printed on A4: the exercises, then the key from a page of its own, the seed on every page, nothing of the window',
  chromiumOnly('printing to PDF'), async () => {
    const page = await openAula();
    await makeSheet(page, '20261218', '30');
    const want = coreSheet('20261218', '30');
    const file = path.join(site, '..', 'hoja-aula.pdf');
    await page.pdf({ path: file, format: 'A4' });
    const pages = execFileSync('pdftotext', ['-layout', file, '-'], { encoding: 'utf8' })
      .split('\f').filter((text) => text.trim()).map((text) => text.replace(/\s+/g, ' '));
    const key = pages.findIndex((text) => /Soluciones/.test(text));
    assert.ok(key >= 1, `the key on a page of its own (page ${key + 1} of ${pages.length})`);
    assert.ok(pages.length > key + 1, 'thirty answers with their working take more than one page');
    const exercises = pages.slice(0, key).join(' ');
    const answers = pages.slice(key).join(' ');
    for (const e of want) {
      assert.ok(exercises.includes(e.statement.text), `exercise ${e.exercise.text} before the key`);
      assert.ok(!answers.includes(e.statement.text), `exercise ${e.exercise.text} not repeated in the key`);
      assert.ok(answers.includes(`F = ${e.N_text.text} = ${e.K_text.text}`), `answer ${e.exercise.text} in the key`);
    }
    for (const [i, text] of pages.entries()) {
      assert.match(text, /Semilla 20261218 · \d\d\/\d\d\/\d{4}/, `the seed and the date on page ${i + 1}`);
      for (const chrome of ['Nuevos Datos', 'Salir', 'Inducción B', 'Comprobar', 'Generar', 'Imprimir', 'Moodle', 'proyector', 'Guía', 'Desarrollo del cálculo']) {
        assert.ok(!text.includes(chrome), `"${chrome}" printed on page ${i + 1}`);
      }
    }
    await done(page);
  });

test('Ejercicios for Moodle: a GIFT file, parsed, one question per exercise and unit with the core\'s answer and a 1 % margin', async () => {
  const page = await openAula();
  await makeSheet(page, '31415', '7');
  const want = coreSheet('31415', '7');
  // What the page hands to the browser to save.
  await page.evaluate(() => {
    window.violations = [];
    document.addEventListener('securitypolicyviolation', (event) => window.violations.push(event.violatedDirective));
    const create = URL.createObjectURL;
    URL.createObjectURL = (blob) => {
      window.gift = blob;
      return create.call(URL, blob);
    };
    const click = HTMLAnchorElement.prototype.click;
    HTMLAnchorElement.prototype.click = function () {
      window.giftName = this.download;
      window.giftHref = this.href;
      return click.call(this);
    };
  });
  // (the page hands it over within the click)
  await page.click('#AulaMoodle');
  const { name, href, type, text, violations } = await page.evaluate(async () => ({
    name: window.giftName, href: window.giftHref, type: window.gift.type, text: await window.gift.text(), violations: window.violations,
  }));
  assert.equal(name, 'tiranel-semilla-31415.gift.txt');
  assert.match(href, /^blob:/);
  assert.equal(type, 'text/plain;charset=utf-8');
  assert.deepEqual(violations, []);
  const questions = parseGift(text);
  assert.deepEqual(questions[0], { type: 'Category', title: 'Tiranel/Semilla 31415' });
  const numerical = questions.slice(1);
  assert.equal(numerical.length, 2 * want.length);
  for (const [i, q] of numerical.entries()) {
    const e = want[Math.floor(i / 2)];
    const kgf = i % 2 === 1;
    const answer = Number(e[kgf ? 'K_answer' : 'N_answer'].value);
    assert.equal(q.type, 'Numerical');
    assert.equal(q.title, `Ejercicio ${e.exercise.text} (${kgf ? 'kgf' : 'N'})`);
    assert.ok(q.stem.text.startsWith(e.statement.text), q.stem.text);
    // The window's text read as a number, and 1 % of it.
    const windowText = e[kgf ? 'K_text' : 'N_text'].text.split(' ')[0];
    assert.equal(answer, Number(windowText.replaceAll('.', '').replace(',', '.')));
    const margin = Number(e[kgf ? 'K_margin' : 'N_margin'].text);
    assert.deepEqual(q.choices, { type: 'range', number: answer, range: margin });
    assert.ok(Math.abs(margin - answer / 100) < 1e-9 * answer, `${margin} is 1 % of ${answer}`);
    // The working, special characters and all, as the general feedback.
    assert.ok(q.globalFeedback.text.includes(`= ${e[kgf ? 'K_text' : 'N_text'].text}`), q.globalFeedback.text);
    assert.match(q.globalFeedback.text, /F = 10⁷\/\(8·π\) · B² · S/);
  }
  await done(page);
});

test('Ejercicios for Moodle from disk: the browser saves the file under the page\'s policy', chromiumOnly('a download folder set over DevTools'), async () => {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'tiranel-gift-'));
  const context = await suite.browser.createBrowserContext({ downloadBehavior: { policy: 'allow', downloadPath: folder } });
  try {
    const page = await context.newPage();
    const problems = [];
    page.on('console', (message) => message.type() === 'error' && problems.push(message.text()));
    await page.goto(`${pathToFileURL(path.join(site, 'index.html')).href}#aula`);
    await page.waitForSelector('#Aula:not([hidden]) #AulaSemilla');
    await makeSheet(page, '31415', '7');
    await page.click('#AulaMoodle');
    const file = path.join(folder, 'tiranel-semilla-31415.gift.txt');
    for (let i = 0; i < 100 && !fs.existsSync(file); i++) await new Promise((resolve) => setTimeout(resolve, 100));
    const questions = parseGift(fs.readFileSync(file, 'utf8'));
    assert.equal(questions.length, 1 + 2 * 7);
    assert.equal(questions[1].choices.number, Number(coreSheet('31415', '7')[0].N_answer.value));
    assert.deepEqual(problems, []);
  } finally {
    await context.close();
    fs.rmSync(folder, { recursive: true, force: true });
  }
});
