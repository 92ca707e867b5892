// What the web page's end-to-end tests share: the page served from this
// machine, Debian's chromium or Firefox ESR driven headless, or WebKitGTK
// in an X server of its own (the browser named by TIRANEL_BROWSER:
// chromium, the default, firefox or webkit; webkit.mjs, loaded for it
// only), a suite's browser and server started and stopped (session), the
// window's state as the page shows it, and the texts the page must show,
// computed by the page's C++ core built natively (web_expected).
import assert from 'node:assert/strict';
import { spawn, spawnSync } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import readline from 'node:readline';
import { fileURLToPath } from 'node:url';
import { after, before } from 'node:test';
import puppeteer from 'puppeteer-core';

const repo = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
export const site = process.env.TIRANEL_WEB_SITE || path.join(repo, 'build/web');
// The native programs that print what the page must show (web/tests), as
// CTest names them from the web preset.
const nativeProgram = (variable) => {
  const program = process.env[variable];
  if (!program) throw new Error(`${variable} is not set: run the suites with ctest --preset web`);
  return program;
};
const chromiumPath = process.env.TIRANEL_CHROMIUM || '/usr/bin/chromium';
const firefoxPath = process.env.TIRANEL_FIREFOX || '/usr/bin/firefox-esr';
export const browserName = process.env.TIRANEL_BROWSER || 'chromium';
if (!['chromium', 'firefox', 'webkit'].includes(browserName)) {
  throw new Error(`TIRANEL_BROWSER=${browserName}: chromium, firefox or webkit`);
}

// The phones the suites try, in chromium's mobile emulation with touch.
export const phones = [
  { name: 'portrait 320 x 568', width: 320, height: 568, deviceScaleFactor: 2 },
  { name: 'portrait 360 x 740', width: 360, height: 740, deviceScaleFactor: 3 },
  { name: 'portrait 412 x 915', width: 412, height: 915, deviceScaleFactor: 2.625 },
  { name: 'landscape 740 x 360', width: 740, height: 360, deviceScaleFactor: 3, isLandscape: true },
].map((phone) => ({ ...phone, isMobile: true, hasTouch: true }));

// For a test that needs what only chromium's DevTools protocol offers
// (puppeteer speaks WebDriver BiDi to Firefox): the options of node:test
// that skip it, with the reason, in any other browser.
export function chromiumOnly(what) {
  return browserName === 'chromium' ? {} : { skip: `${what}: only chromium's DevTools protocol has it` };
}

// For a test that needs what some browsers' drivers lack: the options of
// node:test that skip it there, with the reason ({webkit: 'why'}).
export function lacks(reasons) {
  return browserName in reasons ? { skip: reasons[browserName] } : {};
}

const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.svg': 'image/svg+xml',
  '.woff2': 'font/woff2',
  '.webmanifest': 'application/manifest+json',
  '.txt': 'text/plain; charset=utf-8',
};

// A static server for `root` on 127.0.0.1; resolves to {url, close()}.
export function serve(root = site) {
  const server = http.createServer((request, response) => {
    let name = decodeURIComponent(new URL(request.url, 'http://x').pathname);
    if (name.endsWith('/')) name += 'index.html';
    const file = path.join(root, path.normalize(name));
    if (!file.startsWith(root) || !fs.existsSync(file) || fs.statSync(file).isDirectory()) {
      response.writeHead(404);
      response.end();
      return;
    }
    response.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream' });
    fs.createReadStream(file).pipe(response);
  });
  return new Promise((resolve) => {
    // A failed test that leaves it open does not keep the run alive.
    server.unref();
    server.listen(0, '127.0.0.1', () => resolve({
      url: `http://127.0.0.1:${server.address().port}/`,
      close: () => new Promise((done) => { server.closeAllConnections(); server.close(done); }),
    }));
  });
}

// The browser, headless, in a fresh profile (removed when it closes), with
// `language` as the browser's language. Chromium takes `extraArgs`.
export async function launch(language = 'es', extraArgs = []) {
  if (browserName === 'webkit') {
    // Its locales are compiled where the web preset says, kept for later runs.
    const { launchWebKit } = await import('./webkit.mjs');
    return launchWebKit({ language, locales: process.env.TIRANEL_LOCALES || undefined });
  }
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), `tiranel-${browserName}-`));
  const browser = browserName === 'firefox'
    ? await puppeteer.launch({
      browser: 'firefox',
      executablePath: firefoxPath,
      headless: true,
      userDataDir: profile,
      // The language of navigator.language and of the Accept-Language
      // header; the page reads its number symbols from navigator.language.
      extraPrefsFirefox: {
        'intl.accept_languages': language,
        'intl.locale.requested': language,
        'privacy.spoof_english': 0,
      },
    })
    : await puppeteer.launch({
      executablePath: chromiumPath,
      headless: true,
      userDataDir: profile,
      args: ['--headless=new', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
        '--disable-background-networking', '--disable-component-update', '--disable-sync',
        `--lang=${language}`, `--accept-lang=${language}`, ...extraArgs],
    });
  const close = browser.close.bind(browser);
  browser.close = async () => {
    await close();
    fs.rmSync(profile, { recursive: true, force: true });
  };
  return browser;
}

