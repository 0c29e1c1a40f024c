// The file panel beside the window: a day's matches from a CSV file, as quillorn-batch computes
// them, in a Web Worker on this device (quillorn-batch-worker.js). The page loads it after the
// window has been painted, so that it never delays the window. The file is never sent
// anywhere; the result is offered as a download named after it, the bad records are listed
// with quillorn-batch's own messages. The window itself is not touched.
(function() {
  'use strict';
  const SEPARATORS = [[',', '逗号'], [';', '分号'], ['\t', '制表符']];
  const ENCODINGS = [['utf-8', 'UTF-8'], ['gbk', 'GBK']];
  // The six odds in the order of the window's boxes 1, 2, 3, 5, 6, 7.
  const ODDS = ['概率1', '概率2', '概率3', '概率4', '概率5', '概率6'];

  function element(tag, properties, children) {
    const node = document.createElement(tag);
    Object.assign(node, properties || {});
    for (const child of children || []) node.append(child);
    return node;
  }
  function choice(name, label, entries) {
    const select = element('select', {name: name},
                           entries.map(([value, text]) => element('option', {value: value, textContent: text})));
    return [element('label', {}, [label + ' ', select]), select];
  }

  // "day.csv" -> "day.out.csv", "odds" -> "odds.out.csv": the name quillorn-batch's examples use.
  function outputName(name) {
    const dot = name.lastIndexOf('.');
    return dot > 0 ? name.slice(0, dot) + '.out' + name.slice(dot) : name + '.out.csv';
  }
  // One column of the --columns list: a name, quoted as in a CSV file where it must be; a name
  // of digits alone would read as a field number, so that one goes as its number.
  function columnText(name, number) {
    if (/^[0-9]+$/.test(name)) return String(number);
    return /[",\r\n]/.test(name) ? '"' + name.replace(/"/g, '""') + '"' : name;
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
    const columnBox = element('div', {className: 'columns', hidden: true}, columnChoices.map(([label]) => label));
    const run = element('button', {type: 'button', name: 'run', textContent: '计算', disabled: true});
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
      columnBox, element('div', {}, [run]), progress, summary, download, messages]);
    panel.setAttribute('aria-label', '文件');
    return {panel, separator, encoding, header, file, chosen, mode, columns, columnBox, run, bar,
            rate, progress, summary, download, messages};
  }

  function start() {
    const ui = build();
    document.body.append(ui.panel);
    let worker = null;
    let current = null;  // the chosen File
    let names = [];      // the header's fields, when asked for
    let busy = false;
    let url = null;
    let parts = [];      // the output so far, in pieces

    function post(request) {
      if (!worker) {
        worker = new Worker('quillorn-batch-worker.js');
        worker.onmessage = (event) => answer(event.data);
      }
      worker.postMessage(request);
    }
    function options() {
      return {file: current, separator: ui.separator.value, encoding: ui.encoding.value};
    }
    function columnsText() {
      if (ui.mode.value !== 'names' || !ui.header.checked) return '';
      return ui.columns.map((select) => columnText(names[Number(select.value)], Number(select.value) + 1)).join(',');
    }
    function refresh() {
      const named = ui.header.checked && current !== null;
      ui.mode.disabled = !named || busy;
      if (!named) ui.mode.value = 'last';
      ui.columnBox.hidden = ui.mode.value !== 'names';
      ui.run.disabled = current === null || busy || (ui.mode.value === 'names' && names.length === 0);
      for (const control of [ui.file, ui.separator, ui.encoding, ui.header, ...ui.columns]) control.disabled = busy;
    }
    // The header's names into the six lists, the last six chosen (what the odds are without a choice).
    function fillColumns() {
      ui.columns.forEach((select, i) => {
        select.replaceChildren(...names.map((name, n) =>
          element('option', {value: String(n), textContent: (n + 1) + ': ' + name})));
        select.value = String(Math.max(0, names.length - 6 + i));
      });
    }
    // The lists wait empty until the worker has read the header.
    function askHeader() {
      names = [];
      fillColumns();
      if (current !== null && ui.header.checked) post(Object.assign({type: 'header'}, options()));
    }
    function choose(file) {
      current = file;
      ui.chosen.textContent = file.name;
      askHeader();
      refresh();
    }
    function begin() {
      busy = true;
      refresh();
      ui.summary.textContent = '';
      ui.messages.replaceChildren();
      ui.download.hidden = true;
      if (url) URL.revokeObjectURL(url);
      url = null;
      parts = [];
      ui.bar.value = 0;
      ui.rate.textContent = '';
      ui.progress.hidden = false;
      post(Object.assign({type: 'convert', name: current.name, header: ui.header.checked,
                          columns: columnsText()}, options()));
    }
    function answer(data) {
      if (data.type === 'header') {
        names = data.names;
        fillColumns();
        refresh();
      } else if (data.type === 'output') {
        parts.push(new Blob([data.piece]));
        worker.postMessage({type: 'spare', buffer: data.piece.buffer}, [data.piece.buffer]);
      } else if (data.type === 'progress') {
        const percent = data.size > 0 ? Math.floor(100 * data.bytesRead / data.size) : 0;
        ui.bar.value = percent;
        ui.rate.textContent = percent + '%  ' + Math.round(data.records / data.seconds) + ' 行/秒';
      } else if (data.type === 'done') {
        busy = false;
        ui.progress.hidden = true;
        const good = data.records - data.badRecords;
        ui.summary.textContent = '正确 ' + good + ' 条，有误 ' + data.badRecords + ' 条' +
                                 (data.status === 2 ? '，未能读完' : '') + '，用时 ' + data.seconds.toFixed(2) + ' 秒';
        ui.messages.replaceChildren(...data.messages.map((line) => element('li', {textContent: line})));
        if (data.moreMessages > 0) ui.messages.append(element('li', {textContent: '…… 另有 ' + data.moreMessages + ' 条'}));
        url = URL.createObjectURL(new Blob(parts, {type: 'text/csv'}));
        parts = [];
        ui.download.href = url;
        ui.download.download = outputName(current.name);
        ui.download.textContent = '下载 ' + ui.download.download;
        ui.download.hidden = false;
        refresh();
      }
    }

    ui.file.addEventListener('change', () => { if (ui.file.files.length) choose(ui.file.files[0]); });
    ui.panel.addEventListener('dragover', (event) => { event.preventDefault(); });
    ui.panel.addEventListener('drop', (event) => {
      event.preventDefault();
      if (!busy && event.dataTransfer.files.length) choose(event.dataTransfer.files[0]);
    });
    for (const control of [ui.separator, ui.encoding, ui.header]) control.addEventListener('change', () => { askHeader(); refresh(); });
    ui.mode.addEventListener('change', refresh);
    ui.run.addEventListener('click', begin);
    refresh();
  }

  // The page loads this script once the window is on the screen (app/web/page.js).
  start();
})();
