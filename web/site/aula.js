// The Aula beside Tiranel's window: the working of the last calculation with
// the student's own numbers, graphs of the force against B and against S,
// a check of the student's own answer and a projector mode. It only reads
// the window (never changes it) and only lays out what the core answers
// (TiranelBridge.AulaWorking, AulaGraph, AulaCheck): every number it shows
// is computed by the core, exactly as the window's results are.
//
// It starts once the window is ready for typing, so it costs the window
// nothing before that: its stylesheet (aula.css, put here as a text by the
// build) is applied then, and its part of the page is built then. It opens
// when the address ends in #aula (the link below the window), or holds an
// exercise sent as a link (#aula&B=1.2&S=20&u=cm2&p=2).
'use strict';

(() => {
  const Estilo = '@CSS:aula.css@';
  const $ = (id) => document.getElementById(id);
  const SVG = 'http://www.w3.org/2000/svg';

  // An element with its attributes and children (texts become text nodes:
  // nothing is ever read as HTML).
  function Crear(tag, attributes = {}, ...children) {
    const element = tag.startsWith('svg:')
      ? document.createElementNS(SVG, tag.slice(4))
      : document.createElement(tag);
    for (const [name, value] of Object.entries(attributes)) {
      if (value !== null && value !== undefined && value !== false) element.setAttribute(name, value === true ? '' : String(value));
    }
    element.append(...children.flat().filter((child) => child !== null && child !== undefined));
    return element;
  }

  // The core's lines as a map from key to [value, text] (the last of a key),
  // and the list of them all.
  function Leer(lines) {
    const map = new Map();
    for (const [key, value, text] of lines) map.set(key, { value, text: text || '' });
    return { lines, get: (key) => map.get(key), has: (key) => map.has(key) };
  }

  // ---- Desarrollo del cálculo ---------------------------------------------

  const Frases = {
    none: 'Escribe B y S en la ventana y pulsa Intro: aquí verás el cálculo paso a paso con tus números.',
    refused: 'La sección tiene que ser un número mayor que 0. La ventana ha vaciado el campo y no ha calculado nada.',
    'read-overflow': 'El número escrito en la sección es demasiado grande para leerlo: la ventana avisa con un error y no calcula nada.',
    overflow: 'La fuerza sale mayor que el número más grande que Tiranel puede guardar (unos 1,8·10³⁰⁸): la ventana avisa con un error de desbordamiento y deja los resultados que había.',
    invalid: 'Uno de los datos es infinito y el otro es 0 (o uno no es un número): esa multiplicación no tiene resultado, y la ventana avisa con un error.',
  };

  function Paso(step, value, ...content) {
    return Crear('li', { 'data-step': step, 'data-value': value }, ...content);
  }

  const Resultado = (text) => Crear('span', { class: 'aula-resultado' }, text);

  // The steps of a working, as the Aula lays them out: each a list item with
  // the step's key and value, the window's result texts picked out.
  function Pasos(w) {
    const t = (key) => w.get(key).text;
    const v = (key) => w.get(key).value;
    const cm2 = t('unit') === 'cm2';
    const dos = t('poles') === '2';
    const pasos = Crear('ol', { class: 'aula-pasos' });
    pasos.append(Paso('S_m2', v('S_m2'), 'Sección: S = ',
      cm2 ? [`${t('S')} cm² × ${t('cm2factor')} = `] : [], Crear('b', {}, `${t('S_m2')} m²`)));
    pasos.append(Paso('B2', v('B_squared'), 'Inducción al cuadrado: B² = ', `(${t('B')} T)² = `, Crear('b', {}, `${t('B_squared')} T²`)));
    pasos.append(Paso('F_polo', v('F_polo'), dos ? 'Fuerza de un polo: ' : 'Fuerza: ',
      Crear('span', { class: 'aula-formula' }, 'F = 10⁷/(8·π) · B² · S'),
      ` = ${t('coefficient')} · ${t('B_squared')} · ${t('S_m2')} = `,
      dos ? Crear('b', {}, `${t('F_polo')} N`) : Resultado(t('N_text'))));
    if (dos) {
      pasos.append(Paso('F_total', v('F_total'), 'Con dos polos N-S, el doble: F = 2 · ', `${t('F_polo')} N = `, Resultado(t('N_text'))));
    }
    pasos.append(Paso('F_kgf', v('F_kgf'), 'En kilogramos-fuerza: ', `F = ${t(dos ? 'F_total' : 'F_polo')} N ÷ ${t('gravity')} = `,
      Resultado(t('K_text'))));
    return pasos;
  }

  function Desarrollo(panel) {
    const w = Leer(TiranelBridge.AulaWorking());
    const outcome = w.get('outcome').text;
    const zona = Crear('div', { class: 'aula-desarrollo' });
    if (outcome === 'infinite') {
      zona.append(Crear('p', {}, 'B o S son tan grandes que Tiranel los toma como infinitos (INF): la fuerza también sale infinita, ',
        Resultado(w.get('N_text').text), ' y ', Resultado(w.get('K_text').text), ', y no hay cálculo que mostrar.'));
    } else if (outcome !== 'computed') {
      zona.append(Crear('p', {}, Frases[outcome]));
    } else {
      const t = (key) => w.get(key).text;
      const v = (key) => w.get(key).value;
      zona.append(Pasos(w));
      if (!(Number(v('B')) > 0)) {
        zona.append(Crear('p', { class: 'aula-nota' },
          `La ventana no aceptó la última B que se escribió (${t('B')}), pero calcula con ella: es el último valor que leyó.`));
      }
    }
    panel.replaceChildren(zona);
  }

  // ---- Gráfica ------------------------------------------------------------

  let tablasVisibles = false;

  // One graph as SVG, laid out in the pixels it takes on screen (so its
  // texts have the page's sizes), with its table of values.
  function Grafica(g, serie, { titulo, eje, unidad, saturacion }) {
    const xs = g.lines.filter(([key]) => key === `${serie}.x`);
    const ys = g.lines.filter(([key]) => key === `${serie}.y`);
    const ticksX = g.lines.filter(([key]) => key === `${serie}.tick`);
    const ticksF = g.lines.filter(([key]) => key === `${serie}.ftick`);
    const figura = Crear('figure', { class: 'aula-grafica' });
    const svg = Crear('svg:svg', { role: 'img', 'aria-label': titulo, 'data-series': serie, preserveAspectRatio: 'xMinYMin meet' });
    figura.append(Crear('figcaption', {}, titulo), svg);

    const Dibujar = () => {
      const ancho = Math.max(200, Math.round(svg.getBoundingClientRect().width)) || 400;
      const letra = parseFloat(getComputedStyle(figura).fontSize) || 14;
      const alto = Math.round(ancho * 0.62);
      svg.setAttribute('viewBox', `0 0 ${ancho} ${alto}`);
      svg.setAttribute('height', alto);
      const izq = letra * 5.2;
      const der = letra * 1.2;
      const arriba = letra * 2;
      const abajo = letra * 3;
      const maxX = Number(ticksX.at(-1)[1]);
      const maxF = Number(ticksF.at(-1)[1]);
      const X = (x) => izq + (Number(x) / maxX) * (ancho - izq - der);
      const Y = (f) => alto - abajo - (Number(f) / maxF) * (alto - arriba - abajo);
      const partes = [];
      if (saturacion) {
        const desde = g.get(`${serie}.saturation`);
        partes.push(Crear('svg:rect', { class: 'aula-saturacion', x: X(desde.value), y: arriba, width: X(maxX) - X(desde.value), height: alto - arriba - abajo }));
        partes.push(Crear('svg:text', { x: X(maxX), y: arriba - letra * 0.4, 'text-anchor': 'end' }, 'saturación del hierro'));
      }
      for (const [, value, text] of ticksF) {
        partes.push(Crear('svg:line', { class: 'aula-rejilla', x1: izq, x2: ancho - der, y1: Y(value), y2: Y(value) }));
        partes.push(Crear('svg:text', { x: izq - letra * 0.4, y: Y(value) + letra * 0.35, 'text-anchor': 'end' }, text));
      }
      for (const [, value, text] of ticksX) {
        partes.push(Crear('svg:line', { class: 'aula-eje', x1: X(value), x2: X(value), y1: alto - abajo, y2: alto - abajo + letra * 0.4 }));
        partes.push(Crear('svg:text', { x: X(value), y: alto - abajo + letra * 1.4, 'text-anchor': 'middle' }, text));
      }
      partes.push(Crear('svg:line', { class: 'aula-eje', x1: izq, x2: ancho - der, y1: alto - abajo, y2: alto - abajo }));
      partes.push(Crear('svg:line', { class: 'aula-eje', x1: izq, x2: izq, y1: arriba, y2: alto - abajo }));
      partes.push(Crear('svg:text', { x: (izq + ancho - der) / 2, y: alto - letra * 0.3, 'text-anchor': 'middle' }, eje));
      partes.push(Crear('svg:text', { x: letra * 0.2, y: letra * 1.1, 'text-anchor': 'start' }, 'F (N)'));
      const puntos = xs.map(([, x], i) => `${X(x).toFixed(2)},${Y(ys[i][1]).toFixed(2)}`).join(' ');
      partes.push(Crear('svg:polyline', { class: 'aula-curva', points: puntos }));
      for (const [i, [, x]] of xs.entries()) {
        partes.push(Crear('svg:circle', { class: 'aula-punto', cx: X(x), cy: Y(ys[i][1]), r: letra * 0.18, 'data-x': x, 'data-y': ys[i][1] }));
      }
      const ahoraX = g.get(`${serie}.now.x`);
      const ahoraY = g.get(`${serie}.now.y`);
      if (Number(ahoraX.value) <= maxX) {
        partes.push(Crear('svg:circle', { class: 'aula-ahora', cx: X(ahoraX.value), cy: Y(ahoraY.value), r: letra * 0.45, 'data-x': ahoraX.value, 'data-y': ahoraY.value }));
      }
      svg.replaceChildren(...partes);
    };

    const ahoraX = g.get(`${serie}.now.x`);
    if (Number(ahoraX.value) > Number(ticksX.at(-1)[1])) {
      figura.append(Crear('p', { class: 'aula-nota' }, `El punto de tus datos (${ahoraX.text} ${unidad}) queda fuera de la gráfica, a la derecha.`));
    }
    const tabla = Crear('table', { 'data-series': serie, hidden: !tablasVisibles },
      Crear('caption', {}, `Valores de la gráfica: ${titulo}`),
      Crear('thead', {}, Crear('tr', {}, Crear('th', { scope: 'col' }, `${eje}`), Crear('th', { scope: 'col' }, 'F (N)'))),
      Crear('tbody', {}, xs.map(([, , x], i) => Crear('tr', {}, Crear('td', {}, x), Crear('td', {}, ys[i][2])))));
    figura.append(tabla);
    return { figura, Dibujar };
  }

  let dibujos = [];

  function Graficas(panel) {
    const g = Leer(TiranelBridge.AulaGraph());
    dibujos = [];
    if (!g.has('F-B.y')) {
      const w = Leer(TiranelBridge.AulaWorking());
      panel.replaceChildren(Crear('p', {}, w.get('outcome').text === 'computed'
        ? 'Con estos datos las fuerzas de la gráfica no caben en los números que Tiranel guarda: no hay gráfica.'
        : 'La gráfica aparece cuando la ventana ha calculado una fuerza.'));
      return;
    }
    const unidad = Leer(TiranelBridge.AulaWorking()).get('unit').text === 'cm2' ? 'cm²' : 'm²';
    const fb = Grafica(g, 'F-B', { titulo: 'Fuerza frente a inducción, con tu S', eje: 'B (T)', unidad: 'T', saturacion: true });
    const fs = Grafica(g, 'F-S', { titulo: 'Fuerza frente a sección, con tu B', eje: `S (${unidad})`, unidad });
    const boton = Crear('button', { type: 'button', class: 'aula-boton', 'aria-expanded': tablasVisibles ? 'true' : 'false' },
      tablasVisibles ? 'Ocultar las tablas de valores' : 'Ver las tablas de valores');
    boton.addEventListener('click', () => {
      tablasVisibles = !tablasVisibles;
      boton.setAttribute('aria-expanded', String(tablasVisibles));
      boton.textContent = tablasVisibles ? 'Ocultar las tablas de valores' : 'Ver las tablas de valores';
      for (const tabla of panel.querySelectorAll('table[data-series]')) tabla.hidden = !tablasVisibles;
    });
    panel.replaceChildren(
      Crear('p', {}, 'Al doblar B, la fuerza se multiplica por cuatro (va con B²); al doblar S, se dobla. El punto grande es el de tus datos.'),
      fb.figura,
      Crear('p', { class: 'aula-nota' }, `La franja sombreada, por encima de unos ${g.get('F-B.saturation').text} T, es donde el hierro del núcleo se satura. La fórmula sigue valiendo para la B que haya en el entrehierro; lo que deja de ocurrir es que B crezca con la corriente: por mucho que se aumente, B apenas sube.`),
      fs.figura, boton);
    dibujos = [fb.Dibujar, fs.Dibujar];
    Redibujar();
  }

  function Redibujar() {
    if (!Aula || Aula.hidden) return;
    for (const dibujar of dibujos) dibujar();
  }

  // ---- Comprueba tu resultado ---------------------------------------------

  const Errores = {
    'cm2-100': 'has pasado los cm² a m² dividiendo entre 100, y hay que dividir entre 10 000 (1 m² = 10 000 cm²);',
    'cm2-as-m2': 'has usado los cm² como si fueran m²: antes hay que pasarlos a m² (× 0,0001);',
    'poles-forgotten': 'has calculado un solo polo: con dos polos N-S la fuerza es el doble;',
    'poles-twice': 'has contado los polos dos veces: la fuerza te sale el doble de la que es;',
    'b-not-squared': 'no has elevado B al cuadrado, y la fórmula lleva B²;',
    'n-as-kgf': 'has dado los newtons como si fueran kilogramos-fuerza: para pasar a kgf hay que dividir entre 9,8;',
    'kgf-as-n': 'has dado los kilogramos-fuerza como si fueran newtons: en newtons la fuerza es 9,8 veces mayor;',
  };

  function Lista(nombres) {
    return Crear('ul', {}, nombres.map((nombre) => Crear('li', {}, Errores[nombre])));
  }

  function Comprobar() {
    const campo = $('AulaRespuesta');
    const kgf = $('AulaUnidad').value === 'Kgf';
    const r = Leer(TiranelBridge.AulaCheck(campo.value, kgf));
    const verdict = r.get('verdict').text;
    const veredicto = $('AulaVeredicto');
    const unidad = kgf ? 'kgf' : 'N';
    const mistakes = r.has('mistakes') ? r.get('mistakes').text : '';
    const nombres = mistakes ? mistakes.split(',') : [];
    const correcto = () => (r.has('reference') ? `${r.get('reference').text} ${unidad}` : '');
    const contenido = [];
    switch (verdict) {
      case 'none':
        contenido.push(Crear('p', {}, 'Primero calcula una fuerza en la ventana (B, Intro; S, Intro) y luego escribe aquí la tuya.'));
        break;
      case 'not-a-number':
        contenido.push(Crear('p', {}, `«${campo.value}» no es un número que se pueda leer. Escríbelo solo con cifras, por ejemplo 2864,79 o 2.864,79; la unidad se elige al lado.`));
        break;
      case 'right':
        contenido.push(Crear('p', {}, `¡Bien! Tu resultado, ${r.get('answer').text} ${unidad}, está a un ${r.get('closeness').text} % del de Tiranel (${correcto()}).`));
        if (nombres.includes('g-9.81')) contenido.push(Crear('p', {}, 'Has dividido entre 9,81. Tiranel divide entre 9,8; la diferencia es de un 0,1 %, así que tu resultado vale.'));
        if (nombres.includes('g-10')) contenido.push(Crear('p', {}, 'Has tomado g = 10 m/s². Se acepta como aproximación, pero Tiranel divide entre 9,8 y con 10 el resultado sale un 2 % más bajo.'));
        break;
      case 'mistake':
        contenido.push(Crear('p', {}, nombres.length > 1
          ? `Tu resultado (${r.get('answer').text} ${unidad}) es el que sale con dos errores a la vez:`
          : `Tu resultado (${r.get('answer').text} ${unidad}) es el que sale con un error típico:`));
        contenido.push(Lista(nombres));
        contenido.push(Crear('p', {}, `El resultado correcto es ${correcto()}. Repasa el desarrollo del cálculo.`));
        break;
      case 'ambiguous':
        contenido.push(Crear('p', {}, `Tu resultado (${r.get('answer').text} ${unidad}) encaja con más de un error, y con estos datos no se puede saber cuál has cometido:`));
        contenido.push(Lista(nombres));
        contenido.push(Crear('p', {}, `El resultado correcto es ${correcto()}.`));
        break;
      default:
        contenido.push(Crear('p', {}, `No coincide: el resultado de Tiranel es ${correcto()}, y el tuyo se aleja un ${r.get('closeness').text} %. Compara tus pasos con el desarrollo del cálculo.`));
    }
    veredicto.setAttribute('data-verdict', verdict);
    veredicto.setAttribute('data-mistakes', mistakes);
    veredicto.replaceChildren(...contenido);
  }

  // What the answer is checked against: the card's exercise while one is
  // shown, else the window's data.
  function IntroComprueba() {
    const intro = $('AulaCompruebaIntro');
    if (intro) {
      intro.textContent = ejercicio
        ? 'Haz el cálculo por tu cuenta con los datos del ejercicio y escribe aquí la fuerza que te haya salido.'
        : 'Haz el cálculo por tu cuenta con los datos de la ventana y escribe aquí la fuerza que te haya salido.';
    }
  }

  function Comprueba(panel) {
    IntroComprueba();
    if (panel.childElementCount) {
      // A verdict belongs to the calculation it was given for.
      const veredicto = $('AulaVeredicto');
      if (veredicto.hasAttribute('data-verdict')) {
        veredicto.removeAttribute('data-verdict');
        veredicto.removeAttribute('data-mistakes');
        veredicto.replaceChildren();
      }
      return;
    }
    const campo = Crear('input', { id: 'AulaRespuesta', type: 'text', inputmode: 'decimal', autocomplete: 'off', spellcheck: 'false' });
    const unidad = Crear('select', { id: 'AulaUnidad', 'aria-label': 'Unidad de tu resultado' },
      Crear('option', { value: 'N' }, 'N'), Crear('option', { value: 'Kgf' }, 'kgf'));
    const boton = Crear('button', { id: 'AulaComprobar', type: 'button', class: 'aula-boton' }, 'Comprobar');
    campo.addEventListener('keydown', (event) => {
      if (event.key === 'Enter' && !event.isComposing) {
        event.preventDefault();
        Comprobar();
      }
    });
    boton.addEventListener('click', Comprobar);
    panel.append(
      Crear('p', { id: 'AulaCompruebaIntro' }),
      Crear('div', { class: 'aula-fila' }, Crear('label', { for: 'AulaRespuesta' }, 'Tu resultado'), campo, unidad, boton),
      Crear('div', { id: 'AulaVeredicto', 'aria-live': 'polite' }));
    IntroComprueba();
  }

  // ---- Enlace a un ejercicio ----------------------------------------------

  // An address whose fragment holds one exercise ("#aula&B=1.2&S=20&u=cm2&p=2")
  // opens the Aula with its card, and "Comprueba tu resultado" checks against
  // it while it is shown. The core reads the fragment and says what it holds;
  // here it is only shown, as text. No fragment worth reading is longer than
  // this: what is cut off, the core refuses as too long.
  const LargoEnlace = 256;
  let ejercicio = null; // the core's lines of the card shown

  const Texto = (lineas, key) => lineas.get(key).text;

  // Shows the card of the exercise the address holds, or the one line that
  // says why it holds none; true when the address is the Aula's.
  function Ejercicio() {
    const e = Leer(TiranelBridge.AulaLink(location.hash.slice(0, LargoEnlace)));
    const kind = Texto(e, 'kind');
    const habia = ejercicio !== null;
    ejercicio = kind === 'exercise' ? e : null;
    const zona = $('AulaEjercicio');
    // A link shown belongs to the exercise it was asked for.
    $('AulaEnlaceTexto').hidden = true;
    $('AulaEnlaceTexto').value = '';
    $('AulaEnlaceAviso').replaceChildren();
    if (ejercicio) {
      zona.replaceChildren(Crear('div', {
        class: 'aula-tarjeta', 'data-card': '', 'data-b': Texto(e, 'B_link'), 'data-s': Texto(e, 'S_link'),
        'data-unit': Texto(e, 'unit'), 'data-poles': Texto(e, 'poles'),
      }, Crear('h3', {}, 'Ejercicio'), Crear('p', {}, Texto(e, 'statement')),
      Crear('p', { class: 'aula-nota' }, 'Resuélvelo por tu cuenta (o escribe sus datos en la ventana) y comprueba tu resultado abajo: se compara con este ejercicio.')));
    } else if (kind === 'problem') {
      zona.replaceChildren(Crear('p', { class: 'aula-problema', 'data-problem': '' }, Texto(e, 'problem')));
    } else {
      zona.replaceChildren();
    }
    // A verdict belongs to what it was checked against.
    if ((habia || ejercicio) && $('AulaRespuesta')) Comprueba(Paneles.find((panel) => panel.id === 'AulaPanelComprueba').cuerpo);
    return kind !== 'none';
  }

  // The card put away: answers are checked against the window again.
  function QuitarEjercicio() {
    TiranelBridge.AulaLinkClose();
    ejercicio = null;
    $('AulaEjercicio').replaceChildren();
    IntroComprueba();
  }

  // "Copiar enlace": the address of the card's exercise, or of the window's
  // last calculation, copied where the browser lets a page write to the
  // clipboard (a secure context, with permission), and always shown
  // selected, to be copied by hand.
  function CopiarEnlace() {
    const e = ejercicio || Leer(TiranelBridge.AulaLinkHere());
    const campo = $('AulaEnlaceTexto');
    const aviso = $('AulaEnlaceAviso');
    if (Texto(e, 'kind') !== 'exercise') {
      campo.hidden = true;
      campo.value = '';
      aviso.textContent = Texto(e, 'problem');
      return;
    }
    const direccion = location.href.split('#')[0] + Texto(e, 'link');
    campo.value = direccion;
    campo.hidden = false;
    campo.focus();
    campo.select();
    aviso.textContent = 'Copia el enlace: ya está seleccionado.';
    if (window.isSecureContext && navigator.clipboard && navigator.clipboard.writeText) {
      navigator.clipboard.writeText(direccion).then(() => {
        if (campo.value === direccion) aviso.textContent = 'Enlace copiado.';
      }, () => {});
    }
  }

  function PiezasEnlace() {
    const boton = Crear('button', { id: 'AulaEnlace', type: 'button', class: 'aula-boton' }, 'Copiar enlace');
    boton.addEventListener('click', CopiarEnlace);
    const fila = Crear('div', { class: 'aula-fila aula-enlace' },
      Crear('input', { id: 'AulaEnlaceTexto', type: 'text', readonly: true, hidden: true, 'aria-label': 'Enlace al ejercicio', spellcheck: 'false' }),
      Crear('div', { id: 'AulaEnlaceAviso', 'aria-live': 'polite' }));
    const zona = Crear('div', { id: 'AulaEjercicio', 'aria-live': 'polite' });
    return { boton, fila, zona };
  }

  // ---- Ejercicios: hoja para imprimir y para Moodle ------------------------

  const AvisosHoja = {
    seed: 'La semilla tiene que ser un número entero de 0 a 999 999 999, escrito solo con cifras.',
    count: 'El número de ejercicios tiene que ser un número entero de 1 a 30.',
  };
  const Pregunta = '¿Qué fuerza ejerce, en N y en kgf?';

  // The core's sheet split into the seed and one map of lines (as Leer
  // gives) per exercise.
  function LeerHoja(lines) {
    const ejercicios = [];
    let actual = null;
    for (const line of lines) {
      if (line[0] === 'exercise') ejercicios.push(actual = []);
      if (actual) actual.push(line);
    }
    return { cabeza: Leer(lines), ejercicios: ejercicios.map(Leer) };
  }

  // The date the sheet was made, as Spaniards write it: 18/12/2026.
  function Fecha() {
    const hoy = new Date();
    return [hoy.getDate(), hoy.getMonth() + 1, hoy.getFullYear()].map((n) => String(n).padStart(2, '0')).join('/');
  }

  // One part of the sheet (the exercises or their key) as a table whose head,
  // the seed and the date, is repeated at the top of every printed page.
  function Parte(clase, titulo, cabecera, filas) {
    return Crear('table', { class: `hoja-parte ${clase}` },
      Crear('thead', {}, Crear('tr', {}, Crear('td', { colspan: 2, class: 'hoja-cabecera' }, cabecera))),
      Crear('tbody', {}, Crear('tr', {}, Crear('td', { colspan: 2 }, Crear('h4', {}, titulo))), filas));
  }

  function Hoja(h) {
    const semilla = h.cabeza.get('seed').text;
    const cabecera = `Tiranel · Hoja de ejercicios · Semilla ${semilla} · ${Fecha()}`;
    const enunciados = h.ejercicios.map((e) => {
      const t = (key) => e.get(key).text;
      return Crear('tr', {
        'data-exercise': t('exercise'), 'data-b': t('b'), 'data-s': t('s'), 'data-unit': t('unit'),
        'data-poles': t('poles'), 'data-n': t('N_text'), 'data-kgf': t('K_text'),
      }, Crear('th', { scope: 'row' }, `${t('exercise')}.`), Crear('td', {}, `${t('statement')} ${Pregunta}`));
    });
    const soluciones = h.ejercicios.map((e) => {
      const t = (key) => e.get(key).text;
      return Crear('tr', { 'data-solution': t('exercise') }, Crear('th', { scope: 'row' }, `${t('exercise')}.`),
        Crear('td', {}, Crear('p', {}, 'F = ', Resultado(t('N_text')), ' = ', Resultado(t('K_text'))), Pasos(e)));
    });
    const hoja = $('AulaHoja');
    hoja.setAttribute('data-seed', semilla);
    hoja.replaceChildren(
      Parte('hoja-enunciados', 'Ejercicios', cabecera, enunciados),
      Parte('hoja-soluciones', 'Soluciones', `${cabecera} · Soluciones`, soluciones));
    document.documentElement.classList.add('aula-con-hoja');
    $('AulaHojaAcciones').hidden = false;
  }

  let hojaActual = null;

  function Generar() {
    const aviso = $('AulaHojaAviso');
    const h = LeerHoja(TiranelBridge.AulaSheet($('AulaSemilla').value, $('AulaNumero').value));
    if (h.cabeza.has('error')) {
      aviso.textContent = AvisosHoja[h.cabeza.get('error').text];
      return;
    }
    aviso.textContent = '';
    hojaActual = h;
    Hoja(h);
  }

  // The sheet as a GIFT file, the text format Moodle imports: a category
  // named by the seed and, for each exercise, one numerical question in N
  // and one in kgf that accept 1 % either side, with the working as general
  // feedback.
  function Gift(h) {
    const escapar = (text) => text.replace(/[\\~=#{}:]/g, '\\$&');
    const semilla = h.cabeza.get('seed').text;
    const partes = [
      `// Tiranel: hoja de ejercicios de la semilla ${semilla} (${h.ejercicios.length} ejercicios), ${Fecha()}.`,
      `// Se importa en Moodle desde el banco de preguntas, con el formato GIFT.`,
      '',
      `$CATEGORY: Tiranel/Semilla ${semilla}`,
      '',
    ];
    for (const e of h.ejercicios) {
      const t = (key) => e.get(key).text;
      const desarrollo = [...Pasos(e).children].map((paso, i) => `(${i + 1}) ${paso.textContent}`).join(' ');
      for (const [clave, unidad, nombre] of [['N', 'N', 'newtons (N)'], ['K', 'kgf', 'kilogramos-fuerza (kgf)']]) {
        partes.push(`::Ejercicio ${t('exercise')} (${unidad})::${escapar(`${t('statement')} ¿Qué fuerza ejerce, en ${nombre}?`)}` +
          `{#${t(`${clave}_answer`)}:${t(`${clave}_margin`)}####${escapar(desarrollo)}}`, '');
      }
    }
    return partes.join('\n');
  }

  function Moodle() {
    if (!hojaActual) return;
    const url = URL.createObjectURL(new Blob([Gift(hojaActual)], { type: 'text/plain;charset=utf-8' }));
    const enlace = Crear('a', { href: url, download: `tiranel-semilla-${hojaActual.cabeza.get('seed').text}.gift.txt`, hidden: true });
    document.body.append(enlace);
    enlace.click();
    enlace.remove();
    setTimeout(() => URL.revokeObjectURL(url), 60000);
  }

  function Ejercicios(panel) {
    if (panel.childElementCount) return;
    const semilla = Crear('input', { id: 'AulaSemilla', type: 'text', inputmode: 'numeric', autocomplete: 'off', spellcheck: 'false',
      value: String(1 + Math.floor(Math.random() * 999999)) });
    const numero = Crear('input', { id: 'AulaNumero', type: 'text', inputmode: 'numeric', autocomplete: 'off', value: '10' });
    const generar = Crear('button', { id: 'AulaGenerar', type: 'button', class: 'aula-boton' }, 'Generar la hoja');
    const imprimir = Crear('button', { id: 'AulaImprimir', type: 'button', class: 'aula-boton' }, 'Imprimir');
    const moodle = Crear('button', { id: 'AulaMoodle', type: 'button', class: 'aula-boton' }, 'Descargar para Moodle');
    for (const campo of [semilla, numero]) {
      campo.addEventListener('keydown', (event) => {
        if (event.key === 'Enter' && !event.isComposing) {
          event.preventDefault();
          Generar();
        }
      });
    }
    generar.addEventListener('click', Generar);
    imprimir.addEventListener('click', () => window.print());
    moodle.addEventListener('click', Moodle);
    panel.append(
      Crear('p', {}, 'Una hoja de ejercicios con sus soluciones, para imprimir o para llevar a Moodle. La misma semilla da siempre los mismos ejercicios.'),
      Crear('div', { class: 'aula-fila' },
        Crear('label', { for: 'AulaSemilla' }, 'Semilla'), semilla,
        Crear('label', { for: 'AulaNumero' }, 'Ejercicios (1 a 30)'), numero, generar),
      Crear('p', { id: 'AulaHojaAviso', 'aria-live': 'polite' }),
      Crear('div', { id: 'AulaHojaAcciones', class: 'aula-fila', hidden: true }, imprimir, moodle),
      Crear('div', { id: 'AulaHoja' }));
  }

  // ---- The Aula and its panels --------------------------------------------

  // Each panel: its heading and what fills it; `Actualizar` runs whenever
  // the window's calculation changes. More panels go in this list.
  const Paneles = [
    { id: 'AulaPanelDesarrollo', titulo: 'Desarrollo del cálculo', Actualizar: Desarrollo, vivo: true },
    { id: 'AulaPanelGrafica', titulo: 'Gráfica', Actualizar: Graficas },
    { id: 'AulaPanelComprueba', titulo: 'Comprueba tu resultado', Actualizar: Comprueba },
    { id: 'AulaPanelEjercicios', titulo: 'Ejercicios', Actualizar: Ejercicios },
  ];

  let Aula = null;

  function Construir() {
    const proyector = Crear('button', { id: 'AulaProyector', type: 'button', class: 'aula-boton', 'aria-pressed': 'false' }, 'Modo proyector');
    const cerrar = Crear('button', { id: 'AulaCerrar', type: 'button', class: 'aula-boton' }, 'Cerrar el Aula');
    proyector.addEventListener('click', () => Proyector(proyector.getAttribute('aria-pressed') !== 'true'));
    cerrar.addEventListener('click', () => {
      history.replaceState(null, '', location.href.split('#')[0]);
      QuitarEjercicio();
      Mostrar(false);
      $('EnlaceAula').focus();
    });
    const enlace = PiezasEnlace();
    Aula = Crear('section', { id: 'Aula', 'aria-labelledby': 'AulaTitulo', hidden: true },
      Crear('div', { class: 'aula-cabecera' }, Crear('h2', { id: 'AulaTitulo', tabindex: '-1' }, 'Aula'), enlace.boton, proyector, cerrar),
      enlace.fila, enlace.zona);
    for (const panel of Paneles) {
      const cuerpo = Crear('div', { class: 'aula-cuerpo', 'aria-live': panel.vivo ? 'polite' : null });
      panel.cuerpo = cuerpo;
      Aula.append(Crear('section', { id: panel.id, class: 'aula-panel', 'aria-labelledby': `${panel.id}Titulo` },
        Crear('h3', { id: `${panel.id}Titulo` }, panel.titulo), cuerpo));
    }
    $('Pie').after(Aula);
  }

  function Actualizar() {
    if (!Aula || Aula.hidden) return;
    for (const panel of Paneles) panel.Actualizar(panel.cuerpo);
  }

  function Mostrar(abierta) {
    if (abierta === !Aula.hidden) return;
    Aula.hidden = !abierta;
    document.documentElement.classList.toggle('aula-abierta', abierta);
    if (!abierta) Proyector(false);
    Actualizar();
  }

  // Projector mode: the window drawn as large as the screen allows beside
  // the Aula (zoom, as on phones: every text laid out again, sharp), and the
  // Aula's text large.
  function Proyector(activo) {
    const root = document.documentElement;
    $('AulaProyector').setAttribute('aria-pressed', String(activo));
    root.classList.toggle('aula-proyector', activo);
    if (!activo) root.style.removeProperty('--proyector');
    Escalar();
    Redibujar();
  }

  function Escalar() {
    const root = document.documentElement;
    if (!root.classList.contains('aula-proyector')) return;
    const ancho = root.clientWidth;
    const alto = root.clientHeight;
    const escala = ancho >= 900
      ? Math.min((ancho * 0.4) / 350, (alto - 56) / 414)
      : ancho / 350;
    root.style.setProperty('--proyector', String(Math.max(1, Math.floor(escala * 100) / 100)));
  }

  function Start() {
    const hoja = new CSSStyleSheet();
    hoja.replaceSync(Estilo);
    document.adoptedStyleSheets = [...document.adoptedStyleSheets, hoja];
    Construir();
    // The window's handlers run first (they were set up first): by then the
    // core holds what this Enter did.
    $('EditS').addEventListener('keydown', (event) => {
      if (event.key === 'Enter' && !event.isComposing && TiranelBridge.isReady) Actualizar();
    });
    const Borrado = () => {
      TiranelBridge.AulaReset();
      Actualizar();
    };
    $('BNuevosDatos').addEventListener('click', Borrado);
    for (const id of ['RadioButtonm2', 'RadioButtoncm2', 'RadioButtonP1', 'RadioButtonP2']) {
      $(id).addEventListener('change', Borrado);
    }
    window.addEventListener('hashchange', () => {
      const abrir = Ejercicio();
      Mostrar(abrir);
      if (abrir) $('AulaTitulo').focus();
    });
    let espera = 0;
    window.addEventListener('resize', () => {
      cancelAnimationFrame(espera);
      espera = requestAnimationFrame(() => {
        Escalar();
        Redibujar();
      });
    });
    document.documentElement.setAttribute('data-aula', '');
    if (Ejercicio()) Mostrar(true);
  }

  TiranelBridge.ready.then(() => setTimeout(Start, 0));
})();
