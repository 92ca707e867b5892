// Debian's WebKitGTK (the engine of Safari) driven through WebKitWebDriver,
// which speaks the classic W3C WebDriver protocol only: a small client of it
// over node's fetch, with the part of puppeteer's Browser and Page that the
// page's end-to-end suites use, so that they run unchanged where WebDriver
// can do what they ask.
//
// Each launch has an X server of its own (Xvfb: WebKitGTK has no headless
// mode), a WebKitWebDriver on a free port and one session, whose MiniBrowser
// runs in the language asked for: WebKit takes navigator.language from the
// C library's locale of its processes, compiled here when the system lacks
// it. Every page is a window of that session; a blank window stays open
// behind them, as the session ends with its last window.
import { spawn, spawnSync } from 'node:child_process';
import { EventEmitter } from 'node:events';
import fs from 'node:fs';
import net from 'node:net';
import os from 'node:os';
import path from 'node:path';

export const webDriverPath = process.env.TIRANEL_WEBKIT_DRIVER || 'WebKitWebDriver';
export const miniBrowserPath = process.env.TIRANEL_MINIBROWSER
  || '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser';

// The narrowest content area a MiniBrowser window has, in CSS px.
export const narrowestViewport = 447;

// Where the pages' windows lie on the X screen, clear of the blank and the
// spare windows (new windows open at the top-left corner, 1024 × 768 px):
// the pointer rests on the newest page's toolbar, and so the keyboard goes
// to it.
const pageLeft = 1100;
const screen = '2048x1024x24';

const timeout = 30_000;
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// puppeteer's key names as WebDriver's key values.
const keys = {
  Enter: '\uE007', Tab: '\uE004', Escape: '\uE00C', Backspace: '\uE003', Delete: '\uE017',
  Shift: '\uE008', Control: '\uE009', Alt: '\uE00A', Meta: '\uE03D', Space: ' ',
  ArrowLeft: '\uE012', ArrowUp: '\uE013', ArrowRight: '\uE014', ArrowDown: '\uE015',
  Home: '\uE011', End: '\uE010', PageUp: '\uE00E', PageDown: '\uE00F',
};

// ---------------------------------------------------------------------------
// What a page's scripts report, collected in the page itself: WebKit's
// WebDriver has no log endpoint and under automation WebKit prints its
// console nowhere. Installed by every script the client runs, so once per
// document, from the first command after it loaded. It sees uncaught
// exceptions, unhandled rejections, resources that failed to load, refusals
// by the Content-Security-Policy and the page's own console.error and
// console.warn from then on. It cannot see what happened before (an error
// while the page's scripts are first run), messages of the browser itself
// (a policy it does not understand, a deprecation), nor anything in a
// worker.
function installProblems() {
  if (window.__tiranelProblems) return;
  const problems = [];
  Object.defineProperty(window, '__tiranelProblems', { value: problems });
  window.addEventListener('error', (event) => {
    if (event.target && event.target !== window) {
      problems.push(`failed to load ${event.target.src || event.target.href || event.target.localName}`);
    } else {
      problems.push(event.filename ? `${event.message} (${event.filename}:${event.lineno})` : event.message);
    }
  }, true);
  window.addEventListener('unhandledrejection', (event) => {
    problems.push(`unhandled rejection: ${event.reason && event.reason.message || event.reason}`);
  });
  document.addEventListener('securitypolicyviolation', (event) => {
    problems.push(`refused by ${event.effectiveDirective}: ${event.blockedURI}`);
  });
  for (const level of ['error', 'warn']) {
    const original = console[level];
    console[level] = function (...parts) {
      problems.push(parts.map(String).join(' '));
      return original.apply(this, parts);
    };
  }
}

// The body of an asynchronous script that calls the function `source` (its
// text, made part of the script: the page's policy forbids eval) with the
// arguments given, awaits its result and passes it back with the problems
// collected since the last script.
const runner = (source) => `
  const done = arguments[arguments.length - 1];
  (${installProblems})();
  const drain = () => window.__tiranelProblems.splice(0);
  Promise.resolve(arguments[0]).then((args) => (${source}).apply(null, args)).then(
    (value) => done({ value: value === undefined ? null : value, undefined: value === undefined, problems: drain() }),
    (error) => done({ error: error instanceof Error ? \`\${error}\n\${error.stack}\` : String(error), problems: drain() }));`;

