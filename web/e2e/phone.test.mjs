// Tiranel's web page on phones, in chromium's mobile emulation with touch:
// the window drawn at the screen's width, every control in its place, the
// worked example, the reset and the options by taps, touch targets a finger
// can hit, the information cue under a finger; and in a desktop browser the
// window at its own size, centred.
import assert from 'node:assert/strict';
import { createRequire } from 'node:module';
import { before, describe, test } from 'node:test';
import { chromiumOnly, expected, open, phones, session, state } from './support.mjs';

// The controls whose places are compared, and those a finger uses.
const controls = ['Shape2', 'Label14', 'Image1', 'Label6', 'ProgressBar1', 'GroupBox2', 'GroupBox3',
  'RadioButtonm2', 'LabelRadioButtonm2', 'RadioButtoncm2', 'LabelRadioButtoncm2', 'RadioButtonP1',
  'LabelRadioButtonP1', 'RadioButtonP2', 'LabelRadioButtonP2', 'Label4', 'Shape1', 'Formula1', 'Label1', 'EditB',
  'Image4', 'Label2', 'EditS', 'Image7', 'Label3', 'LabelFuerzaN', 'Label7', 'LabelFuerzaKgf', 'Image2',
  'LabelTeclas', 'Panel1', 'Image3', 'BNuevosDatos', 'BSalir'];
const fingerTargets = ['EditB', 'EditS', 'BNuevosDatos', 'BSalir', 'Image1',
  'RadioButtonm2', 'RadioButtoncm2', 'RadioButtonP1', 'RadioButtonP2'];

const suite = session();

async function done(page) {
  assert.deepEqual(page.problems, [], 'the page wrote errors to the console');
  await page.close();
}

// The window's rectangle in the viewport, its scale, and each control's
// rectangle relative to the window in the window's own pixels.
function layout(page) {
  return page.evaluate((ids) => {
    const form = document.getElementById('FormTiranel');
    const box = form.getBoundingClientRect();
    const scale = box.width / form.offsetWidth;
    const places = {};
    for (const id of ids) {
      const r = document.getElementById(id).getBoundingClientRect();
      places[id] = [r.left - box.left, r.top - box.top, r.width, r.height].map((v) => Math.round(v / scale * 4) / 4);
    }
    const root = document.documentElement;
    return {
      box: { left: box.left + scrollX, top: box.top + scrollY, width: box.width, height: box.height },
      scale, places,
      viewport: { width: root.clientWidth, height: innerHeight },
      scroll: { width: root.scrollWidth, height: root.scrollHeight },
    };
  }, controls);
}

// The centre of an element in the viewport, for a tap.
async function centre(page, selector) {
  return page.$eval(selector, (e) => {
    e.scrollIntoView({ block: 'nearest', inline: 'nearest' });
    const r = e.getBoundingClientRect();
    return { x: r.left + r.width / 2, y: r.top + r.height / 2 };
  });
}

async function tap(page, selector) {
  const { x, y } = await centre(page, selector);
  await page.touchscreen.tap(x, y);
}

