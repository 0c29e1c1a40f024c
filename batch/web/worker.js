// The worker's side of the page's file mode: the page posts a job, the batch (worker.cpp) runs
// it, and the answers go back as messages. The file is read as a stream: the batch waits for
// each piece (its stack put aside by Asyncify), into one buffer used again and again, so that a
// large file costs no more memory than a small one. The output is written as it comes into a
// file of the origin's private storage (a synchronous access handle), which the page offers for
// download: on the disk, not in any process's memory, in every engine (a Blob of the pieces
// grew with the result in Firefox's page and in Chromium's browser process). Where that file
// cannot be had (no private storage, as in some private windows), or where the page writes the
// result into a file of the user's itself, the output goes to the page piece by piece. Nothing
// leaves the device.
//
//   page -> {type: 'header', id, file, name, separator, encoding}   the first record's fields
//        <- {type: 'header', id, names, error}
//   page -> {type: 'convert', id, file, name, separator, encoding, header, columns, result}
//           columns: the six odds fields (numbers from 1), or null for the last six
//           result: the path of the file to write in the private storage (folders, then the
//           file's name), or null for pieces
//        <- {type: 'output', piece}                             the output, piece by piece
//   page -> {type: 'spare', buffer}                          each piece's buffer, given back
//        <- {type: 'progress', id, bytesRead, size, records, seconds}  now and then
//        <- {type: 'done', id, status, records, badRecords, messages, moreMessages, seconds,
//            stored, storeError}   stored: the output is in the result file; storeError: why
//                                  writing it failed (the run ended there)
//        <- {type: 'failed', id, reason}    the batch itself failed; the worker takes no more
var quillornJob = null;

