// What the batch in the worker asks of the browser (worker.cpp's imports); the state they work
// on is the current job of worker.js.
mergeInto(LibraryManager.library, {
  // The batch waits here, its stack put aside (Asyncify), while the browser reads the next piece.
  quillorn_js_read__deps: ['$Asyncify'],
  quillorn_js_read: function(buffer, capacity) {
    return Asyncify.handleSleep(function(wakeUp) {
      quillornJob.read(buffer, capacity).then(wakeUp);
    });
  },
  quillorn_js_read_error: function(buffer, capacity) {
    stringToUTF8(quillornJob.readError, buffer, capacity);
  },
  quillorn_js_output: function(bytes, size) {
    quillornJob.output(HEAPU8.subarray(bytes, bytes + size));
  },
  quillorn_js_message: function(bytes, size) {
    quillornJob.message(HEAPU8.subarray(bytes, bytes + size));
  },
  quillorn_js_progress: function(bytesRead, records) {
    quillornJob.progress(bytesRead, records);
  },
  quillorn_js_counts: function(records, badRecords) {
    quillornJob.records = records;
    quillornJob.badRecords = badRecords;
  },
  quillorn_js_header_field: function(text, count, utf16) {
    quillornJob.names.push(utf16 ? new TextDecoder('utf-16le').decode(HEAPU8.subarray(text, text + 2 * count))
                                 : new TextDecoder().decode(HEAPU8.subarray(text, text + count)));
  },
});
