// The page side of the window (ui/web/page_calls.h): the elements the C++ window asks for, and
// the browser's events handed to it (ui/web/page_events.cpp) before the browser acts on them.
// Nothing of the window is written here: places, sizes, texts, alignment, read-only flags, the
// Tab order and the names all come from the C++ side.
mergeInto(LibraryManager.library, {
  $QuillornPage: {
    window: null,    // the window's client area
    controls: [],    // the control elements, by creation index
    ended: false,    // after a fatal report or the end: no more input
    // Calls into the program unless it has ended; its end unwinds out of the call.
    call: function(routine) {
      if (QuillornPage.ended) return 0;
      try {
        return routine();
      } catch (e) {
        if (e === 'unwind' || e instanceof ExitStatus) return 0;
        throw e;
      }
    },
    text: function(pointer, length) {
      let s = '';
      for (let i = 0; i < length; i += 8192) {
        const end = Math.min(length, i + 8192);
        s += String.fromCharCode.apply(null, HEAPU16.subarray((pointer >> 1) + i, (pointer >> 1) + end));
      }
      return s;
    },
    // A new element of `className`, with `id` and `text` where given.
    element: function(tag, className, id, text) {
      const element = document.createElement(tag);
      element.className = className;
      if (id) element.id = id;
      if (text !== undefined) element.textContent = text;
      return element;
    },
    indexOf: function(element) {
      const control = element && element.closest ? element.closest('[data-control]') : null;
      return control ? Number(control.dataset.control) : -1;
    },
    // True for the window's client area and what is in it. The window's key, pointer and focus
    // rules hold there alone; the rest of the page follows the browser's own conventions.
    inWindow: function(node) {
      return !!(QuillornPage.window && node && node.nodeType === 1 && QuillornPage.window.contains(node));
    },
    // The window's keys (ui/window_keys.h: 0 Tab, 1 Esc, 2 Enter, 3 F1, 4 any other), each as
    // the browser's `key`, and as the `code` and legacy `keyCode` where an engine leaves the key
    // "Unidentified" (WebKitGTK's Shift+Tab: code "Tab", keyCode 9):
    //   {key: 'Tab'} -> 0   {key: 'Unidentified', code: 'Tab', keyCode: 9} -> 0
    //   {key: 'Esc'} -> 1   {key: 'Unidentified', code: 'KeyA', keyCode: 65} -> 4
    KEYS: [[['Tab'], 'Tab', 9], [['Escape', 'Esc'], 'Escape', 27],
           [['Enter'], 'Enter', 13], [['F1'], 'F1', 112]],
    windowKey: function(event) {
      const unidentified = !event.key || event.key === 'Unidentified';
      for (let i = 0; i < QuillornPage.KEYS.length; ++i) {
        const [names, code, keyCode] = QuillornPage.KEYS[i];
        if (names.indexOf(event.key) >= 0) return i;
        if (unidentified && (event.code === code || (!event.code && event.keyCode === keyCode))) return i;
      }
      return 4;
    },
    // The window is active while one of its controls has the focus. When the focus comes in
    // from elsewhere (the file panel, the browser's own Tab order, a page where nothing had it),
    // the window gives it to the control it remembered, as a desktop window on activation; a
    // control that a pointer press focuses keeps it.
    active: false,
    pressed: -1,  // the control a pointer press is focusing
    activate: function() {
      QuillornPage.active = true;
      QuillornPage.call(function() { _quillorn_activated(); });
    },
    // A paste into box `index`: the browser's own (Chromium turns each line break into a space)
    // gives way to the window's rule, the pasted text up to its first line break, put in over
    // the selection as a paste is.
    paste: function(index, input, event) {
      if (QuillornPage.ended || !event.clipboardData) return;
      const text = event.clipboardData.getData('text/plain');
      const units = _malloc(text.length * 2 + 2);
      if (!units) return;
      for (let i = 0; i < text.length; ++i) HEAPU16[(units >> 1) + i] = text.charCodeAt(i);
      const kept = QuillornPage.call(function() {
        return _quillorn_paste(index, units, text.length);
      });
      _free(units);
      if (kept < 0) return;
      event.preventDefault();
      const line = text.substring(0, kept);
      if (!document.execCommand('insertText', false, line)) {
        input.setRangeText(line, input.selectionStart, input.selectionEnd, 'end');
        input.dispatchEvent(new Event('input', {bubbles: true}));
      }
    },
    listening: false,
    listen: function() {
      if (QuillornPage.listening) return;
      QuillornPage.listening = true;
      document.addEventListener('keydown', function(event) {
        if (!QuillornPage.inWindow(event.target)) return;
        if (QuillornPage.ended) {
          event.preventDefault();
          return;
        }
        if (event.isComposing) return;
        const modifiers = (event.shiftKey ? 1 : 0) | (event.ctrlKey ? 2 : 0) |
                          (event.altKey ? 4 : 0) | (event.metaKey ? 8 : 0);
        const focused = QuillornPage.indexOf(document.activeElement);
        const key = QuillornPage.windowKey(event);
        if (QuillornPage.call(function() { return _quillorn_key(focused, key, modifiers); })) {
          event.preventDefault();
        }
      }, true);
      document.addEventListener('mousedown', function(event) {
        QuillornPage.pressed = -1;
        if (!QuillornPage.inWindow(event.target)) return;
        const index = QuillornPage.indexOf(event.target);
        let y = 0;
        if (index >= 0) {
          const control = QuillornPage.controls[index];
          const rect = control.getBoundingClientRect();
          y = Math.floor((event.clientY - rect.top) * control.offsetHeight / rect.height);
        }
        if (QuillornPage.call(function() { return _quillorn_pointer_down(index, y); })) {
          QuillornPage.pressed = index;
          return;
        }
        event.preventDefault();  // no focus, no caret, no selection
        if (!QuillornPage.active) QuillornPage.activate();
      }, true);
      document.addEventListener('focusin', function(event) {
        if (!QuillornPage.inWindow(event.target) || QuillornPage.active) return;
        if (QuillornPage.indexOf(event.target) === QuillornPage.pressed) {
          QuillornPage.active = true;
        } else {
          QuillornPage.activate();
        }
        QuillornPage.pressed = -1;
      });
      document.addEventListener('focusout', function(event) {
        if (!QuillornPage.inWindow(event.target) || QuillornPage.inWindow(event.relatedTarget)) return;
        QuillornPage.active = false;
        const index = QuillornPage.indexOf(event.target);
        QuillornPage.call(function() { _quillorn_deactivated(index); });
      });
      // Back on a page where nothing has the focus: the window is activated.
      window.addEventListener('focus', function() {
        const focused = document.activeElement;
        if (!QuillornPage.active && (!focused || focused === document.body)) QuillornPage.activate();
      });
    },
  },

  quillorn_page_create_window__deps: ['$QuillornPage'],
  quillorn_page_create_window: function(caption, captionLength, width, height) {
    const host = document.getElementById('screen');
    if (!host) return 0;
    document.title = QuillornPage.text(caption, captionLength);
    const area = document.createElement('div');
    area.className = 'window';
    area.style.visibility = 'hidden';  // laid out, so that a line can be measured
    area.style.width = width + 'px';
    area.style.height = height + 'px';
    host.appendChild(area);
    QuillornPage.window = area;
    QuillornPage.controls = [];
    QuillornPage.listen();
    return 1;
  },

  quillorn_page_create_control__deps: ['$QuillornPage'],
  quillorn_page_create_control: function(index, kind, left, top, width, height, text, textLength,
                                         centred, readOnly, name, nameLength) {
    let control;
    if (kind === 0) {
      control = document.createElement('div');
      control.className = centred ? 'label centred' : 'label';
      const line = document.createElement('span');
      line.textContent = QuillornPage.text(text, textLength);
      control.appendChild(line);
    } else if (kind === 1) {
      control = document.createElement('div');
      control.className = 'box';
      const input = document.createElement('input');
      input.type = 'text';
      input.readOnly = !!readOnly;
      // A full keyboard, which has "." in every language: a decimal keypad shows "," on
      // decimal-comma phones, and "2,10" reads as 2.
      input.inputMode = 'text';
      input.autocomplete = 'off';
      input.spellcheck = false;
      input.setAttribute('autocapitalize', 'off');
      input.setAttribute('autocorrect', 'off');
      input.setAttribute('aria-label', QuillornPage.text(name, nameLength));
      input.addEventListener('paste', function(event) { QuillornPage.paste(index, input, event); });
      control.appendChild(input);
    } else {
      control = document.createElement('button');
      control.type = 'button';
      control.className = 'button';
      control.textContent = QuillornPage.text(text, textLength);
      control.setAttribute('aria-label', QuillornPage.text(name, nameLength));
      control.addEventListener('click', function() {
        QuillornPage.call(function() { _quillorn_click(index); });
      });
    }
    control.dataset.control = index;
    control.style.left = left + 'px';
    control.style.top = top + 'px';
    control.style.width = width + 'px';
    control.style.height = height + 'px';
    QuillornPage.window.appendChild(control);
    QuillornPage.controls[index] = control;
    return 1;
  },

  quillorn_page_line_height__deps: ['$QuillornPage'],
  quillorn_page_line_height: function() {
    const probe = document.createElement('span');
    probe.className = 'probe';
    probe.textContent = '\u6982\u7387Ag';
    QuillornPage.window.appendChild(probe);
    const height = Math.ceil(probe.getBoundingClientRect().height);
    probe.remove();
    return height;
  },

  quillorn_page_place_line__deps: ['$QuillornPage'],
  quillorn_page_place_line: function(index, top, height) {
    const input = QuillornPage.controls[index].firstChild;
    input.style.top = top + 'px';
    input.style.setProperty('--line', height + 'px');  // its text is scaled (quillorn.css)
  },

  quillorn_page_show_window__deps: ['$QuillornPage'],
  quillorn_page_show_window: function() {
    QuillornPage.window.style.visibility = '';
    if (Module['onWindowShown']) Module['onWindowShown'](QuillornPage.window);
  },

  quillorn_page_remove_window__deps: ['$QuillornPage'],
  quillorn_page_remove_window: function() {
    if (QuillornPage.window) QuillornPage.window.remove();
    QuillornPage.window = null;
    QuillornPage.controls = [];
  },

  quillorn_page_can_close: function() {
    return window.matchMedia('(display-mode: standalone)').matches ||
           window.matchMedia('(display-mode: minimal-ui)').matches ? 1 : 0;
  },

  quillorn_page_close__deps: ['$QuillornPage'],
  quillorn_page_close: function(code) {
    QuillornPage.ended = true;
    window.close();
  },

  quillorn_page_focus__deps: ['$QuillornPage'],
  quillorn_page_focus: function(index) {
    const control = QuillornPage.controls[index];
    if (!control) return;
    QuillornPage.active = true;
    (control.tagName === 'DIV' ? control.firstChild : control).focus();
  },

  quillorn_page_select_all__deps: ['$QuillornPage'],
  quillorn_page_select_all: function(index) {
    QuillornPage.controls[index].firstChild.select();
  },

  quillorn_page_text_length__deps: ['$QuillornPage'],
  quillorn_page_text_length: function(index) {
    return QuillornPage.controls[index].firstChild.value.length;
  },

  quillorn_page_read_text__deps: ['$QuillornPage'],
  quillorn_page_read_text: function(index, out) {
    const value = QuillornPage.controls[index].firstChild.value;
    const base = out >> 1;
    for (let i = 0; i < value.length; ++i) HEAPU16[base + i] = value.charCodeAt(i);
  },

  quillorn_page_write_text__deps: ['$QuillornPage'],
  quillorn_page_write_text: function(index, text, length) {
    const input = QuillornPage.controls[index].firstChild;
    input.value = QuillornPage.text(text, length);
    // As a desktop edit box: the caret before the first character, the view at the start (a box
    // with the focus keeps its old scroll otherwise, and may show the end of a wide text).
    input.setSelectionRange(0, 0);
    input.scrollLeft = 0;
  },

  quillorn_page_fatal_report__deps: ['$QuillornPage'],
  quillorn_page_fatal_report: function(caption, captionLength, text, textLength) {
    QuillornPage.ended = true;
    if (QuillornPage.window) QuillornPage.window.inert = true;
    const report = QuillornPage.element('dialog', 'report');
    report.setAttribute('role', 'alertdialog');
    const title = QuillornPage.element('div', 'caption', 'report-caption',
                                       QuillornPage.text(caption, captionLength));
    const body = QuillornPage.element('div', 'body');
    const icon = QuillornPage.element('span', 'error-icon');
    icon.setAttribute('aria-hidden', 'true');
    const message = QuillornPage.element('p', 'message', 'report-text',
                                         QuillornPage.text(text, textLength));
    body.appendChild(icon);
    body.appendChild(message);
    const ok = document.createElement('button');
    ok.type = 'button';
    ok.textContent = 'OK';
    ok.addEventListener('click', function() { report.close(); });
    report.setAttribute('aria-labelledby', 'report-caption');
    report.setAttribute('aria-describedby', 'report-text');
    report.appendChild(title);
    report.appendChild(body);
    report.appendChild(ok);
    document.body.appendChild(report);
    report.showModal();
    ok.focus();
  },
});