(function() {
  // Messages shown at most; the rest are counted.
  const kMessagesShown = 1000;
  // Progress goes to the page at most this often (milliseconds).
  const kProgressEvery = 100;
  const kEncodings = {'utf-8': 0, 'gbk': 1};
  // The most the stream is asked for at once.
  const kStreamPiece = 4 << 20;
  // An output buffer holds the largest piece the batch hands over (4 MB and part of a chunk).
  const kOutputBuffer = 5 << 20;
  const queue = [];
  let ready = false;
  const spareBuffers = [];  // output buffers the page has given back
  let working = false;

  function Job(file) {
    this.file = file;
    this.readError = '';
    // Where the browser allows it, the stream reads into one buffer again and again (a reader
    // that brings its own buffer): nothing is left for the garbage collector.
    try {
      this.stream = file.stream().getReader({mode: 'byob'});
      this.spare = new ArrayBuffer(kStreamPiece);
    } catch (error) {
      this.stream = file.stream().getReader();
      this.spare = null;
    }
    this.piece = null;     // what the stream gave last, from `used` on not yet handed over
    this.used = 0;
    this.delivered = 0;    // bytes the stream has given
    this.ended = false;
    this.messages = [];
    this.moreMessages = 0;
    this.names = [];
    this.records = 0;
    this.badRecords = 0;
    this.start = performance.now();
    this.lastProgress = this.start;
    this.decoder = new TextDecoder();
    this.result = null;    // the result file's access handle, or null for pieces
    this.written = 0;
    this.storeError = '';
  }
  // Up to `capacity` bytes of the file into the heap at `buffer`: the count, 0 at the end, -1
  // when the browser cannot read it (the reason in readError).
  Job.prototype.read = async function(buffer, capacity) {
    let filled = 0;
    if (this.readError) return -1;
    if (this.storeError) return 0;  // the result cannot be kept: nothing more is read
    try {
      while (filled < capacity) {
        if (this.piece === null || this.used === this.piece.length) {
          if (this.ended) break;
          // A reader with its own buffer gets it back, detached from what it was, with each read.
          if (this.piece !== null && this.spare !== null) this.spare = this.piece.buffer;
          this.piece = null;
          const next = await (this.spare !== null ? this.stream.read(new Uint8Array(this.spare))
                                                  : this.stream.read());
          if (next.done) {
            this.ended = true;
            // A file cut short or removed on the disk since it was chosen may end early without
            // an error (Chromium, Firefox and WebKit each do so in some case): that is a failed
            // read, not the end of the file.
            if (this.delivered < this.file.size) {
              throw new Error('only ' + this.delivered + ' of its ' + this.file.size +
                              ' bytes could be read (was it changed on the disk?)');
            }
            break;
          }
          this.piece = next.value;
          this.delivered += this.piece.length;
          this.used = 0;
        }
        const n = Math.min(capacity - filled, this.piece.length - this.used);
        HEAPU8.set(this.piece.subarray(this.used, this.used + n), buffer + filled);
        this.used += n;
        filled += n;
      }
      return filled;
    } catch (error) {
      // What was read before the failure goes first; the failure comes with the next read.
      this.readError = error.message || String(error) || 'the browser could not read the file';
      return filled > 0 ? filled : -1;
    }
  };
  // Each piece of output into the result file, or to the page, which gathers the pieces while
  // the worker goes on and gives each buffer back to be used again.
  Job.prototype.output = function(bytes) {
    if (this.result !== null) {
      if (this.storeError) return;
      try {
        if (this.result.write(bytes, {at: this.written}) !== bytes.length) throw new Error('the disk is full');
        this.written += bytes.length;
      } catch (error) {
        this.storeError = error.message || error.name || String(error);
      }
      return;
    }
    let buffer = spareBuffers.pop();
    if (buffer === undefined || buffer.byteLength < bytes.length) {
      buffer = new ArrayBuffer(Math.max(bytes.length, kOutputBuffer));
    }
    const piece = new Uint8Array(buffer, 0, bytes.length);
    piece.set(bytes);
    postMessage({type: 'output', piece: piece}, [buffer]);
  };
  // One message of the batch ("NAME:LINE: what" and its line end): listed, or past the first
  // kMessagesShown only counted.
  Job.prototype.message = function(bytes) {
    const text = this.decoder.decode(bytes).replace(/\n$/, '');
    if (this.messages.length < kMessagesShown) this.messages.push(text);
    else ++this.moreMessages;
  };
  // How far the batch has got, to the page at most every kProgressEvery milliseconds.
  Job.prototype.progress = function(bytesRead, records) {
    const now = performance.now();
    if (now - this.lastProgress < kProgressEvery) return;
    this.lastProgress = now;
    postMessage({type: 'progress', id: this.id, bytesRead: bytesRead, size: this.file.size, records: records,
                 seconds: (now - this.start) / 1000});
  };

  // The file at `path` (folders, then the file's name) in the origin's private storage, empty,
  // with a synchronous access handle to write it; null where the browser has none.
  async function openResult(path) {
    if (!path || !navigator.storage || !navigator.storage.getDirectory) return null;
    try {
      let folder = await navigator.storage.getDirectory();
      for (const name of path.slice(0, -1)) folder = await folder.getDirectoryHandle(name, {create: true});
      const file = await folder.getFileHandle(path[path.length - 1], {create: true});
      if (!file.createSyncAccessHandle) return null;
      const access = await file.createSyncAccessHandle();
      // Older WebKit answered with promises; the writes must be done when the batch goes on.
      if (typeof access.getSize() !== 'number') {
        access.close();
        return null;
      }
      access.truncate(0);
      return access;
    } catch (error) {
      return null;  // no private storage here: the pieces go to the page
    }
  }

  // A zero-terminated UTF-8 copy of `text` on the heap; the caller frees it.
  function heapText(text) {
    const size = lengthBytesUTF8(text) + 1;
    const pointer = _malloc(size);
    stringToUTF8(text, pointer, size);
    return pointer;
  }

  async function run(request) {
    quillornJob = new Job(request.file);
    quillornJob.id = request.id;
    const separator = request.separator.charCodeAt(0);
    const encoding = kEncodings[request.encoding];
    const name = heapText(request.name);
    if (request.type === 'header') {
      await ccall('quillorn_worker_header', null, ['number', 'number', 'number'], [name, separator, encoding],
                  {async: true});
      _free(name);
      postMessage({type: 'header', id: request.id, names: quillornJob.names,
                   error: quillornJob.readError || quillornJob.messages.join('\n')});
      return;
    }
    let columns = 0;
    if (request.columns) {
      columns = _malloc(4 * request.columns.length);
      HEAPU32.set(request.columns, columns >> 2);
    }
    const job = quillornJob;
    job.result = await openResult(request.result);
    const status = await ccall('quillorn_worker_convert', 'number',
                               ['number', 'number', 'number', 'number', 'number'],
                               [name, separator, encoding, request.header ? 1 : 0, columns], {async: true});
    _free(name);
    _free(columns);
    const stored = job.result !== null;
    if (stored) {
      // Closed before the page is told: it opens the file at once.
      try {
        job.result.flush();
      } catch (error) {
        if (!job.storeError) job.storeError = error.message || error.name || String(error);
      }
      job.result.close();
      job.result = null;
    }
    postMessage({type: 'done', id: request.id, status: status, records: job.records, badRecords: job.badRecords,
                 messages: job.messages, moreMessages: job.moreMessages,
                 seconds: (performance.now() - job.start) / 1000, stored: stored, storeError: job.storeError});
  }

  // One job at a time, each with its own state, none kept after it.
  async function work() {
    while (queue.length) {
      const request = queue.shift();
      try {
        await run(request);
      } catch (error) {
        // The batch itself failed (a trap, no memory): the page is told, and this worker is not
        // used again.
        postMessage({type: 'failed', id: request.id, reason: error.message || String(error)});
        queue.length = 0;
        return;
      } finally {
        quillornJob.stream.cancel().catch(() => {});  // the header needs only the first record
        if (quillornJob.result !== null) quillornJob.result.close();
        quillornJob = null;
      }
    }
    working = false;
  }
  function take() {
    if (ready && !working && queue.length) {
      working = true;
      work();
    }
  }
  self.onmessage = function(event) {
    if (event.data.type === 'spare') {
      spareBuffers.push(event.data.buffer);
      return;
    }
    queue.push(event.data);
    take();
  };
  // The WebAssembly could not be loaded or the batch trapped: the page is told, and this worker
  // takes no more.
  Module['onAbort'] = function(what) {
    postMessage({type: 'failed', reason: String(what)});
  };
  Module['onRuntimeInitialized'] = function() {
    ready = true;
    take();
  };
})();
