// A seeded random walk over Tiranel's page: taps and clicks on every
// control, keys (Enter, ESC, Tab, Shift+Tab, Space, the arrows, Alt+N,
// Alt+S), typed and pasted texts of every kind, option changes, both dialogs,
// closing the program and opening it again. After every step the page is
// compared with a model of the main window whose texts come from the native
// core (web_expected, one process per session, asked Enter by Enter): the
// fields, the results, the progress, the section label, the options, the
// dialogs, the focus where the program puts it, and no script error.
//
//   TIRANEL_WALK_SEED   the walk's seed (a fixed one by default, so a run is
//                       repeatable; "random" picks one and prints it)
//   TIRANEL_WALK_STEPS  how many steps (2000 by default)
//
// A failure names the seed, the step and its action, the steps before it,
// and the variables that replay the walk up to that step.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { bandColours, browserName, NativeCore, open, session, state } from './support.mjs';

const defaultSeed = 20260422;
const seedSetting = process.env.TIRANEL_WALK_SEED || String(defaultSeed);
const seed = seedSetting === 'random' ? Math.floor(Math.random() * 2 ** 32) : Number(seedSetting);
const stepCount = Number(process.env.TIRANEL_WALK_STEPS || 2000);
if (!Number.isSafeInteger(seed) || seed < 0) throw new Error(`TIRANEL_WALK_SEED=${seedSetting}: a whole number or "random"`);
if (!Number.isSafeInteger(stepCount) || stepCount < 1) throw new Error(`TIRANEL_WALK_STEPS=${process.env.TIRANEL_WALK_STEPS}: a whole number`);
const language = 'es';

