// The desktop window's layout as its Designer form (.ui) gives it: every
// named widget's rectangle within the window, so that the page is compared
// with the window's own file and not with a copy of it.
//
// A small, strict reader of the part of the XML a form uses: elements,
// attributes in double quotes, text, comments and the XML declaration.
// Anything else, a tag closed out of order or a geometry without its four
// numbers, is an error, never a guess.
import fs from 'node:fs';

const entities = { amp: '&', lt: '<', gt: '>', quot: '"', apos: "'" };

function unescape(text, where) {
  return text.replace(/&(#x[0-9a-fA-F]+|#[0-9]+|[a-z]+);|&/g, (whole, name) => {
    if (name === undefined) throw new Error(`${where}: a bare & in the text`);
    if (name.startsWith('#x')) return String.fromCodePoint(parseInt(name.slice(2), 16));
    if (name.startsWith('#')) return String.fromCodePoint(parseInt(name.slice(1), 10));
    if (!(name in entities)) throw new Error(`${where}: unknown entity &${name};`);
    return entities[name];
  });
}

// The element tree: { tag, attributes, children, text }.
function parse(xml, where) {
  const root = { tag: '', attributes: {}, children: [], text: '' };
  const open = [root];
  const token = /<!--[\s\S]*?-->|<\?[\s\S]*?\?>|<(\/?)([A-Za-z_][\w.-]*)((?:\s+[\w.:-]+\s*=\s*"[^"]*")*)\s*(\/?)>|<|[^<]+/g;
  for (const match of xml.matchAll(token)) {
    const [whole, closing, tag, attributeText, selfClosing] = match;
    const parent = open.at(-1);
    if (whole.startsWith('<!--') || whole.startsWith('<?')) continue;
    if (whole === '<') throw new Error(`${where}: a tag that cannot be read: "${xml.slice(match.index, match.index + 40)}"`);
    if (tag === undefined) {
      parent.text += unescape(whole, where);
      continue;
    }
    if (closing) {
      if (parent.tag !== tag || selfClosing) throw new Error(`${where}: </${tag}> closes <${parent.tag || 'nothing'}>`);
      open.pop();
      continue;
    }
    const attributes = {};
    for (const [, name, value] of attributeText.matchAll(/([\w.:-]+)\s*=\s*"([^"]*)"/g)) {
      attributes[name] = unescape(value, where);
    }
    const element = { tag, attributes, children: [], text: '' };
    parent.children.push(element);
    if (!selfClosing) open.push(element);
  }
  if (open.length !== 1) throw new Error(`${where}: <${open.at(-1).tag}> is never closed`);
  const [top, ...others] = root.children;
  if (!top || others.length || root.text.trim()) throw new Error(`${where}: not one root element`);
  return top;
}

// A widget's rectangle within its parent, [x, y, width, height].
function geometry(widget, where) {
  const properties = widget.children.filter((c) => c.tag === 'property' && c.attributes.name === 'geometry');
  if (properties.length === 0) return null;
  const rects = properties.length === 1 ? properties[0].children.filter((c) => c.tag === 'rect') : [];
  if (rects.length !== 1) throw new Error(`${where}: ${widget.attributes.name}'s geometry is not one <rect>`);
  return ['x', 'y', 'width', 'height'].map((field) => {
    const values = rects[0].children.filter((c) => c.tag === field);
    const text = values.length === 1 ? values[0].text.trim() : '';
    if (!/^-?\d+$/.test(text)) throw new Error(`${where}: ${widget.attributes.name}'s ${field} is not one whole number`);
    return Number(text);
  });
}

// The form's top widget and every named widget inside it, each with its
// rectangle in the top widget's coordinates (a widget inside a group box
// is placed within the box, so the box's place is added).
export function readFormLayout(xml, where = 'the form') {
  const ui = parse(xml, where);
  if (ui.tag !== 'ui') throw new Error(`${where}: the root is <${ui.tag}>, not <ui>`);
  const tops = ui.children.filter((c) => c.tag === 'widget');
  if (tops.length !== 1) throw new Error(`${where}: not one top widget`);
  const form = tops[0];
  const size = geometry(form, where);
  if (!size) throw new Error(`${where}: the top widget has no geometry`);
  const controls = new Map();
  const visit = (element, [left, top]) => {
    for (const child of element.children) {
      if (child.tag !== 'widget') {
        visit(child, [left, top]);
        continue;
      }
      const name = child.attributes.name;
      const rect = geometry(child, where);
      if (name && controls.has(name)) throw new Error(`${where}: two widgets named ${name}`);
      if (name && rect) controls.set(name, [left + rect[0], top + rect[1], rect[2], rect[3]]);
      visit(child, rect ? [left + rect[0], top + rect[1]] : [left, top]);
    }
  };
  visit(form, [0, 0]);
  return {
    name: form.attributes.name,
    size: size.slice(2),
    // The rectangles of the controls named, failing on one the form lacks.
    places(names) {
      return Object.fromEntries(names.map((name) => {
        if (!controls.has(name)) throw new Error(`${where}: no widget named ${name} with a geometry`);
        return [name, controls.get(name)];
      }));
    },
  };
}

// The main window's form, from the path CTest passes (TIRANEL_WINDOW_UI).
export function windowLayout() {
  const file = process.env.TIRANEL_WINDOW_UI;
  if (!file) throw new Error('TIRANEL_WINDOW_UI is not set: run the suites with ctest --preset web');
  return readFormLayout(fs.readFileSync(file, 'utf8'), file);
}
