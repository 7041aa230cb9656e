// Runs inside the program before it starts. What the C++ side (src/host/web/*.cpp) calls in the page:
// the save folder, the content that comes after the first frame, the latest tilt reading, vibration,
// and one video element per clip.

Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  // The save folder lives in memory and is copied to IndexedDB; the game starts once it is read back.
  FS.mkdir("/save");
  FS.mount(IDBFS, {}, "/save");
  addRunDependency("llavero-save");
  FS.syncfs(true, function (err) {
    if (err) console.error("cannot read the saved game: " + err);
    removeRunDependency("llavero-save");
  });
  // What page.js fetches after the first frame is a name only until then (an empty file), so that
  // the game knows every sound from the start; the mixer waits for a clip still on its way.
  (Module.llaveroLater ? Module.llaveroLater.list : []).forEach(function (e) {
    var path = "/assets/" + e.path;
    FS.mkdirTree(path.substring(0, path.lastIndexOf("/")));
    FS.writeFile(path, new Uint8Array(0));
  });
});

Module.llaveroSave = {
  file: "/save/datos.dat",
  previous: "/save/datos.dat.anterior",
  busy: false,
  again: false,
  done: [],
  /** Copies the save folder to persistent storage; a request during a copy makes one more copy. */
  persist: function (then) {
    var save = Module.llaveroSave;
    if (then) save.done.push(then);
    if (save.busy) {
      save.again = true;
      return;
    }
    save.busy = true;
    if (Module.llaveroSaved) Module.llaveroSaved();
    FS.syncfs(false, function (err) {
      save.busy = false;
      if (err) console.error("cannot keep the saved game: " + err);
      if (save.again) {
        save.again = false;
        save.persist();
        return;
      }
      var waiting = save.done;
      save.done = [];
      waiting.forEach(function (f) { f(err); });
    });
  },
  read: function () {
    try { return FS.readFile(Module.llaveroSave.file); } catch (e) { return null; }
  },
  hasPrevious: function () {
    try { return FS.isFile(FS.stat(Module.llaveroSave.previous).mode); } catch (e) { return false; }
  },
  /** Puts `bytes` in place of the save, keeping the save it replaces; `then(err)` once stored. */
  replace: function (bytes, then) {
    var save = Module.llaveroSave, current = save.read();
    if (current) FS.writeFile(save.previous, current);
    FS.writeFile(save.file, bytes);
    save.persist(then);
  },
  /** Brings back the save that the last upload replaced (and keeps the one it replaces in turn). */
  restorePrevious: function (then) {
    var save = Module.llaveroSave, back = FS.readFile(save.previous), current = save.read();
    if (current) FS.writeFile(save.previous, current); else FS.unlink(save.previous);
    FS.writeFile(save.file, back);
    save.persist(then);
  },
};

// kind 1: orientation angles (a = beta, b = gamma); kind 2: motion, acceleration with gravity (a, b, c).
Module.llaveroTilt = { kind: 0, a: 0, b: 0, c: 0, angle: 0 };
(function () {
  function screenAngle() {
    if (screen.orientation && typeof screen.orientation.angle === "number") return screen.orientation.angle;
    return typeof window.orientation === "number" ? (window.orientation + 360) % 360 : 0;
  }
  window.addEventListener("deviceorientation", function (e) {
    if (e.beta == null || e.gamma == null) return;
    var t = Module.llaveroTilt;
    t.kind = 1; t.a = e.beta; t.b = e.gamma; t.c = 0; t.angle = screenAngle();
  });
  window.addEventListener("devicemotion", function (e) {
    var g = e.accelerationIncludingGravity;
    var t = Module.llaveroTilt;
    if (!g || g.x == null || t.kind === 1) return;  // the angles are steadier: they win once seen
    t.kind = 2; t.a = g.x; t.b = g.y; t.c = g.z; t.angle = screenAngle();
  });
})();

Module.llaveroVibrate = function (pulses) {
  if (!navigator.vibrate) return;
  var pattern = [];
  for (var i = 0; i < Math.min(pulses, 3); i++) pattern.push(200, 100);
  navigator.vibrate(pattern);
};

Module.llaveroVideo = {
  next: 1,
  clips: {},
  /** 0 loading, 1 ready, 2 ended, 3 failed. */
  open: function (clip) {
    var el = document.createElement("video");
    var entry = { el: el, state: 0 };
    el.muted = true;
    el.playsInline = true;
    el.setAttribute("playsinline", "");
    el.preload = "auto";
    el.className = "llavero-video";
    el.addEventListener("loadeddata", function () { if (entry.state === 0) entry.state = 1; });
    el.addEventListener("ended", function () { entry.state = 2; });
    el.addEventListener("error", function () { entry.state = 3; });
    el.src = "video/" + encodeURIComponent(clip) + ".mp4";
    (document.getElementById("stage") || document.body).appendChild(el);
    var id = Module.llaveroVideo.next++;
    Module.llaveroVideo.clips[id] = entry;
    return id;
  },
  play: function (id) {
    var entry = Module.llaveroVideo.clips[id];
    if (!entry) return;
    if (!entry.el.canPlayType("video/mp4")) { entry.state = 3; return; }
    var started = entry.el.play();
    if (started && started.catch) started.catch(function (e) {
      console.error("the clip did not start: " + e);
      entry.state = 3;
    });
  },
  state: function (id) {
    var entry = Module.llaveroVideo.clips[id];
    return entry ? entry.state : 3;
  },
  /** Lays the element over its rectangle (x, y, w, h in the page's CSS pixels). */
  place: function (id, x, y, w, h, shown) {
    var entry = Module.llaveroVideo.clips[id];
    if (!entry) return;
    var el = entry.el;
    if (!shown) { el.style.display = "none"; return; }
    el.style.left = x + "px";
    el.style.top = y + "px";
    el.style.width = w + "px";
    el.style.height = h + "px";
    el.style.display = "block";
  },
  close: function (id) {
    var entry = Module.llaveroVideo.clips[id];
    if (entry) entry.el.remove();
    delete Module.llaveroVideo.clips[id];
  },
};
