// The page's side of the workers (worker.js): one analysis at a time, each
// a promise; starting another or cancelling ends the one running at once, by
// ending its workers (new ones start for the next). The text is read here
// with File.stream() and its pieces handed to a worker as they come, so
// that reading and counting go on at once. A large file is cut in two, each
// part read and counted by a worker of its own on another core, and the
// second part's counts are appended to the first's: the same totals as one
// count.
//
// Served, the page loads worker.js and coincidence.wasm beside it. The
// single-file page carries both inside itself (the blocks #worker-source and
// #wasm-base64) and starts its workers from a Blob URL, which works from disk.

// The bytes read and handed to a worker but not yet counted, at most: the
// reading waits while more are in flight. The pieces are read into a few
// buffers of pieceSize bytes that go to the worker and come back, so that
// reading allocates nothing as it goes (where the browser reads into a
// buffer of ours: a byte stream's BYOB reader).
const inFlightMax = 4 << 20;
const pieceSize = 1 << 20;
// A file at least this large is counted in parts, one per worker.
const partsFrom = 16 << 20;
// The language sample is read a slice of this size at a time, until the
// worker holds all the letters a language is learnt from: of a large sample
// only the beginning is read.
const sampleSlice = 4 << 20;

// A failed or cancelled analysis: reason is 'cancelled', 'language',
// 'memory', 'read', 'options', 'load' or 'internal'.
export class AnalysisError extends Error {
  constructor(reason, message) {
    super(message);
    this.reason = reason;
  }
}

function inlined(id) {
  const block = typeof document !== 'undefined' ? document.getElementById(id) : null;
  return block ? block.textContent : null;
}

function fromBase64(text) {
  const binary = atob(text.replace(/\s+/g, ''));
  const bytes = new Uint8Array(binary.length);
  for (let i = 0; i < binary.length; ++i) bytes[i] = binary.charCodeAt(i);
  return bytes;
}

export class Engine {
  constructor() {
    this.lanes = [];       // the workers: {worker, ready, inFlight, wake, run}
    this.running = null;   // the analysis running
    this.jobs = 0;
    this.wasm = null;      // a promise of the module's bytes
    this.workerUrl = null;
    // Two workers where there are two cores or more.
    this.partsMax = Math.max(1, Math.min(2, (typeof navigator !== 'undefined' && navigator.hardwareConcurrency) || 1));
  }

  // The module's bytes, fetched or decoded once.
  bytes() {
    if (!this.wasm) {
      const inline = inlined('wasm-base64');
      this.wasm = inline !== null
        ? Promise.resolve(fromBase64(inline).buffer)
        : fetch(new URL('coincidence.wasm', import.meta.url)).then((r) => {
          if (!r.ok) throw new Error('coincidence.wasm: ' + r.status + ' ' + r.statusText);
          return r.arrayBuffer();
        });
      this.wasm.catch(() => { this.wasm = null; });
    }
    return this.wasm;
  }

  url() {
    if (!this.workerUrl) {
      const inline = inlined('worker-source');
      this.workerUrl = inline !== null
        ? URL.createObjectURL(new Blob([inline], { type: 'text/javascript' }))
        : new URL('worker.js', import.meta.url);
    }
    return this.workerUrl;
  }

  // The started worker of lane i (0: the first), starting it if need be.
  lane(i) {
    if (this.lanes[i]) return this.lanes[i].ready;
    const worker = new Worker(this.url());
    const lane = { worker, ready: null, inFlight: 0, wake: null, spare: [] };
    this.lanes[i] = lane;
    lane.ready = this.bytes().then((bytes) => new Promise((resolve, reject) => {
      worker.onmessage = (event) => {
        if (event.data.type === 'ready') {
          lane.module = event.data.module;
          worker.onmessage = (e) => this.message(lane, e.data);
          resolve(lane);
        } else {
          reject(new AnalysisError('load', event.data.message));
        }
      };
      worker.onerror = (event) => reject(new AnalysisError('load', event.message || 'the worker did not start'));
      worker.postMessage({ type: 'init', wasm: bytes.slice(0) });
    }));
    lane.ready.then(() => {
      worker.onerror = (event) => this.fail(new AnalysisError('internal', event.message || 'the worker stopped'));
    }, () => this.stop());
    return lane.ready;
  }

