// The window before its program has arrived: scripts/build-web inlines this after the window's
// markup in index.html (allowed by its hash in the page's policy), so it runs before the first
// paint. It fits the window to a narrow screen, so that the window never jumps; and until the
// program has adopted the window it stands in for the window's keys: Tab and Shift+Tab go round
// the window's Tab order (the markup's data-tab-order), a box reached by Tab has its text
// selected, Enter never presses the button, and a click on the button (or Space on it) is kept,
// to be handled once the program is there. The boxes' text fields come into the boxes, and the
// program and the page's manifest are asked for, just after the first paint; the fields take
// typing as they are; a paste waits for the program's paste rule, where the caret was. The
// window's rules hold for its controls only. The table of the window's keys is here, for the
// program's page script too.
(function() {
  'use strict';
  const area = document.querySelector('#screen > .window');
  if (!area) return;
  const screen = area.parentNode;

  // The window keeps its geometry; on a screen narrower than it, it is scaled down as a whole.
  function fit() {
    const width = area.offsetWidth;
    const height = area.offsetHeight;
    const scale = Math.min(1, document.documentElement.clientWidth / width);
    area.style.transform = scale < 1 ? 'scale(' + scale + ')' : '';
    screen.style.width = Math.floor(width * scale) + 'px';
    screen.style.height = Math.floor(height * scale) + 'px';
    // Centred on the page, the window may start half a pixel into one: it goes back to a whole
    // one, as a desktop window lies on the screen's pixels.
    screen.style.left = screen.style.top = '';
    const place = screen.getBoundingClientRect();
    screen.style.left = -(place.left - Math.floor(place.left)) + 'px';
    screen.style.top = -(place.top - Math.floor(place.top)) + 'px';
  }
  fit();
  window.addEventListener('resize', function() {
    if (area.isConnected) fit();
  });

  // The window's keys (0 Tab, 1 Esc, 2 Enter, 3 F1, 4 any other), each as the browser's `key`,
  // and as the `code` and legacy `keyCode` where an engine leaves the key "Unidentified"
  // (WebKitGTK's Shift+Tab: code "Tab", keyCode 9):
  //   {key: 'Tab'} -> 0   {key: 'Unidentified', code: 'Tab', keyCode: 9} -> 0
  //   {key: 'Esc'} -> 1   {key: 'Unidentified', code: 'KeyA', keyCode: 65} -> 4
  const KEYS = [[['Tab'], 'Tab', 9], [['Escape', 'Esc'], 'Escape', 27],
                [['Enter'], 'Enter', 13], [['F1'], 'F1', 112]];
  function windowKey(event) {
    const unidentified = !event.key || event.key === 'Unidentified';
    for (let i = 0; i < KEYS.length; ++i) {
      const [names, code, keyCode] = KEYS[i];
      if (names.indexOf(event.key) >= 0) return i;
      if (unidentified && (event.code === code || (!event.code && event.keyCode === keyCode))) return i;
    }
    return 4;
  }

  const order = area.dataset.tabOrder.split(' ').map(Number);
  const clicks = [];
  const pastes = [];
  let ready = false;

  // The creation index of the window's control holding `element`, or -1.
  function indexOf(element) {
    const control = element && element.closest ? element.closest('[data-control]') : null;
    return control && control.parentNode === area ? Number(control.dataset.control) : -1;
  }
  // Puts each box's text field, kept in a template by the markup, into its box, and focuses
  // the first stop if nothing has the focus yet; once. Done when the window has been painted,
  // since building the fields would hold the first paint back; the program calls it too before
  // it checks the window.
  let placed = false;
  function placeBoxes() {
    if (placed) return;
    placed = true;
    for (const template of area.querySelectorAll(':scope > .box > template')) {
      template.replaceWith(template.content);
    }
    // The focus starts on the first stop, as the desktop window's does. (Not by the markup's
    // autofocus, which WebKit applies late and over a focus the person has given meanwhile.)
    if (order.length && (!document.activeElement || document.activeElement === document.body)) {
      const first = area.querySelector(':scope > [data-control="' + order[0] + '"]');
      const target = first && (first.tagName === 'DIV' ? first.firstElementChild : first);
      if (target) target.focus();  // a markup without it fails the program's check, with its report
    }
  }
  // A key or a press on a box in the moment before the fields are placed places them first,
  // so that the key goes to the first stop and the press to the box pressed.
  area.addEventListener('mousedown', function(event) {
    if (placed) return;
    placeBoxes();
    const index = indexOf(event.target);
    const control = index >= 0 ? event.target.closest('[data-control]') : null;
    if (control && control.tagName === 'DIV' && control.className === 'box') {
      event.preventDefault();  // the press would take the focus to the page: the box had no field
      control.firstElementChild.focus();
    }
  }, true);

  // The program's script, its module, the page's manifest and its further icons are asked for
  // only once the window's first frame is on the screen: each request before it held that frame
  // back on a machine of few cores. (The tab's icon stays in the markup: a page naming none by
  // its load gets the browser's request for /favicon.ico instead.) The markup keeps the links in
  // a template; the module's is a preload, the same fetch as the script's own for it, so that
  // the two come down together and the module only once.
  function loadProgram() {
    const later = document.getElementById('later');
    if (later) later.replaceWith(later.content);
    if (!screen.dataset.program) return;
    const script = document.createElement('script');
    script.src = screen.dataset.program;
    document.body.appendChild(script);
  }

  // Calls `then` once, when the window's first frame is on the screen: the browser's first
  // paint entry, or two frames on where it has no paint timing; at once for a page not shown,
  // which paints no frame; after a second at the latest.
  function afterTheFirstFrame(then) {
    let done = false;
    function once() {
      if (done) return;
      done = true;
      then();
    }
    if (document.visibilityState === 'hidden') return once();
    document.addEventListener('visibilitychange', function() {
      if (document.visibilityState === 'hidden') once();
    });
    const types = window.PerformanceObserver && PerformanceObserver.supportedEntryTypes;
    if (types && types.indexOf('paint') >= 0) {
      new PerformanceObserver(function(list, observer) {
        observer.disconnect();
        setTimeout(once, 0);
      }).observe({type: 'paint', buffered: true});
    } else {
      requestAnimationFrame(function() {
        requestAnimationFrame(function() { setTimeout(once, 0); });
      });
    }
    setTimeout(once, 1000);
  }
  afterTheFirstFrame(function() {
    placeBoxes();
    loadProgram();
  });

  // Focuses control `index` as Tab does: a box with its whole text selected.
  function focus(index) {
    placeBoxes();
    const control = area.querySelector(':scope > [data-control="' + index + '"]');
    if (control.tagName !== 'DIV') return control.focus();
    control.firstElementChild.focus();
    control.firstElementChild.select();
  }

  document.addEventListener('keydown', function(event) {
    if (ready || event.isComposing) return;
    placeBoxes();
    const current = indexOf(document.activeElement);
    if (current < 0) return;
    const key = windowKey(event);
    if (key === 0 && !event.ctrlKey && !event.altKey && !event.metaKey) {
      event.preventDefault();
      const at = order.indexOf(current);
      const step = event.shiftKey ? order.length - 1 : 1;
      focus(order[at < 0 ? (event.shiftKey ? order.length - 1 : 0) : (at + step) % order.length]);
    } else if (key === 2 && document.activeElement.tagName === 'BUTTON') {
      event.preventDefault();  // the window's button is no default button
    }
  }, true);
  area.addEventListener('click', function(event) {
    if (ready) return;
    const index = indexOf(event.target);
    if (index >= 0 && event.target.closest('[data-control]').tagName === 'BUTTON') clicks.push(index);
  });

  area.addEventListener('paste', function(event) {
    const input = event.target;
    if (ready || input.tagName !== 'INPUT' || input.readOnly || !event.clipboardData) return;
    event.preventDefault();
    // What goes in is the program's to say: the selection goes now, as a paste takes it, and the
    // pasted line comes where the caret then stands.
    input.setRangeText('', input.selectionStart, input.selectionEnd, 'end');
    pastes.push({index: indexOf(input), text: event.clipboardData.getData('text/plain'),
                 at: input.selectionStart});
  }, true);

  window.QuillornEarly = {
    windowKey: windowKey,
    placeBoxes: placeBoxes,
    // Called by the program once the window is its own: the pastes and then the clicks kept
    // until then, each in order.
    ready: function() {
      ready = true;
      return {pastes: pastes.splice(0), clicks: clicks.splice(0)};
    },
  };
})();
