// The page's worker: runs the WebAssembly core, so that the page never waits
// on it. A classic script with no imports, so that it also runs from a Blob
// URL (the single-file page opened from disk).
//
// Messages in:
//   {type: 'init', wasm: ArrayBuffer}            the module's bytes, once
//   {type: 'analyse', job, text: Blob, name, letters, periods,
//    key: null | {cipher: 0|1|2, period: 0..100}, language: null | Blob,
//    pieces: null | [sizes]}                     one text; pieces: how to cut
//                                                 it before feeding (tests)
//   {type: 'read', job, text: Blob}              reads the text and nothing
//                                                 else (the speed reference)
// Messages out:
//   {type: 'ready'}
//   {type: 'progress', job, done, total}
//   {type: 'done', job, json, report, extras, bytes, head, memory, seconds}
//   {type: 'failed', job, reason, message}       reason: 'language', 'memory',
//                                                 'read', 'options', 'internal'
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
}

// Where the core takes a piece of `size` bytes.
function bufferOf(size) {
  const at = core.co_buffer(size);
  return new Uint8Array(memory.buffer, at, size);
}

// Largest piece handed to the core at once.
const pieceMax = 1 << 20;

// Reads `blob` as a stream and calls take(bytes) with its pieces: cut to
// the sizes of `pieces` in turn when given, else as they come (at most
// pieceMax bytes each). progress(done) now and then.
async function stream(blob, take, pieces, progress) {
  const reader = blob.stream().getReader();
  let done = 0;
  let turn = 0;
  let shown = performance.now();
  for (;;) {
    const { value, done: ended } = await reader.read();
    if (ended) break;
    let at = 0;
    while (at < value.length) {
      let size = Math.min(value.length - at, pieceMax);
      if (pieces && pieces.length > 0) {
        size = Math.min(value.length - at, Math.max(1, pieces[turn++ % pieces.length]));
      }
      take(value.subarray(at, at + size));
      at += size;
    }
    done += value.length;
    const now = performance.now();
    if (progress && now - shown > 100) {
      shown = now;
      progress(done);
    }
  }
  return done;
}

function feedText(piece) {
  bufferOf(piece.length).set(piece);
  core.co_feed(piece.length);
}

function feedLanguage(piece) {
  bufferOf(piece.length).set(piece);
  core.co_language_feed(piece.length);
}

function output(which) {
  const at = core.co_output(which);
  const size = core.co_output_size(which);
  return new TextDecoder().decode(new Uint8Array(memory.buffer, at, size));
}

// The first bytes of the text, for the page's warnings about binary or UTF-16 text.
const headSize = 4096;

async function analyse(job) {
  const began = performance.now();
  if (job.language) {
    core.co_language_begin();
    await stream(job.language, feedLanguage, null, null);
    if (core.co_language_end() === 0) {
      return { type: 'failed', job: job.job, reason: 'language',
               message: 'the language sample has no letters to learn the language from' };
    }
  } else {
    core.co_language_english();
  }
  const key = job.key;
  if (core.co_begin(job.letters ? 1 : 0, job.periods, key ? 1 : 0, key ? key.cipher : 0,
                    key ? key.period : 0) !== 0) {
    return { type: 'failed', job: job.job, reason: 'options', message: 'an option is out of range' };
  }
  const head = new Uint8Array(Math.min(headSize, job.text.size));
  let kept = 0;
  const total = job.text.size;
  const bytes = await stream(job.text, (piece) => {
    if (kept < head.length) {
      const part = piece.subarray(0, head.length - kept);
      head.set(part, kept);
      kept += part.length;
    }
    feedText(piece);
  }, job.pieces, (done) => postMessage({ type: 'progress', job: job.job, done, total }));
  const name = new TextEncoder().encode(job.name);
  bufferOf(name.length).set(name);
  core.co_finish(name.length);
  return {
    type: 'done', job: job.job,
    json: output(0), report: output(1), extras: JSON.parse(output(2)),
    bytes, head: head.subarray(0, kept), memory: memory.buffer.byteLength,
    seconds: (performance.now() - began) / 1000,
  };
}

// The reference for the speed: the same reading, with each piece looked at.
async function read(job) {
  const began = performance.now();
  let sum = 0;
  const bytes = await stream(job.text, (piece) => { sum = (sum + piece[piece.length >> 1]) | 0; }, null, null);
  return { type: 'done', job: job.job, bytes, sum, seconds: (performance.now() - began) / 1000 };
}

function failure(job, error) {
  const text = String(error && error.message || error);
  // A trap in the core: it ran out of memory (an allocation that failed
  // aborts), or worse. The page starts a new worker after it.
  if (error instanceof WebAssembly.RuntimeError || /memory/i.test(text)) {
    return { type: 'failed', job, reason: 'memory', message: 'the page ran out of memory (' + text + ')' };
  }
  if (error && (error.name === 'NotReadableError' || error.name === 'NotFoundError')) {
    return { type: 'failed', job, reason: 'read', message: 'the file could not be read (' + text + ')' };
  }
  return { type: 'failed', job, reason: 'internal', message: text };
}

let queue = Promise.resolve();

onmessage = (event) => {
  const message = event.data;
  // One message at a time, in order.
  queue = queue.then(async () => {
    try {
      if (message.type === 'init') {
        await start(message.wasm);
        postMessage({ type: 'ready' });
      } else if (message.type === 'analyse') {
        postMessage(await analyse(message));
      } else if (message.type === 'read') {
        postMessage(await read(message));
      }
    } catch (error) {
      postMessage(failure(message.job, error));
    }
  });
};
