// The worker's side of the page's file mode: the page posts a job, the batch (worker.cpp) runs
// it, and the answers go back as messages. The file is read in pieces with FileReaderSync, so a
// large file costs no more memory than a small one; the output goes into a Blob piece by piece
// (the browser keeps a large one out of the page's memory), and nothing leaves the device.
//
//   page -> {type: 'header', file, separator, encoding}   the first record's fields
//        <- {type: 'header', names}
//   page -> {type: 'convert', file, name, separator, encoding, header, columns}
//        <- {type: 'progress', bytesRead, size, records, seconds}  now and then
//        <- {type: 'done', status, records, badRecords, messages, moreMessages, output, seconds}
var quillornJob = null;

(function() {
  // Messages shown at most; the rest are counted.
  const kMessagesShown = 1000;
  // Progress goes to the page at most this often (milliseconds).
  const kProgressEvery = 100;
  const kEncodings = {'utf-8': 0, 'gbk': 1};
  const queue = [];
  let ready = false;

  function Job(file) {
    this.file = file;
    this.offset = 0;
    this.readError = '';
    this.reader = new FileReaderSync();
    this.parts = [];
    this.messages = [];
    this.moreMessages = 0;
    this.names = [];
    this.records = 0;
    this.badRecords = 0;
    this.start = performance.now();
    this.lastProgress = this.start;
    this.decoder = new TextDecoder();
  }
  Job.prototype.read = function(buffer, capacity) {
    if (this.offset >= this.file.size) return 0;
    try {
      const piece = this.reader.readAsArrayBuffer(this.file.slice(this.offset, this.offset + capacity));
      HEAPU8.set(new Uint8Array(piece), buffer);
      this.offset += piece.byteLength;
      return piece.byteLength;
    } catch (error) {
      this.readError = error.message || String(error);
      return -1;
    }
  };
  Job.prototype.output = function(bytes) {
    this.parts.push(new Blob([bytes]));
  };
  Job.prototype.message = function(bytes) {
    const text = this.decoder.decode(bytes);
    for (const line of text.split('\n')) {
      if (line === '') continue;
      if (this.messages.length < kMessagesShown) this.messages.push(line);
      else ++this.moreMessages;
    }
  };
  Job.prototype.progress = function(bytesRead, records) {
    const now = performance.now();
    if (now - this.lastProgress < kProgressEvery) return;
    this.lastProgress = now;
    postMessage({type: 'progress', bytesRead: bytesRead, size: this.file.size, records: records,
                 seconds: (now - this.start) / 1000});
  };

  // A zero-terminated UTF-8 copy of `text` on the heap; the caller frees it.
  function heapText(text) {
    const size = lengthBytesUTF8(text) + 1;
    const pointer = _malloc(size);
    stringToUTF8(text, pointer, size);
    return pointer;
  }

  function run(request) {
    quillornJob = new Job(request.file);
    const separator = request.separator.charCodeAt(0);
    const encoding = kEncodings[request.encoding];
    if (request.type === 'header') {
      _quillorn_worker_header(separator, encoding);
      postMessage({type: 'header', names: quillornJob.names});
      return;
    }
    const name = heapText(request.name);
    const columns = heapText(request.columns || '');
    const status = _quillorn_worker_convert(name, separator, encoding, request.header ? 1 : 0, columns);
    _free(name);
    _free(columns);
    const job = quillornJob;
    postMessage({type: 'done', status: status, records: job.records, badRecords: job.badRecords,
                 messages: job.messages, moreMessages: job.moreMessages,
                 output: new Blob(job.parts, {type: 'text/csv'}),
                 seconds: (performance.now() - job.start) / 1000});
  }

  // One job at a time, each with its own state, none kept after it.
  function take(request) {
    try {
      run(request);
    } finally {
      quillornJob = null;
    }
  }
  self.onmessage = function(event) {
    if (ready) take(event.data);
    else queue.push(event.data);
  };
  Module['onRuntimeInitialized'] = function() {
    ready = true;
    while (queue.length) take(queue.shift());
  };
})();
