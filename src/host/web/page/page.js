// The page around the game: the splash with a progress bar while the game loads and compiles, the
// music fetched after the first frame, the first tap (fullscreen, landscape, sound, the motion
// sensors' permission), the phone's back key, the rotate card, leaving the page and coming back, the
// saved game's download, checked upload and persistent storage, offline play, and the page's own
// texts in the player's language.
"use strict";

// The page's texts: Spanish in the page, the other languages from the catalogs in po/ (build.json).
// The browser's languages choose until the game has started; then the game's choice (its setting,
// the language row of "Más opciones") holds.
var pageTexts = {
  catalogs: {},
  language: "es",
  /** The first of `wanted` (language tags, best first) the page has, else Spanish. */
  pick: function (wanted) {
    var have = Object.keys(pageTexts.catalogs);
    for (var i = 0; i < wanted.length; i++) {
      var tag = String(wanted[i]), base = tag.split("-")[0];
      if (base === "es") return "es";
      var match = have.filter(function (c) { return c === tag || c.split("-")[0] === base; })[0];
      if (match) return match;
    }
    return "es";
  },
  /** Shows the page in `language`: each marked element's Spanish words and labels, translated. */
  use: function (language) {
    pageTexts.language = language;
    document.documentElement.lang = language;
    document.querySelectorAll("[data-text]").forEach(function (el) {
      var node = el.firstChild;
      if (!node || node.nodeType !== Node.TEXT_NODE) return;
      if (el.llaveroSource === undefined) el.llaveroSource = node.nodeValue.trim();
      node.nodeValue = tr(el.llaveroSource);
    });
    document.querySelectorAll("[data-text-label]").forEach(function (el) {
      if (el.llaveroLabel === undefined) el.llaveroLabel = el.getAttribute("aria-label");
      el.setAttribute("aria-label", tr(el.llaveroLabel));
    });
  },
  /** The game's language once it runs (it may have changed on "Más opciones"). */
  followGame: function () {
    if (!Module._llavero_language) return;
    var language = Module.UTF8ToString(Module._llavero_language());
    if (language && language !== pageTexts.language) pageTexts.use(language);
  },
};
/** How a Spanish text of the page reads in the page's language. */
function tr(text) {
  var catalog = pageTexts.catalogs[pageTexts.language];
  return (catalog && catalog[text]) || text;
}

var Module = {
  canvas: document.getElementById("canvas"),
  // ?scene=NAME starts there instead of the main menu, as the desktop's --scene does.
  arguments: (function () {
    var scene = new URLSearchParams(location.search).get("scene");
    return scene ? ["--scene", scene] : [];
  })(),
  print: function (text) { console.log(text); },
  printErr: function (text) { console.error(text); },
  locateFile: function (path) { return path; },
  // Sound clips still on their way after the first frame (see pre.js and the mixer); clip -> true.
  llaveroLater: { list: [], pending: {} },
};

// The save is asked to be kept for good (persistent storage: the browser then never evicts it to make
// room) after the first tap or the first save, whichever comes first; the "⋮" panel says which it got.
var keepAsked = false;
function keepSave() {
  if (keepAsked || !(navigator.storage && navigator.storage.persist)) return;
  keepAsked = true;
  navigator.storage.persist().then(showKept, function () {});
}
Module.llaveroSaved = keepSave;
function showKept() {
  var line = document.getElementById("kept");
  if (!(navigator.storage && navigator.storage.persisted)) {
    line.textContent = tr("Este navegador puede borrar tu partida si le falta espacio: descárgala como copia.");
    return;
  }
  navigator.storage.persisted().then(function (kept) {
    line.textContent = tr(kept ? "Este navegador guarda tu partida para siempre."
                               : "Este navegador puede borrar tu partida si le falta espacio: descárgala como copia.");
  });
}

/** Resolves once the splash's pictures are decoded and the browser has painted the page (or, where
 * it does not tell, after two seconds). */