class WebDriverError extends Error {
  constructor(method, route, value) {
    super(`WebDriver ${method} ${route}: ${value.error}: ${value.message}`);
    this.code = value.error;
  }
}

// ---------------------------------------------------------------------------

class Keyboard {
  #page;
  #held = new Set();
  constructor(page) { this.#page = page; }

  #value(key) {
    if (key in keys) return keys[key];
    const letter = /^Key([A-Z])$/.exec(key);
    if (letter) return this.#held.has('Shift') ? letter[1] : letter[1].toLowerCase();
    const digit = /^Digit([0-9])$/.exec(key);
    if (digit) return digit[1];
    if ([...key].length === 1) return key;
    throw new Error(`keyboard: no key ${key}`);
  }

  #send(actions) {
    return this.#page.actions([{ type: 'key', id: 'keyboard', actions }]);
  }

  down(key) {
    const value = this.#value(key);
    this.#held.add(key);
    return this.#send([{ type: 'keyDown', value }]);
  }

  up(key) {
    const value = this.#value(key);
    this.#held.delete(key);
    return this.#send([{ type: 'keyUp', value }]);
  }

  press(key) {
    const value = this.#value(key);
    return this.#send([{ type: 'keyDown', value }, { type: 'keyUp', value }]);
  }

  type(text) {
    return this.#send([...text].flatMap((value) => [{ type: 'keyDown', value }, { type: 'keyUp', value }]));
  }
}

class Mouse {
  #page;
  constructor(page) { this.#page = page; }

  #send(actions) {
    return this.#page.actions([{ type: 'pointer', id: 'mouse', parameters: { pointerType: 'mouse' }, actions }]);
  }

  move(x, y) {
    return this.#send([{ type: 'pointerMove', duration: 0, origin: 'viewport', x: Math.round(x), y: Math.round(y) }]);
  }

  click(x, y) {
    return this.#send([{ type: 'pointerMove', duration: 0, origin: 'viewport', x: Math.round(x), y: Math.round(y) },
      { type: 'pointerDown', button: 0 }, { type: 'pointerUp', button: 0 }]);
  }
}

// A window of the session, with the Page methods the suites use.
class Page extends EventEmitter {
  problems = [];
  #viewport = null;

  constructor(browser, handle) {
    super();
    this.browser = browser;
    this.handle = handle;
    this.keyboard = new Keyboard(this);
    this.mouse = new Mouse(this);
  }

  on(event, listener) {
    super.on(event, listener);
    if (event === 'close') this.browser.watch();
    return this;
  }

  once(event, listener) {
    super.once(event, listener);
    if (event === 'close') this.browser.watch();
    return this;
  }

  // A command in this window, after every command sent before it.
  command(method, route, body) {
    return this.browser.inWindow(this.handle, () => this.browser.command(method, route, body));
  }

  actions(actions) {
    return this.command('POST', '/actions', { actions });
  }