// A suite's browser and server: node:test hooks that start them before its
// first test and stop them after its last. Returns an object whose
// `browser` (the first language's), `browsers` (by language) and `server`
// are there once the suite's tests run. `server: false` leaves the server
// to the tests (those that stop it to see the page offline).
export function session({ languages = ['es'], server = true } = {}) {
  const running = { browsers: {}, browser: null, server: null };
  before(async () => {
    if (server) running.server = await serve();
    for (const language of languages) running.browsers[language] = await launch(language);
    running.browser = running.browsers[languages[0]];
  });
  after(async () => {
    for (const browser of Object.values(running.browsers)) await browser.close();
    if (running.server) await running.server.close();
  });
  return running;
}

// Resolves once the page's service worker controls it (its files cached).
export function serviceWorkerReady(page) {
  return page.evaluate(async () => {
    await navigator.serviceWorker.ready;
    if (!navigator.serviceWorker.controller) {
      await new Promise((resolve) => navigator.serviceWorker.addEventListener('controllerchange', resolve, { once: true }));
    }
  });
}

// A page of `browser` at `url`, ready for typing, in a viewport of the
// window's size or as `viewport` says (puppeteer's setViewport: a phone's
// with isMobile and hasTouch); `bypassPolicy` lets a test's own script in.
// Every console error and uncaught exception of the page is collected in
// page.problems (in WebKit by the page itself, see webdriver_client.mjs).
export async function open(browser, url, { bypassPolicy = false, ...viewport } = { width: 350, height: 414 }) {
  const page = await browser.newPage();
  if (bypassPolicy) await page.setBypassCSP(true);
  if (browserName !== 'webkit') {
    page.problems = [];
    page.on('console', (message) => {
      if (message.type() === 'error' || message.type() === 'warn') page.problems.push(message.text());
    });
    page.on('pageerror', (error) => page.problems.push(error.message));
  }
  await page.setViewport(viewport);
  await page.goto(url);
  await page.waitForSelector('html[data-ready]');
  // Its window in an X server without a window manager (see webkit.mjs).
  if (browserName === 'webkit') assert.ok(await page.evaluate(() => document.hasFocus()), 'the window has the keyboard');
  return page;
}

// Everything of the main window a test compares, in one round trip: the
// texts, the progress, the error box and the focus, as the control's name
// (the information window's close button, which has none, as
// 'FormAcercaDe.close'; 'none' where nothing has it). With `more`, also
// what a model of the whole program compares: the options checked, the
// information window, the program's end, the colour of the [i] cue and the
// errors a listener of the suite's own gathered in window.pageProblems.
export function state(page, { more = false } = {}) {
  return page.evaluate((withMore) => {
    const $ = (id) => document.getElementById(id);
    const active = document.activeElement;
    let focus = 'none';
    if (active && active !== document.body) {
      focus = active.id || (active.closest('#FormAcercaDe') && active.classList.contains('close') ? 'FormAcercaDe.close' : active.tagName);
    }
    const main = {
      EditB: $('EditB').value,
      EditS: $('EditS').value,
      LabelFuerzaN: $('LabelFuerzaN').textContent,
      LabelFuerzaKgf: $('LabelFuerzaKgf').textContent,
      LabelBar: $('LabelBar').textContent,
      ProgressBar1: $('ProgressBar1').value,
      Label2: $('Label2').textContent,
      focus,
      error: $('ErrorBox').open ? $('ErrorBoxText').textContent : null,
    };
    if (!withMore) return main;
    return {
      ...main,
      unit: ['m2', 'cm2'].filter((u) => $(`RadioButton${u}`).checked).join('+'),
      poles: ['1', '2'].filter((p) => $(`RadioButtonP${p}`).checked).join('+'),
      about: $('FormAcercaDe').open,
      ended: document.documentElement.hasAttribute('data-ended'),
      cue: getComputedStyle($('LabelAcercaDe')).color,
      problems: globalThis.pageProblems || ['no error listener in the page'],
    };
  }, more);
}