var splashShown = (function () {
  var shown = null;
  return function () {
    if (shown) return shown;
    var pictures = Array.prototype.slice.call(document.querySelectorAll("#loading img"));
    var decoded = Promise.all(pictures.map(function (img) { return img.decode().catch(function () {}); }));
    var painted = new Promise(function (done) {
      try {
        new PerformanceObserver(function (list, observer) {
          if (!list.getEntriesByName("first-contentful-paint").length) return;
          observer.disconnect();
          done();
        }).observe({ type: "paint", buffered: true });
      } catch (e) { /* no paint timing: the timeout below */ }
    });
    shown = Promise.race([Promise.all([decoded, painted]), new Promise(function (late) { setTimeout(late, 2000); })]);
    return shown;
  };
})();

// What the page fetched itself (the program, its content, the sounds after the first frame), kept
// until the offline copy has it (see keepForOffline) rather than read back from the game's files.
var carried = null;

// Loading: the page fetches what the program needs itself, so the card can say how much has come.
(function () {
  var card = document.getElementById("loading"), bar = document.getElementById("progress");
  var arrived = {}, sizes = null;
  function show() {
    if (!sizes) return;
    var total = 0, got = 0;
    Object.keys(sizes).forEach(function (name) {
      total += sizes[name];
      got += Math.min(arrived[name] || 0, sizes[name]);
    });
    bar.max = total;
    bar.value = got;
    bar.setAttribute("aria-valuetext", Math.round((100 * got) / total) + " %");
  }
  function fetchCounted(name) {
    return fetch(name).then(function (response) {
      if (!response.ok) throw new Error(name + ": " + response.status);
      var reader = response.body.getReader(), chunks = [], got = 0;
      function pump() {
        return reader.read().then(function (step) {
          if (step.done) return;
          chunks.push(step.value);
          got += step.value.length;
          arrived[name] = got;
          show();
          return pump();
        });
      }
      return pump().then(function () {
        var whole = new Uint8Array(got), at = 0;
        chunks.forEach(function (c) { whole.set(c, at); at += c.length; });
        return whole;
      });
    });
  }
  var manifest = fetch("build.json").then(function (r) { return r.json(); }).then(function (m) {
    pageTexts.catalogs = m.texts || {};
    pageTexts.use(pageTexts.pick(navigator.languages || [navigator.language || "es"]));
    sizes = m.load;
    Module.llaveroBuild = m.version;
    Module.llaveroLater.list = m.later;
    m.later.forEach(function (e) { Module.llaveroLater.pending[e.clip] = true; });
    show();
  });
  // The program compiles (off the main thread) while the content still arrives. The big files are
  // asked for once the splash is on the screen, so that a slow network draws the title art first.
  var wasm = splashShown().then(function () { return fetchCounted("llavero.wasm"); });
  var compiled = wasm.then(function (bytes) { return WebAssembly.compile(bytes); });
  var program = splashShown().then(function () { return fetchCounted("llavero.js"); });
  var content = splashShown().then(function () { return fetchCounted("llavero.data"); });
  Promise.all([manifest, program, wasm, content, compiled])
    .then(function (got) {
      carried = { "llavero.js": got[1], "llavero.wasm": got[2], "llavero.data": got[3] };
      // The program's start (its files unpacked, then main()) in tasks of its own, after the one
      // that runs its script: the page answers between them.
      Module.instantiateWasm = function (imports, done) {
        WebAssembly.instantiate(got[4], imports).then(function (instance) {
          setTimeout(function () { done(instance, got[4]); }, 0);
        });
        return {};
      };
      Module.getPreloadedPackage = function () { return got[3].buffer; };
      var script = document.createElement("script");
      script.text = new TextDecoder().decode(got[1]);
      document.body.appendChild(script);
    })
    .catch(function (e) {
      console.warn("cannot load the game: " + e);
      card.classList.add("failed");
      card.querySelector("p").textContent = tr("No se pudo cargar el juego. Revisa la conexi\u00f3n y vuelve a abrir la p\u00e1gina.");
    });

  // After the first frame: the music and chapter two's sounds, one file after another, in the order a
  // player meets them. A clip plays once its file is in place.
  Module.onFirstFrame = function () {
    card.remove();  // the splash gives way to the game's own picture
    pageTexts.followGame();
    var list = Module.llaveroLater.list.slice();
    function next() {
      var e = list.shift();
      if (!e) return keepForOffline();
      fetch("assets/" + e.path)
        .then(function (r) {
          if (!r.ok) throw new Error(r.status);
          return r.arrayBuffer();
        })
        .then(function (buffer) {
          var bytes = new Uint8Array(buffer);
          FS.writeFile("/assets/" + e.path, bytes);
          if (carried) carried["assets/" + e.path] = bytes;
          delete Module.llaveroLater.pending[e.clip];
          next();
        })
        .catch(function (err) {
          // Offline before it was ever fetched: that clip stays silent until the network is back.
          console.warn("the sound " + e.path + " did not arrive (" + err + ")");
          list.unshift(e);
          window.addEventListener("online", next, { once: true });
        });
    }
    next();
  };
})();

