// Tiranel's web page end to end, in Debian's chromium, Firefox ESR or
// WebKitGTK (TIRANEL_BROWSER, see support.mjs): what Enter in the
// fields shows (each step's texts from the native core, web_expected), the
// error box, the reset, the option groups, the information window and its
// cue, closing, the keyboard-only path, bad input and three languages.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { readFormLayout, windowLayout } from './form_layout.mjs';
import { bandColours, chromiumOnly, expected, lacks, open, runRow, session, setField, state } from './support.mjs';

const suite = session({ languages: ['es', 'en', 'fr'] });

async function fresh(language = 'es') {
  return open(suite.browsers[language], suite.server.url);
}

async function done(page) {
  assert.deepEqual(page.problems, [], 'the page wrote errors to the console');
  await page.close();
}

// The rows, each in a fresh page.
const rows = [
  { name: 'worked example, one pole', unit: 'cm2', steps: [{ b: '1.2' }, { s: '50' }] },
  { name: 'worked example, two poles', unit: 'cm2', poles: '2', steps: [{ b: '1.2' }, { s: '50' }] },
  { name: 'square metres, text after the number ignored', steps: [{ b: '2 T' }, { s: '0.01 m2' }] },
  { name: 'comma is not a decimal point', steps: [{ b: '1,5' }, { s: '1' }] },
  { name: 'threshold: 0,00 N and the exponent format', steps: [{ b: '0.0001' }, { s: '1' }] },
  { name: 'infinite B is accepted and gives INF', steps: [{ b: '1e400' }, { s: '1' }] },
  { name: 'a refused B is stored', steps: [{ b: '-3' }, { s: '1' }] },
  { name: 'no B ever entered', steps: [{ s: '1' }] },
  { name: 're-entering an echo', steps: [{ b: '1.5' }, { b: '1,5 T' }] },
  { name: 'NAN: the error box at once, then for the force', steps: [{ b: '+NAN' }, { s: '1' }] },
  { name: 'infinity times zero is invalid', steps: [{ s: '1e400' }] },
  { name: 'overflow in the product', steps: [{ b: '1' }, { s: '1' }, { b: '1e200' }, { s: '4.5e5' }, { b: '1' }, { s: '1' }] },
  { name: 'overflow in the doubling', poles: '2', steps: [{ b: '1' }, { s: '1' }, { b: '2.5e148' }, { s: '4.5e5' }] },
  { name: 'overflow while reading', steps: [{ b: '2' }, { b: '2e4932' }, { b: '2e4933' }] },
  { name: 'refused texts empty the field', steps: [{ b: '2' }, { s: '3' },
    ...['0', '-3', 'abc', '', '\u00A05', '+inf', '.'].flatMap((t) => [{ b: t }, { s: t }])] },
  { name: 'bad input: controls, other scripts, emoji, symbols', steps: [
    { b: '\u0001\u00075' }, { b: '\t 7' }, { b: '\u0661\u0662' }, { b: '五' }, { b: '😀5' },
    { b: '5😀' }, { b: '1.5€' }, { b: '\u202E2' }, { s: '\uFFFF3' }, { s: '3\uD800' }, { s: '‘4’' }] },
  { name: 'texts longer than 32768 characters', steps: [
    { b: ' '.repeat(32766) + '25' }, { s: ' '.repeat(100) + '1' + '0'.repeat(32700) + 'e-32700' },
    { b: '9'.repeat(40000) }, { s: ' '.repeat(40000) + '5' }] },
];

describe('Enter in the fields, as the native core answers (es)', () => {
  for (const row of rows) {
    test(row.name, async () => {
      const page = await fresh();
      await runRow(page, 'es', row);
      await done(page);
    });
  }

  // The texts of the desktop window's own table, for the worked example.
  test('the worked example reads as on the desktop', async () => {
    const page = await fresh();
    const [b, s] = await runRow(page, 'es', rows[0]);
    assert.deepEqual([b.EditB, s.EditS, s.LabelFuerzaN, s.LabelFuerzaKgf, s.LabelBar],
      ['1,2 T', '50 cm2', '2.864,79 N', '292,33 Kgf', '100%']);
    await done(page);
  });

  test('megabytes pasted are read without freezing', async () => {
    const page = await fresh();
    await runRow(page, 'es', { steps: [{ b: '7'.repeat(2_000_000) }, { s: '.5' + ' x'.repeat(600_000) }] });
    await done(page);
  });
});

