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
    window.addEventListener('resize', function() { if (area.isConnected) fit(area); });
    // The file panel, and the store for use without the network, come once the window is on
    // the screen, so that they never delay the window.
    requestAnimationFrame(function() {
      setTimeout(function() {
        const panel = document.createElement('script');
        panel.src = 'file_panel.js';
        document.head.append(panel);
        if ('serviceWorker' in navigator && location.protocol !== 'file:') {
          navigator.serviceWorker.register('service-worker.js').catch(function() {});
        }
      }, 0);
    });
  };
})();
