// The page around the window: it fits the window to a narrow screen as a whole, and it lets the
// browser keep the site for use without the network. Runs before the program starts.
(function() {
  // The window keeps its geometry; on a screen narrower than it, it is scaled down as a whole.
  function fit(area) {
    const screen = area.parentNode;
    const width = area.offsetWidth;
    const height = area.offsetHeight;
    const room = document.documentElement.clientWidth;
    const scale = Math.min(1, room / width);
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
  Module['onWindowShown'] = function(area) {
    fit(area);
    // What the page has beside the window (the file panel) comes after it.
    window.quillornWindowShown = true;
    document.dispatchEvent(new Event('quillorn-window-shown'));
    window.addEventListener('resize', function() { if (area.isConnected) fit(area); });
    // The store for use without the network is filled once the window is on the screen, so
    // that it never delays the window.
    if ('serviceWorker' in navigator && location.protocol !== 'file:') {
      requestAnimationFrame(function() {
        setTimeout(function() {
          navigator.serviceWorker.register('service-worker.js').catch(function() {});
        }, 0);
      });
    }
  };
})();
