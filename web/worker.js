// The page's worker: runs the WebAssembly core, so that the page never waits
// on it. A classic script with no imports, so that it also runs from a Blob
// URL (the single-file page opened from disk).
//
// The page reads the file (File.stream()) and hands the pieces over as it
// reads, so that reading the next piece and counting this one go on at
// once; each piece fed is acknowledged, which keeps the pieces in flight
// few. Messages in, in order:
//   {type: 'init', wasm: ArrayBuffer}                  the module's bytes, once
//   {type: 'begin', job, letters, periods, kasiski, key: null | {cipher, period,
//    crib, withKey, mixed, language}, language: bool, a text; the key's words as
//    pieces: null | [sizes]}                           typed ('' for none); pieces:
//                                                       how to cut what comes (tests)
//   {type: 'language', job, piece: Uint8Array}         the language sample's bytes
//   {type: 'language-end', job}
//   {type: 'text', job, piece: Uint8Array}             the text's bytes
//   {type: 'end', job, name}                           the text's name (JSON "file")
//   {type: 'part-end', job}                            ends a part of a large text
//                                                       counted apart (answer: 'part')
//   {type: 'part', job, data: Uint8Array}              a later part's counts, to
//                                                       append before the end
// Messages out:
//   {type: 'ready', module}                            module: what the form is
//                                                       filled from (co_module)
//   {type: 'fed', job, size, buffer, full}             a piece is counted; its
//                                                       buffer back, to read into again;
//                                                       full: the language sample holds
//                                                       all the letters it is learnt from
//   {type: 'part', job, data: Uint8Array}              this worker's part, counted
//   {type: 'done', job, json, report, language, head,  language: the coincidence
//    memory, counting}                                 of the text's language;
//                                                       counting: the seconds spent feeding the core
//   {type: 'failed', job, reason, message}             reason: 'language',
//                                                       'memory', 'options' (message: the
//                                                       command line's usage message),
//                                                       'internal'
'use strict';

let core = null;      // the module's exports
let memory = null;    // its memory

// The few WASI functions the C library links in; the core calls none of
// them while it works, and writes nowhere.
const wasi = {
  fd_write: (fd, iovs, count, written) => {
    new DataView(memory.buffer).setUint32(written, 0, true);
    return 0;
  },
  fd_seek: () => 70,   // ESPIPE
  fd_close: () => 0,
  proc_exit: (code) => { throw new Error('exit ' + code); },
};
const imports = {
  wasi_snapshot_preview1: new Proxy(wasi, {
    get: (target, name) => target[name] || (() => 52),  // ENOSYS
  }),
};

async function start(bytes) {
  const { instance } = await WebAssembly.instantiate(bytes, imports);
  core = instance.exports;
  memory = core.memory;
  core._initialize();
  core.co_module();
  return JSON.parse(output(4));
}

// Where the core takes a piece of `size` bytes.
function bufferOf(size) {
  const at = core.co_buffer(size);
  return new Uint8Array(memory.buffer, at, size);
}

// Largest piece handed to the core at once.
const pieceMax = 1 << 20;
// The first bytes of the text, for the page's warnings about binary or UTF-16 text.
const headSize = 4096;

// The text being read: its job, how to cut its pieces, what was seen of it.
let text = null;

// Hands `piece` to the core through feed(size), cut as the job asks.
function cut(piece, feed) {
  let at = 0;
  while (at < piece.length) {
    let size = Math.min(piece.length - at, pieceMax);
    if (text.pieces && text.pieces.length > 0) {
      size = Math.min(piece.length - at, Math.max(1, text.pieces[text.turn++ % text.pieces.length]));
    }
    bufferOf(size).set(piece.subarray(at, at + size));
    feed(size);
    at += size;
  }
}

function output(which) {
  const at = core.co_output(which);
  const size = core.co_output_size(which);
  return new TextDecoder().decode(new Uint8Array(memory.buffer, at, size));
}

// The answer to a piece: its size, and its buffer back to the page, which
// reads the next piece into it.
function fed(m) {
  return { type: 'fed', job: m.job, size: m.piece.length, buffer: m.piece.buffer, transfer: [m.piece.buffer] };
}

