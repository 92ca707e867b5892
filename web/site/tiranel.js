// Tiranel's main window in the browser. The handlers below do what the
// desktop window's handlers do (app/UnidadTiranel.cpp, in the same order)
// and no more: they move texts between the controls and the core, through
// TiranelBridge (core_bridge.js), which reads, checks, calculates and writes
// every number.
//
// The page is ready for typing when <html> carries data-ready: the core is
// compiled and the caret is in EditB.
'use strict';

(() => {
  const $ = (id) => document.getElementById(id);
  const EditB = $('EditB');
  const EditS = $('EditS');
  const ErrorBox = $('ErrorBox');
  const FormAcercaDe = $('FormAcercaDe');

  // The user's number symbols: the decimal and grouping separators of the
  // browser's language, each mapped by the core to one character as the
  // desktop maps its system's settings. Reloaded when the language changes;
  // texts already shown stay as they are. First loaded just after the page
  // is ready for typing, as the first use of Intl costs more than all else
  // the page does at start-up, and at the latest by the first Enter.
  let symbolsLoaded = false;
  function LoadNumberSymbolsOnce() {
    if (!symbolsLoaded) LoadNumberSymbols();
  }

  function LoadNumberSymbols() {
    symbolsLoaded = true;
    // A language that Intl does not know (a browser started in the C locale
    // says "C") gives no settings, as a system without them: the core then
    // takes its fallback symbols.
    let parts = [];
    try {
      parts = new Intl.NumberFormat(navigator.language).formatToParts(1234567.5);
    } catch (error) {
      if (!(error instanceof RangeError)) throw error;
    }
    const setting = (type) => {
      const part = parts.find((p) => p.type === type);
      return part ? part.value : '';
    };
    TiranelBridge.LoadNumberSymbols(setting('decimal'), setting('group'));
  }

  // An echo with the caret before its first character, so that an echo
  // wider than its field shows its beginning.
  function SetEcho(field, text) {
    field.value = text;
    field.setSelectionRange(0, 0);
    field.scrollLeft = 0;
  }

  function SetProgress(position, text) {
    $('ProgressBar1').value = position;
    $('ProgressBar1').setAttribute('aria-valuetext', text);
    $('LabelBar').textContent = text;
  }

  // Shows the texts of a handler's reply in the desktop's order; then either
  // `completed` runs (the value was accepted) or the error box shows.
  function Show(records, completed) {
    let error = null;
    let done = false;
    for (const [name, text] of records) {
      switch (name) {
        case 'EditB': SetEcho(EditB, text); break;
        case 'EditS': SetEcho(EditS, text); break;
        case 'LabelFuerzaN': $('LabelFuerzaN').textContent = text; break;
        case 'LabelFuerzaKgf': $('LabelFuerzaKgf').textContent = text; break;
        case 'error': error = text; break;
        case 'completed': done = true; break;
      }
    }
    if (done) completed();
    if (error !== null) ShowErrorBox(error);
  }

  // The error box of the desktop's message loop: the exception's text, the
  // application's title, one button that takes Enter.
  function ShowErrorBox(text) {
    $('ErrorBoxText').textContent = text;
    ErrorBox.showModal();
    $('ErrorBoxAceptar').focus();
  }
  $('ErrorBoxAceptar').addEventListener('click', () => ErrorBox.close());

  // Ending the program: a window the browser lets the page close (an
  // installed app's window, a window opened by a script) closes; any other
  // shows that the session has ended, with a way to start again.
  function Close() {
    if (!document.documentElement.hasAttribute('data-ended')) {
      // What the browser lets a script close: an app window, a window a
      // script opened, a tab that has shown nothing else.
      const closable = window.opener !== null || history.length === 1 ||
        matchMedia('(display-mode: standalone), (display-mode: minimal-ui)').matches;
      if (closable) window.close();
      setTimeout(() => {
        if (window.closed) return;
        document.documentElement.setAttribute('data-ended', '');
        $('FormTiranel').hidden = true;
        $('Ended').hidden = false;
        $('Restart').focus();
      }, 0);
    }
  }
  $('Restart').addEventListener('click', () => location.reload());

  function FormCreate() {
    $('LabelBar').textContent = '0%';
  }

  function BSalirClick() {
    Close();
  }

  function EditBKeyPress(key) {
    if (key === 'Escape') Close();
    if (key !== 'Enter') return;
    Show(TiranelBridge.EnterInEditB(EditB.value), () => {
      SetProgress(1, '50%');
      EditS.focus();
    });
  }

  function EditSKeyPress(key) {
    if (key === 'Escape') Close();
    if (key !== 'Enter') return;
    const reply = TiranelBridge.EnterInEditS(EditS.value,
      $('RadioButtoncm2').checked, $('RadioButtonP2').checked);
    Show(reply, () => {
      SetProgress(2, '100%');
      $('BNuevosDatos').focus();
    });
  }

  function BorrarDatos() {
    EditB.value = '';
    EditS.value = '';
    if ($('RadioButtonm2').checked) $('Label2').textContent = 'Sección (S) [m2]:';
    if ($('RadioButtoncm2').checked) $('Label2').textContent = 'Sección (S) [cm2]:';
    $('LabelFuerzaN').textContent = '';
    $('LabelFuerzaKgf').textContent = '';
    SetProgress(0, '0%');
    EditB.focus();
  }

  function Image1Click() {
    FormAcercaDe.showModal();
  }

  function Image1MouseMove() {
    $('LabelAcercaDe').classList.add('lit');
  }

  function Shape2MouseMove() {
    $('LabelAcercaDe').classList.remove('lit');
  }

  // A finger or a pen has no pointer that moves over the window: the cue
  // lights while it touches the information picture, and goes dark when it
  // lifts or slides off (the mouse's own moves after a tap change nothing).
  function Image1TouchStart() {
    Image1MouseMove();
  }

  function Image1TouchEnd() {
    Shape2MouseMove();
  }

  // On a phone or a tablet (a coarse pointer), or in a viewport narrower
  // than the window, the window is drawn at the viewport's width (see
  // --scale in tiranel.css); in a desktop browser it keeps its size. Only
  // the media queries are asked while they leave the size alone, as reading
  // the viewport's width would make the browser lay the page out before
  // the first layout it needs anyway.
  const WindowWidth = 350;
  const coarsePointer = matchMedia('(pointer: coarse)');
  const narrowViewport = matchMedia(`(max-width: ${WindowWidth - 0.02}px)`);
  function FitWindow() {
    const root = document.documentElement;
    if (!coarsePointer.matches && !narrowViewport.matches) {
      root.style.removeProperty('--scale');
      return;
    }
    // A scroll bar that the larger window brings takes its width from the
    // viewport: measured again once the new scale is laid out.
    for (let i = 0; i < 2; i++) {
      const scale = root.clientWidth / WindowWidth;
      if (root.style.getPropertyValue('--scale') === String(scale)) break;
      root.style.setProperty('--scale', String(scale));
    }
  }

  // Enter and ESC in an entry field. The key still reaches the field, but
  // Enter must not also click the button the focus moves to. A key typed
  // before the core is ready waits for it.
  for (const [field, handler] of [[EditB, EditBKeyPress], [EditS, EditSKeyPress]]) {
    field.addEventListener('keydown', (event) => {
      if (event.isComposing || (event.key !== 'Enter' && event.key !== 'Escape')) return;
      if (event.key === 'Enter') event.preventDefault();
      const run = () => {
        LoadNumberSymbolsOnce();
        handler(event.key);
      };
      if (TiranelBridge.isReady) run();
      else TiranelBridge.ready.then(run);
    });
  }

  $('BSalir').addEventListener('click', BSalirClick);
  $('BNuevosDatos').addEventListener('click', BorrarDatos);
  // A radio button's handler runs when the user makes it the checked one, by
  // mouse or by the arrow keys (which wrap around in the group).
  for (const id of ['RadioButtonm2', 'RadioButtoncm2', 'RadioButtonP1', 'RadioButtonP2']) {
    $(id).addEventListener('change', BorrarDatos);
    // A click or a tap on an option's label is a click on the option, and
    // no more: WebKit would also focus the option button once the reset has
    // put the caret in EditB.
    $(id).labels[0].addEventListener('click', (event) => {
      event.preventDefault();
      $(id).click();
    });
  }
  // Past either end of a group the arrow keys go round to the other end:
  // WebKit (Safari) stops there, the other browsers go round themselves.
  for (const group of [['RadioButtonm2', 'RadioButtoncm2'], ['RadioButtonP1', 'RadioButtonP2']]) {
    group.forEach((id, i) => $(id).addEventListener('keydown', (event) => {
      const step = { ArrowRight: 1, ArrowDown: 1, ArrowLeft: -1, ArrowUp: -1 }[event.key];
      if (!step || event.altKey || event.ctrlKey || event.metaKey || group[i + step]) return;
      event.preventDefault();
      const other = $(group.at(step > 0 ? 0 : -1));
      other.focus();
      other.click();
    }));
  }
  $('Image1').addEventListener('click', Image1Click);
  const mouse = (handler) => (event) => { if (event.pointerType === 'mouse') handler(); };
  const touch = (handler) => (event) => { if (event.pointerType !== 'mouse') handler(); };
  $('Image1').addEventListener('pointermove', mouse(Image1MouseMove));
  $('Shape2').addEventListener('pointermove', mouse(Shape2MouseMove));
  $('Image1').addEventListener('pointerdown', touch(Image1TouchStart));
  for (const type of ['pointerup', 'pointercancel', 'pointerleave']) {
    $('Image1').addEventListener(type, touch(Image1TouchEnd));
  }
  FormAcercaDe.querySelector('.close').addEventListener('click', () => FormAcercaDe.close());
  // A dialog closed by the mouse gives the focus back to the field it was
  // opened from, but chromium then leaves the typing caret out of that field
  // until it is clicked: the field's selection is set again.
  for (const dialog of [ErrorBox, FormAcercaDe]) {
    dialog.addEventListener('close', () => {
      const field = document.activeElement;
      if (field === EditB || field === EditS) {
        field.setSelectionRange(field.selectionStart, field.selectionEnd, field.selectionDirection);
      }
    });
  }

  // Alt accelerators, with or without Shift: Alt+S is "Salir", Alt+N
  // "Nuevos Datos". Nothing reaches the main window while a dialog is open.
  document.addEventListener('keydown', (event) => {
    if (!event.altKey || event.ctrlKey || event.metaKey) return;
    if (ErrorBox.open || FormAcercaDe.open || !$('Ended').hidden) return;
    const button = { KeyS: 'BSalir', KeyN: 'BNuevosDatos' }[event.code];
    if (!button) return;
    event.preventDefault();
    $(button).click();
  }, true);

  window.addEventListener('languagechange', () => {
    if (TiranelBridge.isReady) LoadNumberSymbols();
  });

  // The pictures are loaded once the page is ready for typing: each SVG
  // picture is a document of its own, and parsing and laying them out would
  // otherwise hold back the scripts that make the page ready.
  function ShowPictures() {
    for (const picture of document.querySelectorAll('img[data-src]')) {
      picture.src = picture.dataset.src;
    }
  }

  // Offline after the first visit, where the browser allows a service
  // worker (a page served over HTTPS or from this machine, not from disk).
  // Set up once the page is ready for typing, as it costs the page about as
  // much as all the rest it does at start-up.
  function MakeInstallable() {
    if (!('serviceWorker' in navigator) || location.protocol === 'file:') return;
    navigator.serviceWorker.register('sw.js').catch(() => {});
    const manifest = document.createElement('link');
    manifest.rel = 'manifest';
    manifest.href = 'manifest.webmanifest';
    document.head.append(manifest);
  }

  FitWindow();
  window.addEventListener('resize', FitWindow);
  coarsePointer.addEventListener('change', FitWindow);
  FormCreate();
  EditB.focus();
  TiranelBridge.ready.then(() => {
    if (document.activeElement === document.body) EditB.focus();
    document.documentElement.setAttribute('data-ready', '');
    setTimeout(() => {
      ShowPictures();
      MakeInstallable();
      LoadNumberSymbolsOnce();
    }, 0);
  });
})();
