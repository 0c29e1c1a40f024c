// The file panel beside the window: a day's matches from a CSV file, as quillorn-batch computes
// them, in a Web Worker on this device (quillorn-batch-worker.js). The page loads it after the
// window has been painted, so that it never delays the window. The file is never sent
// anywhere; the result, which the worker writes into the site's private storage, is offered as
// a download named after it (or, where the browser can save to a file as it goes, written there
// piece by piece), the bad records are listed with quillorn-batch's own messages. The window
// itself is not touched.
(function() {
  'use strict';
  const SEPARATORS = [[',', '逗号'], [';', '分号'], ['\t', '制表符']];
  const ENCODINGS = [['utf-8', 'UTF-8'], ['gbk', 'GBK']];
  // The six odds in the order of the window's boxes 1, 2, 3, 5, 6, 7.
  const ODDS = ['概率1', '概率2', '概率3', '概率4', '概率5', '概率6'];

  // A new element with `properties` set and `children` appended.
  function element(tag, properties, children) {
    const node = document.createElement(tag);
    Object.assign(node, properties || {});
    for (const child of children || []) node.append(child);
    return node;
  }
  // A labelled list of [value, text] entries: [the label, the select].
  function choice(name, label, entries) {
    const select = element('select', {name: name},
                           entries.map(([value, text]) => element('option', {value: value, textContent: text})));
    return [element('label', {}, [label + ' ', select]), select];
  }

  // "day.csv" -> "day.out.csv", "odds" -> "odds.out.csv": the name quillorn-batch's examples use;
  // a result cut short (`partial`, the file not read to its end): "day.partial.out.csv".
  function outputName(name, partial) {
    const mark = partial ? '.partial.out' : '.out';
    const dot = name.lastIndexOf('.');
    return dot > 0 ? name.slice(0, dot) + mark + name.slice(dot) : name + mark + '.csv';
  }
  // Results are kept in the origin's private storage, in a folder of each page's own, named at
  // random, that the page holds a lock on while it lives; a page that starts removes the folders
  // of pages that are gone. Null where the browser has no private storage or no locks (the
  // result then comes in pieces the page holds).
  const RESULTS = 'quillorn-results';
  function resultFolder() {
    if (!navigator.storage || !navigator.storage.getDirectory || !navigator.locks || !window.crypto) return null;
    const name = [...crypto.getRandomValues(new Uint8Array(8))].map((b) => b.toString(16).padStart(2, '0')).join('');
    const held = new Promise((resolve) => {
      navigator.locks.request(RESULTS + '/' + name, () => {
        resolve(true);
        return new Promise(() => {});  // until the page goes
      }).catch(() => resolve(false));
    });
    held.then(async (ok) => {
      if (!ok) return;
      try {
        const results = await (await navigator.storage.getDirectory()).getDirectoryHandle(RESULTS, {create: true});
        const others = [];
        for await (const other of results.keys()) others.push(other);
        for (const other of others.filter((other) => other !== name)) {
          await navigator.locks.request(RESULTS + '/' + other, {ifAvailable: true}, (lock) =>
            lock && results.removeEntry(other, {recursive: true}).catch(() => {}));
        }
      } catch (error) {
        // nothing to remove now; the next page tries again
      }
    });
    return {name, held};
  }
  // The folder of `path` (folders, then a file's name) in the private storage.
  async function folderOf(path) {
    let folder = await navigator.storage.getDirectory();
    for (const name of path.slice(0, -1)) folder = await folder.getDirectoryHandle(name);
    return folder;
  }
  function removeResult(path) {
    folderOf(path).then((folder) => folder.removeEntry(path[path.length - 1])).catch(() => {});
  }

  // What an error says, for the summary.
  function reasonOf(error) {
    return (error && (error.message || error.name)) || String(error);
  }

  function build() {
    const [separatorLabel, separator] = choice('separator', '分隔符', SEPARATORS);
    const [encodingLabel, encoding] = choice('encoding', '编码', ENCODINGS);
    const header = element('input', {type: 'checkbox', name: 'header'});
    const file = element('input', {type: 'file', name: 'file', accept: '.csv,.txt,text/csv,text/plain'});
    const chosen = element('span', {className: 'chosen', textContent: '（未选择 CSV 文件）'});
    const [modeLabel, mode] = choice('mode', '赔率列', [['last', '最后六列'], ['names', '按列名']]);
    mode.disabled = true;
    const columnChoices = ODDS.map((odds) => choice('column', odds, []));
    const columns = columnChoices.map(([, select]) => select);
    // What is still to be chosen, where the header has fewer than six columns.
    const missing = element('p', {className: 'missing', hidden: true});
    const columnBox = element('div', {className: 'columns', hidden: true},
                              [...columnChoices.map(([label]) => label), missing]);
    const run = element('button', {type: 'button', name: 'run', textContent: '计算', disabled: true});
    // Where the browser can write a file as it goes, the result can go straight into one.
    const save = element('input', {type: 'checkbox', name: 'save'});
    const saveLabel = element('label', {hidden: !('showSaveFilePicker' in window)}, [save, ' 边算边存入文件']);
    const bar = element('progress', {max: 100, value: 0});
    const rate = element('span', {className: 'rate'});
    const progress = element('div', {className: 'progress', hidden: true}, [bar, ' ', rate]);
    const summary = element('p', {className: 'summary'});
    summary.setAttribute('aria-live', 'polite');
    const download = element('a', {className: 'download', hidden: true});
    const messages = element('ol', {className: 'messages'});
    const panel = element('section', {className: 'files'}, [
      element('h2', {textContent: '文件：一天的比赛'}),
      element('div', {className: 'drop'}, [element('label', {className: 'choose'}, ['选择文件', file]),
                                           ' 或拖到这里 ', chosen]),
      element('div', {className: 'options'}, [separatorLabel, encodingLabel,
                                              element('label', {}, [header, ' 首行是列名']), modeLabel]),
      columnBox, element('div', {}, [run, ' ', saveLabel]), progress, summary, download, messages]);
    panel.setAttribute('aria-label', '文件');
    return {panel, separator, encoding, header, file, chosen, mode, columns, columnBox, missing, run, save,
            bar, rate, progress, summary, download, messages};
  }

  function start() {
    const ui = build();
    document.body.append(ui.panel);
    let worker = null;
    let current = null;  // the chosen File
    let names = [];      // the header's fields, once the latest header request is answered
    let busy = false;
    let asking = false;  // the save dialog is open
    let url = null;
    let parts = [];      // the output so far, in pieces (for the download)
    const results = resultFolder();
    let resultCount = 0;
    let result = null;   // the path of the current (or last) result in the private storage
    // The file the current run writes as it goes, when one was chosen: {name, writable, writing
    // (the writes so far, in order), failed}.
    let saving = null;
    let lastId = 0;
    let headerId = 0;    // the latest header request and run: answers to older ones are dropped
    let runId = 0;

    // Sends `request` to the worker (started on first use) with a new id, which it returns.
    function post(request) {
      if (!worker) {
        worker = new Worker('quillorn-batch-worker.js');
        worker.onmessage = (event) => answer(event.data);
        worker.onerror = (event) => { event.preventDefault(); failed(event.message || '无法启动'); };
      }
      request.id = ++lastId;
      worker.postMessage(request);
      return request.id;
    }
    function options() {
      return {file: current, separator: ui.separator.value, encoding: ui.encoding.value};
    }
    // The six fields chosen (numbers from 1), or null for the last six of each record.
    function chosenColumns() {
      if (ui.mode.value !== 'names' || !ui.header.checked) return null;
      return ui.columns.map((select) => Number(select.value) + 1);
    }
    // The odds whose column is not chosen yet (none is, by itself, under a header of fewer than
    // six columns).
    function unchosen() {
      return ODDS.filter((odds, i) => ui.columns[i].value === '');
    }
    // Enables what may be used now.
    function refresh() {
      const named = ui.header.checked && current !== null;
      ui.mode.disabled = !named || busy;
      if (!named) ui.mode.value = 'last';
      ui.columnBox.hidden = ui.mode.value !== 'names';
      const open = names.length > 0 ? unchosen() : [];
      ui.missing.hidden = open.length === 0;
      ui.missing.textContent = '首行只有 ' + names.length + ' 列：请为 ' + open.join('、') + ' 各选一列';
      ui.run.disabled = current === null || busy || asking ||
                        (ui.mode.value === 'names' && (names.length === 0 || open.length > 0));
      for (const control of [ui.file, ui.separator, ui.encoding, ui.header, ui.save, ...ui.columns]) {
        control.disabled = busy;
      }
    }
    // The header's names into the six lists, the last six chosen (what the odds are without a
    // choice). Under fewer than six names nothing is chosen: a column used twice is the user's
    // choice, never the page's.
    function fillColumns() {
      const short = names.length < 6;
      ui.columns.forEach((select, i) => {
        const entries = names.map((name, n) => element('option', {value: String(n), textContent: (n + 1) + ': ' + name}));
        if (short) entries.unshift(element('option', {value: '', textContent: '（未选）'}));
        select.replaceChildren(...entries);
        select.value = short ? '' : String(names.length - 6 + i);
      });
    }
    // Asks for the chosen file's header; the lists wait empty until it comes.
    function askHeader() {
      names = [];
      fillColumns();
      headerId = current !== null && ui.header.checked ? post(Object.assign({type: 'header', name: current.name}, options())) : 0;
    }
    function choose(file) {
      current = file;
      ui.chosen.textContent = file.name;
      askHeader();
      refresh();
    }
    // Where the result goes: a file chosen now (when asked for) to write as the run goes, or
    // null for pieces kept for a download; false when no file was chosen.
    async function chooseOutput() {
      if (!ui.save.checked || !('showSaveFilePicker' in window)) return null;
      try {
        const handle = await window.showSaveFilePicker({suggestedName: outputName(current.name, false)});
        return {name: handle.name, writable: await handle.createWritable(), writing: Promise.resolve(), failed: false};
      } catch (error) {
        if (error.name !== 'AbortError') ui.summary.textContent = '无法存入文件：' + reasonOf(error);
        return false;
      }
    }
    async function begin() {
      // The last result stays until a new run starts: closing the save dialog keeps it.
      if (asking) return;
      asking = true;
      refresh();
      const target = await chooseOutput();
      asking = false;
      refresh();
      if (target === false) return;
      if (url) URL.revokeObjectURL(url);
      url = null;
      parts = [];
      if (result) removeResult(result);
      result = !target && results && await results.held ? [RESULTS, results.name, 'result-' + ++resultCount + '.csv'] : null;
      saving = target;
      ui.download.hidden = true;
      ui.summary.textContent = '';
      ui.messages.replaceChildren();
      busy = true;
      refresh();
      ui.bar.value = 0;
      ui.rate.textContent = '';
      ui.progress.hidden = false;
      runId = post(Object.assign({type: 'convert', name: current.name, header: ui.header.checked,
                                  columns: chosenColumns(), result: result}, options()));
    }
    // A piece of the output: into the file, or kept for the download; its buffer goes back.
    function output(piece) {
      const giveBack = () => { if (worker) worker.postMessage({type: 'spare', buffer: piece.buffer}, [piece.buffer]); };
      if (saving) {
        const target = saving;
        target.writing = target.writing.then(() => target.writable.write(piece)).then(giveBack);
        target.writing.catch((error) => writeFailed(target, error));
      } else {
        parts.push(new Blob([piece]));
        giveBack();
      }
    }
    // The file written as it goes failed (a full disk, the file removed): the run stops, what was
    // written is given up, and the panel is ready for the next run.
    function writeFailed(target, error) {
      if (target.failed) return;
      target.failed = true;
      target.writable.abort().catch(() => {});
      if (saving !== target) return;
      saving = null;
      stopWorker();
      busy = false;
      ui.progress.hidden = true;
      ui.summary.textContent = '无法写入 ' + target.name + '：' + reasonOf(error);
      ui.download.hidden = true;
      refresh();
    }
    function stopWorker() {
      if (worker) worker.terminate();
      worker = null;
    }
    async function done(data) {
      const target = saving;
      if (target) {
        // A file not read to its end is not left behind as if it were the whole result.
        try {
          await target.writing;
          await (data.status === 2 ? target.writable.abort() : target.writable.close());
        } catch (error) {
          writeFailed(target, error);
          return;
        }
        if (target.failed) return;
      }
      // The result, from the private storage where it was kept there.
      let problem = data.storeError;
      let file = null;
      if (!target && !problem) {
        try {
          file = data.stored ? await (await (await folderOf(result)).getFileHandle(result[result.length - 1])).getFile()
                             : new Blob(parts, {type: 'text/csv'});
        } catch (error) {
          problem = reasonOf(error);
        }
      }
      parts = [];
      saving = null;
      busy = false;
      ui.progress.hidden = true;
      const good = data.records - data.badRecords;
      ui.summary.textContent = '正确 ' + good + ' 条，有误 ' + data.badRecords + ' 条' +
                               (data.status === 2 ? '，未完成' : '') + '，用时 ' + data.seconds.toFixed(2) + ' 秒';
      ui.messages.replaceChildren(...data.messages.map((line) => element('li', {textContent: line})));
      if (data.moreMessages > 0) ui.messages.append(element('li', {textContent: '…… 另有 ' + data.moreMessages + ' 条'}));
      if (problem) {
        // No room left in the browser's storage, say: the run stopped there.
        ui.summary.textContent = '无法存放结果：' + problem;
        if (result) removeResult(result);
        result = null;
      } else if (target) {
        ui.download.removeAttribute('href');
        ui.download.removeAttribute('download');
        ui.download.textContent = (data.status === 2 ? '未完成，未存入 ' : '存入 ') + target.name;
        ui.download.hidden = false;
      } else if (data.status !== 2 || file.size > 0) {
        // A result cut short by a failed read says so in its name.
        url = URL.createObjectURL(file);
        ui.download.href = url;
        ui.download.download = outputName(current.name, data.status === 2);
        ui.download.textContent = '下载 ' + ui.download.download;
        ui.download.hidden = false;
      }
      refresh();
    }
    // The worker itself failed: its reason is shown, and the next request starts a new one.
    function failed(reason) {
      stopWorker();
      busy = false;
      ui.progress.hidden = true;
      ui.summary.textContent = '计算失败：' + (reason || '计算中止');
      if (saving) saving.writable.abort().catch(() => {});
      saving = null;
      refresh();
    }
    function answer(data) {
      if (data.type === 'output') {
        output(data.piece);
      } else if (data.type === 'failed') {
        failed(data.reason);
      } else if (data.id !== (data.type === 'header' ? headerId : runId)) {
        return;  // an answer to a request since replaced
      } else if (data.type === 'header') {
        names = data.names;
        if (data.error) ui.summary.textContent = '无法读取列名：' + data.error;
        fillColumns();
        refresh();
      } else if (data.type === 'progress') {
        const percent = data.size > 0 ? Math.floor(100 * data.bytesRead / data.size) : 0;
        ui.bar.value = percent;
        ui.rate.textContent = percent + '%  ' + Math.round(data.records / data.seconds) + ' 行/秒';
      } else if (data.type === 'done') {
        done(data);
      }
    }

    ui.file.addEventListener('change', () => { if (ui.file.files.length) choose(ui.file.files[0]); });
    ui.panel.addEventListener('dragover', (event) => { event.preventDefault(); });
    ui.panel.addEventListener('drop', (event) => {
      event.preventDefault();
      if (!busy && event.dataTransfer.files.length) choose(event.dataTransfer.files[0]);
    });
    // A file dropped beside the panel would make the browser open it, leaving the page and the
    // work: it is refused there (other drags are the browser's as ever).
    for (const type of ['dragover', 'drop']) {
      window.addEventListener(type, (event) => {
        if (ui.panel.contains(event.target) || !event.dataTransfer || !event.dataTransfer.types.includes('Files')) return;
        event.preventDefault();
        event.dataTransfer.dropEffect = 'none';
      });
    }
    // Leaving or reloading the page during a run asks first.
    window.addEventListener('beforeunload', (event) => {
      if (!busy) return;
      event.preventDefault();
      event.returnValue = '';
    });
    for (const control of [ui.separator, ui.encoding, ui.header]) control.addEventListener('change', () => { askHeader(); refresh(); });
    for (const control of [ui.mode, ...ui.columns]) control.addEventListener('change', refresh);
    ui.run.addEventListener('click', begin);
    refresh();
  }

  // The page loads this script once the window is on the screen (app/web/page.js).
  start();
})();