describe('three languages: the same results with their symbols', () => {
  for (const language of ['es', 'en', 'fr']) {
    test(language, async () => {
      const page = await fresh(language);
      for (const row of [rows[0], rows[4], rows[5], rows[6]]) await runRow(page, language, row);
      await done(page);
    });
  }

  // An Enter handled the moment the page is ready, before the symbols are
  // read in a task of their own: it uses the browser's symbols all the same.
  test('the first Enter at once uses the symbols',
    lacks({ webkit: "a script run before the page's own: WebDriver classic has none" }), async () => {
    const page = await suite.browsers.es.newPage();
    const errors = [];
    page.on('pageerror', (error) => errors.push(error.message));
    await page.evaluateOnNewDocument(() => {
      new MutationObserver((_, observer) => {
        if (!document.documentElement.hasAttribute('data-ready')) return;
        observer.disconnect();
        const field = document.getElementById('EditB');
        field.value = '1.5';
        field.dispatchEvent(new KeyboardEvent('keydown', { key: 'Enter', bubbles: true }));
      }).observe(document, { attributes: true, subtree: true, attributeFilter: ['data-ready'] });
    });
    await page.goto(suite.server.url);
    await page.waitForSelector('html[data-ready]');
    const [answer] = expected([{ symbols: 'es' }, { b: '1.5' }]);
    assert.equal(answer.B, '1,5 T');
    assert.equal(await page.$eval('#EditB', (e) => e.value), answer.B);
    assert.deepEqual(errors, []);
    await page.close();
  });

  test('a language Intl does not know gives the fallback symbols',
    lacks({ webkit: "a script run before the page's own: WebDriver classic has none" }), async () => {
    const page = await suite.browsers.es.newPage();
    const errors = [];
    page.on('pageerror', (error) => errors.push(error.message));
    await page.evaluateOnNewDocument(() => Object.defineProperty(navigator, 'language', { get: () => 'C' }));
    await page.goto(suite.server.url);
    await page.waitForSelector('html[data-ready]');
    await setField(page, 'EditB', '1.5');
    await page.keyboard.press('Enter');
    const [answer] = expected([{ settings: { decimal: '', group: '' } }, { b: '1.5' }]);
    assert.equal(answer.B, '1.5 T');
    assert.equal(await page.$eval('#EditB', (e) => e.value), answer.B);
    assert.deepEqual(errors, []);
    await page.close();
  });

  test('the symbols follow each language', async () => {
    const texts = {};
    for (const language of ['es', 'en', 'fr']) {
      const page = await fresh(language);
      const [, s] = await runRow(page, language, rows[0]);
      texts[language] = s.LabelFuerzaN;
      await done(page);
    }
    assert.deepEqual(texts, { es: '2.864,79 N', en: '2,864.79 N', fr: '2\u00A0864,79 N' });
  });

  test('a change of language reaches the next texts only', chromiumOnly('a language override while the page runs'), async () => {
    const page = await fresh('en');
    await runRow(page, 'en', { steps: [{ b: '1.5' }] });
    const session = await page.createCDPSession();
    await session.send('Emulation.setUserAgentOverride',
      { userAgent: await suite.browsers.en.userAgent(), acceptLanguage: 'es' });
    assert.equal(await page.evaluate(() => navigator.language), 'es');
    await page.evaluate(() => window.dispatchEvent(new Event('languagechange')));
    assert.equal((await state(page)).EditB, '1.5 T');
    await runRow(page, 'es', { steps: [{ b: '2.5' }] });
    assert.equal((await state(page)).EditB, '2,5 T');
    await done(page);
  });
});

