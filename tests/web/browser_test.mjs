// The page in a real browser (Debian's Chromium, headless, through
// puppeteer-core): first the page's worker and module fed a table of cases,
// each answer held to the command line's for the same bytes, name and
// options (the JSON object field for field, and the text report); then the
// page driven as a person would; then the single-file page opened from disk.
// Prints a line per check and closes with "N passed, N failed".
//
//   node browser_test.mjs --cli build/coincidence --page build-web/page \
//        --single build-web/coincidence.html --out build-web
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import process from 'node:process';
import { fileURLToPath, pathToFileURL } from 'node:url';
import puppeteer from 'puppeteer-core';
import { serve } from './server.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.resolve(here, '../..');

function option(name, fallback) {
  const at = process.argv.indexOf('--' + name);
  return at > 0 ? path.resolve(process.argv[at + 1]) : fallback;
}
const cli = option('cli', path.join(root, 'build/coincidence'));
const pageDir = option('page', path.join(root, 'build-web/page'));
const single = option('single', path.join(root, 'build-web/coincidence.html'));
const out = option('out', path.join(root, 'build-web'));
const samples = path.join(root, 'samples');
const browserPath = process.env.CHROMIUM || '/usr/bin/chromium';

let passed = 0;
let failed = 0;
function report(ok, name, detail = '') {
  if (ok) {
    ++passed;
    console.log('ok ' + name);
  } else {
    ++failed;
    console.log('FAILED ' + name + (detail ? ': ' + detail : ''));
  }
}

// Where two JSON values differ, field by field: a list of "path: a / b".
function differences(a, b, where = '') {
  if (typeof a !== typeof b || a === null || b === null || typeof a !== 'object') {
    return Object.is(a, b) ? [] : [`${where || '.'}: ${JSON.stringify(a)} / ${JSON.stringify(b)}`];
  }
  if (Array.isArray(a) !== Array.isArray(b)) return [`${where}: array / object`];
  const keys = new Set([...Object.keys(a), ...Object.keys(b)]);
  const found = [];
  for (const k of keys) {
    if (!(k in a) || !(k in b)) found.push(`${where}.${k}: ${k in a ? 'only in the page' : 'only in the CLI'}`);
    else found.push(...differences(a[k], b[k], `${where}.${k}`));
  }
  return found;
}

// ---------------------------------------------------------------------------
// The cases: bytes, a name, options, and how the bytes are cut.

const work = fs.mkdtempSync(path.join(os.tmpdir(), 'coincidence-web-'));

// A repeatable stream of bytes.
function randomBytes(size, seed) {
  const bytes = Buffer.alloc(size);
  let x = seed >>> 0 || 1;
  for (let i = 0; i < size; ++i) {
    x ^= x << 13; x >>>= 0;
    x ^= x >>> 17;
    x ^= x << 5; x >>>= 0;
    bytes[i] = x & 0xFF;
  }
  return bytes;
}

const sample = (name) => fs.readFileSync(path.join(samples, name));
const sampleNames = fs.readdirSync(samples).filter((n) => n.endsWith('.txt')).sort();
const english = fs.readFileSync(path.join(root, 'README.md'));

// A long text past the counter's buffer: the samples again and again, in
// mixed case, with punctuation and line breaks.
function longText(size) {
  const parts = [];
  let total = 0;
  for (let i = 0; total < size; ++i) {
    const part = sample(sampleNames[i % sampleNames.length]);
    parts.push(i % 2 ? Buffer.from(part.toString('latin1').toLowerCase(), 'latin1') : part);
    total += part.length;
  }
  return Buffer.concat(parts).subarray(0, size);
}

const files = {};
function file(name, bytes) {
  fs.writeFileSync(path.join(work, name), bytes);
  files[name] = bytes;
  return name;
}

file('english.txt', english);

// A plain English passage, and ciphertexts made from it here: each letter
// enciphered under the key's letter (or digit) for its place, every other
// character kept.
const passage = `The harbour lay quiet under a low grey sky when the first boats came back from the banks. Old
Marten stood at the end of the stone pier with his hands in the pockets of a coat that had been his
father's, counting the sails as they rounded the point. Seven had gone out before dawn; six were
in sight. He did not hurry. Forty winters on that coast had taught him that the sea keeps its own
time and tells its news when it is ready. The gulls wheeled over the fish market, the tide turned
against the harbour wall, and somewhere behind the church a dog barked at nothing. When the seventh
sail showed at last, torn and patched but whole, the women on the quay began to talk again, and the
boys who had been sent to fetch the priest were called back. That evening the keeper of the light
wrote in his book that the wind had gone round to the north, that the glass was rising, and that
every boat of the village was home. He underlined the last words twice, closed the book, and went
up the narrow stair to trim the wick, as he had done every night for eleven years, whatever the
weather and whoever was watching from the shore below.
`;
function encipher(text, key, letter) {
  let i = 0;
  return Buffer.from(text.toUpperCase().replace(/[A-Z]/g, (c) =>
    String.fromCharCode(65 + letter(c.charCodeAt(0) - 65, key[i++ % key.length]))));
}
// Porta: the key letter's pair (AB = 0, CD = 1, ..., YZ = 12) swaps each
// letter of A..M with one of N..Z.
function porta(p, k) {
  const pair = (k.charCodeAt(0) - 65) >> 1;
  return p < 13 ? 13 + ((p + pair) % 13) : (p - 13 - pair + 13) % 13;
}
// Gronsfeld: Vigenère with the digits 0..9 for shifts.
const gronsfeld = (p, k) => (p + Number(k)) % 26;
// Autokey: Vigenère under the primer, then under the plaintext itself.
const vigenere = (p, k) => (p + k.charCodeAt(0) - 65) % 26;
const portaKey = 'WAGES';
const gronsfeldKey = '31415926';
const autokeyPrimer = 'QUEEN';
const plainLetters = passage.toUpperCase().replace(/[^A-Z]/g, '');
file('porta.txt', encipher(passage, portaKey, porta));
file('gronsfeld.txt', encipher(passage, gronsfeldKey, gronsfeld));
file('autokey.txt', encipher(passage, autokeyPrimer + plainLetters, vigenere));
file('no-letters.txt', Buffer.from('1234 5678 ... ---\n\u20ac\u00d7\u00bf\n'));
// German prose, its umlauts and sharp s written out as the tool folds them,
// enciphered under Vigenère.
const german = `Als der Zug endlich in den kleinen Bahnhof einfuhr, war es schon dunkel, und der Regen fiel
so dicht, dass man die Lichter des Dorfes kaum sehen konnte. Die junge Lehrerin stieg mit ihrem Koffer
aus und blieb einen Augenblick unter dem Vordach stehen. Niemand war gekommen, um sie abzuholen. Sie
dachte an ihre Mutter, die ihr zum Abschied gesagt hatte, dass man auf dem Land langsamer lebe und
dass die Leute Zeit brauchten, bis sie einem Fremden trauten. Dann nahm sie den Koffer wieder auf und
ging die Strasse hinunter zum Gasthaus, wo noch ein Fenster hell war.
`;
const germanKey = 'REGENBOGEN';
file('german.txt', encipher(german, germanKey, (p, k) => (p + k.charCodeAt(0) - 65) % 26));

