// The browser's side of the code page 936 table (ui/web/code_page_936_pairs_web.cpp), for the
// page and for its worker alike.
mergeInto(LibraryManager.library, {
  quillorn_js_gbk_pairs: function(out) {
    const bytes = new Uint8Array(126 * 190 * 2);
    let n = 0;
    for (let lead = 0x81; lead <= 0xFE; ++lead) {
      for (let trail = 0x40; trail <= 0xFE; ++trail) {
        if (trail === 0x7F) continue;
        bytes[n++] = lead;
        bytes[n++] = trail;
      }
    }
    let text;
    try {
      text = new TextDecoder('gbk').decode(bytes);
    } catch (e) {
      return 0;  // no GBK decoder in this browser
    }
    if (text.length !== 126 * 190) return 0;
    for (let i = 0; i < text.length; ++i) HEAPU16[(out >> 1) + i] = text.charCodeAt(i);
    return 1;
  },

  // Read at once (the conversion that asks cannot wait), as bytes through the one charset that
  // hands every byte over as it is.
  quillorn_js_code_page_936_file: function(out) {
    try {
      const request = new XMLHttpRequest();
      request.open('GET', 'code-page-936.bin', false);
      request.overrideMimeType('text/plain; charset=x-user-defined');
      request.send();
      const text = request.responseText;
      if (request.status !== 200 || text.length !== 126 * 190 * 2) return 0;
      for (let i = 0; i < 126 * 190; ++i) {
        HEAPU16[(out >> 1) + i] = (text.charCodeAt(2 * i) & 0xFF) | (text.charCodeAt(2 * i + 1) & 0xFF) << 8;
      }
      return 1;
    } catch (e) {
      return 0;
    }
  },
});