describe('reset and options', () => {
  const resets = {
    'Nuevos Datos clicked': (page) => page.click('#BNuevosDatos'),
    'Enter right after a result': (page) => page.keyboard.press('Enter'),
    'Space right after a result': (page) => page.keyboard.press(' '),
    'Alt+N': async (page) => { await page.focus('#EditS'); await page.keyboard.down('Alt'); await page.keyboard.press('KeyN'); await page.keyboard.up('Alt'); },
    'Alt+Shift+N': async (page) => {
      await page.keyboard.down('Alt'); await page.keyboard.down('Shift');
      await page.keyboard.press('KeyN'); await page.keyboard.up('Shift'); await page.keyboard.up('Alt');
    },
    'cm2 checked': (page) => page.click('#RadioButtoncm2'),
    'two poles checked': (page) => page.click('#RadioButtonP2'),
    'arrow key moves the unit': async (page) => { await page.focus('#RadioButtonm2'); await page.keyboard.press('ArrowRight'); },
  };
  for (const [name, reset] of Object.entries(resets)) {
    test(name, async () => {
      const page = await fresh();
      await runRow(page, 'es', { steps: [{ b: '1.2' }, { s: '50' }] });
      await reset(page);
      const now = await state(page);
      assert.deepEqual(
        [now.EditB, now.EditS, now.LabelFuerzaN, now.LabelFuerzaKgf, now.LabelBar, now.ProgressBar1, now.focus],
        ['', '', '', '', '0%', 0, 'EditB']);
      const cm2 = await page.$eval('#RadioButtoncm2', (e) => e.checked);
      assert.equal(now.Label2, cm2 ? 'Sección (S) [cm2]:' : 'Sección (S) [m2]:');
      // The stored B stays: S alone computes with it.
      const poles = (await page.$eval('#RadioButtonP2', (e) => e.checked)) ? '2' : '1';
      const unit = cm2 ? 'cm2' : 'm2';
      const [s] = await runRow(page, 'es', { unit, poles, steps: [{ s: '50' }] });
      const [, withOldB] = expected([{ symbols: 'es' }, { b: '1.2' }, { s: '50', unit, poles }]);
      assert.equal(s.LabelFuerzaN, withOldB.N);
      await done(page);
    });
  }

  test('arrow keys move the check in each group, wrapping', async () => {
    const page = await fresh();
    const cases = [
      ['RadioButtonm2', 'ArrowRight', 'RadioButtoncm2'], ['RadioButtonm2', 'ArrowDown', 'RadioButtoncm2'],
      ['RadioButtonm2', 'ArrowLeft', 'RadioButtoncm2'], ['RadioButtonm2', 'ArrowUp', 'RadioButtoncm2'],
      ['RadioButtoncm2', 'ArrowLeft', 'RadioButtonm2'], ['RadioButtoncm2', 'ArrowUp', 'RadioButtonm2'],
      ['RadioButtoncm2', 'ArrowRight', 'RadioButtonm2'], ['RadioButtoncm2', 'ArrowDown', 'RadioButtonm2'],
      ['RadioButtonP1', 'ArrowRight', 'RadioButtonP2'], ['RadioButtonP1', 'ArrowDown', 'RadioButtonP2'],
      ['RadioButtonP1', 'ArrowLeft', 'RadioButtonP2'], ['RadioButtonP1', 'ArrowUp', 'RadioButtonP2'],
      ['RadioButtonP2', 'ArrowLeft', 'RadioButtonP1'], ['RadioButtonP2', 'ArrowUp', 'RadioButtonP1'],
      ['RadioButtonP2', 'ArrowRight', 'RadioButtonP1'], ['RadioButtonP2', 'ArrowDown', 'RadioButtonP1'],
    ];
    for (const [from, key, to] of cases) {
      if (!(await page.$eval(`#${from}`, (e) => e.checked))) await page.click(`#${from}`);
      await setField(page, 'EditB', '2');
      await page.keyboard.press('Enter');
      await page.focus(`#${from}`);
      await page.keyboard.press(key);
      const now = await state(page);
      assert.ok(await page.$eval(`#${to}`, (e) => e.checked), `${key} from ${from}`);
      assert.deepEqual([now.EditB, now.LabelBar, now.focus], ['', '0%', 'EditB'], `${key} from ${from}`);
      assert.equal(now.Label2, (await page.$eval('#RadioButtoncm2', (e) => e.checked)) ? 'Sección (S) [cm2]:' : 'Sección (S) [m2]:');
    }
    await done(page);
  });

  test('clicking the checked option changes nothing', async () => {
    const page = await fresh();
    await runRow(page, 'es', { steps: [{ b: '1.2' }, { s: '50' }] });
    const result = await state(page);
    await page.click('#RadioButtonm2');
    await page.click('#RadioButtonP1');
    const now = await state(page);
    assert.deepEqual({ ...now, focus: result.focus }, result);
    await done(page);
  });
});