const variants = [
  { what: 'default' },
  { what: 'letters, 20 periods, key', letters: true, periods: 20, key: { cipher: 'vigenere', period: 0 } },
  { what: 'beaufort, 20 periods', letters: true, periods: 20, key: { cipher: 'beaufort', period: 0 } },
  { what: 'variant, key for period 20 of 10', key: { cipher: 'variant', period: 20 } },
  { what: '100 periods, key', periods: 100, key: { cipher: 'vigenere', period: 0 } },
  { what: 'language sample', letters: true, periods: 15, key: { cipher: 'vigenere', period: 0 }, language: 'english.txt' },
  { what: 'every cipher tried, 20 periods', letters: true, periods: 20, key: { cipher: 'auto', period: 0 } },
];

const cases = [];
for (const name of sampleNames) {
  file(name, sample(name));
  for (const v of variants) cases.push({ file: name, name, ...v });
}
const awkward = [
  ['random bytes', 'random.bin', randomBytes(20000, 7), [{}, { letters: true, key: { cipher: 'vigenere', period: 0 } }]],
  ['whitespace mixes', 'spaces.txt',
    Buffer.from('AB C\tD\nE\rF\vG\fH  \r\n\t\t I\u00a0J'.repeat(300), 'utf8'), [{}, { letters: true, periods: 7 }]],
  ['only whitespace', 'blank.txt', Buffer.from(' \t\n\r\v\f'.repeat(50)), [{}, { key: { cipher: 'vigenere', period: 0 } }]],
  ['empty text', 'empty.txt', Buffer.alloc(0), [{}, { key: { cipher: 'vigenere', period: 0 } }, { periods: 100 }]],
  ['one letter', 'one.txt', Buffer.from('A'), [{}, { key: { cipher: 'vigenere', period: 0 } }, { key: { cipher: 'beaufort', period: 3 } }]],
  ['one lower-case letter', 'one-lower.txt', Buffer.from('q\n'), [{}, { letters: true }]],
  ['NUL bytes and UTF-8', 'mixed.bin', Buffer.concat([Buffer.from('ABC\0DEF\0'), Buffer.from('Grüße, 密文 ÄÖÜ\n'.repeat(40))]),
    [{}, { letters: true, key: { cipher: 'vigenere', period: 0 } }]],
  ['UTF-16 text', 'utf16.txt', Buffer.concat([Buffer.from([0xFF, 0xFE]), Buffer.from(sample(sampleNames[0]).toString('latin1'), 'utf16le')]),
    [{}, { letters: true, key: { cipher: 'vigenere', period: 0 } }]],
  ['a long text past the buffer', 'long.txt', longText(700000), [{}, { letters: true, periods: 100, key: { cipher: 'vigenere', period: 0 } }]],
  ['a name to escape', 'naïve "密文"\\.txt', sample(sampleNames[1]), [{ key: { cipher: 'vigenere', period: 0 } }]],
];
for (const [what, name, bytes, options] of awkward) {
  file(name, bytes);
  for (const o of options) cases.push({ what: what + (o.letters ? ', letters' : ''), file: name, name, ...o });
}
// Uneven pieces: the same texts cut into pieces of awkward sizes.
const uneven = [[1], [3, 1, 4, 1, 5, 9, 2, 6], [4095, 1, 2], [65537, 7, 262143, 1]];
for (const pieces of uneven) {
  for (const name of [sampleNames[0], 'long.txt', 'random.bin']) {
    cases.push({ what: 'pieces of ' + pieces.join(','), file: name, name, pieces, letters: true, periods: 30, key: { cipher: 'vigenere', period: 0 } });
  }
}
// Parts: a text cut in two, each counted by a worker of its own, the
// second's counts appended to the first's (as the page does for a large file).
for (const [name, o] of [[sampleNames[0], {}], [sampleNames[2], { letters: true, periods: 20, key: { cipher: 'vigenere', period: 0 } }],
  ['long.txt', { letters: true, periods: 100, key: { cipher: 'vigenere', period: 0 } }], ['long.txt', {}],
  ['random.bin', { key: { cipher: 'vigenere', period: 0 } }], ['spaces.txt', { letters: true }], ['empty.txt', {}], ['one.txt', { key: { cipher: 'vigenere', period: 0 } }],
  ['mixed.bin', { letters: true, key: { cipher: 'variant', period: 30 } }],
  ['long.txt', { letters: true, periods: 15, key: { cipher: 'beaufort', period: 0 }, language: 'english.txt' }]]) {
  cases.push({ what: 'counted in two parts', file: name, name, parts: 2, ...o });
  cases.push({ what: 'counted in two parts, uneven pieces', file: name, name, parts: 2, pieces: [7, 4096, 1], ...o });
}
// Letters with diacritics read as their base letters: the two parts cut
// inside a letter (byte 2000 continues an é), and a French text with a key.
file('accents.txt', Buffer.from('x' + 'é'.repeat(2000), 'utf8'));
file('french.txt', Buffer.from('Ça déjà été, garçon! Straße, Æon, œuvre à Noël.\n'.repeat(40), 'utf8'));
for (const [name, o] of [['accents.txt', { letters: true }], ['french.txt', { letters: true, key: { cipher: 'vigenere', period: 0 } }]]) {
  cases.push({ what: 'letters with diacritics', file: name, name, ...o });
  cases.push({ what: 'letters with diacritics, counted in two parts', file: name, name, parts: 2, ...o });
  cases.push({ what: 'letters with diacritics, pieces of 1', file: name, name, pieces: [1], ...o });
}
// A crib: found, fitting nowhere, and on a text counted in two parts.
for (const [crib, parts] of [['HARBOUR', 1], ['QQQQQQQQ', 1], ['harbour', 2]]) {
  cases.push({ what: 'crib ' + crib + (parts > 1 ? ', counted in two parts' : ''), file: sampleNames[1], name: sampleNames[1],
    letters: true, periods: 20, parts: parts > 1 ? parts : undefined, key: { cipher: 'vigenere', period: 0, crib } });
}
// Kasiski's examination: alone, with the key, on a text counted in two parts
// (the second part's characters are not the first's), on a text without
// repeats.
for (const [name, o] of [[sampleNames[0], {}], [sampleNames[1], { letters: true, periods: 20, key: { cipher: 'vigenere', period: 0 } }],
  [sampleNames[1], { letters: true, parts: 2 }], ['long.txt', { letters: true, periods: 30, parts: 2 }],
  ['one.txt', {}], ['empty.txt', { key: { cipher: 'vigenere', period: 0 } }]]) {
  cases.push({ what: 'Kasiski' + (o.key ? ', key' : '') + (o.parts ? ', counted in two parts' : ''), file: name, name, kasiski: true, ...o });
}
// A pasted text goes by the page's fixed name.
file('pasted.txt', sample(sampleNames[0]).subarray(0, 1500));
cases.push({ what: 'pasted text', file: 'pasted.txt', name: 'pasted.txt', key: { cipher: 'vigenere', period: 0 } });
// Every cipher tried on the Porta and Gronsfeld texts, as a person reads
// them (letters only), in one part and in two.
for (const name of ['porta.txt', 'gronsfeld.txt']) {
  cases.push({ what: 'every cipher tried', file: name, name, letters: true, key: { cipher: 'auto', period: 0 } });
  cases.push({ what: 'every cipher tried, as read, 20 periods', file: name, name, periods: 20, key: { cipher: 'auto', period: 0 } });
  cases.push({ what: 'every cipher tried, counted in two parts', file: name, name, letters: true, parts: 2, key: { cipher: 'auto', period: 0 } });
}
// A known key: the text deciphered with it, nothing sought; with a period
// given beside it; a keyed cipher's with its mixed alphabet.
for (const [name, o] of [['gronsfeld.txt', { letters: true, key: { cipher: 'gronsfeld', withKey: gronsfeldKey } }],
  ['porta.txt', { key: { cipher: 'porta', withKey: portaKey.toLowerCase() } }],
  ['porta.txt', { letters: true, parts: 2, key: { cipher: 'porta', period: 5, withKey: 'WAGES' } }],
  [sampleNames[3], { key: { cipher: 'vigenere', withKey: 'COMPASS', crib: 'keeper' } }],
  ['gronsfeld.txt', { letters: true, key: { cipher: 'quagmire3', withKey: 'KEY', mixed: 'KRYPTOS' } }],
  ['gronsfeld.txt', { letters: true, key: { cipher: 'quagmire4', withKey: 'KEY', mixed: 'KRYPTOS,PALIMPSEST' } }],
  ['gronsfeld.txt', { letters: true, kasiski: true, key: { cipher: 'substitution', withKey: 'QWERTYUIOPASDFGHJKLZXCVBNM' } }]]) {
  cases.push({ what: 'known key ' + o.key.cipher + ' ' + o.key.withKey + (o.parts ? ', counted in two parts' : ''), file: name, name, ...o });
}
// Key words the command line refuses: the page refuses them with its message.
for (const key of [{ cipher: 'gronsfeld', withKey: 'ABC' }, { cipher: 'auto', withKey: 'ABC' },
  { cipher: 'vigenere', mixed: 'KRYPTOS' }, { cipher: 'quagmire4', mixed: 'KRYPTOS' }, { cipher: 'quagmire1', mixed: 'KRYPTOS', withKey: '12' },
  { cipher: 'substitution', withKey: 'ABC' }, { cipher: 'porta', crib: 'two words' }, { cipher: 'enigma' }]) {
  cases.push({ what: 'refused: ' + JSON.stringify(key), file: 'porta.txt', name: 'porta.txt', refused: true, key: { period: 0, ...key } });
}
// Every language tried on a German text, and German and an unknown name asked for.
for (const language of ['auto', 'german', 'klingon']) {
  cases.push({ what: 'language ' + language, file: 'german.txt', name: 'german.txt', letters: true, key: { cipher: 'vigenere', period: 0, language } });
}
cases.push({ what: 'every language, period 10', file: 'german.txt', name: 'german.txt', letters: true, key: { cipher: 'vigenere', period: 10, language: 'auto' } });
// A language sample with no letters: both refuse it.
cases.push({ what: 'a language sample with no letters', file: sampleNames[0], name: sampleNames[0], key: { cipher: 'vigenere', period: 0 }, language: 'no-letters.txt' });

