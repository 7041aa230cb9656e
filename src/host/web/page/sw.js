// Keeps this build for offline play: the page and its content are cached at install, the music that
// comes after the first frame as it arrives; answers come from the cache first, and an older build's
// cache is dropped once this one is active.
const CACHE = "llavero-@VERSION@";
const FILES = ["./", @FILES@];
const LATER = new Set([@LATER@]);

self.addEventListener("install", (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(
    caches.keys()
      .then((names) => Promise.all(names.filter((n) => n.startsWith("llavero-") && n !== CACHE).map((n) => caches.delete(n))))
      .then(() => self.clients.claim()));
});

/** The request's path inside this build ("assets/sounds/x.ogg"), or null for another site's. */
function inBuild(url) {
  const scope = new URL(self.registration.scope);
  const u = new URL(url);
  return u.origin === scope.origin && u.pathname.startsWith(scope.pathname) ? u.pathname.slice(scope.pathname.length) : null;
}

self.addEventListener("fetch", (event) => {
  if (event.request.method !== "GET") return;
  const range = event.request.headers.get("range");
  event.respondWith(caches.match(event.request, { ignoreSearch: true }).then((hit) => {
    if (hit) return range ? part(hit, range) : hit;
    return fetch(event.request).then((answer) => {
      if (answer.status === 200 && LATER.has(inBuild(event.request.url))) {
        const copy = answer.clone();
        event.waitUntil(caches.open(CACHE).then((cache) => cache.put(event.request, copy)));
      }
      return answer;
    });
  }));
});

// The video element asks for byte ranges; they are cut from the cached whole file.
async function part(whole, range) {
  const body = await whole.blob();
  const [, from, to] = /bytes=(\d*)-(\d*)/.exec(range) || [];
  const start = from ? Number(from) : 0, end = to ? Math.min(Number(to), body.size - 1) : body.size - 1;
  return new Response(body.slice(start, end + 1), {
    status: 206,
    headers: {
      "Content-Type": whole.headers.get("Content-Type") || "application/octet-stream",
      "Content-Range": `bytes ${start}-${end}/${body.size}`,
      "Content-Length": String(end - start + 1),
    },
  });
}