describe('windows and keys', () => {
  test('start-up state', async () => {
    const page = await fresh();
    const now = await state(page);
    assert.deepEqual(now, {
      EditB: '', EditS: '', LabelFuerzaN: '[]', LabelFuerzaKgf: '[]', LabelBar: '0%', ProgressBar1: 0,
      Label2: 'Sección (S) [m2]:', focus: 'EditB', error: null,
    });
    assert.equal(await page.title(), 'Tiranel');
    const box = await page.$eval('#FormTiranel', (e) => [e.offsetWidth, e.offsetHeight]);
    assert.deepEqual(box, [350, 414]);
    assert.deepEqual(windowLayout().size, box);
    assert.ok(await page.$eval('#RadioButtonm2', (e) => e.checked));
    assert.ok(await page.$eval('#RadioButtonP1', (e) => e.checked));
    await done(page);
  });

  test('every control in its place', async () => {
    const page = await fresh();
    const controls = ['Shape2', 'Image1', 'Image2', 'Image3', 'Image4', 'Image7', 'Shape1', 'Formula1',
      'EditB', 'EditS', 'BSalir', 'BNuevosDatos', 'Panel1', 'ProgressBar1', 'GroupBox2', 'GroupBox3'];
    const places = await page.evaluate((ids) => {
      const form = document.getElementById('FormTiranel').getBoundingClientRect();
      const at = (id) => {
        const r = document.getElementById(id).getBoundingClientRect();
        return [r.left - form.left, r.top - form.top, r.width, r.height].map(Math.round);
      };
      return Object.fromEntries(ids.map((id) => [id, at(id)]));
    }, controls);
    assert.deepEqual(places, windowLayout().places(controls));
    await done(page);
  });

  test('the keyboard-only path and the Tab order', async () => {
    const page = await fresh();
    const order = [];
    for (let i = 0; i < 5; i++) {
      await page.keyboard.press('Tab');
      order.push((await state(page)).focus);
    }
    assert.deepEqual(order, ['BNuevosDatos', 'BSalir', 'EditS', 'RadioButtonm2', 'RadioButtonP1']);
    await page.keyboard.down('Shift');
    await page.keyboard.press('Tab');
    await page.keyboard.up('Shift');
    assert.equal((await state(page)).focus, 'RadioButtonm2');
    await page.focus('#EditB');
    await page.keyboard.type('1.2');
    await page.keyboard.press('Enter');
    await page.keyboard.type('50');
    await page.keyboard.press('Enter');
    const result = await state(page);
    assert.deepEqual([result.EditB, result.EditS, result.LabelBar, result.focus], ['1,2 T', '50 m2', '100%', 'BNuevosDatos']);
    await page.keyboard.press('Enter');
    const reset = await state(page);
    assert.deepEqual([reset.EditB, reset.LabelFuerzaN, reset.LabelBar, reset.focus], ['', '', '0%', 'EditB']);
    await done(page);
  });

  test('Enter in a field clicks no button, other keys reach the field', async () => {
    const page = await fresh();
    await page.keyboard.type('1.2x');
    await page.keyboard.press('Backspace');
    assert.equal((await state(page)).EditB, '1.2');
    await setField(page, 'EditB', 'abc');
    await page.keyboard.press('Enter');
    await setField(page, 'EditS', 'abc');
    await page.keyboard.press('Enter');
    const now = await state(page);
    assert.deepEqual([now.LabelBar, now.focus, await page.evaluate(() => document.documentElement.hasAttribute('data-ended'))],
      ['0%', 'EditS', false]);
    await done(page);
  });

  test('text typed during the error box does not reach the window', async () => {
    const page = await fresh();
    await setField(page, 'EditB', '2e4932');
    await page.keyboard.press('Enter');
    await page.keyboard.type('77');
    await page.keyboard.press('Escape'); // closes the box, as its close button would
    let now = await state(page);
    assert.deepEqual([now.error, now.EditB, now.focus], [null, '2e4932', 'EditB']);
    await page.keyboard.press('Enter');
    await page.keyboard.press(' '); // "Aceptar" takes Space as well
    now = await state(page);
    assert.deepEqual([now.error, now.EditB], [null, '2e4932']);
    // Closed by a click, the box gives the field back the caret.
    await setField(page, 'EditB', '+NAN');
    await page.keyboard.press('Enter');
    now = await state(page);
    assert.deepEqual([now.error === null, now.EditB], [false, '']);
    await page.click('#ErrorBoxAceptar');
    await page.keyboard.type('2');
    now = await state(page);
    assert.deepEqual([now.error, now.EditB, now.focus], [null, '2', 'EditB']);
    await done(page);
  });

  test("a click on an option's label resets the window and puts the caret in EditB", async () => {
    const page = await fresh();
    await runRow(page, 'es', { steps: [{ b: '1.2' }, { s: '50' }] });
    for (const [label, field] of [['LabelRadioButtoncm2', 'RadioButtoncm2'], ['LabelRadioButtonP2', 'RadioButtonP2']]) {
      await page.click(`#${label}`);
      const now = await state(page);
      assert.deepEqual([now.EditB, now.LabelFuerzaN, now.LabelBar, now.focus], ['', '', '0%', 'EditB'], label);
      assert.equal(await page.$eval(`#${field}`, (e) => e.checked), true, field);
      await setField(page, 'EditB', '1.2');
    }
    await done(page);
  });

  const closings = {
    'ESC in EditB': (page) => page.keyboard.press('Escape'),
    'ESC in EditS': async (page) => { await page.focus('#EditS'); await page.keyboard.press('Escape'); },
    'Salir clicked': (page) => page.click('#BSalir'),
    'Alt+S': async (page) => { await page.keyboard.down('Alt'); await page.keyboard.press('KeyS'); await page.keyboard.up('Alt'); },
  };
  for (const [name, close] of Object.entries(closings)) {
    test(`${name} ends the session, and it can start again`, async () => {
      // A tab that has shown another page before this one, which no browser
      // lets a script close (Firefox closes a tab that has shown only it).
      // Reached as a link would reach it: after the driver's own navigation
      // WebKitGTK gives its view the focus once more a moment after the
      // load, and with it the page's first field (EditB) the caret, even
      // when Enter has just moved it on.
      const page = await fresh();
      await Promise.all([page.waitForNavigation(), page.evaluate(() => { location.href = '?again'; })]);
      await page.waitForSelector('html[data-ready]');
      assert.ok(await page.evaluate(() => history.length > 1), 'the tab has shown another page');
      await runRow(page, 'es', { steps: [{ b: '1.2' }] });
      await close(page);
      await page.waitForSelector('html[data-ended]');
      assert.ok(await page.$eval('#FormTiranel', (e) => e.hidden));
      assert.equal(await page.$eval('#EndedText', (e) => e.textContent), 'Tiranel se ha cerrado.');
      assert.equal((await state(page)).focus, 'Restart');
      await Promise.all([page.waitForNavigation(), page.keyboard.press('Enter')]);
      await page.waitForSelector('html[data-ready]');
      const now = await state(page);
      assert.deepEqual([now.EditB, now.LabelBar, now.focus], ['', '0%', 'EditB']);
      await done(page);
    });
  }

  test('a window a script opened closes', async () => {
    const page = await fresh();
    const [popup] = await Promise.all([
      new Promise((resolve) => suite.browsers.es.once('targetcreated', (target) => resolve(target.page()))),
      page.evaluate((url) => { window.open(url, '_blank', 'popup'); }, suite.server.url),
    ]);
    await popup.waitForSelector('html[data-ready]');
    const closed = new Promise((resolve) => popup.once('close', resolve));
    await popup.focus('#EditB');
    // The window goes while the key is still being sent.
    popup.keyboard.press('Escape').catch(() => {});
    await closed;
    await done(page);
  });

  // The band, the title and the cue, dark and lit, in the colours the
  // desktop program computes for them.
  test('the information window and its cue', async () => {
    const page = await fresh();
    const desktop = bandColours();
    const colour = (id, property = 'color') => page.$eval(`#${id}`, (e, p) => getComputedStyle(e)[p], property);
    const cue = () => colour('LabelAcercaDe');
    // The pointer at a place of the window (wherever the window lies in the
    // viewport).
    const [left, top] = await page.$eval('#FormTiranel', (e) => [e.getBoundingClientRect().left, e.getBoundingClientRect().top]);
    const pointAt = (x, y) => page.mouse.move(left + x, top + y);
    assert.equal(await colour('Shape2', 'backgroundColor'), desktop.band);
    assert.equal(await colour('Label14'), desktop.title);
    assert.equal(await cue(), desktop.cue);
    await pointAt(320, 32); // over Image1
    assert.equal(await cue(), desktop.cueLit);
    await pointAt(200, 30); // over the band
    assert.equal(await cue(), desktop.cue);
    await pointAt(320, 32);
    await pointAt(40, 28); // over Label14: changes nothing
    assert.equal(await cue(), desktop.cueLit);
    assert.equal(await page.$eval('#Image1', (e) => e.title), 'Información');
    for (let i = 0; i < 2; i++) {
      await page.click('#Image1');
      const dialog = await page.evaluate(() => {
        const d = document.getElementById('FormAcercaDe');
        return { open: d.open, modal: d.matches(':modal'), title: document.getElementById('FormAcercaDeCaption').textContent,
          texts: [...d.querySelectorAll('.client span')].map((e) => e.textContent) };
      });
      assert.deepEqual(dialog, { open: true, modal: true, title: 'información', texts: ['Cadmora', '© 2026', 'Equipo de desarrollo de Tiranel'] });
      await page.keyboard.type('5');
      if (i === 0) await page.keyboard.press('Escape');
      else await page.click('#FormAcercaDe .close');
      assert.equal(await page.$eval('#FormAcercaDe', (e) => e.open), false);
    }
    const now = await state(page);
    assert.deepEqual([now.EditB, now.LabelBar], ['', '0%']);
    await done(page);
  });

  test('accessible names and roles', chromiumOnly('the accessibility tree'), async () => {
    const page = await fresh();
    const snapshot = await page.accessibility.snapshot({ interestingOnly: true });
    const nodes = [];
    (function walk(node) { nodes.push(`${node.role}|${node.name}`); (node.children || []).forEach(walk); })(snapshot);
    for (const expectedNode of ['textbox|Inducción (B) [T]:', 'textbox|Sección (S) [m2]:', 'button|Nuevos Datos',
      'button|Salir/ESC', 'radio|m2', 'radio|cm2', 'radio|1', 'radio|2', 'progressbar|Estado Introducción de datos:',
      'button|Información', 'heading|Tiranel', 'image|Cadmora']) {
      assert.ok(nodes.includes(expectedNode), `${expectedNode} in ${nodes.join(', ')}`);
    }
    await done(page);
  });
});

