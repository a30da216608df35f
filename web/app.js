// The page: the command line's options as a form, the analysis in a worker
// (engine.js), and what it found as a chart, the key and a table.
import { Engine, AnalysisError } from './engine.js';
import { pageLanguages, startLanguage, pageLanguage, setPageLanguage, t, collectPageTexts, sayPageTexts } from './words.js';

const $ = (id) => document.getElementById(id);
const svgNS = 'http://www.w3.org/2000/svg';

const engine = new Engine();
const random = 1 / 26;
// The name a pasted text goes by in the JSON object ("file").
const pastedName = 'pasted.txt';
// How long a reading may take before the progress bar shows.
const momentMs = 250;

let chosenFile = null;     // the file to analyse, or null for the pasted text
let languageFile = null;   // the language sample, or null for the language chosen by name
let last = null;           // {name, json, report, plaintext} of the last analysis shown
let shown = null;          // {name, options, result} of the same, to show it again in another language
// What the module says of itself (engine.module()): the ciphers and the
// limits; these until it has said it.
let fromModule = { ciphers: [{ name: 'auto' }], max_periods: 100, kept_characters: 0 };

function setState(state) {
  document.body.dataset.state = state;
}

function say(text, kind = '') {
  const status = $('status');
  status.textContent = text;
  status.className = kind;
}

// ---------------------------------------------------------------------------
// Options, as the command line takes them.

function wholeNumber(input, what, optional) {
  const raw = input.value.trim();
  if (raw === '' && optional) return 0;
  if (!/^\d+$/.test(raw) || Number(raw) < 1 || Number(raw) > fromModule.max_periods) {
    input.setAttribute('aria-invalid', 'true');
    throw new AnalysisError('options', t(optional ? '{1}: a whole number from 1 to {2}, or empty, not “{3}”'
      : '{1}: a whole number from 1 to {2}, not “{3}”', what, fromModule.max_periods, raw));
  }
  input.removeAttribute('aria-invalid');
  return Number(raw);
}

function readOptions() {
  $('periods').removeAttribute('aria-invalid');
  $('key-period').removeAttribute('aria-invalid');
  const periods = wholeNumber($('periods'), t('Periods'), false);
  const options = { letters: $('letters').checked, periods, kasiski: $('kasiski').checked, key: null, language: null };
  if ($('key').checked) {
    // The key's words as typed: the module reads them as the command line does.
    options.key = {
      cipher: $('cipher').value || 'auto', period: wholeNumber($('key-period'), t('Key for period'), true),
      crib: $('crib').value.trim(), withKey: $('with-key').value.trim(), mixed: $('mixed-alphabet').value.trim(),
      language: $('language-name').value || 'auto',
    };
    options.language = languageFile;
  }
  return options;
}

// The same run on the command line, for the reader who has the tool.
function commandLine(name, options) {
  const words = ['coincidence'];
  if (options.letters) words.push('-l');
  if (options.periods !== 10) words.push('-p', String(options.periods));
  if (options.kasiski) words.push('--kasiski');
  if (options.key) {
    words.push('-k');
    if (options.key.cipher !== 'vigenere') words.push('--cipher', options.key.cipher);
    if (options.key.period > 0) words.push('--period', String(options.key.period));
    if (options.key.crib) words.push('--crib', quoteWord(options.key.crib));
    if (options.key.withKey) words.push('--with-key', quoteWord(options.key.withKey));
    if (options.key.mixed) words.push('--mixed-alphabet', quoteWord(options.key.mixed));
    if (options.language) words.push('--language', quoteWord(options.language.name));
    else if (options.key.language !== 'english') words.push('--language', options.key.language);
  }
  words.push(quoteWord(name));
  return words.join(' ');
}