function cliArgs(c, json) {
  const args = json ? ['--json'] : [];
  if (c.letters) args.push('-l');
  if (c.periods) args.push('-p', String(c.periods));
  if (c.kasiski) args.push('--kasiski');
  if (c.key) {
    args.push('-k', '--cipher', c.key.cipher);
    if (c.key.period > 0) args.push('--period', String(c.key.period));
    if (c.key.crib) args.push('--crib', c.key.crib);
    if (c.key.withKey) args.push('--with-key', c.key.withKey);
    if (c.key.mixed) args.push('--mixed-alphabet', c.key.mixed);
    if (c.key.language) args.push('--language', c.key.language);
    if (c.language) args.push('--language', c.language);
  }
  args.push('--', c.name);
  return args;
}

// Into a pipe the command line writes its report's header in GBK; on a
// UTF-8 terminal, as the page gives it, in UTF-8.
const gbkHeader = Buffer.from([0xD6, 0xD8, 0xBA, 0xCF, 0xD6, 0xB8, 0xCA, 0xFD, 0xBC, 0xC6, 0xCB, 0xE3, 0x3A, 0x0A]);
function asOnUtf8Terminal(stdout) {
  return stdout.subarray(0, gbkHeader.length).equals(gbkHeader)
    ? '重合指数计算:\n' + stdout.subarray(gbkHeader.length).toString('utf8')
    : stdout.toString('utf8');
}

function runCli(c, json, cwd = work, env = process.env) {
  const run = spawnSync(cli, cliArgs(c, json), { cwd, env });
  return { status: run.status, stdout: json ? run.stdout.toString('utf8') : asOnUtf8Terminal(run.stdout), stderr: run.stderr.toString('utf8') };
}

// ---------------------------------------------------------------------------

async function sameAnswers(browser, base) {
  const page = await browser.newPage();
  page.on('pageerror', (e) => console.log('page error: ' + e.message));
  await page.goto(base + '/test/cases.html');
  await page.waitForFunction(() => window.ready !== undefined);
  await page.evaluate(() => window.ready);
  for (const c of cases) {
    const label = `same answers: ${c.name} (${c.what})`;
    const want = runCli(c, true);
    const wantText = runCli(c, false);
    const got = await page.evaluate((x) => window.runCase(x), {
      file: c.file, name: c.name, letters: !!c.letters, periods: c.periods || 10, kasiski: !!c.kasiski,
      key: c.key || null, language: c.language || null, pieces: c.pieces || null, parts: c.parts || null,
    });
    if (c.refused && want.status !== 2) {
      report(false, label, `the command line took it: ${want.status} ${want.stderr.trim()}`);
      continue;
    }
    if (want.status !== 0) {
      // The command line refuses it: the page must refuse it too, a usage
      // error with the command line's own message.
      const said = want.stderr.split('\n')[0];
      report(got.error === 'options' ? 'coincidence: ' + got.message === said
        : got.error === 'language' && /no letters/.test(want.stderr), label,
      `the command line said ${JSON.stringify(want.stderr.trim())}, the page ${JSON.stringify(got)}`);
      continue;
    }
    if (got.error) {
      report(false, label, `the page failed: ${got.error} ${got.message}`);
      continue;
    }
    const fields = differences(JSON.parse(got.json), JSON.parse(want.stdout));
    const sameText = got.report === wantText.stdout;
    const sameSize = got.bytes === files[c.file].length;
    report(fields.length === 0 && got.json + '\n' === want.stdout && sameText && sameSize, label,
      !sameSize ? `the page read ${got.bytes} bytes of ${files[c.file].length}`
        : fields.length ? 'JSON fields differ: ' + fields.slice(0, 5).join('; ')
        : !sameText ? 'the text reports differ:\n' + got.report.slice(0, 300) + '\n---\n' + wantText.stdout.slice(0, 300)
          : 'the JSON text differs in its form');
  }
  await page.close();
}

// ---------------------------------------------------------------------------
// The page as a person uses it.

async function state(page, wanted = ['done', 'failed', 'cancelled']) {
  await page.waitForFunction((w) => w.includes(document.body.dataset.state), { timeout: 120000 }, wanted);
  return page.evaluate(() => document.body.dataset.state);
}

async function setNumber(page, selector, value) {
  await page.click(selector, { clickCount: 3 });
  await page.keyboard.press('Backspace');
  if (value !== '') await page.type(selector, value);
}

async function choose(page, selector, file) {
  const input = await page.$(selector);
  await input.uploadFile(file);
}