// The reader of the window's form that the place test stands on: a form it
// misreads must fail, never yield places that happen to agree.
describe("the window's form as the place test reads it", () => {
  const rect = (x, y, w, h) => `<property name="geometry"><rect><x>${x}</x><y>${y}</y><width>${w}</width><height>${h}</height></rect></property>`;
  const form = (inner) => `<?xml version="1.0"?><ui version="4.0"><widget class="QWidget" name="F">${rect(0, 0, 350, 414)}${inner}</widget></ui>`;

  test('a control inside a group box is placed within the box', () => {
    const layout = readFormLayout(form(`<widget name="Box">${rect(8, 96, 113, 49)}<!-- a <comment> -->` +
      `<widget name="Inner">${rect(16, 24, 33, 17)}</widget></widget>`));
    assert.deepEqual(layout.size, [350, 414]);
    assert.deepEqual(layout.places(['Box', 'Inner']), { Box: [8, 96, 113, 49], Inner: [24, 120, 33, 17] });
  });

  const faults = [
    ['a control the form lacks', form(`<widget name="A">${rect(1, 2, 3, 4)}</widget>`), /no widget named B/],
    ['a control without a geometry', form('<widget name="B"></widget>'), /no widget named B/],
    ['a rectangle without its height', form('<widget name="B"><property name="geometry"><rect><x>1</x><y>2</y><width>3</width></rect></property></widget>'), /height is not one whole number/],
    ['a coordinate that is not a number', form(`<widget name="B">${rect('1.5', 2, 3, 4)}</widget>`), /x is not one whole number/],
    ['tags closed out of order', form(`<widget name="B">${rect(1, 2, 3, 4)}<a></widget></a>`), /closes/],
    ['a tag never closed', form(`<widget name="B">${rect(1, 2, 3, 4)}</widget>`).replace('</ui>', ''), /<ui> is never closed/],
    ['two controls of one name', form(`<widget name="B">${rect(1, 2, 3, 4)}</widget><widget name="B">${rect(1, 2, 3, 4)}</widget>`), /two widgets named B/],
  ];
  for (const [name, xml, message] of faults) {
    test(`fails on ${name}`, () => {
      assert.throws(() => readFormLayout(xml).places(['B']), message);
    });
  }
});