(function () {
  var started = false;

  // The phone's back key is the browser's history back: one entry of the page's own brings it to the
  // game. Browsers skip entries made without a tap, so the entry is made from one.
  function armBack() {
    if (!(history.state && history.state.llavero)) history.pushState({ llavero: true }, "");
  }
  window.addEventListener("popstate", function () {
    if (Module._llavero_back && Module._llavero_back()) {
      history.pushState({ llavero: true }, "");
    } else {
      history.back();  // the main menu: the page lets the browser go back
    }
  });

  // Browsers give fullscreen, an orientation lock, sound and the sensors only from a tap or a key.
  function firstTap() {
    armBack();
    if (started) return;
    started = true;
    var root = document.documentElement;
    var full = root.requestFullscreen || root.webkitRequestFullscreen;
    if (full && !document.fullscreenElement) {
      try {
        var asked = full.call(root, { navigationUI: "hide" });
        if (asked && asked.then) asked.then(lockLandscape, function () {});
      } catch (e) { /* not allowed here: the page plays as it is */ }
    }
    // The sound's context is made here, in the player's first touch or key, where every browser lets
    // it run (and making one costs a long moment): the game opens its sound on it at its next frame.
    var Context = window.AudioContext || window.webkitAudioContext;
    Module.SDL2 = Module.SDL2 || {};
    if (!Module.SDL2.audioContext && Context) Module.SDL2.audioContext = new Context();
    var audio = Module.SDL2.audioContext;
    if (audio && audio.state === "suspended") audio.resume();
    [window.DeviceOrientationEvent, window.DeviceMotionEvent].forEach(function (kind) {
      if (kind && typeof kind.requestPermission === "function") kind.requestPermission().catch(function () {});
    });
    keepSave();
  }
  function lockLandscape() {
    if (screen.orientation && screen.orientation.lock) screen.orientation.lock("landscape").catch(function () {});
  }
  ["touchend", "mousedown", "keydown"].forEach(function (type) {
    document.addEventListener(type, firstTap, { capture: true, passive: true });
  });
  // A later tap resumes sound the browser suspended while the page was away.
  document.addEventListener("touchend", function () {
    var audio = Module.SDL2 && Module.SDL2.audioContext;
    if (audio && audio.state === "suspended") audio.resume();
  }, { capture: true, passive: true });

  // What a notch and rounded corners take (page.css pads #safe by them), as parts of the page:
  // measured when the page changes shape rather than in every frame the game reads it.
  function measureSafeArea() {
    var safe = getComputedStyle(document.getElementById("safe"));
    var w = window.innerWidth || 1, h = window.innerHeight || 1;
    Module.llaveroSafeArea = [parseFloat(safe.paddingLeft) / w || 0, parseFloat(safe.paddingTop) / h || 0,
                              parseFloat(safe.paddingRight) / w || 0, parseFloat(safe.paddingBottom) / h || 0];
  }
  measureSafeArea();
  window.addEventListener("resize", measureSafeArea);

  // Upright, the rotate card covers the game: a running level pauses as when the page is left.
  var upright = window.matchMedia("(orientation: portrait)");
  upright.addEventListener("change", function (e) {
    if (e.matches && Module._llavero_covered) Module._llavero_covered();
  });
  // Leaving the page (another app or tab, the screen off): the sound stops and a running level
  // pauses, every time; back on the page the sound goes on and the level waits for the player.
  document.addEventListener("visibilitychange", function () {
    var audio = Module.SDL2 && Module.SDL2.audioContext;
    if (document.visibilityState === "hidden") {
      if (Module._llavero_covered) Module._llavero_covered();
      if (audio && audio.state === "running") audio.suspend();
    } else if (audio && audio.state === "suspended" && started) {
      audio.resume();
    }
  });

  // The saved game: the same bytes as the desktop's datos.dat, to carry between the two. An upload is
  // read by the game's own save reader first, and replaces the save only once the player says so;
  // the replaced one is kept so that it can be brought back.
  var panel = document.getElementById("panel"), note = document.getElementById("note");
  var installNote = document.getElementById("install");
  var confirmBox = document.getElementById("confirm"), restore = document.getElementById("restore");
  var chosen = null;
  var kMaxSave = 64 * 1024;  // a save is a few hundred bytes
  function say(text) { note.textContent = tr(text); }
  function refresh() {
    restore.hidden = !(Module.llaveroSave && Module.llaveroSave.hasPrevious());
    showKept();
    installNote.hidden = !installNote.textContent;
  }
  var more = document.getElementById("more");
  // The game keeps a spot clear of its controls on every screen for "⋮" (CSS pixels); the panel opens
  // beside it, towards the middle.
  Module.llaveroPlaceMore = function (x, y, side) {
    more.style.left = x + "px";
    more.style.top = y + "px";
    more.style.width = more.style.height = side + "px";
    more.style.transform = "none";
    var onTheLeft = x + side / 2 < window.innerWidth / 2;
    panel.style.left = onTheLeft ? x + side + 8 + "px" : "auto";
    panel.style.right = onTheLeft ? "auto" : window.innerWidth - x + 8 + "px";
  };
  var canvas = document.getElementById("canvas"), upload = document.querySelector("#panel .button");
  function showPanel(open) {
    panel.hidden = !open;
    more.setAttribute("aria-expanded", String(open));
    confirmBox.hidden = true;
    chosen = null;
    note.textContent = "";
  }
  more.addEventListener("click", function () {
    pageTexts.followGame();
    showPanel(panel.hidden);
    // The panel covers the game: a running level pauses, as when the page is left.
    if (!panel.hidden && Module._llavero_covered) Module._llavero_covered();
    if (panel.hidden) toGame();
    refresh();
  });

  // Keys. SDL hears every key on the window and keeps Tab from the browser, since the game's menus
  // go through their controls with it; so the game owns the keys while its canvas has them, and the
  // page while "⋮" or its panel has the focus. Tab past the game's last control (Shift+Tab before its
  // first, any Tab in a level that plays) or F10 or the menu key brings the focus to "⋮": Enter opens
  // the panel, Tab goes round "⋮" and the panel, Escape closes it and gives the keys back to the game.
  var gameHolds = {};  // keys the game saw go down: it hears them come up wherever the focus is
  function pageHasKeys() {
    var at = document.activeElement;
    return at === more || panel.contains(at);
  }
  function toPage() {
    more.focus();
    // The game's keys went with the focus: nothing stays held, and a running level pauses.
    if (Module._llavero_covered) Module._llavero_covered();
  }
  function toGame() { canvas.focus(); }
  function pageStops() {
    return [more].concat(Array.prototype.filter.call(panel.querySelectorAll("button, .button"),
      function (el) { return !panel.hidden && el.offsetParent !== null; }));
  }
  function pageKey(e) {
    if (e.key === "Escape") {
      showPanel(false);
      toGame();
    } else if (e.key === "Tab" && panel.hidden) {
      toGame();
    } else if (e.key === "Tab") {
      var stops = pageStops(), at = stops.indexOf(document.activeElement);
      stops[(at + (e.shiftKey ? stops.length - 1 : 1)) % stops.length].focus();
    } else if ((e.key === "Enter" || e.key === " ") && document.activeElement === upload) {
      document.getElementById("upload").click();  // a label: no button of its own to press
    } else {
      return;  // the browser's own (Enter and Space press a button)
    }
    e.preventDefault();
  }
  window.addEventListener("keydown", function (e) {
    var leaves = e.key === "F10" || e.key === "ContextMenu" ||
      (e.key === "Tab" && !e.ctrlKey && !e.altKey && Module._llavero_tab_leaves && Module._llavero_tab_leaves(e.shiftKey ? 0 : 1));
    if (pageHasKeys() || leaves) {
      e.stopImmediatePropagation();  // before SDL's own listener on the window
      if (pageHasKeys()) pageKey(e);
      else {
        e.preventDefault();
        toPage();
      }
      return;
    }
    gameHolds[e.code] = true;
  }, true);
  window.addEventListener("keyup", function (e) {
    if (gameHolds[e.code]) delete gameHolds[e.code];
    else if (pageHasKeys()) e.stopImmediatePropagation();
  }, true);
  // A button takes Enter on the key's press (typed text), which SDL would otherwise keep too.
  window.addEventListener("keypress", function (e) { if (pageHasKeys()) e.stopImmediatePropagation(); }, true);
  // A finger or the mouse on the game gives it the keys again (SDL keeps the canvas from taking focus).
  canvas.addEventListener("pointerdown", function () { if (pageHasKeys()) toGame(); }, true);
  document.getElementById("download").addEventListener("click", function () {
    var bytes = Module.llaveroSave && Module.llaveroSave.read();
    if (!bytes) { say("Todav\u00eda no hay partida guardada."); return; }
    var link = document.createElement("a");
    link.href = URL.createObjectURL(new Blob([bytes], { type: "application/octet-stream" }));
    link.download = "datos.dat";
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(function () { URL.revokeObjectURL(link.href); }, 10000);
  });
  document.getElementById("upload").addEventListener("change", function (event) {
    var file = event.target.files[0];
    event.target.value = "";
    confirmBox.hidden = true;
    chosen = null;
    if (!file) return;
    function notASave() { say("Ese archivo no es una partida de Llavero. Tu partida sigue como estaba."); }
    if (file.size > kMaxSave) { notASave(); return; }
    file.arrayBuffer().then(function (buffer) {
      var bytes = new Uint8Array(buffer);
      var reason = Module.ccall("llavero_check_save", "string", ["array", "number"], [bytes, bytes.length]);
      if (reason) {
        console.info("the chosen file is not a save: " + reason);
        notASave();
        return;
      }
      chosen = bytes;
      note.textContent = "";
      confirmBox.hidden = false;
    });
  });
  document.getElementById("replace").addEventListener("click", function () {
    if (!chosen) return;
    var bytes = chosen;
    chosen = null;
    confirmBox.hidden = true;
    // The game writes its save as it plays: it stops first, so nothing lands over the new one.
    Module.pauseMainLoop();
    Module.llaveroSave.replace(bytes, function (err) {
      if (err) { say("No se pudo guardar la partida."); Module.resumeMainLoop(); return; }
      location.reload();  // the game reads its save when it starts
    });
  });
  document.getElementById("cancel").addEventListener("click", function () {
    chosen = null;
    confirmBox.hidden = true;
    say("Tu partida sigue como estaba.");
  });
  restore.addEventListener("click", function () {
    Module.pauseMainLoop();
    Module.llaveroSave.restorePrevious(function (err) {
      if (err) { say("No se pudo recuperar la partida anterior."); Module.resumeMainLoop(); return; }
      location.reload();
    });
  });

})();