async function person(browser, base) {
  const context = browser.defaultBrowserContext();
  await context.overridePermissions(base, ['clipboard-read', 'clipboard-write', 'clipboard-sanitized-write']);
  const page = await browser.newPage();
  page.on('pageerror', (e) => console.log('page error: ' + e.message));
  await page.setViewport({ width: 1200, height: 1400 });
  const downloads = path.join(out, 'downloads');
  fs.rmSync(downloads, { recursive: true, force: true });
  fs.mkdirSync(downloads, { recursive: true });
  const cdp = await page.createCDPSession();
  await cdp.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads });
  await page.goto(base + '/page/index.html');

  // Every control has a name a screen reader says.
  const unnamed = await page.$$eval('input, select, textarea, button', (controls) => controls
    .filter((c) => !(c.labels && c.labels.length) && !c.getAttribute('aria-label') && !c.textContent.trim())
    .map((c) => c.id || c.outerHTML.slice(0, 40)));
  report(unnamed.length === 0, 'ui: every control is labelled', unnamed.join(', '));

  // The cipher list is the module's: the names the command line lists, auto
  // first and chosen.
  await page.waitForFunction(() => document.body.dataset.module === 'ready');
  const listed = spawnSync(cli, ['--cipher', 'nonsense', 'x']).stderr.toString('utf8').match(/'nonsense': (.*)/);
  const offered = await page.$$eval('#cipher option', (options) => options.map((o) => o.value));
  report(listed !== null && offered.join(', ') === listed[1] && await page.$eval('#cipher', (c) => c.value) === 'auto',
    'ui: the cipher list is the command line\'s, auto chosen', offered.join(', '));
  // The language list is the module's: the names the command line lists,
  // auto first and chosen; on a German text the page names German and
  // finds the command line's key with --language auto.
  const languagesListed = spawnSync(cli, ['-k', '--language', 'nonsense', 'x']).stderr.toString('utf8').match(/'nonsense': (.*), or a FILE/);
  const languagesOffered = await page.$$eval('#language-name option', (options) => options.map((o) => o.value));
  report(languagesListed !== null && ['auto', ...languagesListed[1].split(', ').filter((l) => l !== 'auto')].join(', ') === languagesOffered.join(', ')
    && await page.$eval('#language-name', (l) => l.value) === 'auto',
  'ui: the language list is the command line\'s, auto chosen', languagesOffered.join(', '));
  await choose(page, '#file', path.join(work, 'german.txt'));
  await state(page);
  const lettersBefore = await page.$eval('#letters', (l) => l.checked);
  if (!lettersBefore) await page.click('#letters');
  await page.click('#analyse');
  await state(page);
  const germanSeen = await page.evaluate(() => ({
    key: (document.querySelector('#key-out .key-letters') || {}).textContent,
    language: (document.querySelector('#key-out .language') || {}).textContent,
    line: document.getElementById('summary').textContent,
  }));
  const germanCli = JSON.parse(runCli({ name: 'german.txt', letters: true, key: { cipher: 'auto', period: 0, language: 'auto' } }, true).stdout).key;
  report(germanCli !== null && germanCli.language === 'german' && germanSeen.key === germanCli.key && germanSeen.key === germanKey
    && germanSeen.language === 'German' && /--language auto/.test(germanSeen.line),
  'ui: a German text read with every language tried names German and the command line\'s key', JSON.stringify(germanSeen));
  if (!lettersBefore) await page.click('#letters');
  // The rest held to the command line's default language.
  await page.select('#language-name', 'english');
  // On a phone's width each check box stands beside its label: left of it,
  // within the height of its text, not on a line of its own.
  await page.setViewport({ width: 375, height: 800 });
  const boxes = await page.$$eval('input[type=checkbox]', (inputs) => inputs.map((input) => {
    const box = input.getBoundingClientRect();
    const label = input.labels[0].getBoundingClientRect();
    const middle = (box.top + box.bottom) / 2;
    return { id: input.id, beside: box.right <= label.left && middle > label.top && middle < label.bottom,
      box: [box.left, box.top, box.right, box.bottom].map(Math.round), label: [label.left, label.top, label.right, label.bottom].map(Math.round) };
  }));
  const outside = await page.$$eval('fieldset', (sets) => sets.filter((f) => f.getBoundingClientRect().right
    > f.form.getBoundingClientRect().right).map((f) => f.id || f.querySelector('legend').textContent));
  await page.screenshot({ path: path.join(out, 'page-test-375.png'), fullPage: true });
  report(boxes.length === 3 && boxes.every((b) => b.beside), 'ui: at 375 px each check box stands beside its label',
    JSON.stringify(boxes.filter((b) => !b.beside)));
  report(outside.length === 0, 'ui: at 375 px every group of options stays inside the form', outside.join(', '));
  await page.setViewport({ width: 1200, height: 1400 });

  // Choose a file, set the options, press Analyse.
  const mixed = path.join(samples, 'vigenere-13-mixed.txt');
  await page.click('#letters');
  await setNumber(page, '#periods', '20');
  await page.select('#cipher', 'vigenere');
  await choose(page, '#file', mixed);
  await state(page);
  await page.click('#analyse');
  report(await state(page) === 'done', 'ui: the analysis ends');

  const seen = await page.evaluate(() => ({
    bars: document.querySelectorAll('#chart svg rect.bar').length,
    keyBar: [...document.querySelectorAll('#chart svg rect.bar.key')].map((b) => b.dataset.period),
    lines: ['line.line-random', 'line.line-language'].map((s) => document.querySelectorAll('#chart svg ' + s).length),
    keyLabel: (document.getElementById('chart-key') || {}).textContent,
    keyLength: (document.querySelector('#key-out .key-length') || {}).textContent,
    key: (document.querySelector('#key-out .key-letters') || {}).textContent,
    preview: (document.querySelector('#key-out .preview') || {}).textContent,
    rows: document.querySelectorAll('#table tbody tr').length,
    keyRow: [...document.querySelectorAll('#table tbody tr.key-row')].map((r) => r.dataset.period),
    lastRowCells: document.querySelector('#table tbody tr:last-child').querySelectorAll('td').length,
    row13: [...document.querySelectorAll('#table tbody tr[data-period="13"] td')].map((td) => td.textContent),
  }));
  const asked = { name: 'vigenere-13-mixed.txt', letters: true, periods: 20, key: { cipher: 'vigenere', period: 0 } };
  const cliLine = runCli(asked, true, samples).stdout;
  const cliJson = JSON.parse(cliLine);
  report(seen.bars === 20 && seen.lines.every((n) => n === 1), 'ui: the chart has a bar per period and the two lines', JSON.stringify(seen));
  report(seen.keyBar.join() === '13' && seen.keyLabel === 'key length 13', 'ui: the chart marks the key length', JSON.stringify(seen.keyBar));
  report(seen.keyLength === '13' && seen.key === cliJson.key.key && seen.preview === cliJson.key.preview,
    'ui: the key and the preview', `${seen.keyLength} ${seen.key} ${seen.preview}`);
  report(seen.rows === 20 && seen.keyRow.join() === '13' && seen.lastRowCells === 21, 'ui: the table, its key length row marked',
    JSON.stringify([seen.rows, seen.keyRow, seen.lastRowCells]));
  const row13 = cliJson.periods[12];
  report(seen.row13.length === 14 && seen.row13[0] === row13.average.toFixed(4)
    && row13.columns.every((v, i) => seen.row13[i + 1] === v.toFixed(4)), 'ui: the table reads the values', seen.row13.join(' '));

  // Download JSON: the command line's object.
  await page.click('#download');
  const saved = path.join(downloads, 'vigenere-13-mixed.txt.json');
  for (let i = 0; i < 100 && !fs.existsSync(saved); ++i) await new Promise((r) => setTimeout(r, 100));
  report(fs.existsSync(saved) && fs.readFileSync(saved, 'utf8') === cliLine, 'ui: Download JSON saves the command line\'s object');

  // Copy report: the command line's text.
  await page.click('#copy');
  await page.waitForFunction(() => document.getElementById('copied').textContent !== '');
  const copied = await page.evaluate(() => navigator.clipboard.readText());
  const cliText = runCli(asked, false, samples).stdout;
  report(copied === cliText, 'ui: Copy report copies the command line\'s report', copied.slice(0, 80));

  await page.screenshot({ path: path.join(out, 'page-test.png'), fullPage: true });

  // 100 periods: the table scrolls, every row there.
  await setNumber(page, '#periods', '100');
  await page.click('#analyse');
  await state(page);
  const wide = await page.evaluate(() => {
    const wrap = document.getElementById('table-wrap');
    return {
      rows: document.querySelectorAll('#table tbody tr').length,
      cells: document.querySelector('#table tbody tr:last-child').querySelectorAll('td').length,
      scrolls: wrap.scrollHeight > wrap.clientHeight && wrap.scrollWidth > wrap.clientWidth,
      bars: document.querySelectorAll('#chart svg rect.bar').length,
      keyRow: [...document.querySelectorAll('#table tbody tr.key-row')].map((r) => r.dataset.period).join(),
    };
  });
  report(wide.rows === 100 && wide.cells === 101 && wide.scrolls && wide.bars === 100 && wide.keyRow === '13',
    'ui: 100 periods in a table that scrolls', JSON.stringify(wide));

  // No period stands out: the plain message and its hint.
  await setNumber(page, '#periods', '10');
  await page.click('#letters');
  await choose(page, '#file', path.join(samples, 'beaufort-14.txt'));
  await state(page);
  const none = await page.evaluate(() => ({
    text: (document.querySelector('#key-out .none') || {}).textContent,
    hint: (document.querySelector('#key-out .hint-line') || {}).textContent,
    keyBars: document.querySelectorAll('#chart svg rect.bar.key').length,
  }));
  report(none.text === 'key length: no period from 1 to 10 stands out' && /try \d+ periods/.test(none.hint || '') && none.keyBars === 0,
    'ui: no period stands out, and the hint', JSON.stringify(none));
  // The hint's button scans the longer periods, and the key is found.
  await page.click('#key-out .hint-line button');
  await state(page);
  await setNumber(page, '#periods', '20');
  await page.select('#cipher', 'beaufort');
  await page.click('#analyse');
  await state(page);
  const beaufort = await page.evaluate(() => (document.querySelector('#key-out .key-letters') || {}).textContent);
  report(beaufort === 'WINDANDWEATHER', 'ui: Beaufort at 20 periods finds its key', beaufort);
  await page.select('#cipher', 'vigenere');

  // Keyboard alone: paste, then Tab to Analyse and press Enter.
  await page.click('#forget-file');
  await page.$eval('#text', (t, v) => { t.value = v; }, sample('vigenere-5.txt').toString('latin1'));
  await page.focus('#key');
  await page.keyboard.press('Tab');  // cipher
  await page.keyboard.press('Tab');  // key period
  await page.keyboard.press('Tab');  // crib
  await page.keyboard.press('Tab');  // known key
  await page.keyboard.press('Tab');  // mixed alphabet
  await page.keyboard.press('Tab');  // language by name
  await page.keyboard.press('Tab');  // language sample
  await page.keyboard.press('Tab');  // Forget sample
  await page.keyboard.press('Tab');  // Analyse
  const focused = await page.evaluate(() => document.activeElement.id);
  await page.keyboard.press('Enter');
  await state(page);
  const pasted = await page.evaluate(() => [document.getElementById('result-name').textContent,
    (document.querySelector('#key-out .key-letters') || {}).textContent]);
  report(focused === 'analyse' && pasted[0] === 'pasted.txt' && pasted[1] === 'LUNAR', 'ui: the keyboard alone analyses a pasted text',
    `${focused} ${pasted}`);

  // A crib typed in: the key lines say where it stands.
  await page.$eval('#text', (t, v) => { t.value = v; }, sample('vigenere-5.txt').toString('latin1'));
  await page.type('#crib', 'keeper');
  await page.click('#analyse');
  await state(page);
  const cribShown = await page.evaluate(() => (document.querySelector('#key-out .crib') || {}).textContent);
  // Where it stands, as the command line says it: at one letter, or at
  // several places when none stands out.
  const cribCli = JSON.parse(runCli({ name: 'vigenere-5.txt', key: { cipher: 'auto', period: 0, crib: 'keeper' } }, true, samples).stdout).key.crib;
  const cribWanted = cribCli.letter !== null ? `"KEEPER" at letter ${cribCli.letter}` : `"KEEPER" fits at ${cribCli.places} places`;
  report(cribShown === cribWanted, 'ui: a crib shows where it stands', `${cribShown} (command line: ${cribWanted})`);
  await page.$eval('#crib', (t) => { t.value = ''; });

  // Kasiski's examination ticked: its lines under the key, as the command
  // line writes them, and the option in the command shown; unticked, gone.
  await page.click('#kasiski');
  await page.click('#analyse');
  await state(page);
  const kasiski = await page.evaluate(() => ({
    shown: !document.getElementById('kasiski-out').hidden,
    lines: document.getElementById('kasiski-lines').textContent.split('\n'),
    command: document.getElementById('summary').textContent,
  }));
  const kasiskiWant = runCli({ name: 'vigenere-5.txt', periods: Number(await page.$eval('#periods', (p) => p.value)),
    kasiski: true, key: { cipher: 'vigenere', period: 0 } }, false, samples)
    .stdout.split('\n');
  const kasiskiFirst = kasiskiWant.findIndex((line) => line.startsWith('repeated sequences'));
  report(kasiski.shown && kasiskiFirst >= 0 && kasiski.lines.join('\n') === kasiskiWant.slice(kasiskiFirst, kasiskiFirst + kasiski.lines.length).join('\n')
    && /^periods dividing their distances: 1:\d+/.test(kasiski.lines[kasiski.lines.length - 1]) && / --kasiski /.test(kasiski.command),
  'ui: Kasiski\'s examination shows the command line\'s lines', JSON.stringify(kasiski).slice(0, 400));
  // A text past the letters Kasiski's examination looks at: its first line
  // says where it stopped, as the command line's does.
  const pastKasiski = path.join(work, 'kasiski-long.txt');
  fs.writeFileSync(pastKasiski, Buffer.from(longText(1500000).toString('latin1').toUpperCase(), 'latin1'));
  await choose(page, '#file', pastKasiski);
  await state(page);
  const cutLines = await page.$eval('#kasiski-lines', (k) => k.textContent.split('\n'));
  const cutWant = runCli({ name: 'kasiski-long.txt', periods: Number(await page.$eval('#periods', (p) => p.value)), kasiski: true,
    key: { cipher: 'vigenere', period: 0 } }, false, work).stdout.split('\n');
  const cutFirst = cutWant.findIndex((line) => line.startsWith('repeated sequences'));
  report(/ in the first \d+ characters$/.test(cutLines[0]) && cutLines.join('\n') === cutWant.slice(cutFirst, cutFirst + cutLines.length).join('\n'),
    'ui: Kasiski\'s examination of a long text says where it stopped', cutLines[0]);
  await page.click('#forget-file');
  await page.click('#kasiski');
  await page.click('#analyse');
  await state(page);
  report(await page.$eval('#kasiski-out', (k) => k.hidden), 'ui: Kasiski\'s examination unticked is gone');

  await ciphers(page, downloads);

  // Bad input: a clear message each, and the page still answers.
  const bad = path.join(work, 'bad');
  fs.mkdirSync(bad, { recursive: true });
  const badCases = [
    ['an empty file', 'empty.txt', Buffer.alloc(0), /empty/],
    ['a binary file', 'data.bin', randomBytes(5000, 3), /binary/],
    ['UTF-16 text', 'utf16.txt', files['utf16.txt'], /UTF-16/],
    ['no letters', 'digits.txt', Buffer.from('0123456789 '.repeat(100)), /No letters A–Z/],
  ];
  for (const [what, name, bytes, message] of badCases) {
    fs.writeFileSync(path.join(bad, name), bytes);
    await choose(page, '#file', path.join(bad, name));
    await state(page);
    const status = await page.$eval('#status', (s) => s.textContent);
    report(message.test(status), 'ui: ' + what + ' is told', status);
  }
  fs.writeFileSync(path.join(bad, 'no-letters.txt'), files['no-letters.txt']);
  await choose(page, '#language', path.join(bad, 'no-letters.txt'));
  await page.click('#analyse');
  report(await state(page) === 'failed' && /no letters to learn the language/.test(await page.$eval('#status', (s) => s.textContent)),
    'ui: a language sample with no letters is told');
  await page.click('#english');

  // A key for a period past those reported, as the command line takes it
  // (-p 5 --period 8): the key for period 8 and five bars, none of them
  // marked, and nothing the browser cannot draw.
  const consoleErrors = [];
  const onConsole = (m) => { if (m.type() === 'error') consoleErrors.push(m.text()); };
  page.on('console', onConsole);
  await setNumber(page, '#periods', '5');
  await setNumber(page, '#key-period', '8');
  await choose(page, '#file', path.join(samples, 'vigenere-5.txt'));
  const beyond = await state(page);
  page.off('console', onConsole);
  const beyondSeen = await page.evaluate(() => ({
    bars: document.querySelectorAll('#chart svg rect.bar').length,
    marked: document.querySelectorAll('#chart svg .bar.key, #chart svg #chart-key, #table tr.key-row').length,
    notNumbers: [...document.querySelectorAll('#chart svg *')].flatMap((n) => [...n.attributes])
      .filter((a) => /NaN|undefined|Infinity/.test(a.value)).map((a) => a.name + '=' + a.value),
    period: (document.querySelector('#key-out .key-length') || {}).textContent,
    key: (document.querySelector('#key-out .key-letters') || {}).textContent,
  }));
  const beyondCli = JSON.parse(runCli({ name: 'vigenere-5.txt', periods: 5, key: { cipher: 'vigenere', period: 8 } }, true, samples).stdout);
  report(beyond === 'done' && beyondSeen.bars === 5 && beyondSeen.marked === 0 && beyondSeen.notNumbers.length === 0
    && consoleErrors.length === 0 && beyondSeen.period === '8' && beyondSeen.key === beyondCli.key.key,
  'ui: a key period past the periods reported gives its key and a chart without it',
  JSON.stringify({ beyond, ...beyondSeen, consoleErrors }));
  await setNumber(page, '#key-period', '');

  // A number refused: said, the field marked, and the results of the
  // analysis before gone from the screen.
  for (const [value, what] of [['0', 'zero'], ['101', 'over 100'], ['2.5', 'not whole']]) {
    await setNumber(page, '#periods', value);
    await page.click('#analyse');
    const said = await page.$eval('#status', (s) => s.textContent);
    const left = await page.evaluate(() => ({ results: !document.getElementById('results').hidden,
      bars: document.querySelectorAll('#chart svg rect.bar').length, rows: document.querySelectorAll('#table tr').length }));
    report(await state(page) === 'failed' && /Periods: a whole number from 1 to 100/.test(said)
      && await page.$eval('#periods', (p) => p.getAttribute('aria-invalid')) === 'true'
      && !left.results && left.bars === 0 && left.rows === 0, 'ui: periods ' + what + ' is refused', said + ' ' + JSON.stringify(left));
  }
  await setNumber(page, '#periods', '100');

  // A large file: Cancel ends its reading; a second file chosen while the
  // first is read takes its place.
  const big = path.join(work, 'big.txt');
  fs.writeFileSync(big, longText(64 << 20));
  const big2 = path.join(work, 'big-2.txt');
  fs.linkSync(big, big2);
  await choose(page, '#file', big);
  await page.waitForFunction(() => document.body.dataset.state === 'running');
  await page.click('#cancel');
  const cancelled = await state(page);
  report(cancelled === 'cancelled' && /Cancelled/.test(await page.$eval('#status', (s) => s.textContent)), 'ui: Cancel stops a large file', cancelled);
  await choose(page, '#file', big2);
  await page.waitForFunction(() => document.body.dataset.state === 'running');
  await choose(page, '#file', path.join(samples, 'vigenere-7.txt'));
  await state(page, ['done', 'failed']);
  const second = await page.evaluate(() => [document.getElementById('result-name').textContent, document.body.dataset.state]);
  report(second[0] === 'vigenere-7.txt' && second[1] === 'done', 'ui: a second file chosen replaces the first', second.join(' '));

  // A large language sample: only its beginning is read, as far as the
  // letters a language is learnt from, and it gives the command line's key.
  await page.evaluate(() => {
    window.streamed = 0;
    const stream = Blob.prototype.stream;
    Blob.prototype.stream = function () {
      window.streamed += this.size;
      return stream.call(this);
    };
  });
  await choose(page, '#language', big);
  await choose(page, '#file', path.join(samples, 'vigenere-5.txt'));
  const learnt = await state(page);
  const sampleRead = await page.evaluate(() => window.streamed) - files['vigenere-5.txt'].length;
  const learntKey = await page.evaluate(() => (document.querySelector('#key-out .key-letters') || {}).textContent);
  const learntCli = JSON.parse(runCli({ name: 'vigenere-5.txt', periods: 100, key: { cipher: 'vigenere', period: 0 }, language: big }, true, samples).stdout);
  report(learnt === 'done' && sampleRead > 0 && sampleRead < fs.statSync(big).size && learntKey === (learntCli.key || {}).key,
    'ui: a large language sample is read only as far as it is used',
    `${learnt}: ${sampleRead} of ${fs.statSync(big).size} bytes read, key ${learntKey} / ${(learntCli.key || {}).key}`);
  await page.click('#english');

  await page.close();
}