  start() {
    return this.lane(0);
  }

  // What the module says of itself (the worker's 'ready'): the ciphers and
  // the limits the form is filled from.
  async module() {
    return (await this.lane(0)).module;
  }

  // Ends every worker, and with them whatever they were doing.
  stop() {
    for (const lane of this.lanes) {
      if (lane) {
        lane.worker.terminate();
        if (lane.wake) lane.wake();
      }
    }
    this.lanes = [];
  }

  message(lane, data) {
    const run = this.running;
    if (!run || data.job !== run.job) return;
    if (data.type === 'fed') {
      lane.inFlight -= data.size;
      if (data.full) lane.full = true;
      if (data.buffer && data.buffer.byteLength === pieceSize) lane.spare.push(data.buffer);
      if (lane.counting) {
        run.counted += data.size;
        if (run.progress) run.progress(run.counted, run.total);
      }
      if (lane.wake) {
        const wake = lane.wake;
        lane.wake = null;
        wake();
      }
    } else if (data.type === 'part') {
      run.parts.get(lane)(data.data);
    } else if (data.type === 'done') {
      this.running = null;
      run.stopReading();
      data.seconds = (performance.now() - run.began) / 1000;
      // The whole text's size: a worker that counted a part saw only its own.
      data.bytes = run.total;
      run.resolve(data);
    } else {
      // After a trap the module's state is not to be trusted: new workers.
      this.fail(new AnalysisError(data.reason, data.message), data.reason === 'memory' || data.reason === 'internal');
    }
  }

  // Ends the analysis running with `error`; its workers too when `stop`.
  fail(error, stop = true) {
    const run = this.running;
    if (!run) return;
    this.running = null;
    run.stopReading();
    if (stop) this.stop();
    run.reject(error);
  }

  // Cancels the analysis running, if any: its promise is rejected with
  // reason 'cancelled'.
  cancel(why = 'cancelled') {
    if (!this.running) return false;
    this.fail(new AnalysisError('cancelled', why));
    return true;
  }

  busy() {
    return this.running !== null;
  }

  // Streams `blob` to the lane's worker as messages of `type`, keeping at
  // most inFlightMax bytes handed over and not yet counted. False when the
  // analysis ended meanwhile.
  async send(run, lane, blob, type) {
    const stream = blob.stream();
    let reader;
    let byob = true;
    try {
      reader = stream.getReader({ mode: 'byob' });
    } catch {
      reader = stream.getReader();
      byob = false;
    }
    run.readers.push(reader);
    for (;;) {
      const { value, done } = byob
        ? await reader.read(new Uint8Array(lane.spare.pop() || new ArrayBuffer(pieceSize)))
        : await reader.read();
      if (this.running !== run) return false;
      if (done) {
        if (value && value.buffer.byteLength === pieceSize) lane.spare.push(value.buffer);
        return true;
      }
      lane.inFlight += value.length;
      lane.worker.postMessage({ type, job: run.job, piece: value }, [value.buffer]);
      while (lane.inFlight > inFlightMax && this.running === run) {
        await new Promise((wake) => { lane.wake = wake; });
      }
      if (this.running !== run) return false;
    }
  }

