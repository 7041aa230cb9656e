// Keeps this build for offline play: every file of it is cached at install (the page has put in what
// it already carried, the program and the music, so only the rest crosses the network), answers come
// from the cache first, and an older build's cache is dropped once this one is active.
const CACHE = "llavero-@VERSION@";
const FILES = ["./", @FILES@];

self.addEventListener("install", (event) => {
  event.waitUntil(caches.open(CACHE).then(async (cache) => {
    const missing = [];
    for (const file of FILES) if (!(await cache.match(file))) missing.push(file);
    await cache.addAll(missing);
  }).then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(
    caches.keys()
      .then((names) => Promise.all(names.filter((n) => n.startsWith("llavero-") && n !== CACHE).map((n) => caches.delete(n))))
      .then(() => self.clients.claim()));
});

self.addEventListener("fetch", (event) => {
  if (event.request.method !== "GET") return;
  const range = event.request.headers.get("range");
  event.respondWith(caches.match(event.request, { ignoreSearch: true }).then((hit) => {
    if (!hit) return fetch(event.request);
    return range ? part(hit, range) : hit;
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
