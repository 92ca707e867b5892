// Debian's WebKitGTK (the engine of Safari), launched for the page's
// end-to-end suites and driven through WebKitWebDriver (the client is
// webdriver_client.mjs). Loaded for WebKit runs only.
//
// Each launch has an X server of its own (Xvfb: WebKitGTK has no headless
// mode), a WebKitWebDriver on a free port and one session, whose MiniBrowser
// runs in the language asked for: WebKit takes navigator.language from the
// C library's locale of its processes, compiled here when the system lacks
// it.
import { spawn, spawnSync } from 'node:child_process';
import fs from 'node:fs';
import net from 'node:net';
import os from 'node:os';
import path from 'node:path';
import { Browser, pageLeft } from './webdriver_client.mjs';

const webDriverPath = process.env.TIRANEL_WEBKIT_DRIVER || 'WebKitWebDriver';
const miniBrowserPath = process.env.TIRANEL_MINIBROWSER
  || '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser';

const screen = '2048x1024x24';
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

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