function quoteWord(word) {
  return /^[\w.,/@%+=:-]+$/.test(word) ? word : "'" + word.replace(/'/g, "'\\''") + "'";
}

// ---------------------------------------------------------------------------
// What the first bytes say about the text.

function warningsFor(head, bytes, found) {
  const out = [];
  if (bytes === 0) {
    out.push(['error', t('The text is empty: there is nothing to count.')]);
    return out;
  }
  const bom16 = head.length >= 2 && ((head[0] === 0xFF && head[1] === 0xFE) || (head[0] === 0xFE && head[1] === 0xFF));
  let zeros = 0;
  let evenZeros = 0;
  let oddZeros = 0;
  let controls = 0;
  for (let i = 0; i < head.length; ++i) {
    const b = head[i];
    if (b === 0) {
      ++zeros;
      if (i % 2 === 0) ++evenZeros; else ++oddZeros;
    } else if (b < 9 || (b > 13 && b < 32) || b === 127) {
      ++controls;
    }
  }
  const half = head.length / 2;
  if (bom16 || (head.length >= 8 && Math.max(evenZeros, oddZeros) > 0.4 * half && Math.min(evenZeros, oddZeros) < 0.05 * half)) {
    out.push(['warning', t('This looks like UTF-16 text: each letter is two bytes, one of them zero, so every '
      + 'period is seen doubled. Save the text as UTF-8 (or ASCII) and read it again.')]);
  } else if (zeros > 0 || controls > 0.1 * head.length) {
    out.push(['warning', t('This looks like a binary file, not a text: its bytes are counted as they stand, '
      + 'and only the bytes A–Z are letters.')]);
  }
  if (found.letters === 0) {
    out.push(['warning', t('No letters A–Z in this text: there are no coincidences to count.')
      + ($('letters').checked ? '' : ' ' + t('Read as it is, lower-case letters do not count: try “Letters only”.'))]);
  }
  return out;
}

// ---------------------------------------------------------------------------
// Running an analysis.

function running(on) {
  $('cancel').disabled = !on;
  $('analyse').setAttribute('aria-busy', on ? 'true' : 'false');
  if (!on) {
    $('progress').hidden = true;
    $('progress-text').hidden = true;
  }
}

function showProgress(done, total) {
  const bar = $('progress');
  bar.hidden = false;
  bar.max = Math.max(total, 1);
  bar.value = done;
  const text = $('progress-text');
  text.hidden = false;
  text.textContent = total > 0 ? Math.floor((100 * done) / total) + ' %' : '';
}

async function analyse() {
  let options;
  try {
    options = readOptions();
  } catch (error) {
    clearResults();
    say(error.message, 'error');
    setState('failed');
    return;
  }
  const name = chosenFile ? chosenFile.name : pastedName;
  const text = chosenFile || new Blob([new TextEncoder().encode($('text').value)]);
  setState('running');
  say(t('Reading {1}…', name));
  running(true);
  const total = text.size;
  const slow = setTimeout(() => showProgress(0, total), momentMs);
  try {
    const result = await engine.analyse(text, name, options, showProgress);
    clearTimeout(slow);
    running(false);
    show(name, options, result);
  } catch (error) {
    clearTimeout(slow);
    if (error.reason === 'cancelled') {
      // Another analysis took its place, or the person cancelled: the newer
      // run owns the page now.
      if (!engine.busy()) {
        running(false);
        say(t('Cancelled: {1}.', t(error.message)), 'warning');
        setState('cancelled');
      }
      return;
    }
    running(false);
    // A fault in the key's words: the command line's usage message.
    const what = error.reason === 'options'
      ? 'coincidence: ' + error.message
      : error.reason === 'language'
      ? t('The language sample “{1}” has no letters to learn the language from: choose another sample, or forget it.',
        languageFile ? languageFile.name : '')
      : error.reason === 'memory'
        ? t('The page ran out of memory while counting {1}.', name)
        : error.reason === 'read'
          ? t('{1} could not be read: {2}.', name, error.message)
          : t('The analysis failed: {1}.', error.message);
    clearResults();
    say(what, 'error');
    setState('failed');
  }
}

// After an error nothing of an earlier analysis stays on the screen: it
// would read as the answer to what was just refused.
function clearResults() {
  last = null;
  shown = null;
  $('results').hidden = true;
  $('result-name').textContent = '';
  $('summary').textContent = '';
  $('copied').textContent = '';
  for (const id of ['key-out', 'chart', 'table', 'kasiski-lines']) $(id).replaceChildren();
  $('kasiski-out').hidden = true;
}

function cancel() {
  engine.cancel('you cancelled');
}

// ---------------------------------------------------------------------------
// What was found.

function fmt(value, digits = 4) {
  return value === null ? '–' : value.toFixed(digits);
}

function show(name, options, result) {
  shown = { name, options, result };
  const found = JSON.parse(result.json);
  last = { name, json: result.json, report: result.report, plaintext: null };
  $('results').hidden = false;
  $('result-name').textContent = name;

  const warnings = warningsFor(result.head, result.bytes, found);
  const kind = warnings.some(([k]) => k === 'error') ? 'error' : warnings.length ? 'warning' : '';
  say(warnings.length ? warnings.map(([, text]) => text).join(' ')
    : t('Done: {1}, {2} bytes.', name, result.bytes.toLocaleString('en')), kind);

  $('summary').textContent = t('{1} characters, {2} letters A–Z ({3}), periods 1 to {4}. On the command line: {5}',
    found.characters.toLocaleString('en'), found.letters.toLocaleString('en'),
    t(options.letters ? 'letters only' : 'read as it is'), found.periods.length, commandLine(name, options));

  // A key asked for a period past those reported (--period 8 with
  // --periods 5, as the command line takes it) is shown with the key; the
  // chart and the table have no bar or row of that period to mark.
  const keyPeriod = showKey(found);
  const marked = keyPeriod <= found.periods.length ? keyPeriod : 0;
  showPlaintext(found);
  showKasiski(found.kasiski);
  drawChart(found, result.language, marked, languageShown(options));
  drawTable(found, marked, result.language);
  setState('done');
}

// "0.987": a probability rounded down, as the command line writes it.
function probability(p) {
  return (Math.floor(Math.min(Math.max(p, 0), 1) * 1000) / 1000).toFixed(3);
}

// The table's evidence: "column coincidence 5.3 sigma above random letters",
// or below, as the command line's key line says it.
function coincidenceDistance(sigma) {
  if (sigma === null) return 'nan';
  const text = Math.abs(sigma).toFixed(1);
  return t(sigma < 0 && text !== '0.0' ? 'column coincidence {1} sigma below random letters'
    : 'column coincidence {1} sigma above random letters', text);
}

// A line of advice with a button that acts on it.
function hintLine(text, button, act) {
  const hint = document.createElement('p');
  hint.className = 'hint-line';
  hint.textContent = text + ' ';
  const again = document.createElement('button');
  again.type = 'button';
  again.textContent = button;
  again.addEventListener('click', act);
  hint.append(again);
  return hint;
}

// The key as the JSON object's "key" and "key_search" tell it. Returns the
// key length shown (0 for none).
function showKey(found) {
  const out = $('key-out');
  out.replaceChildren();
  if (!('key' in found)) {
    return 0;
  }
  const search = found.key_search;
  const hints = [];
  if (search.try_periods !== null) {
    hints.push(hintLine(t('A key longer than {1} letters could explain the table: try {2} periods.', search.scanned,
      search.try_periods), t('Scan {1} periods', search.try_periods), () => {
      $('periods').value = String(search.try_periods);
      analyse();
    }));
  }
  if (search.reads_as !== null) {
    const as = search.reads_as;
    hints.push(hintLine(t('The text reads as {1} with key length {2}.', as.cipher, as.period), t('Try {1}', as.cipher), () => {
      $('cipher').value = as.cipher;
      analyse();
    }));
  }
  if (search.few_capitals) {
    hints.push(hintLine(t('Most characters are not A–Z.'), t('Letters only'), () => {
      $('letters').checked = true;
      analyse();
    }));
  }
  if (found.key === null) {
    const none = document.createElement('p');
    none.className = 'none';
    none.textContent = t('key length: no period from 1 to {1} stands out', search.scanned);
    out.append(none, ...hints);
    return 0;
  }
  const k = found.key;
  const list = document.createElement('dl');
  const add = (term, value, cls) => {
    const dt = document.createElement('dt');
    dt.textContent = term;
    const dd = document.createElement('dd');
    dd.textContent = value;
    if (cls) dd.className = cls;
    list.append(dt, dd);
  };
  // The language model's probability and the table's sigma, each named; a
  // primer has no columns for the table to weigh.
  if (search.given) {
    add(t('Period (given)'), String(k.period), 'key-length');
    add(t('How sure'), coincidenceDistance(k.sigma), 'sigma');
  } else if (k.cipher === 'autokey') {
    add(t('Key length'), String(k.period), 'key-length');
    add(t('How sure'), t('n-gram probability {1}', probability(k.probability)), 'sigma');
  } else {
    add(t('Key length'), String(k.period), 'key-length');
    add(t('How sure'), t('n-gram probability {1}; {2}', probability(k.probability), coincidenceDistance(k.sigma)), 'sigma');
  }
  add(t('Cipher'), search.cipher === 'auto' ? t('{1} (the likeliest of every cipher)', k.cipher) : k.cipher, 'cipher');
  if (k.language !== undefined) {
    const named = (fromModule.languages || []).find((l) => l.name === k.language && l.shown);
    add(t('Language'), k.language === null ? t('none stands out among them') : k.language === 'sample' ? t('the language sample')
      : named ? named.shown : k.language, 'language');
  }
  add(t('Key'), k.key, 'key-letters');
  if (k.alphabets) {
    const keyword = (alphabet, word) => (word ? t('{1} (keyword {2})', alphabet, word) : alphabet);
    add(t('Plain alphabet'), keyword(k.alphabets.plain, k.alphabets.plain_keyword), 'alphabet plain-alphabet');
    add(t('Cipher alphabet'), keyword(k.alphabets.cipher, k.alphabets.cipher_keyword), 'alphabet cipher-alphabet');
  }
  if (k.crib) {
    add(t('Crib'), k.crib.letter !== null ? t('"{1}" at letter {2}', k.crib.word, k.crib.letter)
      : k.crib.places > 0 ? t('"{1}" fits at {2} places', k.crib.word, k.crib.places)
        : t('"{1}" fits nowhere', k.crib.word), 'crib');
  }
  add(t('Preview'), k.preview, 'preview');
  out.append(list, ...hints);
  return k.period;
}

// The text deciphered, as counted (its beginning, for a long text).
function showPlaintext(found) {
  const plaintext = found.key ? found.key.plaintext : undefined;
  $('plaintext-out').hidden = plaintext === undefined;
  $('plaintext-done').textContent = '';
  if (plaintext === undefined) {
    $('plaintext').textContent = '';
    return;
  }
  last.plaintext = plaintext;
  $('plaintext').textContent = plaintext;
  $('plaintext-note').textContent = found.characters > plaintext.length && found.characters > fromModule.kept_characters
    ? t('The first {1} characters of {2}, as counted, deciphered.', fromModule.kept_characters.toLocaleString('en'),
      found.characters.toLocaleString('en'))
    : t('The whole text, as counted, deciphered.');
}

// Kasiski's examination as the command line writes it, when asked.
function showKasiski(kasiski) {
  const lines = [];
  if (kasiski) {
    lines.push(kasiski.cut ? t('repeated sequences: {1} of 3 or more letters in the first {2} characters', kasiski.repeats,
      kasiski.examined) : t('repeated sequences: {1} of 3 or more letters', kasiski.repeats));
    for (const r of kasiski.longest) {
      lines.push(t('  {1} at {2} and {3}, distance {4}', r.letters, r.first, r.first + r.distance, r.distance));
    }
    lines.push(t('periods dividing their distances:{1}', kasiski.divides.map((n, i) => ' ' + (i + 1) + ':' + n).join('')));
  }
  $('kasiski-out').hidden = lines.length === 0;
  $('kasiski-lines').textContent = lines.join('\n');
}

function svg(tag, attributes, parent) {
  const node = document.createElementNS(svgNS, tag);
  for (const [name, value] of Object.entries(attributes)) node.setAttribute(name, String(value));
  if (parent) parent.append(node);
  return node;
}

// A bar per period for its average, from a little below the smallest value
// shown to the largest; dashed lines for random letters and the language.
function drawChart(found, language, keyPeriod, languageName) {
  const averages = found.periods.map((p) => p.average);
  const values = averages.filter((v) => v !== null);
  const width = 900;
  const height = 300;
  const left = 52;
  const right = 120;
  const top = 16;
  const bottom = 34;
  const low = Math.min(random, ...values) * 0.92;
  const high = Math.max(language, ...values) * 1.04;
  const plotW = width - left - right;
  const plotH = height - top - bottom;
  const y = (v) => top + plotH - ((v - low) / (high - low)) * plotH;
  const step = plotW / averages.length;

  const root = svg('svg', { viewBox: `0 0 ${width} ${height}`, role: 'img', 'aria-labelledby': 'chart-title chart-desc' });
  svg('title', { id: 'chart-title' }, root).textContent = t('Average per period');
  const keyText = keyPeriod > 0 ? ' ' + t('Key length {1}.', keyPeriod) : '';
  svg('desc', { id: 'chart-desc' }, root).textContent = t('Bars for periods 1 to {1}; random letters at {2}, {3} at {4}.',
    averages.length, random.toFixed(4), languageName, language.toFixed(4)) + keyText;

  svg('line', { x1: left, y1: top + plotH, x2: left + plotW, y2: top + plotH, class: 'axis' }, root);
  svg('line', { x1: left, y1: top, x2: left, y2: top + plotH, class: 'axis' }, root);
  for (const v of [low, (low + high) / 2, high]) {
    svg('text', { x: left - 6, y: y(v) + 4, 'text-anchor': 'end' }, root).textContent = v.toFixed(3);
  }
  const labelEvery = averages.length <= 20 ? 1 : averages.length <= 50 ? 5 : 10;
  averages.forEach((v, i) => {
    const d = i + 1;
    const x = left + i * step;
    if (v !== null) {
      const bar = svg('rect', {
        x: x + step * 0.12, y: y(v), width: Math.max(step * 0.76, 1), height: top + plotH - y(v),
        class: d === keyPeriod ? 'bar key' : 'bar', 'data-period': d, 'data-average': v,
      }, root);
      svg('title', {}, bar).textContent = t('period {1}: {2}', d, v.toFixed(4));
    }
    if (d === 1 || d % labelEvery === 0 || d === keyPeriod) {
      svg('text', { x: x + step / 2, y: top + plotH + 14, 'text-anchor': 'middle', class: d === keyPeriod ? 'label-key' : '' }, root)
        .textContent = String(d);
    }
  });
  svg('text', { x: left + plotW / 2, y: height - 4, 'text-anchor': 'middle' }, root).textContent = t('period');
  const mark = (v, cls, label) => {
    svg('line', { x1: left, y1: y(v), x2: left + plotW, y2: y(v), class: 'line-' + cls }, root);
    svg('text', { x: left + plotW + 6, y: y(v) + 4, class: 'label-' + cls }, root).textContent = label + ' ' + v.toFixed(4);
  };
  mark(random, 'random', t('random'));
  mark(language, 'language', languageName);
  if (keyPeriod > 0 && averages[keyPeriod - 1] !== null) {
    const x = left + (keyPeriod - 0.5) * step;
    svg('text', { x, y: Math.max(y(averages[keyPeriod - 1]) - 5, top + 9), 'text-anchor': 'middle', class: 'label-key', id: 'chart-key' }, root)
      .textContent = t('key length {1}', keyPeriod);
  }
  $('chart').replaceChildren(root);
}

// Every column's value, a row per period, shaded from random letters
// (white) to the language (dark).
function drawTable(found, keyPeriod, language) {
  const table = $('table');
  const count = found.periods.length;
  const head = document.createElement('thead');
  const headRow = document.createElement('tr');
  const cell = (tag, text, cls) => {
    const c = document.createElement(tag);
    c.textContent = text;
    if (cls) c.className = cls;
    return c;
  };
  headRow.append(cell('th', 'd'), cell('th', t('average'), 'avg-head'));
  for (let c = 1; c <= count; ++c) headRow.append(cell('th', String(c)));
  head.append(headRow);
  for (const th of headRow.children) th.scope = 'col';

  const body = document.createElement('tbody');
  const shade = (v) => {
    if (v === null) return '';
    const t = Math.max(0, Math.min(1.15, (v - random) / (language - random)));
    return `hsl(214 70% ${Math.round(98 - 40 * t)}%)`;
  };
  for (const p of found.periods) {
    const row = document.createElement('tr');
    row.dataset.period = p.period;
    if (p.period === keyPeriod) {
      row.className = 'key-row';
      row.setAttribute('aria-label', t('period {1}, the key length', p.period));
    }
    const th = cell('th', String(p.period));
    th.scope = 'row';
    row.append(th);
    const avg = cell('td', fmt(p.average), 'avg');
    row.append(avg);
    for (const v of p.columns) {
      const td = cell('td', fmt(v));
      const colour = shade(v);
      if (colour) td.style.background = colour;
      if (v !== null && (v - random) / (language - random) > 0.75) td.style.color = '#fff';
      row.append(td);
    }
    body.append(row);
  }
  table.replaceChildren(head, body);
}

// ---------------------------------------------------------------------------
// Download and copy.

// Saves `text` as a file named `name`.
function save(text, name, type) {
  const link = document.createElement('a');
  link.href = URL.createObjectURL(new Blob([text], { type }));
  link.download = name.replace(/[\\/:*?"<>|\x00-\x1f]/g, '_');
  document.body.append(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(link.href), 10000);
}

// Puts `text` on the clipboard; false when the browser would not.
async function copyText(text) {
  try {
    await navigator.clipboard.writeText(text);
    return true;
  } catch {
    const area = document.createElement('textarea');
    area.value = text;
    area.setAttribute('readonly', '');
    area.style.position = 'fixed';
    area.style.opacity = '0';
    document.body.append(area);
    area.select();
    const ok = document.execCommand('copy');
    area.remove();
    return ok;
  }
}

function download() {
  if (!last) return;
  save(last.json + '\n', last.name + '.json', 'application/json');
}

async function copy() {
  if (!last) return;
  const ok = await copyText(last.report);
  $('copied').textContent = t(ok ? 'Report copied.' : 'The browser would not copy: select the table instead.');
}

// The plaintext as a .txt file: the text's name less its own ending.
function downloadPlaintext() {
  if (!last || last.plaintext === null) return;
  save(last.plaintext, last.name.replace(/\.[^./\\]*$/, '') + '.plaintext.txt', 'text/plain;charset=utf-8');
  $('plaintext-done').textContent = t('Plaintext saved.');
}

async function copyPlaintext() {
  if (!last || last.plaintext === null) return;
  const ok = await copyText(last.plaintext);
  $('plaintext-done').textContent = t(ok ? 'Plaintext copied.' : 'The browser would not copy: select the plaintext instead.');
}

// ---------------------------------------------------------------------------
// Files: chosen, dropped, forgotten.

function useFile(file) {
  chosenFile = file;
  $('file-chosen').hidden = !file;
  $('file-name').textContent = file ? t('{1} ({2} bytes)', file.name, file.size.toLocaleString('en')) : '';
  if (file) analyse();
}

function keyControls() {
  const on = $('key').checked;
  for (const id of ['cipher', 'key-period', 'crib', 'with-key', 'mixed-alphabet', 'language-name', 'language', 'english']) $(id).disabled = !on;
}

$('form').addEventListener('submit', (event) => {
  event.preventDefault();
  analyse();
});
$('cancel').addEventListener('click', cancel);
document.addEventListener('keydown', (event) => {
  if (event.key === 'Escape' && engine.busy()) cancel();
});
$('file').addEventListener('change', () => {
  const file = $('file').files[0] || null;
  // Cleared, so that choosing the same file again reads it again.
  $('file').value = '';
  if (file) useFile(file);
});
$('forget-file').addEventListener('click', () => {
  useFile(null);
  $('text').focus();
});
$('language').addEventListener('change', () => {
  languageFile = $('language').files[0] || null;
});
$('english').addEventListener('click', () => {
  $('language').value = '';
  languageFile = null;
});
$('key').addEventListener('change', keyControls);
$('download').addEventListener('click', download);
$('copy').addEventListener('click', copy);
$('download-plaintext').addEventListener('click', downloadPlaintext);
$('copy-plaintext').addEventListener('click', copyPlaintext);

const drop = $('drop');
for (const type of ['dragenter', 'dragover']) {
  drop.addEventListener(type, (event) => {
    event.preventDefault();
    drop.classList.add('over');
  });
}
for (const type of ['dragleave', 'drop']) {
  drop.addEventListener(type, () => drop.classList.remove('over'));
}
drop.addEventListener('drop', (event) => {
  event.preventDefault();
  const file = event.dataTransfer && event.dataTransfer.files[0];
  if (file) useFile(file);
});
// A file dropped beside the zone is not opened in place of the page.
window.addEventListener('dragover', (event) => event.preventDefault());
window.addEventListener('drop', (event) => {
  event.preventDefault();
  const file = event.dataTransfer && event.dataTransfer.files[0];
  if (file) useFile(file);
});

// The language the chart marks: the sample's, the one chosen, or English's
// when every language is tried (or no key asked for).
function languageShown(options) {
  if (options.language) return 'language sample';
  const chosen = options.key && (fromModule.languages || []).find((l) => l.name === options.key.language && l.shown);
  return chosen ? chosen.shown : 'English';
}

// The form as the module has it: its ciphers and its languages (auto first,
// the page's default) and its limits.
function fillForm(told) {
  fromModule = told;
  const select = $('cipher');
  const chosen = select.value || 'auto';
  select.replaceChildren(...told.ciphers.map((c) => {
    const option = document.createElement('option');
    option.value = c.name;
    option.textContent = c.name;
    return option;
  }));
  select.value = told.ciphers.some((c) => c.name === chosen) ? chosen : 'auto';
  const languages = $('language-name');
  const language = languages.value || 'auto';
  languages.replaceChildren(...(told.languages || [{ name: 'auto' }]).map((l) => {
    const option = document.createElement('option');
    option.value = l.name;
    option.textContent = l.shown || l.name;
    return option;
  }));
  languages.value = (told.languages || []).some((l) => l.name === language) ? language : 'auto';
  for (const id of ['periods', 'key-period']) $(id).max = String(told.max_periods);
  $('periods-hint').textContent = t('(1 to {1})', told.max_periods);
  $('key-period-hint').textContent = t('(empty: the key length is found; 1 to {1}: the key for that period)', told.max_periods);
  $('with-key-hint').textContent = t('(the text deciphered with this key, nothing sought: letters; digits for gronsfeld; at most {1})',
    told.max_key_letters);
  document.body.dataset.module = 'ready';
}

keyControls();
// The page's language: the browser's, or the one picked on the page this
// session. Picking another says the page's texts again, and the results
// shown, in it.
collectPageTexts(document.body);
$('page-language').replaceChildren(...Object.entries(pageLanguages).map(([code, name]) => {
  const option = document.createElement('option');
  option.value = code;
  option.textContent = name;
  option.lang = code === 'zh' ? 'zh-CN' : 'en';
  return option;
}));
function sayPage() {
  sayPageTexts();
  $('page-language').value = pageLanguage();
  if (document.body.dataset.module === 'ready') fillForm(fromModule);
  if (shown && document.body.dataset.state === 'done') show(shown.name, shown.options, shown.result);
}
$('page-language').addEventListener('change', () => {
  setPageLanguage($('page-language').value, true);
  sayPage();
});
setPageLanguage(startLanguage(), false);
sayPage();

setState('idle');
// The worker and the module start now, not on the first analysis.
engine.module().then(fillForm).catch((error) => say(t('The page could not start its worker: {1}', error.message), 'error'));