// Offline play, once everything has arrived: the page puts what it carried into the worker's cache
// itself, so that the game does not cross the network a second time.
function keepForOffline() {
  var kept = carried;
  carried = null;
  if (!("serviceWorker" in navigator) || !window.isSecureContext || !window.caches) return cannotInstall();
  var types = { js: "text/javascript", wasm: "application/wasm", ogg: "audio/ogg", wav: "audio/wav" };
  function entry(bytes, name) {
    return new Response(bytes, { headers: { "Content-Type": types[name.split(".").pop()] || "application/octet-stream" } });
  }
  function register() {
    navigator.serviceWorker.register("sw.js").catch(function (e) {
      console.warn("no offline copy: " + e);
      cannotInstall();
    });
  }
  // One file a task: a response copies its bytes, megabytes of them for the program.
  caches.open("llavero-" + Module.llaveroBuild).then(function (cache) {
    var names = Object.keys(kept || {});
    function next() {
      var name = names.shift();
      if (!name) return register();
      setTimeout(function () { cache.put(name, entry(kept[name], name)).then(next, register); }, 0);
    }
    next();
  }, register);
}

// Without a certificate the phone trusts (README.md: the local authority of `--serve --lan`) the page
// plays, tilt included, but the browser neither installs it nor keeps it for offline play: one line
// in the "⋮" panel says so.
function cannotInstall() {
  var line = document.getElementById("install");
  line.textContent = tr("Sin el certificado de este equipo, la página no se instala ni se juega sin conexión.");
  line.hidden = false;
}