// Every cipher tried, a known key and a usage error, through the form, each
// held to the command line's answer for the same pasted text.
async function ciphers(page, downloads) {
  const ui = path.join(work, 'ui');
  fs.mkdirSync(ui, { recursive: true });
  const paste = async (bytes) => {
    fs.writeFileSync(path.join(ui, 'pasted.txt'), bytes);
    await page.$eval('#text', (t, v) => { t.value = v; }, bytes.toString('latin1'));
  };
  const shown = () => page.evaluate(() => {
    const text = (selector) => { const e = document.querySelector(selector); return e ? e.textContent : null; };
    return {
      state: document.body.dataset.state, status: text('#status'), period: text('#key-out .key-length'),
      sure: text('#key-out .sigma'), cipher: text('#key-out .cipher'), key: text('#key-out .key-letters'),
      plain: text('#key-out .plain-alphabet'), cipherAlphabet: text('#key-out .cipher-alphabet'),
      given: [...document.querySelectorAll('#key-out dt')].some((dt) => dt.textContent === 'Period (given)'),
      plaintext: document.getElementById('plaintext-out').hidden ? null : text('#plaintext'),
    };
  });
  const cliKey = (o) => {
    const json = JSON.parse(runCli({ name: 'pasted.txt', ...o }, true, ui).stdout).key;
    const said = runCli({ name: 'pasted.txt', ...o }, false, ui).stdout.match(/^(?:key length: \d+|period: \d+) \((.*)\)$/m);
    return { ...json, sure: said ? said[1] : null };
  };
  if (!await page.$eval('#file-chosen', (f) => f.hidden)) await page.click('#forget-file');
  if (!await page.$eval('#letters', (l) => l.checked)) await page.click('#letters');
  await setNumber(page, '#periods', '10');
  await page.select('#cipher', 'auto');

  // Every cipher tried on a Porta, an autokey and a Gronsfeld text: the key,
  // the cipher, how sure (autokey's primer has no columns: the n-gram
  // probability alone) and the whole plaintext as the command line finds
  // them. The Gronsfeld text stays pasted for the steps after.
  for (const [name, bytes, key] of [['porta', files['porta.txt'], portaKey], ['autokey', files['autokey.txt'], autokeyPrimer],
    ['gronsfeld', files['gronsfeld.txt'], gronsfeldKey]]) {
    await paste(bytes);
    await page.click('#analyse');
    await state(page);
    const seen = await shown();
    const want = cliKey({ letters: true, key: { cipher: 'auto', period: 0 } });
    report(seen.state === 'done' && want.cipher === name && want.key === key && seen.key === want.key
      && seen.cipher === name + ' (the likeliest of every cipher)' && seen.period === String(want.period)
      && seen.sure === want.sure && seen.plaintext === want.plaintext && want.plaintext === plainLetters,
    'ui: every cipher tried finds the ' + name + ' key, as the command line does',
    JSON.stringify({ seen: { ...seen, plaintext: undefined }, want: { ...want, plaintext: undefined, preview: undefined } }));
  }

  // The plaintext's Copy and Download: the command line's plaintext.
  const plaintext = cliKey({ letters: true, key: { cipher: 'auto', period: 0 } }).plaintext;
  await page.click('#copy-plaintext');
  await page.waitForFunction(() => document.getElementById('plaintext-done').textContent !== '');
  const copied = await page.evaluate(() => navigator.clipboard.readText());
  report(copied === plaintext, 'ui: Copy plaintext copies the whole plaintext', copied.slice(0, 80));
  await page.click('#download-plaintext');
  const saved = path.join(downloads, 'pasted.plaintext.txt');
  for (let i = 0; i < 100 && !fs.existsSync(saved); ++i) await new Promise((r) => setTimeout(r, 100));
  report(fs.existsSync(saved) && fs.readFileSync(saved, 'latin1') === plaintext, 'ui: Download plaintext saves the whole plaintext',
    fs.existsSync(saved) ? fs.readFileSync(saved, 'latin1').slice(0, 80) : 'no file');

  // A known key: the period it gives, the key, the plaintext.
  await page.select('#cipher', 'gronsfeld');
  await page.type('#with-key', gronsfeldKey);
  await page.click('#analyse');
  await state(page);
  const known = await shown();
  const knownWant = cliKey({ letters: true, key: { cipher: 'gronsfeld', period: 0, withKey: gronsfeldKey } });
  report(known.state === 'done' && known.given && known.period === '8' && known.key === gronsfeldKey && known.sure === knownWant.sure
    && known.plaintext === knownWant.plaintext && knownWant.plaintext === plainLetters,
  'ui: a known key deciphers the text', JSON.stringify({ known, knownWant }).slice(0, 600));

  // A keyed cipher's known key: its alphabets and keywords shown.
  await page.select('#cipher', 'quagmire4');
  await setNumber(page, '#with-key', 'KEY');
  await page.type('#mixed-alphabet', 'kryptos,palimpsest');
  await page.click('#analyse');
  await state(page);
  const keyed = await shown();
  const keyedWant = cliKey({ letters: true, key: { cipher: 'quagmire4', period: 0, withKey: 'KEY', mixed: 'kryptos,palimpsest' } });
  const alphabet = (a, word) => a + (word ? ' (keyword ' + word + ')' : '');
  report(keyed.state === 'done' && keyed.plain === alphabet(keyedWant.alphabets.plain, keyedWant.alphabets.plain_keyword)
    && keyed.cipherAlphabet === alphabet(keyedWant.alphabets.cipher, keyedWant.alphabets.cipher_keyword)
    && keyedWant.alphabets.cipher.startsWith('PALIMSET') && keyed.plaintext === keyedWant.plaintext,
  'ui: a keyed cipher\'s alphabets', JSON.stringify({ keyed, keyedWant }).slice(0, 600));
  await setNumber(page, '#mixed-alphabet', '');

  // Letters for Gronsfeld's key: the command line's usage message.
  await page.select('#cipher', 'gronsfeld');
  await setNumber(page, '#with-key', 'ABC');
  await page.click('#analyse');
  const refused = await state(page);
  const usage = spawnSync(cli, ['-k', '--cipher', 'gronsfeld', '--with-key', 'ABC', 'pasted.txt'], { cwd: ui });
  const status = await page.$eval('#status', (s) => s.textContent);
  report(refused === 'failed' && usage.status === 2 && status === usage.stderr.toString('utf8').split('\n')[0],
    'ui: a usage error is the command line\'s message', status);
  await setNumber(page, '#with-key', '');

  // The key search's hints, each with a button that acts on it: another
  // cipher that reads the text, and letters only for a lower-case text.
  await paste(sample('beaufort-14.txt'));
  await setNumber(page, '#periods', '20');
  await page.select('#cipher', 'vigenere');
  await page.click('#analyse');
  await state(page);
  const readsAs = JSON.parse(runCli({ name: 'pasted.txt', letters: true, periods: 20, key: { cipher: 'vigenere', period: 0 } }, true, ui).stdout)
    .key_search.reads_as;
  const hint = await page.$$eval('#key-out .hint-line', (lines) => lines.map((l) => l.textContent));
  report(readsAs !== null && hint.length === 1 && hint[0] === `The text reads as ${readsAs.cipher} with key length ${readsAs.period}. Try ${readsAs.cipher}`,
    'ui: the hint of another cipher', JSON.stringify([hint, readsAs]));
  await page.click('#key-out .hint-line button');
  await state(page);
  const tried = await shown();
  report(tried.cipher === 'beaufort' && tried.key === 'WINDANDWEATHER' && await page.$eval('#cipher', (c) => c.value) === 'beaufort',
    'ui: the hint\'s button tries the other cipher', JSON.stringify(tried).slice(0, 300));

  await paste(Buffer.from(sample('vigenere-5.txt').toString('latin1').toLowerCase(), 'latin1'));
  await page.click('#letters');
  await setNumber(page, '#periods', '10');
  await page.select('#cipher', 'auto');
  await page.click('#analyse');
  await state(page);
  const few = JSON.parse(runCli({ name: 'pasted.txt', key: { cipher: 'auto', period: 0 } }, true, ui).stdout).key_search;
  const fewHint = await page.$$eval('#key-out .hint-line', (lines) => lines.map((l) => l.textContent));
  report(few.few_capitals && fewHint.join() === 'Most characters are not A–Z. Letters only', 'ui: the hint of letters only', fewHint.join(' | '));
  await page.click('#key-out .hint-line button');
  await state(page);
  const lettered = await shown();
  report(lettered.key === 'LUNAR' && await page.$eval('#letters', (l) => l.checked), 'ui: the hint\'s button reads letters only',
    JSON.stringify(lettered).slice(0, 300));
  await page.select('#cipher', 'vigenere');
  await page.click('#letters');
}

