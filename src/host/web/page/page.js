// The page around the game: the program's module settings, the first tap (fullscreen, landscape,
// sound, the motion sensors' permission), the saved game's download and upload, offline play.
"use strict";

var Module = {
  canvas: document.getElementById("canvas"),
  // ?scene=NAME starts there instead of the main menu, as the desktop's --scene does.
  arguments: (function () {
    var scene = new URLSearchParams(location.search).get("scene");
    return scene ? ["--scene", scene] : [];
  })(),
  print: function (text) { console.log(text); },
  printErr: function (text) { console.error(text); },
  onRuntimeInitialized: function () { document.getElementById("loading").remove(); },
};

(function () {
  var started = false;

  // Browsers give fullscreen, an orientation lock, sound and the sensors only from a tap or a key.
  function firstTap() {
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
    var audio = Module.SDL2 && Module.SDL2.audioContext;
    if (audio && audio.state === "suspended") audio.resume();
    [window.DeviceOrientationEvent, window.DeviceMotionEvent].forEach(function (kind) {
      if (kind && typeof kind.requestPermission === "function") kind.requestPermission().catch(function () {});
    });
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

  // The saved game: the same bytes as the desktop's datos.dat, to carry between the two.
  var panel = document.getElementById("panel"), note = document.getElementById("note");
  function say(text) { note.textContent = text; }
  document.getElementById("more").addEventListener("click", function () {
    panel.hidden = !panel.hidden;
    say("");
  });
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
    if (!file) return;
    if (file.size > 1024 * 1024) { say("Ese archivo no es una partida."); return; }
    file.arrayBuffer().then(function (buffer) {
      // The game reads its save when a scene starts: once stored, the page starts again with it.
      Module.llaveroSave.write(new Uint8Array(buffer), function (err) {
        if (err) { say("No se pudo guardar la partida."); return; }
        location.reload();
      });
    });
  });

  if ("serviceWorker" in navigator && window.isSecureContext) {
    window.addEventListener("load", function () {
      navigator.serviceWorker.register("sw.js").catch(function (e) { console.warn("no offline copy: " + e); });
    });
  }
})();
