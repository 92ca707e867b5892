// The bridge between the page's window (tiranel.js) and its core
// (tiranel_core.js: the program's own C++ compiled to WebAssembly, whose
// side of the bridge is web/core/wasm_exports.cpp). Texts go in, the texts
// to show come out; nothing else crosses.
'use strict';

const TiranelBridge = (() => {
  let core = null;
  // The module is compiled at once (see web/WebEdition.cmake); its `ready`
  // promise resolves when its runtime has started.
  const created = TiranelCore();
  const ready = Promise.resolve(created.ready || created).then(() => {
    core = created;
  });

  // Copies JavaScript strings, UTF-16 code unit by code unit, one after the
  // other into the core's text buffer; returns their lengths.
  function PutTexts(...texts) {
    const lengths = texts.map((text) => text.length);
    let at = core._tiranel_text(lengths.reduce((sum, units) => sum + units, 0)) >>> 1;
    // Read the view after the call: the buffer may have grown the memory.
    const heap = core.HEAPU16;
    for (const text of texts) {
      for (let i = 0; i < text.length; i++) heap[at++] = text.charCodeAt(i);
    }
    return lengths;
  }

  // What the core's records set, by their tags.
  const names = {
    B: 'EditB', S: 'EditS', N: 'LabelFuerzaN', K: 'LabelFuerzaKgf', E: 'error', C: 'completed',
  };

  // The core's reply to the last handler: [name, text] records in the order
  // the desktop window sets them, where the name is a control's ('EditB',
  // 'EditS', 'LabelFuerzaN', 'LabelFuerzaKgf'), 'error' (the error box's
  // text) or 'completed' (no text: the value was accepted, the progress and
  // the focus move on).
  function Reply() {
    const start = core._tiranel_reply() >>> 1;
    const end = start + core._tiranel_reply_units();
    const heap = core.HEAPU16;
    const records = [];
    for (let i = start; i < end;) {
      const tag = String.fromCharCode(heap[i]);
      const length = heap[i + 1];
      let text = '';
      for (let j = i + 2; j < i + 2 + length; j++) text += String.fromCharCode(heap[j]);
      records.push([names[tag], text]);
      i += 2 + length;
    }
    return records;
  }

  // The core's answer to one of the Aula's questions: [key, value, text]
  // lines, where value is the number as the shortest text that reads back to
  // the same double (full stop) and text the number as the page writes it.
  function Lines() {
    const start = core._tiranel_reply() >>> 1;
    const units = core.HEAPU16.subarray(start, start + core._tiranel_reply_units());
    let all = '';
    for (let i = 0; i < units.length; i += 4096) all += String.fromCharCode(...units.subarray(i, i + 4096));
    return all.split('\n').filter((line) => line).map((line) => line.split('\t'));
  }

  return {
    // Resolves once the core can take calls.
    ready,
    get isReady() {
      return core !== null;
    },

    // The user's number symbols from the decimal and grouping settings as
    // the browser states them ("," and "." in Spanish), mapped as the
    // desktop maps its system's settings.
    LoadNumberSymbols(decimal, grouping) {
      core._tiranel_load_symbols(...PutTexts(decimal, grouping));
    },

    // Enter in EditB on its text.
    EnterInEditB(typed) {
      core._tiranel_enter_b(...PutTexts(typed));
      return Reply();
    },

    // Enter in EditS on its text, with the options checked.
    EnterInEditS(typed, squareCentimetres, twoPoles) {
      core._tiranel_enter_s(...PutTexts(typed), squareCentimetres ? 1 : 0, twoPoles ? 1 : 0);
      return Reply();
    },

    // The Aula: the working of the last Enter in EditS, the points of its
    // graphs, a student's answer checked against it, and a reset.
    AulaWorking() {
      core._tiranel_aula_working();
      return Lines();
    },

    AulaGraph() {
      core._tiranel_aula_graph();
      return Lines();
    },

    AulaCheck(typed, kilogramForce) {
      core._tiranel_aula_check(...PutTexts(typed), kilogramForce ? 1 : 0);
      return Lines();
    },

    // The sheet of exercises for a typed seed and number of exercises.
    AulaSheet(seed, count) {
      core._tiranel_aula_sheet(...PutTexts(seed, count));
      return Lines();
    },

    AulaReset() {
      core._tiranel_aula_reset();
    },

    // A link to an exercise: the fragment read (an exercise's card becomes
    // what answers are checked against), the exercise of the window's last
    // calculation, and the card put away.
    AulaLink(fragment) {
      core._tiranel_aula_link(...PutTexts(fragment));
      return Lines();
    },

    AulaLinkHere() {
      core._tiranel_aula_link_here();
      return Lines();
    },

    AulaLinkClose() {
      core._tiranel_aula_link_close();
    },
  };
})();