// The single-file page, opened from disk: worker and module from inside it.
// The page in English and in Simplified Chinese: the browser's language
// first, then the one picked on the page, kept for the tab's session; the
// same answer in both.
async function languages(browser, base) {
  const seenIn = (page) => page.evaluate(() => ({
    lang: document.documentElement.lang,
    picked: document.getElementById('page-language').value,
    texts: ['source-title', 'analyse', 'table-title'].map((id) => document.getElementById(id).textContent.trim()),
    letters: document.querySelector('label[for=letters]').firstChild.nodeValue.trim(),
    terms: [...document.querySelectorAll('#key-out dt')].map((dt) => dt.textContent),
    keyLength: (document.querySelector('#key-out .key-length') || {}).textContent,
    key: (document.querySelector('#key-out .key-letters') || {}).textContent,
    sure: (document.querySelector('#key-out .sigma') || {}).textContent,
    status: document.getElementById('status').textContent,
    chartKey: (document.getElementById('chart-key') || {}).textContent,
  }));
  const english = { lang: 'en', picked: 'en', texts: ['Text', 'Analyse', 'The value of every column'], letters: 'Letters only' };
  const chinese = { lang: 'zh-CN', picked: 'zh', texts: ['文本', '分析', '每一列的数值'], letters: '只看字母' };
  const speaks = (seen, words) => Object.entries(words).every(([k, v]) => JSON.stringify(seen[k]) === JSON.stringify(v));
  const analysed = async (page) => {
    await page.$eval('#text', (t, v) => { t.value = v; }, sample('vigenere-7.txt').toString('latin1'));
    await page.click('#analyse');
    await state(page);
    return seenIn(page);
  };
  const asked = { name: 'vigenere-7.txt', periods: 10, key: { cipher: 'auto', period: 0 } };
  const cli = runCli(asked, true, samples);
  const want = JSON.parse(cli.stdout).key;
  // How sure, as the command line's key line says it in each language.
  const locale = (lang) => Object.fromEntries(Object.entries(process.env)
    .filter(([k]) => !['LANGUAGE', 'LC_ALL', 'LC_MESSAGES', 'LC_CTYPE', 'LANG'].includes(k)).concat([['LANG', lang]]));
  const sureSaid = (lang, line) => (runCli(asked, false, samples, locale(lang)).stdout.match(line) || [])[1];
  const sureInEnglish = sureSaid('C.UTF-8', /^key length: \d+ \((.*)\)$/m);
  const sureInChinese = sureSaid('zh_CN.UTF-8', /^密钥长度：\d+（(.*)）$/m);

  for (const [told, words, answer] of [[['zh-CN', 'zh', 'en'], chinese, '密钥长度'], [['zh-TW', 'en-GB'], english, 'Key length'],
                                       [['fr-FR', 'en-US'], english, 'Key length'], [['zh-Hans-SG'], chinese, '密钥长度']]) {
    const page = await browser.newPage();
    page.on('pageerror', (e) => console.log('page error: ' + e.message));
    await page.evaluateOnNewDocument((list) => {
      Object.defineProperty(navigator, 'languages', { get: () => list });
    }, told);
    await page.goto(base + '/page/index.html');
    await page.waitForFunction(() => document.body.dataset.module === 'ready');
    const seen = await analysed(page);
    report(speaks(seen, words) && seen.terms.includes(answer) && seen.key === want.key && seen.keyLength === String(want.period),
      'languages: the browser\'s ' + told.join(',') + ' speaks ' + words.picked, JSON.stringify(seen));
    await page.close();
  }

  // English by the browser, Chinese picked: the labels, the key's terms, the
  // chart and the status in Chinese, the key the same; picked again after a
  // reload, then English picked back.
  const page = await browser.newPage();
  page.on('pageerror', (e) => console.log('page error: ' + e.message));
  await page.evaluateOnNewDocument(() => {
    Object.defineProperty(navigator, 'languages', { get: () => ['en-US'] });
  });
  await page.goto(base + '/page/index.html');
  await page.waitForFunction(() => document.body.dataset.module === 'ready');
  const before = await analysed(page);
  await page.select('#page-language', 'zh');
  const after = await seenIn(page);
  report(speaks(before, english) && speaks(after, chinese) && after.key === before.key && before.key === want.key
    && after.terms.join() === '密钥长度,可信程度,密码,语言,密钥,预览' && after.chartKey === '密钥长度 7' && /^完成：/.test(after.status)
    && before.sure === sureInEnglish && after.sure === sureInChinese && /n 元语法概率 .*；各列重合指数/.test(after.sure),
  'languages: Chinese picked on the page, the same key, how sure as the command line says it',
  JSON.stringify([before, after, sureInEnglish, sureInChinese]));
  await page.reload();
  await page.waitForFunction(() => document.body.dataset.module === 'ready');
  const reloaded = await seenIn(page);
  await page.select('#page-language', 'en');
  const back = await analysed(page);
  report(speaks(reloaded, chinese) && speaks(back, english) && back.key === want.key && /^Done: /.test(back.status),
    'languages: the language picked kept for the session, English picked back', JSON.stringify([reloaded, back]));
  // A refused number is told in the page's language.
  await page.select('#page-language', 'zh');
  await setNumber(page, '#periods', '0');
  await page.click('#analyse');
  const refused = await state(page);
  const said = await page.$eval('#status', (s) => s.textContent);
  report(refused === 'failed' && said === '周期：应为 1 到 100 的整数，而不是“0”', 'languages: a refused number told in Chinese', said);
  await page.close();
}

