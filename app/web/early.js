// The window before its program has arrived: scripts/build-web inlines this after the window's
// markup in index.html (allowed by its hash in the page's policy), so it runs before the first
// paint. It fits the window to a narrow screen, so that the window never jumps; and until the
// program has adopted the window it stands in for the window's keys: Tab and Shift+Tab go round
// the window's Tab order (the markup's data-tab-order), Enter never presses the button, and a
// click on the button (or Space on it) is kept, to be handled once the program is there. The
// boxes take typing and paste as they are. The window's rules hold for its controls only.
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

  const order = area.dataset.tabOrder.split(' ').map(Number);
  const clicks = [];
  let ready = false;

  // The creation index of the window's control holding `element`, or -1.
  function indexOf(element) {
    const control = element && element.closest ? element.closest('[data-control]') : null;
    return control && control.parentNode === area ? Number(control.dataset.control) : -1;
  }
  function focus(index) {
    const control = area.querySelector(':scope > [data-control="' + index + '"]');
    (control.tagName === 'DIV' ? control.firstElementChild : control).focus();
  }

  document.addEventListener('keydown', function(event) {
    if (ready || event.isComposing) return;
    const current = indexOf(document.activeElement);
    if (current < 0) return;
    if (event.key === 'Tab' && !event.ctrlKey && !event.altKey && !event.metaKey) {
      event.preventDefault();
      const at = order.indexOf(current);
      const step = event.shiftKey ? order.length - 1 : 1;
      focus(order[at < 0 ? (event.shiftKey ? order.length - 1 : 0) : (at + step) % order.length]);
    } else if (event.key === 'Enter' && document.activeElement.tagName === 'BUTTON') {
      event.preventDefault();  // the window's button is no default button
    }
  }, true);
  area.addEventListener('click', function(event) {
    if (ready) return;
    const index = indexOf(event.target);
    if (index >= 0 && event.target.closest('[data-control]').tagName === 'BUTTON') clicks.push(index);
  });

  // Called by the program once the window is its own: the clicks kept until then, in order.
  window.QuillornEarly = {
    ready: function() {
      ready = true;
      return clicks.splice(0);
    },
  };
})();
