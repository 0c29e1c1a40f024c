// The page side of the window (ui/web/page_calls.h): the elements of the page's markup the C++
// window checks and adopts, and the browser's events handed to it (ui/web/page_events.cpp)
// before the browser acts on them. Nothing of the window is written here: places, sizes, texts,
// alignment, read-only flags, the Tab order and the names all come from the C++ side.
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
    // Code page 936 bytes that the browser's GBK decoder reads as the program does.
    gbkText: function(pointer, length) {
      const bytes = HEAPU8.subarray(pointer, pointer + length);
      try {
        return new TextDecoder('gbk').decode(bytes);
      } catch (e) {
        // No GBK decoder at all: ASCII as it is, the rest unreadable.
        return String.fromCharCode.apply(null, Array.from(bytes, b => b < 0x80 ? b : 0xFFFD));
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
    // The window's key (ui/window_keys.h: 0 Tab, 1 Esc, 2 Enter, 3 F1, 4 any other) of a key
    // event, by the table of the page's early script (app/web/early.js), read alike in every
    // engine.
    windowKey: function(event) {
      return window['QuillornEarly']['windowKey'](event);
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
      if (!event.clipboardData) return;
      const line = QuillornPage.pastedLine(index, event.clipboardData.getData('text/plain'));
      if (line === null) return;
      event.preventDefault();
      if (!document.execCommand('insertText', false, line)) {
        input.setRangeText(line, input.selectionStart, input.selectionEnd, 'end');
        input.dispatchEvent(new Event('input', {bubbles: true}));
      }
    },
    // What of `text` a paste puts into box `index` by the window's rule, or null where the box
    // takes no paste (or the program has ended).
    pastedLine: function(index, text) {
      if (QuillornPage.ended) return null;
      const units = _malloc(text.length * 2 + 2);
      if (!units) return null;
      for (let i = 0; i < text.length; ++i) HEAPU16[(units >> 1) + i] = text.charCodeAt(i);
      const kept = QuillornPage.call(function() {
        return _quillorn_paste(index, units, text.length);
      });
      _free(units);
      return kept < 0 ? null : text.substring(0, kept);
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

  quillorn_page_find_window__deps: ['$QuillornPage'],
  quillorn_page_find_window: function(caption, captionLength, width, height) {
    const host = document.getElementById('screen');
    const area = host ? host.querySelector(':scope > .window') : null;
    const early = window['QuillornEarly'];
    if (early && early['placeBoxes']) early['placeBoxes']();  // the boxes' text fields
    if (!area || area.offsetWidth !== width || area.offsetHeight !== height ||
        document.title !== QuillornPage.text(caption, captionLength)) {
      return 0;
    }
    QuillornPage.window = area;
    QuillornPage.controls = [];
    return 1;
  },

  // The markup's element of a control, checked against what the program's definition says.
  quillorn_page_adopt_control__deps: ['$QuillornPage'],
  quillorn_page_adopt_control: function(index, kind, left, top, width, height, text, textLength,
                                        centred, readOnly, name, nameLength, gbk) {
    const control = QuillornPage.window.querySelector(':scope > [data-control="' + index + '"]');
    if (!control || control.offsetLeft !== left || control.offsetTop !== top ||
        control.offsetWidth !== width || control.offsetHeight !== height) {
      return 0;
    }
    const wanted = gbk ? QuillornPage.gbkText(text, textLength) : QuillornPage.text(text, textLength);
    const named = gbk ? QuillornPage.gbkText(name, nameLength) : QuillornPage.text(name, nameLength);
    const inner = control.children.length === 1 ? control.firstElementChild : null;
    let same;
    if (kind === 0) {
      same = control.tagName === 'DIV' && control.className === (centred ? 'label centred' : 'label') &&
             inner !== null && inner.tagName === 'SPAN' && inner.textContent === wanted;
    } else if (kind === 1) {
      same = control.tagName === 'DIV' && control.className === 'box' && inner !== null &&
             inner.tagName === 'INPUT' && inner.type === 'text' && inner.readOnly === !!readOnly &&
             inner.getAttribute('aria-label') === named;
    } else {
      same = control.tagName === 'BUTTON' && control.className === 'button' &&
             control.type === 'button' && control.textContent === wanted &&
             control.getAttribute('aria-label') === named;
    }
    if (!same) return 0;
    if (kind === 1) {
      inner.addEventListener('paste', function(event) { QuillornPage.paste(index, inner, event); });
    }
    if (kind === 2) {
      control.addEventListener('click', function() {
        QuillornPage.call(function() { _quillorn_click(index); });
      });
    }
    QuillornPage.controls[index] = control;
    return 1;
  },

  quillorn_page_control_count__deps: ['$QuillornPage'],
  quillorn_page_control_count: function() {
    return QuillornPage.window.querySelectorAll(':scope > [data-control]').length;
  },

  quillorn_page_line_height__deps: ['$QuillornPage'],
  quillorn_page_line_height: function() {
    const probe = document.createElement('span');
    probe.className = 'probe';
    probe.textContent = '\u6982\u7387Ag';
    QuillornPage.window.appendChild(probe);
    // In the window's own pixels: on a narrow screen the page has scaled the window down.
    const area = QuillornPage.window;
    const scale = area.getBoundingClientRect().height / area.offsetHeight;
    const height = Math.ceil(probe.getBoundingClientRect().height / scale - 1e-6);
    probe.remove();
    return height;
  },

  quillorn_page_place_line__deps: ['$QuillornPage'],
  quillorn_page_place_line: function(index, boxHeight, top, height) {
    const control = QuillornPage.controls[index];
    if (control.offsetHeight !== boxHeight) control.style.height = boxHeight + 'px';
    const input = control.firstElementChild;
    input.style.top = top + 'px';
    input.style.setProperty('--line', height + 'px');  // its text is scaled (window.css)
  },

  // The window's keys and clicks are the program's from now on; the page's early script
  // (app/web/early.js) stops standing in, and the pastes and clicks it kept are handled once the
  // start is over, in order: each paste by the window's paste rule, each click once.
  quillorn_page_window_ready__deps: ['$QuillornPage'],
  quillorn_page_window_ready: function() {
    QuillornPage.listen();
    // A control the person focused before the program came keeps the focus: the window is
    // active from the start.
    QuillornPage.active = QuillornPage.inWindow(document.activeElement);
    QuillornPage.window.dataset.ready = '';
    const kept = window['QuillornEarly']['ready']();
    if (Module['onWindowReady']) Module['onWindowReady'](QuillornPage.window);
    const pastes = kept['pastes'], clicks = kept['clicks'];
    if (pastes.length || clicks.length) {
      setTimeout(function() {
        for (const paste of pastes) {
          const input = QuillornPage.controls[paste['index']].firstElementChild;
          const line = QuillornPage.pastedLine(paste['index'], paste['text']);
          const at = Math.min(paste['at'], input.value.length);
          if (line !== null) input.setRangeText(line, at, at, 'end');
        }
        for (const index of clicks) QuillornPage.call(function() { _quillorn_click(index); });
      }, 0);
    }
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

  quillorn_page_focused__deps: ['$QuillornPage'],
  quillorn_page_focused: function() {
    return QuillornPage.inWindow(document.activeElement) ? QuillornPage.indexOf(document.activeElement) : -1;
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
  quillorn_page_fatal_report: function(caption, captionLength, text, textLength, gbk) {
    const read = gbk ? QuillornPage.gbkText : QuillornPage.text;
    QuillornPage.ended = true;
    if (QuillornPage.window) {
      QuillornPage.window.inert = true;
    } else {
      // A start that failed leaves no window: the page's markup goes, as nothing is shown.
      const early = window['QuillornEarly'];
      if (early) early.ready();
      const markup = document.querySelector('#screen > .window');
      if (markup) markup.remove();
    }
    const report = QuillornPage.element('dialog', 'report');
    report.setAttribute('role', 'alertdialog');
    const title = QuillornPage.element('div', 'caption', 'report-caption', read(caption, captionLength));
    const body = QuillornPage.element('div', 'body');
    const icon = QuillornPage.element('span', 'error-icon');
    icon.setAttribute('aria-hidden', 'true');
    const message = QuillornPage.element('p', 'message', 'report-text', read(text, textLength));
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