async function fromDisk(browser) {
  const page = await browser.newPage();
  page.on('pageerror', (e) => console.log('page error: ' + e.message));
  await page.goto(pathToFileURL(single).href);
  await page.$eval('#text', (t, v) => { t.value = v; }, sample('vigenere-7.txt').toString('latin1'));
  await page.click('#analyse');
  const s = await state(page);
  const key = await page.evaluate(() => [(document.querySelector('#key-out .key-length') || {}).textContent,
    (document.querySelector('#key-out .key-letters') || {}).textContent, document.getElementById('status').textContent]);
  report(s === 'done' && key[0] === '7', 'single file from disk: analyses a pasted text', `${s} ${key.join(' | ')}`);
  await page.select('#page-language', 'zh');
  const zh = await page.evaluate(() => [document.getElementById('analyse').textContent,
    document.querySelector('#key-out dt').textContent, (document.querySelector('#key-out .key-length') || {}).textContent]);
  report(zh.join() === '分析,密钥长度,7', 'single file from disk: speaks Chinese when picked', zh.join(' | '));
  await page.close();
}

const server = await serve({ '/page/': pageDir, '/test/': here, '/cases/': work });
const browser = await puppeteer.launch({
  executablePath: browserPath,
  headless: true,
  args: ['--no-sandbox', '--allow-file-access-from-files', '--lang=en-US'],
});
try {
  await sameAnswers(browser, server.base);
  await person(browser, server.base);
  await languages(browser, server.base);
  await fromDisk(browser);
} catch (error) {
  report(false, 'the browser tests ran to their end', error.stack || String(error));
} finally {
  await browser.close();
  await server.close();
  fs.rmSync(work, { recursive: true, force: true });
}
console.log(`${passed} passed, ${failed} failed`);
process.exitCode = failed === 0 ? 0 : 1;