// Replaces the text of an entry field as a paste would, without typing it
// key by key. Over WebDriver (Firefox's BiDi, WebKit's classic) keys go
// one character at a time only, so there the browser's own editing command
// inserts it.
export async function setField(page, id, text) {
  await page.focus(`#${id}`);
  await page.evaluate((field) => document.getElementById(field).select(), id);
  if (text === '') await page.keyboard.press('Backspace');
  else if (browserName === 'chromium') await page.keyboard.sendCharacter(text);
  else assert.ok(await page.evaluate((t) => document.execCommand('insertText', false, t), text), 'insertText');
}

// The decimal and grouping settings of `language`, as Intl gives them here.
function settingsOf(language) {
  const parts = new Intl.NumberFormat(language).formatToParts(1234567.5);
  const part = (type) => (parts.find((p) => p.type === type) || { value: '' }).value;
  return { decimal: part('decimal'), group: part('group') };
}

// A text as web_expected reads it: its UTF-16 code units in hex, '-' for
// none.
const hex = (text) => text === '' ? '-' :
  Array.from({ length: text.length }, (_, i) => text.charCodeAt(i).toString(16).padStart(4, '0')).join('');

// A step for the native core as the line web_expected reads: {symbols:
// language} sets the symbols of a language ({settings: {decimal, group}}
// those settings), {b: typed} and {s: typed, unit, poles} are Enter in
// EditB and EditS; the Aula's are {c: answer, unit} an answer checked,
// {l: fragment} a link's fragment read, {e: seed, n} the sheet of a seed,
// and {w}, {g}, {h} the working, the graphs and the link of the window's
// data.
function coreLine(step) {
  if ('symbols' in step || 'settings' in step) {
    const { decimal, group } = step.settings ?? settingsOf(step.symbols);
    return `symbols ${hex(decimal)} ${hex(group)}`;
  }
  if ('b' in step) return `b ${hex(step.b)}`;
  if ('s' in step) return `s ${hex(step.s)} ${step.unit} ${step.poles}`;
  if ('c' in step) return `c ${hex(step.c)} ${step.unit}`;
  if ('l' in step) return `l ${hex(step.l)}`;
  if ('e' in step) return `e ${hex(step.e)} ${hex(step.n)}`;
  const [name] = Object.keys(step);
  if (!['w', 'g', 'h'].includes(name)) throw new Error(`no step of the native core is ${JSON.stringify(step)}`);
  return name;
}

// The native core's answers to `steps` (see coreLine), one a step, from a
// process of its own whose stored values start at zero.
export function askCore(steps) {
  const program = nativeProgram('TIRANEL_WEB_EXPECTED');
  const input = steps.map((step) => `${coreLine(step)}\n`).join('');
  const run = spawnSync(program, { input, encoding: 'utf8', maxBuffer: 1 << 26 });
  if (run.status !== 0) throw new Error(`${program}: ${run.error || run.stderr}`);
  return run.stdout.trim().split('\n').map((line) => JSON.parse(line));
}

// The native core's answers to Enter in the fields after `steps`: one per
// Enter, with the texts set (B, S, N, K), the error box's text (E) and C,
// whether the handler completed.
export function expected(steps) {
  return askCore(steps).filter((answer) => !('decimal' in answer));
}

// The native core as one process that lives as long as a session of the
// page (its stored values start at zero, as the page's do when it is
// opened), in the symbols of `language`, asked one step at a time.
export class NativeCore {
  #program = nativeProgram('TIRANEL_WEB_EXPECTED');
  #child;
  #waiting = [];
  #stderr = '';
  #failure = null;
  #ready;

