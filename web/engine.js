// The page's side of the worker (worker.js): one analysis at a time, each
// a promise; starting another or cancelling ends the one running at once, by
// ending its worker (a new one starts for the next). The text is read here
// with File.stream() and its pieces handed to the worker as they come, so
// that reading and counting go on at once.
//
// Served, the page loads worker.js and coincidence.wasm beside it. The
// single-file page carries both inside itself (the blocks #worker-source and
// #wasm-base64) and starts the worker from a Blob URL, which works from disk.

// A failed or cancelled analysis: reason is 'cancelled', 'language',
// 'memory', 'read', 'options', 'load' or 'internal'.
export class AnalysisError extends Error {
  constructor(reason, message) {
    super(message);
    this.reason = reason;
  }
}

// The bytes read and handed to the worker but not yet counted, at most: the
// reading waits while more are in flight.
const inFlightMax = 4 << 20;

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
    this.worker = null;
    this.ready = null;     // a promise of the started worker
    this.running = null;   // {job, resolve, reject, progress}
    this.jobs = 0;
    this.wasm = null;      // a promise of the module's bytes
    this.workerUrl = null;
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

  start() {
    if (this.ready) return this.ready;
    const worker = new Worker(this.url());
    this.worker = worker;
    this.ready = this.bytes().then((bytes) => new Promise((resolve, reject) => {
      worker.onmessage = (event) => {
        if (event.data.type === 'ready') {
          worker.onmessage = (e) => this.message(e.data);
          resolve(worker);
        } else {
          reject(new AnalysisError('load', event.data.message));
        }
      };
      worker.onerror = (event) => reject(new AnalysisError('load', event.message || 'the worker did not start'));
      worker.postMessage({ type: 'init', wasm: bytes.slice(0) });
    }));
    this.ready.catch(() => this.stop());
    return this.ready;
  }

  // Ends the worker, and with it whatever it was doing.
  stop() {
    if (this.worker) this.worker.terminate();
    this.worker = null;
    this.ready = null;
  }

  message(data) {
    const run = this.running;
    if (!run || data.job !== run.job) return;
    if (data.type === 'fed') {
      run.inFlight -= data.size;
      if (data.size > 0 && run.isText) {
        run.counted += data.size;
        if (run.progress) run.progress(run.counted, run.total);
      }
      if (run.wake) {
        const wake = run.wake;
        run.wake = null;
        wake();
      }
      return;
    }
    this.running = null;
    run.stopReading();
    if (data.type === 'done') {
      data.seconds = (performance.now() - run.began) / 1000;
      run.resolve(data);
    } else {
      // After a trap the module's state is not to be trusted: a new worker.
      if (data.reason === 'memory' || data.reason === 'internal') this.stop();
      run.reject(new AnalysisError(data.reason, data.message));
    }
  }

  // Cancels the analysis running, if any: its promise is rejected with
  // reason 'cancelled'.
  cancel(why = 'cancelled') {
    const run = this.running;
    if (!run) return false;
    this.running = null;
    run.stopReading();
    this.stop();
    run.reject(new AnalysisError('cancelled', why));
    return true;
  }

  busy() {
    return this.running !== null;
  }

  // Streams `blob` to the worker as messages of `type`, keeping at most
  // inFlightMax bytes handed over and not yet counted.
  async send(run, worker, blob, type) {
    const reader = blob.stream().getReader();
    run.reader = reader;
    for (;;) {
      const { value, done } = await reader.read();
      if (this.running !== run) return false;
      if (done) return true;
      run.inFlight += value.length;
      worker.postMessage({ type, job: run.job, piece: value }, [value.buffer]);
      while (run.inFlight > inFlightMax && this.running === run) {
        await new Promise((wake) => { run.wake = wake; });
      }
      if (this.running !== run) return false;
    }
  }

  // Analyses `text` (a Blob or File) under `name` (the JSON's "file").
  // options: {letters, periods, key: null | {cipher, period}, language: null | Blob,
  // pieces: null | [sizes]}. Resolves to {json, report, extras, bytes, head,
  // memory, seconds}.
  analyse(text, name, options, progress) {
    this.cancel('another text was started');
    const job = ++this.jobs;
    return new Promise((resolve, reject) => {
      const run = {
        job, resolve, reject, progress, began: performance.now(), inFlight: 0, wake: null,
        counted: 0, total: text.size, isText: false, reader: null,
        stopReading() {
          if (this.reader) this.reader.cancel().catch(() => {});
          if (this.wake) this.wake();
        },
      };
      this.running = run;
      this.start().then(async (worker) => {
        if (this.running !== run) return;
        worker.onerror = (event) => {
          if (this.running !== run) return;
          this.running = null;
          run.stopReading();
          this.stop();
          reject(new AnalysisError('internal', event.message || 'the worker stopped'));
        };
        const language = options.language || null;
        worker.postMessage({
          type: 'begin', job, letters: !!options.letters, periods: options.periods,
          key: options.key || null, language: !!language, pieces: options.pieces || null,
        });
        try {
          if (language) {
            if (!await this.send(run, worker, language, 'language')) return;
            worker.postMessage({ type: 'language-end', job });
          }
          run.isText = true;
          if (!await this.send(run, worker, text, 'text')) return;
          worker.postMessage({ type: 'end', job, name });
        } catch (error) {
          if (this.running !== run) return;
          this.running = null;
          run.stopReading();
          reject(new AnalysisError('read', String(error && error.message || error)));
        }
      }, (error) => {
        if (this.running !== run) return;
        this.running = null;
        reject(error instanceof AnalysisError ? error : new AnalysisError('load', String(error)));
      });
    });
  }

  // Reads `text` as an analysis reads it, and nothing else: the reference
  // the speed is measured against. Resolves to {bytes, seconds}.
  async read(text) {
    const began = performance.now();
    const reader = text.stream().getReader();
    let bytes = 0;
    for (;;) {
      const { value, done } = await reader.read();
      if (done) break;
      bytes += value.length;
    }
    return { bytes, seconds: (performance.now() - began) / 1000 };
  }
}
