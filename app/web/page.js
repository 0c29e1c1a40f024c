// The page around the window: once the program has the window, the file panel is loaded and
// the browser is let keep the site for use without the network. Runs before the program starts.
(function() {
  Module['onWindowReady'] = function() {
    // They come once the window is on the screen and the program has it, so that they never
    // delay either.
    requestAnimationFrame(function() {
      setTimeout(function() {
        const style = document.createElement('link');
        style.rel = 'stylesheet';
        style.href = 'file_panel.css';
        document.head.append(style);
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
