#!/usr/bin/env bash
# Serves the browser build with nginx, in the foreground until Ctrl+C: only the regular files inside
# the build folder, no link followed (the .br and .gz copies included), no listings, no hidden files,
# each file compressed as the browser accepts (the build's own copies), byte ranges and ETags as HTTP
# says, and a client that stalls is dropped rather than waited for.
#
#   scripts/serve_web.sh BUILD_DIR [PORT] [--lan]
#
# Without --lan it answers this machine only (http://localhost:PORT/, default 8080). With --lan it
# answers every interface over HTTPS, with a certificate signed by a local authority kept beside the
# build (web-ca/): it prints the page's address and the authority's, each with a QR code. A phone that
# installs the authority once (README.md) trusts the page: installable, with offline play. The first
# line printed names the page's address. The configuration is written to web-server/PORT/ beside the
# build.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/install_packages.sh"

lan=no args=()
for a in "$@"; do [[ $a == --lan ]] && lan=yes || args+=("$a"); done
((${#args[@]})) || { sed -n '2,/^set /p' "$0" | sed '$d' >&2; exit 2; }
root=$(realpath "${args[0]}")
port=${args[1]:-8080}
[[ $port =~ ^[0-9]+$ ]] && ((port > 0 && port < 65536)) || { echo "serve_web: no port: $port" >&2; exit 2; }
[[ -f $root/index.html ]] || { echo "serve_web: $root holds no browser build (run scripts/web.sh)" >&2; exit 2; }
need_packages nginx libnginx-mod-http-brotli-static openssl qrencode

conf=$(dirname "$root")/web-server/$port
mkdir -p "$conf"
# The workers read the build as whoever owns it (root drops to that user; anyone else stays itself).
user=""
((EUID == 0)) && user="user $(stat -c %U "$root") $(stat -c %G "$root");"
# LLAVERO_SERVE_QUIET=1 (the tests): no request lines, and no line for a refused link or FIFO.
if [[ ${LLAVERO_SERVE_QUIET:-} == 1 ]]; then access="access_log off;" errors=alert; else access="access_log /dev/stdout;" errors=warn; fi

if [[ $lan == yes ]]; then
  # This machine's names and addresses, loopback included, for the certificate.
  mapfile -t addresses < <(hostname -I 2>/dev/null | tr ' ' '\n' | grep -v -e '^$' -e '^127\.' -e '^::1$' -e '^fe80:')
  host=$(hostname)
  ca=$(dirname "$root")/web-ca
  "$here/web_certificate.sh" "$ca" "$host" "$host.local" 127.0.0.1 ::1 "${addresses[@]}"
  listen="listen $port ssl; listen [::]:$port ssl;
    ssl_certificate $ca/server.crt; ssl_certificate_key $ca/server.key;
    ssl_protocols TLSv1.2 TLSv1.3; ssl_session_cache shared:tls:1m;
    # The phone fetches the authority from here once, to install it.
    location = /llavero-ca.crt { alias $ca/ca.crt; types { } default_type application/x-x509-ca-cert; }"
else
  listen="listen 127.0.0.1:$port;"
  grep -qs ' lo$' /proc/net/if_inet6 && listen+=" listen [::1]:$port;"
fi

cat >"$conf/nginx.conf" <<EOF
load_module /usr/share/nginx/modules/ngx_http_brotli_static_module.so;
daemon off;
worker_processes 2;
$user
pid $conf/nginx.pid;
error_log stderr $errors;
events { worker_connections 512; }
http {
  types {
    text/html html; text/css css; text/javascript js; application/wasm wasm; application/json json;
    application/manifest+json webmanifest; image/svg+xml svg; image/png png; video/mp4 mp4;
    audio/ogg ogg; audio/wav wav; application/octet-stream data;
  }
  default_type application/octet-stream;
  charset utf-8;
  charset_types text/css text/javascript application/json application/manifest+json image/svg+xml;
  server_tokens off;
  $access
  client_body_temp_path $conf/body; proxy_temp_path $conf/proxy; fastcgi_temp_path $conf/fastcgi;
  uwsgi_temp_path $conf/uwsgi; scgi_temp_path $conf/scgi;
  # A client that says nothing, sends half a request (or half a TLS handshake) or stops reading is
  # dropped; each connection is an event, never a thread, so it holds up no other client.
  client_header_timeout 10s;
  client_body_timeout 10s;
  send_timeout 30s;
  keepalive_timeout 30s;
  client_max_body_size 1k;
  sendfile on;
  # Only the build's own compressed copies, never compressed on the fly.
  gzip off;
  gzip_static on;
  brotli_static on;
  gzip_vary on;
  etag on;
  # A link anywhere in a file's path is refused, whether the file asked for or a copy of it (the
  # build's folder is named by its real path, so only links inside it count). Not "from=": the
  # brotli module then finds no copy at all.
  disable_symlinks on;
  autoindex off;
  server {
    $listen
    root $root;
    add_header Cache-Control no-cache;  # always asked again (a 304 when unchanged): a new build is seen at once
    add_header X-Content-Type-Options nosniff;
    location ~ /\. { return 404; }
    location = / { try_files /index.html =404; }
    location / { limit_except GET { deny all; } try_files \$uri =404; }
  }
}
EOF

if [[ $lan == no ]]; then
  echo "serving on http://localhost:$port/ (this machine only; --lan for a phone)"
else
  urls=()
  for a in "${addresses[@]}"; do [[ $a == *:* ]] && urls+=("https://[$a]:$port/") || urls+=("https://$a:$port/"); done
  ((${#urls[@]})) || urls=("https://$host.local:$port/")
  echo "serving on ${urls[0]} to the local network"
  for u in "${urls[@]:1}"; do echo "  also $u"; done
  qrencode -t ANSIUTF8 "${urls[0]}" || true
  echo "Once per phone, install this machine's authority (README.md says how): ${urls[0]}llavero-ca.crt"
  echo "  its SHA-256 fingerprint: $(openssl x509 -in "$ca/ca.crt" -noout -fingerprint -sha256 | cut -d= -f2)"
  qrencode -t ANSIUTF8 "${urls[0]}llavero-ca.crt" || true
fi
# nginx stops at once on SIGINT (Ctrl+C) and SIGTERM.
exec nginx -e stderr -p "$conf" -c "$conf/nginx.conf"