  constructor(language) {
    this.#child = spawn(this.#program, [], { stdio: ['pipe', 'pipe', 'pipe'] });
    this.#child.stderr.on('data', (data) => { this.#stderr += data; });
    const fail = (why) => {
      this.#failure = new Error(`${this.#program}: ${why} ${this.#stderr}`);
      for (const { reject } of this.#waiting.splice(0)) reject(this.#failure);
    };
    this.#child.on('error', (error) => fail(error.message));
    this.#child.on('exit', (code, signal) => fail(`ended (${signal || code})`));
    this.#child.stdin.on('error', (error) => fail(error.message));
    readline.createInterface({ input: this.#child.stdout }).on('line', (line) => {
      const next = this.#waiting.shift();
      if (next) next.resolve(JSON.parse(line));
    });
    this.#ready = this.#send({ symbols: language });
    // Its failure is reported by the next ask().
    this.#ready.catch(() => {});
  }

  #send(step) {
    if (this.#failure) return Promise.reject(this.#failure);
    return new Promise((resolve, reject) => {
      this.#waiting.push({ resolve, reject });
      this.#child.stdin.write(`${coreLine(step)}\n`);
    });
  }

  // The answer to `step`.
  async ask(step) {
    await this.#ready;
    return this.#send(step);
  }

  close() {
    this.#child.removeAllListeners('exit');
    this.#child.stdin.end();
  }
}

// The desktop program's colours of the title band and its texts (band,
// title, cue, cueLit: see web/tests/web_band_colours.cpp), as CSS computes
// colours: 'rgb(R, G, B)'.
export function bandColours() {
  const bandColoursProgram = nativeProgram('TIRANEL_WEB_BAND_COLOURS');
  const run = spawnSync(bandColoursProgram, { encoding: 'utf8', env: { ...process.env, QT_QPA_PLATFORM: 'offscreen' } });
  if (run.status !== 0) throw new Error(`${bandColoursProgram}: ${run.error || run.stderr}`);
  const rgb = (hex) => `rgb(${[1, 3, 5].map((i) => parseInt(hex.slice(i, i + 2), 16)).join(', ')})`;
  return Object.fromEntries(Object.entries(JSON.parse(run.stdout)).map(([name, hex]) => [name, rgb(hex)]));
}

// Checks the option buttons as a user clicks them (each click on a button
// not yet checked resets the window).
export async function choose(page, unit, poles) {
  for (const id of [`RadioButton${unit}`, `RadioButtonP${poles}`]) {
    if (!(await page.$eval(`#${id}`, (e) => e.checked))) await page.click(`#${id}`);
  }
}

// Types each step's text into its field and presses Enter, then compares
// every step's screen with the native core's answer for the same text, after
// all that the page was given before (page.history). Returns the state after
// each step.
export async function runRow(page, language, { unit = 'm2', poles = '1', steps }) {
  await choose(page, unit, poles);
  page.history ??= [];
  if (page.language !== language) page.history.push({ symbols: language });
  page.language = language;
  const typed = [];
  const shown = [];
  for (const step of steps) {
    const field = 'b' in step ? 'EditB' : 'EditS';
    await setField(page, field, 'b' in step ? step.b : step.s);
    const text = await page.$eval(`#${field}`, (e) => e.value);
    typed.push('b' in step ? { b: text } : { s: text, unit, poles });
    const previous = await state(page);
    await page.keyboard.press('Enter');
    const now = await state(page);
    shown.push({ field, text, previous, now });
    if (now.error !== null) {
      assert.equal(await page.$eval('#ErrorBoxCaption', (e) => e.textContent), 'Proyectotiranel');
      await page.keyboard.press('Enter'); // "Aceptar" has the focus
      const closed = await state(page);
      assert.equal(closed.error, null, 'Enter closes the error box');
      assert.equal(closed.focus, field);
    }
  }
  page.history.push(...typed);
  const answers = expected(page.history).slice(-typed.length);
  shown.forEach(({ field, text, previous, now }, i) => {
    const answer = answers[i];
    const other = field === 'EditB' ? 'EditS' : 'EditB';
    const letter = field === 'EditB' ? 'B' : 'S';
    const where = `step ${i + 1} (${field} ${JSON.stringify(text.slice(0, 40))})`;
    assert.equal(now[field], letter in answer ? answer[letter] : text, `${where}: ${field}`);
    assert.equal(now[other], previous[other], `${where}: ${other}`);
    assert.equal(now.LabelFuerzaN, answer.N ?? previous.LabelFuerzaN, `${where}: LabelFuerzaN`);
    assert.equal(now.LabelFuerzaKgf, answer.K ?? previous.LabelFuerzaKgf, `${where}: LabelFuerzaKgf`);
    assert.equal(now.error, answer.E ?? null, `${where}: error box`);
    if (answer.C) {
      const [bar, position, focus] = field === 'EditB' ? ['50%', 1, 'EditS'] : ['100%', 2, 'BNuevosDatos'];
      assert.deepEqual([now.LabelBar, now.ProgressBar1, now.focus], [bar, position, focus], where);
    } else {
      assert.deepEqual([now.LabelBar, now.ProgressBar1], [previous.LabelBar, previous.ProgressBar1], where);
      assert.equal(now.focus, answer.E ? 'ErrorBoxAceptar' : field, `${where}: focus`);
    }
  });
  return shown.map(({ now }) => now);
}