function failed(job, reason, message) {
  text = null;
  return { type: 'failed', job, reason, message };
}

// Starts the text of a 'begin' message in the core: the key's words, then
// the options. Null when it started, else what is wrong with them.
function begin(m) {
  const key = m.key;
  const words = key ? [key.cipher, key.crib, key.withKey, key.mixed, key.language] : [];
  for (let which = 0; which < 5; ++which) {
    const word = new TextEncoder().encode(words[which] || '');
    bufferOf(word.length).set(word);
    core.co_key_word(which, word.length);
  }
  const started = core.co_begin(m.letters ? 1 : 0, m.periods, key ? 1 : 0, key ? key.period || 0 : 0, m.kasiski ? 1 : 0);
  return started === 0 ? null : started === 2 ? output(2) : 'an option is out of range';
}

function handle(m) {
  if (m.type === 'begin') {
    text = { job: m.job, pieces: m.pieces, turn: 0, head: new Uint8Array(headSize), kept: 0, busy: 0 };
    if (m.language) {
      core.co_language_begin();
    } else {
      core.co_language_english();
      const wrong = begin(m);
      if (wrong !== null) {
        return failed(m.job, 'options', wrong);
      }
    }
    text.begin = m;
    return null;
  }
  if (!text || m.job !== text.job) {
    return null;  // a job that failed already: its last pieces are dropped
  }
  if (m.type === 'language') {
    let full = false;
    cut(m.piece, (size) => { full = core.co_language_feed(size) === 1; });
    return { ...fed(m), full };
  }
  if (m.type === 'language-end') {
    if (core.co_language_end() === 0) {
      return failed(m.job, 'language', 'the language sample has no letters to learn the language from');
    }
    const wrong = begin(text.begin);
    if (wrong !== null) {
      return failed(m.job, 'options', wrong);
    }
    return null;
  }
  if (m.type === 'text') {
    const piece = m.piece;
    if (text.kept < headSize) {
      const part = piece.subarray(0, headSize - text.kept);
      text.head.set(part, text.kept);
      text.kept += part.length;
    }
    const began = performance.now();
    cut(piece, core.co_feed);
    text.busy += performance.now() - began;
    return fed(m);
  }
  if (m.type === 'part-end') {
    core.co_part_end();
    const size = core.co_output_size(3);
    const data = new Uint8Array(memory.buffer, core.co_output(3), size).slice();
    text = null;
    return { type: 'part', job: m.job, data, transfer: [data.buffer] };
  }
  if (m.type === 'part') {
    bufferOf(m.data.length).set(m.data);
    if (core.co_part_append(m.data.length) !== 0) {
      return failed(m.job, 'internal', 'a part of the text did not fit the rest');
    }
    return null;
  }
  if (m.type === 'end') {
    const name = new TextEncoder().encode(m.name);
    bufferOf(name.length).set(name);
    core.co_finish(name.length);
    const done = {
      type: 'done', job: m.job,
      json: output(0), report: output(1), language: core.co_language_value(),
      head: text.head.slice(0, text.kept), memory: memory.buffer.byteLength,
      counting: text.busy / 1000,
    };
    text = null;
    return done;
  }
  return null;
}

function failure(job, error) {
  const message = String(error && error.message || error);
  // A trap in the core: it ran out of memory (an allocation that failed
  // aborts), or worse. The page starts a new worker after it.
  if (error instanceof WebAssembly.RuntimeError || /memory/i.test(message)) {
    return failed(job, 'memory', 'the page ran out of memory (' + message + ')');
  }
  return failed(job, 'internal', message);
}

onmessage = async (event) => {
  const m = event.data;
  if (m.type === 'init') {
    try {
      postMessage({ type: 'ready', module: await start(m.wasm) });
    } catch (error) {
      postMessage({ type: 'failed', reason: 'load', message: String(error && error.message || error) });
    }
    return;
  }
  let answer;
  try {
    answer = handle(m);
  } catch (error) {
    answer = failure(m.job, error);
  }
  if (answer) {
    const transfer = answer.transfer || [];
    delete answer.transfer;
    postMessage(answer, transfer);
  }
};