// mulberry32: a small, fast generator of 32-bit states; enough to drive a
// walk the same way every time from the same seed.
function generator(state) {
  return () => {
    state = (state + 0x6D2B79F5) | 0;
    let t = Math.imul(state ^ (state >>> 15), 1 | state);
    t = (t + Math.imul(t ^ (t >>> 7), 61 | t)) ^ t;
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}
const random = generator(seed);
const int = (n) => Math.floor(random() * n);
const pick = (list) => list[int(list.length)];
const chance = (p) => random() < p;
// One of [weight, choice] pairs, by weight; a function choice is called.
function weighted(pairs) {
  let at = random() * pairs.reduce((sum, [weight]) => sum + weight, 0);
  for (const [weight, choice] of pairs) {
    at -= weight;
    if (at < 0) return typeof choice === 'function' ? choice() : choice;
  }
  const last = pairs[pairs.length - 1][1];
  return typeof last === 'function' ? last() : last;
}

// Texts for the fields. Numbers in every form the reader takes (signs,
// decimals, exponents up to and beyond the extended range, INF and NAN),
// and texts it reads as zero or stops early on (commas, units, other
// scripts, emoji); pasted texts add control characters and long texts.
const digits = (n) => Array.from({ length: n }, () => String(int(10))).join('');
function numberText() {
  const sign = weighted([[6, ''], [1, '+'], [1, '-']]);
  const mantissa = weighted([
    [4, () => digits(1 + int(3))],
    [4, () => `${digits(1 + int(2))}.${digits(1 + int(4))}`],
    [1, () => `.${digits(1 + int(3))}`],
    [1, () => `${digits(1 + int(2))}.`],
    [1, () => `0.${'0'.repeat(int(7))}${digits(1 + int(2))}`],
  ]);
  const exponent = chance(0.7) ? '' : pick(['e', 'E']) + pick(['', '+', '-']) +
    pick([digits(1 + int(2)), '148', '150', '200', '308', '309', '324', '400', '4932', '4933', '5000']);
  return sign + mantissa + exponent;
}
function typedText() {
  return weighted([
    [12, numberText],
    [2, () => pick([' ', '   ']) + numberText()],
    [3, () => numberText() + pick([' T', ' m2', ' cm2', 'abc', 'x', '€', '😀', ' 5', ',5', '.5.5', 'e', 'e+', '%'])],
    [2, () => pick(['INF', '+INF', '-INF', 'NAN', '+NAN', '-NAN', 'Inf', '+Inf', '+IN', 'nan', '+inf', '-nan', '+NANx', '+INFINITY'])],
    [2, () => `${digits(1 + int(2))},${digits(1 + int(3))}`],
    [1, ''],
    [2, () => pick(['abc', '-', '+', '.', 'e5', '五', '٣٤', '१.५', '😀', '😀5', 'Ωμ', 'ñ', '½', '１２', 'ß', 'T'])],
    [1, () => pick(['2e4932', '99999e4928', '1e4932', '1.2e4932', '1e200', '2.5e148'])],
  ]);
}
// Control characters, invisible and odd code units; line breaks are left
// out, as a single-line field takes them in no defined way.
const oddCharacters = ['\t', '\u0000', '\u0001', '\u0007', '\u001b', '\u007f', '\u0085', '\u00a0', '\u200b',
  '\u202e', '\ufeff', '\ufffd', '\uffff', '\ud800', '\udc00'];
function pastedText() {
  const long = () => 100 + int(40000);
  return weighted([
    [8, typedText],
    [2, () => pick(oddCharacters) + typedText()],
    [2, () => typedText() + pick(oddCharacters) + typedText()],
    [1, () => weighted([
      [1, () => ' '.repeat(long()) + numberText()],
      [1, () => '9'.repeat(long())],
      [1, () => { const n = long(); return `1${'0'.repeat(n)}e-${n}`; }],
      [1, () => `0.${'0'.repeat(long())}5`],
      [1, () => numberText() + ' x'.repeat(long() >> 1)],
    ])],
  ]);
}

// What the main window must show: the model the page is compared with
// after every step. `focus` is null where the program does not decide where
// the focus goes (Tab, a click on a control with no handler of the
// program's, a closed information window).
const label2 = { m2: 'Sección (S) [m2]:', cm2: 'Sección (S) [cm2]:' };
function startModel() {
  return {
    EditB: '', EditS: '', LabelFuerzaN: '[]', LabelFuerzaKgf: '[]', LabelBar: '0%', ProgressBar1: 0,
    Label2: label2.m2, unit: 'm2', poles: '1', focus: 'EditB', dialog: null, error: null, errorField: null, ended: false,
  };
}

// A text as a failure shows it: long ones by their length and ends.
function shown(value) {
  if (typeof value !== 'string' || value.length <= 60) return JSON.stringify(value);
  return `${JSON.stringify(value.slice(0, 24))}…(${value.length} code units)…${JSON.stringify(value.slice(-24))}`;
}

const fields = ['EditB', 'EditS'];
const radioGroups = {
  RadioButtonm2: ['unit', 'm2', 'RadioButtoncm2'], RadioButtoncm2: ['unit', 'cm2', 'RadioButtonm2'],
  RadioButtonP1: ['poles', '1', 'RadioButtonP2'], RadioButtonP2: ['poles', '2', 'RadioButtonP1'],
};
const dialogButtons = ['ErrorBoxAceptar', 'FormAcercaDe.close'];
const buttons = ['BNuevosDatos', 'BSalir', 'Image1', 'Restart', ...dialogButtons];

class Walk {
  constructor(page, server, colours) {
    this.page = page;
    this.server = server;
    this.colours = colours;
    this.counts = {};
    this.started = 0;
    this.lastTap = [0, 0, 0];
  }

  async start() {
    // A second page in the tab, so that closing the program shows its end
    // instead of closing the tab (a script may close a tab that has shown
    // one page only).
    await this.page.evaluate((url) => {
      document.documentElement.setAttribute('data-walk-left', '');
      location.assign(url);
    }, `${this.server.url}?walk`);
    await this.loaded('html[data-ready]:not([data-walk-left])');
  }

  // A new session of the page: the error listener, a new native core, the
  // start-up model.
  async loaded(selector) {
    await this.page.waitForSelector(selector);
    await this.page.evaluate(() => {
      window.pageProblems = [];
      window.addEventListener('error', (event) => window.pageProblems.push(`error: ${event.message}`));
      window.addEventListener('unhandledrejection', (event) => window.pageProblems.push(`unhandled rejection: ${event.reason}`));
      // The page's last input and focus events, for a failure's report.
      window.walkEvents = [];
      for (const type of ['keydown', 'beforeinput', 'mousedown', 'touchstart', 'click', 'change', 'focusin']) {
        document.addEventListener(type, (event) => {
          const target = event.target.id || event.target.tagName || 'document';
          const detail = event.key ?? event.inputType ?? '';
          window.walkEvents.push(`${type}${detail ? ` ${JSON.stringify(detail)}` : ''} on ${target}${event.altKey ? ' (Alt)' : ''}`);
          if (window.walkEvents.length > 16) window.walkEvents.shift();
        }, true);
      }
    });
    // A new native core for each session of the page, asked one Enter at a
    // time.
    if (this.core) this.core.close();
    this.core = new NativeCore(language);
    this.model = startModel();
    this.now = await state(this.page, { more: true });
    this.started++;
  }

  count(what) {
    this.counts[what] = (this.counts[what] || 0) + 1;
  }

  // --- What the program does, on the model ---

  reset() {
    const m = this.model;
    Object.assign(m, { EditB: '', EditS: '', LabelFuerzaN: '', LabelFuerzaKgf: '', LabelBar: '0%', ProgressBar1: 0 });
    m.Label2 = label2[m.unit];
    m.focus = 'EditB';
    this.count('reset');
  }

  async close() {
    this.model.ended = true;
    this.model.focus = 'Restart';
    this.count('program closed');
    await this.page.waitForSelector('html[data-ended]', { timeout: 5000 });
  }

  async restart() {
    this.count('program opened again');
    await this.loaded('html[data-ready]:not([data-ended])');
  }

  async enterIn(field) {
    const m = this.model;
    const answer = await this.core.ask(field === 'EditB' ? { b: m.EditB } : { s: m.EditS, unit: m.unit, poles: m.poles });
    if ('B' in answer) m.EditB = answer.B;
    if ('S' in answer) m.EditS = answer.S;
    if ('N' in answer) m.LabelFuerzaN = answer.N;
    if ('K' in answer) m.LabelFuerzaKgf = answer.K;
    if (answer.C) {
      [m.LabelBar, m.ProgressBar1, m.focus] = field === 'EditB' ? ['50%', 1, 'EditS'] : ['100%', 2, 'BNuevosDatos'];
      this.count(`${field} accepted`);
    } else {
      m.focus = field;
    }
    if ('E' in answer) {
      Object.assign(m, { dialog: 'error', error: answer.E, errorField: field, focus: 'ErrorBoxAceptar' });
      this.count('error box');
    } else if (!answer.C) {
      this.count(`${field} refused`);
    }
  }

  openAbout() {
    this.model.dialog = 'about';
    this.model.focus = null;
    this.count('information window');
  }

  closeDialog() {
    const m = this.model;
    // The focus goes back to where it was when the dialog opened, if it
    // was still in the dialog.
    const inside = dialogButtons.includes(this.now.focus);
    m.focus = m.dialog === 'error' && inside ? m.errorField : null;
    m.dialog = null;
    m.error = null;
  }

  // A radio button made the checked one (click, tap, Space, arrow).
  checkRadio(id) {
    const [group, value] = radioGroups[id];
    if (this.model[group] === value) {
      this.model.focus = null;
      return;
    }
    this.model[group] = value;
    this.reset();
  }

  // A click, by the mouse, the keyboard or a finger, on one of the
  // program's buttons.
  async press(button) {
    if (button === 'BNuevosDatos') this.reset();
    else if (button === 'BSalir') await this.close();
    else if (button === 'Image1') this.openAbout();
    else if (button === 'Restart') await this.restart();
    else this.closeDialog();
  }

  // --- Steps on the page ---

  // How a control is pressed: by the mouse or, where the browser offers
  // touch, sometimes by a finger.
  pointer() {
    return this.page.touchscreen && browserName === 'chromium' && chance(0.3) ? 'tap' : 'click';
  }

  // A click or a tap on the middle of the element, once the page is at
  // rest: chromium animates a scroll by the keys (Space, the arrows on the
  // picture), and a place measured during it is not where the finger lands.
  async activate(selector, how) {
    const { page } = this;
    await page.evaluate(async () => {
      let last = '';
      for (let still = 0, frame = 0; still < 2 && frame < 120; frame++) {
        await new Promise((resolve) => { requestAnimationFrame(resolve); });
        const now = `${scrollX},${scrollY}`;
        still = now === last ? still + 1 : 0;
        last = now;
      }
    });
    if (how === 'tap') {
      const [x, y] = await this.middle(selector);
      // Taps in quick succession on the same spot make a double or triple
      // tap, after which chromium drops the next keys typed into a field: a
      // finger rests before tapping the same spot again.
      const [lastX, lastY, lastTime] = this.lastTap;
      const rest = lastTime + 450 - Date.now();
      if (Math.hypot(x - lastX, y - lastY) < 30 && rest > 0) await new Promise((resolve) => { setTimeout(resolve, rest); });
      await page.touchscreen.tap(x, y);
      this.lastTap = [x, y, Date.now()];
    } else {
      await page.click(selector);
    }
  }

  middle(selector) {
    return this.page.evaluate((s) => {
      const element = document.querySelector(s);
      element.scrollIntoView({ block: 'nearest', inline: 'nearest' });
      const r = element.getBoundingClientRect();
      return [r.left + r.width / 2, r.top + r.height / 2];
    }, selector);
  }

  // Whether the middle of `selector` lies under the open dialog (a click
  // there would land in the dialog, not behind it).
  underDialog(selector) {
    return this.page.evaluate((s) => {
      const dialog = document.querySelector('dialog[open]');
      const element = document.querySelector(s);
      element.scrollIntoView({ block: 'nearest', inline: 'nearest' });
      const d = dialog.getBoundingClientRect();
      const r = element.getBoundingClientRect();
      const x = r.left + r.width / 2;
      const y = r.top + r.height / 2;
      return x >= d.left - 4 && x <= d.right + 4 && y >= d.top - 4 && y <= d.bottom + 4;
    }, selector);
  }

  async key(name) {
    const { keyboard } = this.page;
    const [modifier, key] = name.includes('+') && name.length > 1 ? name.split('+') : [null, name];
    if (modifier) await keyboard.down(modifier);
    await keyboard.press(key);
    if (modifier) await keyboard.up(modifier);
  }

  // How a field gets the focus (a click, a tap, or focus() as a screen
  // reader would give it) and where the text goes: at the end, at the
  // start, or over the whole text, selected.
  entry() {
    const how = weighted([[3, () => this.pointer()], [2, 'focus']]);
    return { how, caret: weighted([[1, 'end'], [1, 'start'], [3, 'all']]) };
  }

  // Focuses the field; then the caret goes to its end or its start (by the
  // keys End and Home, or by the script where `keys` is false), or its
  // whole text is selected.
  async intoField(field, { how, caret }, keys = true) {
    if (how === 'focus') await this.page.focus(`#${field}`);
    else await this.activate(`#${field}`, how);
    if (caret === 'all') await this.page.evaluate((id) => document.getElementById(id).select(), field);
    else if (keys) await this.page.keyboard.press(caret === 'end' ? 'End' : 'Home');
    this.model.focus = field;
  }

  placed(field, caret, text) {
    if (text === '') return;
    const old = this.model[field];
    this.model[field] = caret === 'all' ? text : caret === 'end' ? old + text : text + old;
  }

  // --- The steps: each returns its description, then does it ---

  // The field to type into: mostly the one with the focus.
  field() {
    return fields.includes(this.now.focus) && chance(0.7) ? this.now.focus : pick(fields);
  }

  typeStep() {
    const field = this.field();
    const text = typedText();
    const entry = this.entry();
    return [`type ${shown(text)} in ${field} (${entry.how}, text at ${entry.caret})`, async () => {
      await this.intoField(field, entry);
      await this.page.keyboard.type(text);
      this.placed(field, entry.caret, text);
      this.count('typed');
    }];
  }

  pasteStep() {
    const field = this.field();
    const text = pastedText();
    const entry = this.entry();
    const { caret } = entry;
    return [`paste ${shown(text)} in ${field} (${entry.how}, text at ${caret})`, async () => {
      await this.intoField(field, entry, false);
      if (text !== '') {
        // The browser's editing command inserts at the document's selection,
        // which a tap need not have moved into the field: it is put there.
        const pasted = await this.page.evaluate((id, t, at) => {
          const input = document.getElementById(id);
          if (document.activeElement !== input) return 'the field has not got the focus';
          if (at === 'all') input.select();
          else input.setSelectionRange(at === 'end' ? input.value.length : 0, at === 'end' ? input.value.length : 0);
          return document.execCommand('insertText', false, t) || 'the browser refused to insert';
        }, field, text, caret);
        assert.equal(pasted, true, 'pasting into the field');
      }
      this.placed(field, caret, text);
      this.count('pasted');
    }];
  }

  clearStep() {
    const field = pick(fields);
    const key = pick(['Backspace', 'Delete']);
    return [`empty ${field} (select all, ${key})`, async () => {
      await this.page.focus(`#${field}`);
      await this.page.evaluate((id) => document.getElementById(id).select(), field);
      await this.page.keyboard.press(key);
      this.model[field] = '';
      this.model.focus = field;
    }];
  }

  // Text typed while a dialog is open reaches neither the dialog nor the
  // window (a space would press the dialog's button: that is a key step).
  typeInDialogStep() {
    const text = pick(['5', 'a', '1.5', 'ñ']);
    return [`type ${shown(text)} in the dialog (focus on ${this.now.focus})`, async () => {
      await this.page.keyboard.type(text);
    }];
  }

  // A key where the focus is now.
  keyStep(name, focus = this.now.focus) {
    const m = this.model;
    return [`${name === ' ' ? 'Space' : name} (focus on ${focus})`, async () => {
      await this.key(name);
      this.count(`key ${name}`);
      const radio = radioGroups[focus];
      if (m.ended) {
        if ((name === 'Enter' || name === ' ') && focus === 'Restart') await this.restart();
        else if (name.endsWith('Tab')) m.focus = null;
      } else if (m.dialog) {
        if (name === 'Escape' || ((name === 'Enter' || name === ' ') && dialogButtons.includes(focus))) this.closeDialog();
        else if (name.endsWith('Tab')) m.focus = null;
      } else if (name === 'Alt+KeyN') {
        this.reset();
      } else if (name === 'Alt+KeyS') {
        await this.close();
      } else if (name.endsWith('Tab')) {
        m.focus = null;
      } else if (fields.includes(focus)) {
        if (name === 'Enter') await this.enterIn(focus);
        else if (name === 'Escape') await this.close();
      } else if ((name === 'Enter' || name === ' ') && buttons.includes(focus)) {
        await this.press(focus);
      } else if (radio && name.startsWith('Arrow')) {
        this.checkRadio(radio[2]);
        if (m.focus === null) m.focus = radio[2];
      } else if (radio && name === ' ') {
        this.checkRadio(focus);
        if (m.focus === null) m.focus = focus;
      }
    }];
  }

  clickStep(target) {
    const m = this.model;
    const behind = m.dialog !== null && !dialogButtons.includes(target);
    const how = this.pointer();
    return [`${how} ${target}${behind ? ' behind the dialog, unless the dialog covers it' : ''}`, async () => {
      const selector = target === 'FormAcercaDe.close' ? '#FormAcercaDe .close' : `#${target}`;
      if (behind && await this.underDialog(selector)) return;
      await this.activate(selector, how);
      this.count(`${how} ${target}`);
      if (behind) {
        // The main window takes nothing while a dialog is open; the focus
        // may go to the dialog itself.
        m.focus = null;
        return;
      }
      if (buttons.includes(target)) await this.press(target);
      else if (radioGroups[target]) this.checkRadio(target);
      else if (target.startsWith('LabelRadioButton')) this.checkRadio(target.slice('Label'.length));
      else if (fields.includes(target)) m.focus = target;
    }];
  }

  // The pointer over the information picture lights the cue; over the band
  // it goes dark.
  moveStep() {
    const where = weighted([[2, 'Image1'], [2, 'band'], [1, 'elsewhere']]);
    const at = [random(), random()];
    return [`mouse over ${where}`, async () => {
      const [x, y] = await this.page.evaluate((w, [u, v]) => {
        const rect = (id) => document.getElementById(id).getBoundingClientRect();
        // Within the viewport (the window is hidden once the program ended).
        const inside = ([left, top]) => [Math.min(Math.max(left, 0), innerWidth - 1), Math.min(Math.max(top, 0), innerHeight - 1)];
        document.getElementById('Shape2').scrollIntoView({ block: 'nearest' });
        if (w === 'Image1') {
          const r = rect('Image1');
          return inside([r.left + 2 + u * (r.width - 4), r.top + 2 + v * (r.height - 4)]);
        }
        if (w === 'band') {
          // Between the title and the cue, clear of both.
          const band = rect('Shape2');
          const from = rect('Label14').right + 2;
          const to = rect('LabelAcercaDe').left - 2;
          return inside([from + u * (to - from), band.top + 2 + v * (band.height - 4)]);
        }
        return inside([u * innerWidth, v * innerHeight]);
      }, where, at);
      await this.page.mouse.move(x, y);
      this.moved = this.model.dialog || this.model.ended ? null : where;
    }];
  }

  // The step to take now, by what is on show.
  choose() {
    const m = this.model;
    const { focus } = this.now;
    // Enter or Space on the link to the guide would leave the page.
    const onLink = focus === 'EnlaceGuia';
    if (m.ended) {
      return weighted([
        [5, () => this.clickStep('Restart')],
        [3, () => this.keyStep(onLink ? 'Shift+Tab' : pick(['Enter', ' ']))],
        [1, () => this.keyStep(pick(['Tab', 'Shift+Tab', 'Escape', 'Alt+KeyN', 'Alt+KeyS']))],
        [1, () => this.moveStep()],
      ]);
    }
    if (m.dialog) {
      const own = m.dialog === 'error' ? 'ErrorBoxAceptar' : 'FormAcercaDe.close';
      return weighted([
        [4, () => this.keyStep(pick(['Enter', ' ']))],
        [4, () => this.keyStep('Escape')],
        [4, () => this.clickStep(own)],
        [1, () => this.keyStep(pick(['Tab', 'Shift+Tab', 'Alt+KeyN', 'Alt+KeyS', 'ArrowDown']))],
        [1, () => this.moveStep()],
        [1, () => this.typeInDialogStep()],
        // Clicks behind the dialog, where it does not cover the control.
        [2, () => this.clickStep(pick(['EditB', 'EditS', 'BNuevosDatos', 'BSalir',
          'RadioButtoncm2', 'LabelRadioButtonP2', 'RadioButtonm2', 'LabelRadioButtonP1']))],
      ]);
    }
    return weighted([
      [14, () => this.typeStep()],
      [9, () => this.pasteStep()],
      [2, () => this.clearStep()],
      // Enter mostly on a field with something in it.
      [fields.includes(focus) && m[focus] === '' ? 4 : 16, () => this.keyStep(onLink ? 'Shift+Tab' : 'Enter')],
      [0.6, () => this.keyStep('Escape')],
      [3.5, () => this.keyStep(pick(['Tab', 'Tab', 'Shift+Tab']))],
      [2, () => (fields.includes(focus) || onLink ? this.typeStep() : this.keyStep(' '))],
      [2, () => this.keyStep(pick(['ArrowLeft', 'ArrowRight', 'ArrowUp', 'ArrowDown']))],
      [1, () => {
        // An arrow on a radio button the walk focuses.
        const radio = pick(Object.keys(radioGroups));
        const [description, run] = this.keyStep(pick(['ArrowLeft', 'ArrowRight', 'ArrowUp', 'ArrowDown']), radio);
        return [`focus ${radio}, then ${description}`, async () => {
          await this.page.focus(`#${radio}`);
          await run();
        }];
      }],
      [3, () => this.clickStep(pick(['RadioButtonm2', 'RadioButtoncm2', 'RadioButtonP1', 'RadioButtonP2',
        'LabelRadioButtonm2', 'LabelRadioButtoncm2', 'LabelRadioButtonP1', 'LabelRadioButtonP2']))],
      [1.5, () => this.clickStep('BNuevosDatos')],
      [0.25, () => this.clickStep('BSalir')],
      [0.8, () => this.keyStep('Alt+KeyN')],
      [0.25, () => this.keyStep('Alt+KeyS')],
      [2, () => this.clickStep('Image1')],
      [2, () => this.moveStep()],
      [2, () => this.clickStep(pick(fields))],
    ]);
  }

  // Compares the page with the model.
  async compare() {
    const now = await state(this.page, { more: true });
    this.now = now;
    const m = this.model;
    const problems = [...(this.page.problems || []), ...now.problems];
    assert.deepEqual(problems, [], 'the page reported errors');
    const same = (name, actual, wanted) => {
      if (actual !== wanted) throw new assert.AssertionError({ message: `${name} is ${shown(actual)}, not ${shown(wanted)}`, actual, expected: wanted });
    };
    same('the end of the session', now.ended, m.ended);
    if (m.focus !== null) same('the focus', now.focus, m.focus);
    if (m.ended) return;
    same('the error box', now.error, m.dialog === 'error' ? m.error : null);
    same('the information window open', now.about, m.dialog === 'about');
    for (const name of ['EditB', 'EditS', 'LabelFuerzaN', 'LabelFuerzaKgf', 'LabelBar', 'ProgressBar1', 'Label2', 'unit', 'poles']) {
      same(name, now[name], m[name]);
    }
    if (this.moved === 'Image1') same('the [i] cue over the picture', now.cue, this.colours.cueLit);
    if (this.moved === 'band') same('the [i] cue over the band', now.cue, this.colours.cue);
    this.moved = null;
  }
}

const suite = session({ languages: [language] });

test(`a random walk of ${stepCount} steps (seed ${seed})`, { timeout: 30 * 60 * 1000 }, async (t) => {
  const page = await open(suite.browser, suite.server.url);
  const walk = new Walk(page, suite.server, bandColours());
  const began = Date.now();
  const trail = [];
  try {
    await walk.start();
    for (let step = 1; step <= stepCount; step++) {
      const [description, run] = walk.choose();
      trail.push(`${step}: ${description}`);
      if (trail.length > 12) trail.shift();
      try {
        await run();
        await walk.compare();
      } catch (error) {
        const events = await page.evaluate(() => window.walkEvents).catch(() => null);
        const replay = `TIRANEL_WALK_SEED=${seed} TIRANEL_WALK_STEPS=${step}`;
        throw new Error(`The walk failed at step ${step} of ${stepCount} (seed ${seed}, ${browserName}): ${description}\n` +
          `  ${String(error.message).split('\n').join('\n  ')}\n` +
          `The steps up to it:\n  ${trail.join('\n  ')}\n` +
          `The page's last events: ${events ? events.join(', ') : 'not readable'}\n` +
          `Replay: ${replay} ctest --preset web -R '^web\\.e2e\\.walk' --output-on-failure\n` +
          `    or, in web/e2e: ${replay} TIRANEL_BROWSER=${browserName} node --test walk.test.mjs (with the ctest environment)`,
      );
      }
    }
  } finally {
    if (walk.core) walk.core.close();
  }
  const seconds = (Date.now() - began) / 1000;
  t.diagnostic(`seed ${seed}, ${stepCount} steps in ${seconds.toFixed(1)} s in ${browserName}, ${walk.started} sessions`);
  t.diagnostic(Object.entries(walk.counts).sort().map(([what, n]) => `${what}: ${n}`).join(', '));
  await page.close();
});
