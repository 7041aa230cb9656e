#!/usr/bin/env bash
# The certificates of the LAN server: a small authority of this machine's own, made once, and the
# server's certificate it signs for this machine's names and addresses, made again when they change.
# A phone that trusts the authority once trusts every later server certificate, so the page is a
# trusted origin there (installable, offline play).
#
#   scripts/web_certificate.sh FOLDER NAME-OR-ADDRESS...
#
# FOLDER gets ca.crt and ca.key (the authority), server.crt and server.key; the keys are 0600. The
# authority may only sign for local names, private addresses and the addresses this machine had when
# it was made (its name constraints), so a copy of its key could not be used to impersonate any other
# site to a phone that installed it.
set -euo pipefail
folder=$1
shift
mkdir -p "$folder"
chmod 700 "$folder"
umask 077

names=() own=()
for n in localhost "$@"; do
  if [[ $n == *:* ]]; then names+=("IP:$n") own+=("permitted;IP:$n/ffff:ffff:ffff:ffff:ffff:ffff:ffff:ffff")
  elif [[ $n =~ ^[0-9.]+$ ]]; then names+=("IP:$n") own+=("permitted;IP:$n/255.255.255.255")
  else names+=("DNS:$n") own+=("permitted;DNS:$n"); fi
done
wanted=$(IFS=,; echo "${names[*]}")

if [[ ! -f $folder/ca.key || ! -f $folder/ca.crt ]]; then
  rm -f "$folder"/server.*
  cat >"$folder/ca.cnf" <<EOF
[req]
distinguished_name = dn
prompt = no
x509_extensions = ca
[dn]
CN = Llavero on this machine (local authority)
[ca]
basicConstraints = critical, CA:TRUE, pathlen:0
keyUsage = critical, keyCertSign, cRLSign
subjectKeyIdentifier = hash
nameConstraints = critical, permitted;DNS:localhost, permitted;DNS:.local, permitted;DNS:.lan, permitted;DNS:.home.arpa, permitted;IP:127.0.0.0/255.0.0.0, permitted;IP:10.0.0.0/255.0.0.0, permitted;IP:172.16.0.0/255.240.0.0, permitted;IP:192.168.0.0/255.255.0.0, permitted;IP:169.254.0.0/255.255.0.0, permitted;IP:::1/ffff:ffff:ffff:ffff:ffff:ffff:ffff:ffff, permitted;IP:fc00::/fe00::, permitted;IP:fe80::/ffc0::, $(IFS=,; echo "${own[*]}")
EOF
  openssl req -x509 -new -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -sha256 -days 3650 \
    -config "$folder/ca.cnf" -keyout "$folder/ca.key" -out "$folder/ca.crt" 2>/dev/null
fi

if [[ ! -f $folder/server.crt || ! -f $folder/server.key || $(cat "$folder/server.names" 2>/dev/null) != "$wanted" ]]; then
  cat >"$folder/server.cnf" <<EOF
[req]
distinguished_name = dn
prompt = no
[dn]
CN = Llavero on this machine
[server]
basicConstraints = critical, CA:FALSE
keyUsage = critical, digitalSignature
extendedKeyUsage = serverAuth
subjectAltName = $wanted
authorityKeyIdentifier = keyid
EOF
  openssl req -new -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -config "$folder/server.cnf" \
    -keyout "$folder/server.key" -out "$folder/server.csr" 2>/dev/null
  # At most 825 days: the longest a phone accepts for a server's certificate.
  openssl x509 -req -in "$folder/server.csr" -CA "$folder/ca.crt" -CAkey "$folder/ca.key" -CAcreateserial \
    -days 825 -sha256 -extfile "$folder/server.cnf" -extensions server -out "$folder/server.crt" 2>/dev/null
  rm -f "$folder/server.csr"
  if ! openssl verify -CAfile "$folder/ca.crt" "$folder/server.crt" >/dev/null 2>&1; then
    rm -f "$folder"/server.*
    echo "web_certificate: this machine's names or addresses ($wanted) are outside those its local" \
      "authority may sign for; remove $folder to make a new one, and install that one on the phone" >&2
    exit 2
  fi
  echo "$wanted" >"$folder/server.names"
fi
chmod 600 "$folder/ca.key" "$folder/server.key"
chmod 644 "$folder/ca.crt" "$folder/server.crt"