  // The function's text, called in the page with `args`.
  async #call(source, args) {
    const reply = await this.command('POST', '/execute/async', { script: runner(source), args: [args] });
    this.problems.push(...reply.problems);
    if ('error' in reply) throw new Error(`evaluate: ${reply.error}`);
    return reply.undefined ? undefined : reply.value;
  }

  evaluate(fn, ...args) {
    return this.#call(fn.toString(), args);
  }

  $eval(selector, fn, ...args) {
    return this.#call(`(css, ...rest) => {
      const element = document.querySelector(css);
      if (!element) throw new Error('no element matches ' + css);
      return (${fn})(element, ...rest);
    }`, [selector, ...args]);
  }

  focus(selector) {
    return this.$eval(selector, (element) => element.focus());
  }

  // As puppeteer does: into view, then the mouse pressed at its middle.
  async click(selector) {
    const [x, y] = await this.$eval(selector, (element) => {
      element.scrollIntoView({ block: 'nearest', inline: 'nearest' });
      const box = element.getBoundingClientRect();
      return [box.left + box.width / 2, box.top + box.height / 2];
    });
    await this.mouse.click(x, y);
  }

  async waitForSelector(selector) {
    const end = Date.now() + timeout;
    for (;;) {
      if (await this.evaluate((css) => document.querySelector(css) !== null, selector).catch(() => false)) return;
      if (Date.now() > end) throw new Error(`waitForSelector: ${selector} did not appear in ${timeout} ms`);
      await sleep(25);
    }
  }

  // Resolves once another document than the present one has loaded.
  async waitForNavigation() {
    const mark = `${Math.random()}`;
    await this.evaluate((m) => { window.__tiranelDocument = m; }, mark);
    const end = Date.now() + timeout;
    for (;;) {
      await sleep(25);
      const now = await this.evaluate(() => [window.__tiranelDocument, document.readyState]).catch(() => null);
      if (now && now[0] !== mark && now[1] === 'complete') return;
      if (Date.now() > end) throw new Error(`waitForNavigation: no new document in ${timeout} ms`);
    }
  }

  goto(url) {
    return this.command('POST', '/url', { url });
  }

  title() {
    return this.command('GET', '/title');
  }

  // The window sized so that its content area is width × height CSS px,
  // or as near as WebKit allows (no narrower than narrowestViewport).
  async setViewport({ width, height }) {
    const inner = () => this.evaluate(() => [window.innerWidth, window.innerHeight]);
    for (let tries = 0; tries < 3; tries++) {
      const outer = await this.command('GET', '/window/rect');
      const [w, h] = await inner();
      if (w === Math.max(width, narrowestViewport) && h === height) break;
      await this.command('POST', '/window/rect', {
        x: pageLeft, y: 0, width: outer.width + Math.max(width, narrowestViewport) - w, height: outer.height + height - h,
      });
    }
    const [w, h] = await inner();
    this.#viewport = { width: w, height: h };
  }

  // The content area's size, as setViewport left it (null before).
  viewport() {
    return this.#viewport;
  }

  async screenshot({ path: file }) {
    const png = Buffer.from(await this.command('GET', '/screenshot'), 'base64');
    if (file) fs.writeFileSync(file, png);
    return png;
  }

  async close() {
    await this.browser.closeWindow(this.handle);
  }
}

// ---------------------------------------------------------------------------

function freePort() {
  return new Promise((resolve, reject) => {
    const server = net.createServer();
    server.once('error', reject);
    server.listen(0, '127.0.0.1', () => {
      const { port } = server.address();
      server.close(() => resolve(port));
    });
  });
}

// The name of the C library's locale for `language` ('es', 'en-GB'...),
// and the LOCPATH it is found under ('' where the system has it): compiled
// into `directory` when missing.
function localeFor(language, directory) {
  if (!/^[a-z]{2,3}(-[A-Za-z]{2})?$/.test(language)) throw new Error(`no locale for the language ${language}`);
  const [lang, region] = language.split('-');
  const fallback = { es: 'ES', en: 'US', fr: 'FR', de: 'DE', it: 'IT', pt: 'PT' }[lang];
  const name = `${lang}_${(region || fallback || lang).toUpperCase()}`;
  const installed = spawnSync('locale', ['-a'], { encoding: 'utf8' }).stdout.split('\n');
  if (installed.includes(`${name}.utf8`)) return { locale: `${name}.UTF-8`, locpath: '' };
  // The tests' locale compiler, which keeps what `directory` already holds.
  const script = decodeURIComponent(new URL('../../tests/support/locales.sh', import.meta.url).pathname);
  const compiled = spawnSync('bash', [script, directory, `${name}.UTF-8`], { encoding: 'utf8' });
  if (compiled.status !== 0) {
    throw new Error(`no locale ${name}.UTF-8: ${compiled.stderr.trim() || compiled.error || compiled.signal}`);
  }
  return { locale: `${name}.UTF-8`, locpath: directory };
}

// An X server on a free display: resolves to {display, process}.
function startXvfb() {
  // The tests' X server starter, around a command that says its display and
  // then waits for its input to close (as it does if node is gone).
  const withXvfb = decodeURIComponent(new URL('../../tests/support/with-xvfb', import.meta.url).pathname);
  const xvfb = started(spawn(withXvfb, ['--screen', screen, '--', 'sh', '-c', 'echo "$DISPLAY" && exec cat'],
    { stdio: ['pipe', 'pipe', 'pipe'] }));
  let errors = '';
  xvfb.stderr.on('data', (data) => { errors += data; });
  return new Promise((resolve, reject) => {
    xvfb.once('error', reject);
    xvfb.once('exit', (code) => reject(new Error(`Xvfb exited with ${code}: ${errors}`)));
    let display = '';
    xvfb.stdout.on('data', (data) => {
      display += data;
      if (display.endsWith('\n')) resolve({ display: display.trim(), process: xvfb });
    });
  });
}

// Every X server and driver started here, stopped when node exits however
// it exits (CTest ends a test that runs too long with SIGTERM).
const running = new Set();
process.once('exit', () => { for (const child of running) child.kill('SIGKILL'); });
for (const signal of ['SIGTERM', 'SIGINT']) {
  process.once(signal, () => process.exit(128 + os.constants.signals[signal]));
}

function started(child) {
  running.add(child);
  child.once('exit', () => running.delete(child));
  return child;
}

function stop(child) {
  if (!child || child.exitCode !== null || child.signalCode !== null) return Promise.resolve();
  return new Promise((resolve) => {
    child.once('exit', resolve);
    child.kill('SIGTERM');
    setTimeout(() => child.kill('SIGKILL'), 5000).unref();
  });
}

class Browser extends EventEmitter {
  #queue = Promise.resolve();
  #current = null;
  #base;
  #cleanUp;
  #home;
  #spare = null;
  #spares = new Set();
  #pages = new Map();
  #watching = false;

  constructor(base, cleanUp) {
    super();
    this.#base = base;
    this.#cleanUp = cleanUp;
  }

  async request(method, route, body) {
    const response = await fetch(this.#base + route, {
      method,
      headers: body === undefined ? {} : { 'Content-Type': 'application/json; charset=utf-8' },
      body: body === undefined ? undefined : JSON.stringify(body),
    });
    const { value } = await response.json();
    if (!response.ok) throw new WebDriverError(method, route, value);
    return value;
  }

  // A command of the session (sent through inWindow: WebDriver has one
  // current window per session).
  command(method, route, body) {
    return this.request(method, `/session/${this.sessionId}${route}`, body);
  }

  #enqueue(work) {
    const result = this.#queue.then(work);
    this.#queue = result.catch(() => {});
    return result;
  }

  // `work` in window `handle`, after every command queued before it.
  inWindow(handle, work) {
    return this.#enqueue(async () => {
      if (this.#current !== handle) {
        await this.command('POST', '/window', { handle });
        this.#current = handle;
      }
      return work();
    });
  }

  async start(capabilities) {
    const session = await this.request('POST', '/session', { capabilities: { alwaysMatch: capabilities } });
    this.sessionId = session.sessionId;
    this.#home = await this.command('GET', '/window');
    this.#current = this.#home;
  }

  // A new window, opened from the blank one (WebDriver opens a window from
  // one that is still there only). Its web process takes a while to start,
  // and switching to the window waits for it (up to seconds): so each page
  // gets a window opened while the test before it ran.
  #openSpare() {
    this.#spare = this.inWindow(this.#home, () => this.command('POST', '/window/new', { type: 'window' }))
      .then(({ handle }) => {
        this.#spares.add(handle);
        return handle;
      });
    this.#spare.catch(() => {});
  }

  async newPage() {
    if (!this.#spare) this.#openSpare();
    const handle = await this.#spare;
    this.#spares.delete(handle);
    this.#openSpare();
    const page = this.#page(handle);
    await page.command('POST', '/window/rect', { x: pageLeft, y: 0 });
    return page;
  }

  #page(handle) {
    if (!this.#pages.has(handle)) this.#pages.set(handle, new Page(this, handle));
    return this.#pages.get(handle);
  }

  async closeWindow(handle) {
    await this.inWindow(handle, async () => {
      await this.command('DELETE', '/window').catch((error) => {
        if (error.code !== 'no such window') throw error;
      });
      this.#current = null;
    });
    this.#pages.get(handle)?.emit('close');
    this.#pages.delete(handle);
  }

  #handles() {
    return this.#enqueue(() => this.command('GET', '/window/handles'));
  }

  // puppeteer's 'targetcreated' for a window a page opened, and a page's
  // 'close' for a window that went: WebDriver tells neither, so the windows
  // are looked at while someone listens.
  async watch() {
    if (this.#watching) return;
    this.#watching = true;
    try {
      let known = new Set(await this.#handles());
      while (this.sessionId && (this.listenerCount('targetcreated') > 0
        || [...this.#pages.values()].some((page) => page.listenerCount('close') > 0))) {
        await sleep(25);
        const now = new Set(await this.#handles());
        for (const handle of now) {
          if (!known.has(handle) && !this.#spares.has(handle)) {
            this.emit('targetcreated', { page: async () => this.#page(handle) });
          }
        }
        for (const [handle, page] of this.#pages) {
          if (!now.has(handle)) {
            if (this.#current === handle) this.#current = null;
            this.#pages.delete(handle);
            page.emit('close');
          }
        }
        known = now;
      }
    } finally {
      this.#watching = false;
    }
  }

  on(event, listener) {
    super.on(event, listener);
    if (event === 'targetcreated') this.watch();
    return this;
  }

  once(event, listener) {
    super.once(event, listener);
    if (event === 'targetcreated') this.watch();
    return this;
  }

  userAgent() {
    return this.inWindow(this.#home, () =>
      this.command('POST', '/execute/sync', { script: 'return navigator.userAgent', args: [] }));
  }

  async close() {
    try {
      if (this.sessionId) await this.#enqueue(() => this.command('DELETE', ''));
    } finally {
      this.sessionId = null;
      await this.#cleanUp();
    }
  }
}

// WebKit in its own X server, in `language` ('es', 'en', 'fr'...).
// `locales` is where missing locales are compiled and kept for later runs;
// without it, in a folder of this launch's own, removed when it closes.
export async function launchWebKit({ language = 'es', locales } = {}) {
  const scratch = locales ? null : fs.mkdtempSync(path.join(os.tmpdir(), 'tiranel-webkit-'));
  const processes = [];
  const cleanUp = async () => {
    for (const child of processes.reverse()) await stop(child);
    if (scratch) fs.rmSync(scratch, { recursive: true, force: true });
  };
  try {
    const { locale, locpath } = localeFor(language, locales || scratch);
    const xvfb = await startXvfb();
    processes.push(xvfb.process);
    const env = {
      ...process.env,
      DISPLAY: xvfb.display,
      LANG: locale, LC_ALL: locale, LANGUAGE: locale.split('.')[0],
      // No accessibility bus to look for.
      NO_AT_BRIDGE: '1',
    };
    if (locpath) env.LOCPATH = locpath;
    // The driver on a port that was free a moment ago: tried again where
    // another process took it in between.
    let base = null;
    let errors = '';
    for (let tries = 0; !base && tries < 3; tries++) {
      const port = await freePort();
      const driver = started(spawn(webDriverPath, [`--port=${port}`, '--host=local'],
        { env, stdio: ['ignore', 'ignore', 'pipe'] }));
      processes.push(driver);
      driver.stderr.on('data', (data) => { errors = (errors + data).slice(-4000); });
      for (const end = Date.now() + 10_000; driver.exitCode === null && Date.now() < end; await sleep(50)) {
        const status = await fetch(`http://127.0.0.1:${port}/status`).then((r) => r.json()).catch(() => null);
        if (status && status.value && status.value.ready) {
          base = `http://127.0.0.1:${port}`;
          break;
        }
      }
    }
    if (!base) throw new Error(`${webDriverPath} did not start: ${errors}`);
    const browser = new Browser(base, cleanUp);
    await browser.start({
      'webkitgtk:browserOptions': {
        binary: miniBrowserPath,
        // Windows that a page's script opens are let through, as in the
        // other browsers under their drivers. Scrolling by the keys is not
        // animated, so that a place measured after a key is where a click
        // then lands.
        args: ['--automation', '--javascript-can-open-windows-automatically=true', '--enable-smooth-scrolling=false'],
      },
      timeouts: { script: 300_000, pageLoad: 60_000, implicit: 0 },
    });
    // Without a window manager the keyboard goes to the window under the
    // pointer (moved once a window is there: Xvfb moves it no sooner).
    const pointer = spawnSync('xdotool', ['mousemove', '--sync', `${pageLeft + 1}`, '1'],
      { env, encoding: 'utf8', timeout: 10_000 });
    if (pointer.status !== 0) throw new Error(`xdotool: ${pointer.error || pointer.stderr}`);
    return browser;
  } catch (error) {
    await cleanUp();
    throw error;
  }
}