describe('on phones, with touch', chromiumOnly('mobile emulation with touch'), () => {
  let desktop;
  before(async () => {
    const page = await open(suite.browser, suite.server.url);
    desktop = await layout(page);
    await page.close();
  });

  for (const phone of phones) {
    test(`${phone.name}: the window fills the width, every control in its place`, async () => {
      const page = await open(suite.browser, suite.server.url, phone);
      assert.ok(await page.evaluate(() => matchMedia('(pointer: coarse)').matches), 'a coarse pointer');
      const { box, scale, places, viewport, scroll } = await layout(page);
      assert.ok(box.left >= 0 && box.width <= viewport.width && box.width >= viewport.width - 16,
        `the window (${box.left}, ${box.width}) fills the width of ${viewport.width}`);
      assert.ok(scroll.width <= viewport.width, `nothing scrolls sideways (${scroll.width} > ${viewport.width})`);
      assert.ok(box.top >= 0 && box.top + box.height <= scroll.height, 'nothing is cut off at the top or bottom');
      assert.ok(Math.abs(scale - viewport.width / 350) < 0.05, `scale ${scale}`);
      for (const id of controls) {
        places[id].forEach((v, i) => assert.ok(Math.abs(v - desktop.places[id][i]) <= 0.5,
          `${id}: ${places[id]} on the phone, ${desktop.places[id]} on the desktop`));
      }
      const hints = await page.evaluate(() => [document.getElementById('EditB').enterKeyHint,
        document.getElementById('EditS').enterKeyHint, getComputedStyle(document.documentElement).touchAction]);
      assert.deepEqual(hints, ['next', 'done', 'manipulation']);
      await done(page);
    });

    test(`${phone.name}: the worked example, the reset and the options by taps`, async () => {
      const page = await open(suite.browser, suite.server.url, phone);
      await tap(page, '#LabelRadioButtoncm2');
      await tap(page, '#LabelRadioButtonP2');
      let now = await state(page);
      assert.equal(now.Label2, 'Sección (S) [cm2]:');
      assert.deepEqual(await page.evaluate(() => ['RadioButtoncm2', 'RadioButtonP2']
        .map((id) => document.getElementById(id).checked)), [true, true]);
      await tap(page, '#EditB');
      assert.equal((await state(page)).focus, 'EditB');
      await page.keyboard.sendCharacter('1.2');
      await page.keyboard.press('Enter');
      now = await state(page);
      assert.deepEqual([now.LabelBar, now.focus], ['50%', 'EditS']);
      // The field the focus moved to is on the screen.
      const inView = await page.$eval('#EditS', (e) => {
        const r = e.getBoundingClientRect();
        return r.top >= 0 && r.bottom <= innerHeight && r.left >= 0 && r.right <= document.documentElement.clientWidth;
      });
      assert.ok(inView, 'EditS scrolled into view');
      await page.keyboard.sendCharacter('50');
      await page.keyboard.press('Enter');
      now = await state(page);
      const [, answer] = expected([{ symbols: 'es' }, { b: '1.2' }, { s: '50', unit: 'cm2', poles: '2' }]);
      assert.deepEqual([now.LabelFuerzaN, now.LabelFuerzaKgf, now.LabelBar, now.focus],
        [answer.N, answer.K, '100%', 'BNuevosDatos']);
      if (phone.width === 360 && process.env.TIRANEL_WEB_SCREENSHOT) {
        // The window and the guide's link below it.
        const height = await page.evaluate(() => {
          scrollTo(0, 0);
          return Math.ceil(document.getElementById('Pie').getBoundingClientRect().bottom) + 8;
        });
        await page.screenshot({ path: process.env.TIRANEL_WEB_SCREENSHOT, clip: { x: 0, y: 0, width: phone.width, height } });
      }
      await tap(page, '#BNuevosDatos');
      now = await state(page);
      assert.deepEqual([now.EditB, now.EditS, now.LabelFuerzaN, now.LabelBar, now.focus], ['', '', '', '0%', 'EditB']);
      await tap(page, '#LabelRadioButtonm2');
      assert.equal((await state(page)).Label2, 'Sección (S) [m2]:');
      await done(page);
    });

    test(`${phone.name}: touch targets of 24 x 24 px, and the cue under a finger`, async () => {
      const page = await open(suite.browser, suite.server.url, phone);
      // A 24-px square around each target's centre (an option's label with
      // its button) where every tap reaches the control; and for an option,
      // every point within 12 px of its dot, where a finger aims.
      const misses = await page.evaluate((ids) => {
        const found = [];
        const check = (id, control, x, y) => {
          const hit = document.elementFromPoint(x, y);
          const reaches = hit && (hit === control || (hit.control === control) || control.contains(hit));
          if (!reaches) found.push(`${id} at (${x.toFixed(1)}, ${y.toFixed(1)}): ${hit ? hit.id || hit.tagName : 'nothing'}`);
        };
        for (const id of ids) {
          const control = document.getElementById(id);
          const target = control.type === 'radio' ? control.labels[0] : control;
          target.scrollIntoView({ block: 'center', inline: 'nearest' });
          const r = target.getBoundingClientRect();
          const [cx, cy] = [r.left + r.width / 2, r.top + r.height / 2];
          for (let i = 0; i <= 4; i++) {
            for (let j = 0; j <= 4; j++) check(id, control, cx - 11.5 + i * 23 / 4, cy - 11.5 + j * 23 / 4);
          }
          if (control.type !== 'radio') continue;
          const dot = control.getBoundingClientRect();
          const [dx, dy] = [dot.left + dot.width / 2, dot.top + dot.height / 2];
          for (const radius of [4, 8, 12]) {
            for (let k = 0; k < 32; k++) {
              const angle = k * Math.PI / 16;
              check(id, control, dx + radius * Math.cos(angle), dy + radius * Math.sin(angle));
            }
          }
        }
        return found;
      }, fingerTargets);
      assert.deepEqual(misses, []);

      // The cue lights while the finger is on the picture, then the tap
      // opens the information window.
      const lit = () => page.$eval('#LabelAcercaDe', (e) => e.classList.contains('lit'));
      const { x, y } = await centre(page, '#Image1');
      await page.touchscreen.touchStart(x, y);
      assert.equal(await lit(), true, 'lit under the finger');
      await page.touchscreen.touchEnd();
      assert.equal(await lit(), false, 'dark once the finger lifts');
      assert.equal(await page.$eval('#FormAcercaDe', (e) => e.open), true);
      await tap(page, '#FormAcercaDe .close');
      assert.equal(await page.$eval('#FormAcercaDe', (e) => e.open), false);
      assert.equal(await lit(), false, 'the tap on the close button does not light it');
      await done(page);
    });
  }

  test('axe finds no target too small on a 320-px phone, with a result or a dialog on show', async () => {
    const page = await open(suite.browser, suite.server.url, { ...phones[0], bypassPolicy: true });
    await page.addScriptTag({ path: createRequire(import.meta.url).resolve('axe-core/axe.min.js') });
    const check = async (name) => {
      const results = await page.evaluate(() => axe.run(document, { runOnly: ['target-size'], resultTypes: ['violations'] }));
      assert.deepEqual(results.violations.flatMap((v) => v.nodes.map((n) => `${n.target.join(' ')}: ${n.failureSummary}`)), [], name);
    };
    await check('start');
    await page.keyboard.sendCharacter('2e4932');
    await page.keyboard.press('Enter');
    await check('error box');
    await page.keyboard.press('Enter');
    await tap(page, '#Image1');
    await check('information window');
    await done(page);
  });
});

describe('in a desktop browser', () => {
  test('the window keeps its size, centred; narrower than the window, it is drawn at the width', async () => {
    const page = await open(suite.browser, suite.server.url, { width: 1024, height: 768 });
    let { box, scale } = await layout(page);
    assert.deepEqual([box.width, box.height, scale], [350, 414, 1]);
    assert.ok(Math.abs(box.left - (1024 - 350) / 2) <= 1, `centred: left ${box.left}`);
    await page.setViewport({ width: 300, height: 600 });
    await page.waitForFunction(() => document.getElementById('FormTiranel').getBoundingClientRect().width < 350);
    let viewport;
    let scroll;
    ({ box, viewport, scroll } = await layout(page));
    assert.ok(box.left >= 0 && box.width <= viewport.width && box.width >= viewport.width - 16,
      `the window (${box.left}, ${box.width}) in ${viewport.width}`);
    assert.ok(scroll.width <= viewport.width, `nothing scrolls sideways (${scroll.width} > ${viewport.width})`);
    await done(page);
  });
});