  // Analyses `text` (a Blob or File) under `name` (the JSON's "file").
  // options: {letters, periods, kasiski, key: null | {cipher, period, crib,
  // withKey, mixed, language} (the key's words as typed, '' for none; the
  // language's name, a sample's language taking its place), language: null |
  // Blob, pieces: null | [sizes], parts: null | 1 | 2}. Resolves to {json,
  // report, language, bytes, head, memory, seconds, counting}; a fault in
  // the key's words rejects with reason 'options' and the command line's
  // usage message.
  analyse(text, name, options, progress) {
    this.cancel('another text was started');
    const job = ++this.jobs;
    const partCount = options.parts || (text.size >= partsFrom ? this.partsMax : 1);
    return new Promise((resolve, reject) => {
      const run = {
        job, resolve, reject, progress, began: performance.now(),
        counted: 0, total: text.size, readers: [], parts: new Map(),
        stopReading() {
          for (const reader of this.readers) reader.cancel().catch(() => {});
        },
      };
      this.running = run;
      const begin = {
        type: 'begin', job, letters: !!options.letters, periods: options.periods, kasiski: !!options.kasiski,
        key: options.key || null, language: false, pieces: options.pieces || null,
      };
      const lanes = [];
      for (let i = 0; i < partCount; ++i) lanes.push(this.lane(i));
      Promise.all(lanes).then(async (ready) => {
        if (this.running !== run) return;
        for (const lane of ready) {
          lane.inFlight = 0;
          lane.counting = false;
        }
        const language = options.language || null;
        const [first, ...others] = ready;
        first.worker.postMessage({ ...begin, language: !!language });
        // The cuts: part i is [cuts[i], cuts[i + 1]).
        const cuts = ready.map((_, i) => Math.floor((text.size * i) / ready.length));
        cuts.push(text.size);
        const counted = others.map((lane, i) => {
          lane.worker.postMessage(begin);
          return new Promise((done) => run.parts.set(lane, done));
        });
        if (language) {
          if (!await this.sendSample(run, first, language)) return;
          first.worker.postMessage({ type: 'language-end', job });
        }
        const reads = ready.map(async (lane, i) => {
          lane.counting = true;
          const ok = await this.send(run, lane, text.slice(cuts[i], cuts[i + 1]), 'text');
          if (ok && i > 0) lane.worker.postMessage({ type: 'part-end', job });
          return ok;
        });
        if (!(await Promise.all(reads)).every((ok) => ok)) return;
        for (const data of await Promise.all(counted)) {
          if (this.running !== run) return;
          first.worker.postMessage({ type: 'part', job, data }, [data.buffer]);
        }
        first.worker.postMessage({ type: 'end', job, name });
      }).catch((error) => {
        if (this.running !== run) return;
        if (error instanceof AnalysisError) {
          this.fail(error);
        } else if (error && /NotReadable|NotFound/.test(error.name)) {
          // The file could not be read (it moved, or its permission went):
          // the workers are sound.
          this.fail(new AnalysisError('read', String(error.message || error)), false);
        } else {
          this.fail(new AnalysisError('internal', String(error && error.message || error)));
        }
      });
    });
  }

  // Streams the language sample to the lane's worker a slice at a time
  // (File.slice), each counted before the next is read, until the worker
  // says it holds all the letters it learns from or the sample ends. False
  // when the analysis ended meanwhile.
  async sendSample(run, lane, sample) {
    lane.full = false;
    for (let at = 0; at < sample.size && !lane.full; at += sampleSlice) {
      if (!await this.send(run, lane, sample.slice(at, at + sampleSlice), 'language')) return false;
      while (lane.inFlight > 0 && this.running === run) {
        await new Promise((wake) => { lane.wake = wake; });
      }
      if (this.running !== run) return false;
    }
    return true;
  }

  // Reads `text` as an analysis reads it, and nothing else: the reference
  // the speed is measured against. Resolves to {bytes, seconds}.
  async read(text) {
    const began = performance.now();
    const reader = text.stream().getReader({ mode: 'byob' });
    let buffer = new ArrayBuffer(pieceSize);
    let bytes = 0;
    for (;;) {
      const { value, done } = await reader.read(new Uint8Array(buffer));
      if (done) break;
      bytes += value.length;
      buffer = value.buffer;
    }
    return { bytes, seconds: (performance.now() - began) / 1000 };
  }
}
